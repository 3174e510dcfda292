// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/geometria.h"

#include <QPoint>
#include <optional>
#include <vector>

// The mouse over the workspace picture.
enum class ZdarzenieMyszy { Wcisniecie, Ruch, Puszczenie };

// The cell (x = column, y = row) a mouse event at picture point `punkt` is about, or nullopt where
// that event is ignored: with the border shown, a point on the border (a move also ignores the
// grid line just past the last cell). A grid-line pixel belongs to the cell on its left or above.
// Points beyond the cells, which a held button still reports, land on the nearest edge cell.
std::optional<QPoint> KomorkaMyszy(const GeometriaEkranu& g, QPoint punkt, ZdarzenieMyszy zdarzenie);

// Every cell the pointer passed through on its way from picture point `od` to `do_` (two mouse
// events in a row), in order: the straight path between the middles of the two pixels, clipped to
// the cells (border and the space beyond never give a cell; a grid line belongs to the cell on its
// left or above). Each cell once, each a neighbour of the one before (a corner crossed exactly gives
// a diagonal step), so a stroke has no gaps at any speed. Starts with the cell under `od` and ends
// with the one under `do_` where those lie on cells; empty when the path misses every cell. Points
// more than 2^20 pixels away are taken at that distance.
std::vector<QPoint> KomorkiTrasy(const GeometriaEkranu& g, QPoint od, QPoint do_);
