// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class MapyKlawiatury;

// Puts the overlay picture `ImageMapaLayer` exactly over the keyboard picture it lies on (its
// parent) and shows in it the overlay of the keyboard mode and character set.
void PokazMape(QLabel* ImageMapaLayer, const MapyKlawiatury& mapy, int trybKlawiatury, bool zestawShifted);
