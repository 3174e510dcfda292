// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/klawisze.h"

#include <optional>

class QLabel;
class MapyKlawiatury;

// Puts the overlay picture `ImageMapaLayer` exactly over the keyboard picture it lies on (its
// parent) and shows in it the overlay of the keyboard mode and character set, with the key that
// types the brush character `pedzel` marked (solid in a mode that types it, dashed otherwise).
void PokazMape(QLabel* ImageMapaLayer, const MapyKlawiatury& mapy, int trybKlawiatury, bool zestawShifted,
               std::optional<KlawiszZnaku> pedzel = std::nullopt);
