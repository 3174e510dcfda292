// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/geometria.h"

#include <QPoint>
#include <optional>

// The mouse over the workspace picture.
enum class ZdarzenieMyszy { Wcisniecie, Ruch, Puszczenie };

// The cell (x = column, y = row) a mouse event at picture point `punkt` is about, or nullopt where
// that event is ignored: with the border shown, a point on the border (a move also ignores the
// grid line just past the last cell). A grid-line pixel belongs to the cell on its left or above.
// Points beyond the cells, which a held button still reports, land on the nearest edge cell.
std::optional<QPoint> KomorkaMyszy(const GeometriaEkranu& g, QPoint punkt, ZdarzenieMyszy zdarzenie);
