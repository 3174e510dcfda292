// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/paletaznakow.h"

#include "display/paletaznakow.h"

#include <QMouseEvent>
#include <QPainter>

TPaletaZnakow::TPaletaZnakow(QWidget* rodzic) : QWidget(rodzic)
{
    setObjectName(QStringLiteral("PaletaZnakow"));
    // Fixed at 16 x 16 places of POLE pixels (240 x 240), whatever space the layout offers.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void TPaletaZnakow::Pokaz(const QImage& obraz, bool negatyw, int znakPedzla)
{
    obraz_ = obraz;
    negatyw_ = negatyw;
    znakPedzla_ = znakPedzla;
    // Only schedules a repaint; the drawing happens in paintEvent.
    update();
}

int TPaletaZnakow::KodPod(QPoint punkt) const
{
    // Gives -1 when the helper finds no code at the point.
    return KodPodPunktemPalety(punkt, POLE, negatyw_).value_or(-1);
}

void TPaletaZnakow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect cala(0, 0, 16 * POLE, 16 * POLE);
    // Before the first Pokaz, or with an empty picture, the grid is plain black.
    if (obraz_.isNull()) {
        p.fillRect(cala, Qt::black);
        return;
    }
    // The sheets' blocks, scaled to the places without smoothing, so each pixel stays sharp.
    p.drawImage(cala, obraz_);
    if (znakPedzla_ >= 0) {
        const QRect pole = PoleKoduPalety(znakPedzla_, POLE, negatyw_);
        // XOR with white inverts the pixels under the frame, so the frame shows on glyphs of any
        // colour.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 2));
        // Insetting by one pixel keeps the 2-pixel line, which is centred on the path, inside the
        // place.
        p.drawRect(pole.adjusted(1, 1, -1, -1));
    }
}

void TPaletaZnakow::mousePressEvent(QMouseEvent* zdarzenie)
{
    if (zdarzenie->button() != Qt::LeftButton)
        return;
    // Other buttons, and clicks that hit no place, emit nothing.
    if (const int kod = KodPod(zdarzenie->position().toPoint()); kod >= 0)
        emit wybrano(kod);
}
