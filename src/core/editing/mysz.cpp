// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/mysz.h"

#include <algorithm>

std::optional<QPoint> KomorkaMyszy(const GeometriaEkranu& g, QPoint punkt, ZdarzenieMyszy zdarzenie)
{
    const std::int64_t krok = g.S + g.G;
    if (krok <= 0 || g.kolumny < 1 || g.wiersze < 1)
        return std::nullopt;
    std::int64_t x = punkt.x();
    std::int64_t y = punkt.y();
    if (g.O > 0) {
        // The press and the release accept the grid line just past the last cell, the move does not.
        const std::int64_t zapas = zdarzenie == ZdarzenieMyszy::Ruch ? g.G : 0;
        if (x < g.O || y < g.O || x > g.O + g.kolumny * krok - zapas || y > g.O + g.wiersze * krok - zapas)
            return std::nullopt;
        x -= g.O;
        y -= g.O;
    }
    // Integer division truncates toward zero, as the cell mapping does; a drag dragged far outside
    // the picture still ends on an edge cell, never outside the workspace.
    const std::int64_t kolumna = std::clamp<std::int64_t>(x / krok, 0, g.kolumny - 1);
    const std::int64_t wiersz = std::clamp<std::int64_t>(y / krok, 0, g.wiersze - 1);
    return QPoint(int(kolumna), int(wiersz));
}
