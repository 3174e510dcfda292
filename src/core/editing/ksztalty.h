// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"

#include <QPoint>
#include <cstdint>
#include <vector>

// The cells of the drawing tools' shapes. Cells are points: x = column, y = row.

// The cells of a Bresenham line from `od` to `do_`, both included, in that order: max(|dx|, |dy|) + 1
// cells, each a neighbour (sides or corners) of the one before. The same cells whichever end the
// line is drawn from.
std::vector<QPoint> KomorkiLinii(QPoint od, QPoint do_);

// Shift on the line tool: the end nearest to `do_` in one of the eight directions of 45-degree
// steps from `od`; a diagonal is as long as the shorter side, so the end never leaves the
// rectangle `od`-`do_` spans (and so the document).
QPoint KoniecLinii45(QPoint od, QPoint do_);

// Shift on the rectangle tool: the second corner moved toward the first so the two span a square,
// its side the shorter side of the rectangle they spanned.
QPoint RogKwadratu(QPoint rog1, QPoint rog2);

// The rectangle two corners span, in any order.
Prostokat ProstokatMiedzy(QPoint rog1, QPoint rog2);

// A run of cells of one row, both ends included.
struct OdcinekWiersza {
    std::int32_t wiersz = 0;
    std::int32_t kolumna1 = 0;
    std::int32_t kolumna2 = 0;
    friend bool operator==(const OdcinekWiersza&, const OdcinekWiersza&) = default;
};

// The cells of a rectangle, row by row from the top: filled, every row whole; as an outline, the
// top and bottom rows whole and the sides one cell each. No cell comes twice.
std::vector<OdcinekWiersza> OdcinkiProstokata(const Prostokat& p, bool wypelniony);
