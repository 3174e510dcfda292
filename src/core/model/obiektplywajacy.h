// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/kvznak.h"

#include <QRect>

// A block of cells floating over one layer of the current frame until it is placed (a paste). The
// clipboard holds it, the renderer and the export draw it; both only meet it through this.
class ObiektPlywajacy {
public:
    virtual ~ObiektPlywajacy() = default;
    // `warstwaWklejania`: the layer of the current frame the block floats over.
    virtual int warstwa() const = 0;
    // Position and size in cells: x = column X, y = row Y, width w, height h.
    virtual QRect obszar() const = 0;
    // The block's own cell (0-based inside the block); a colour byte of 16 or more is empty.
    virtual kvznak znak(int wiersz, int kolumna) const = 0;
};
