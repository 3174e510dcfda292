// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/etykietapaska.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

TEtykietaPaska::TEtykietaPaska(QWidget* rodzic) : QLabel(rodzic)
{
    // Plain text only, so the width measured with horizontalAdvance is the width of what is drawn.
    setTextFormat(Qt::PlainText);
}

QSize TEtykietaPaska::minimumSizeHint() const
{
    const QSize pelny = QLabel::minimumSizeHint();
    // Asks at most for the width of "W…", so the bar can shrink the panel down to one letter and
    // the ellipsis.
    return QSize(std::min(pelny.width(), fontMetrics().horizontalAdvance(QStringLiteral("W…"))), pelny.height());
}

bool TEtykietaPaska::skrocona() const
{
    // Measured against the same contents width that paintEvent elides to, so the tool tip appears
    // exactly when "…" is drawn.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void TEtykietaPaska::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect();
    // The label paints itself here instead of through QLabel's painting, so text() stays whole for
    // the tool tip.
    const QString widoczny = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), widoczny, foregroundRole());
}

bool TEtykietaPaska::event(QEvent* zdarzenie)
{
    // Shortened: the whole text. Otherwise the panel's own hint (the event goes on to the panel).
    if (zdarzenie->type() == QEvent::ToolTip && skrocona()) {
        QToolTip::showText(static_cast<QHelpEvent*>(zdarzenie)->globalPos(), text(), this);
        // Handled here, so the panel's own hint does not replace the whole text.
        return true;
    }
    return QLabel::event(zdarzenie);
}
