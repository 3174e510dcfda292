// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/podgladrysunku.h"

#include <QPaintEvent>
#include <QPainter>

TPodgladRysunku::TPodgladRysunku(QWidget* rodzic, std::function<QRect(QPoint)> komorka)
    : QWidget(rodzic), komorka_(std::move(komorka))
{
    setObjectName(QStringLiteral("PodgladRysunku"));
    // Clicks and drags pass through to the workspace beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background is filled, so only the drawn cells cover the picture.
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void TPodgladRysunku::Pokaz(const std::vector<QPoint>& komorki, const QImage& blok)
{
    // Only the cells that were or are shown are painted again.
    QRegion obszar;
    // The old cells are collected first, so cells dropped from the shape are repainted, which
    // erases them.
    for (const QPoint& c : komorki_)
        obszar += komorka_(c);
    komorki_ = komorki;
    blok_ = blok;
    for (const QPoint& c : komorki_)
        obszar += komorka_(c);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    // Hidden while there are no cells.
    setVisible(!komorki_.empty());
    update(obszar);
}

void TPodgladRysunku::paintEvent(QPaintEvent* zdarzenie)
{
    QPainter p(this);
    const QRect obszar = zdarzenie->rect();
    // Only cells that meet the damaged rectangle are drawn.
    for (const QPoint& c : komorki_)
        if (const QRect r = komorka_(c); r.intersects(obszar))
            p.drawImage(r, blok_);
}
