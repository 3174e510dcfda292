// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mapaklawiatury.h"

#include "display/mapaklawiatury.h"

#include <QLabel>
#include <QPixmap>

void PokazMape(QLabel* ImageMapaLayer, const MapyKlawiatury& mapy, int trybKlawiatury, bool zestawShifted)
{
    if (!ImageMapaLayer)
        return;
    if (QWidget* obrazek = ImageMapaLayer->parentWidget())
        ImageMapaLayer->setGeometry(obrazek->rect());
    const QImage& mapa = mapy.mapa(trybKlawiatury, zestawShifted);
    if (mapa.isNull())
        ImageMapaLayer->clear();
    else
        ImageMapaLayer->setPixmap(QPixmap::fromImage(mapa));
    ImageMapaLayer->raise();
}
