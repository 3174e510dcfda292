// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mapaklawiatury.h"

#include "display/mapaklawiatury.h"

#include <QLabel>
#include <QPixmap>

void PokazMape(QLabel* ImageMapaLayer, const MapyKlawiatury& mapy, int trybKlawiatury, bool zestawShifted,
               std::optional<KlawiszZnaku> pedzel)
{
    // A null label is tolerated: nothing is moved or shown.
    if (!ImageMapaLayer)
        return;
    // The overlay is stretched over its parent's whole rectangle on each call, so it still covers
    // the keyboard picture after the parent is resized.
    if (QWidget* obrazek = ImageMapaLayer->parentWidget())
        ImageMapaLayer->setGeometry(obrazek->rect());
    const QImage& mapa = mapy.mapa(trybKlawiatury, zestawShifted);
    if (mapa.isNull())
        ImageMapaLayer->clear();
    else if (!pedzel)
        ImageMapaLayer->setPixmap(QPixmap::fromImage(mapa));
    else {
        // The mark goes on a copy, so the map held by `mapy` stays unmarked for later calls.
        QImage oznaczona = mapa;
        // Solid wherever the key shown types the character (some keys type the same in two modes).
        const bool pelna = trybKlawiatury >= 0 && trybKlawiatury < LICZBA_TRYBOW &&
                           znakiKlawiszy[std::size_t(trybKlawiatury)][std::size_t(pedzel->klawisz)] ==
                               znakiKlawiszy[std::size_t(pedzel->tryb)][std::size_t(pedzel->klawisz)];
        OznaczKlawisz(oznaczona, pedzel->klawisz, pelna, mapy.kolorMapy());
        ImageMapaLayer->setPixmap(QPixmap::fromImage(oznaczona));
    }
    // Raised last so the overlay lies above its sibling widgets.
    ImageMapaLayer->raise();
}
