// SPDX-License-Identifier: GPL-3.0-or-later
// The export's view of the workspace: the first cell in view.
#include "app/toglowne.h"

#include <algorithm>

QPoint TOGlowne::KomorkaWidoku() const
{
    const QRect widoczny = ekran_.widoczny();
    if (widoczny.isEmpty())
        return {};
    const GeometriaEkranu g = Geometria();
    // The first cell wholly in view, so the C64 screen starts where the user is looking.
    auto pierwsza = [&g](int piksel, int liczba) {
        const int krok = g.S + g.G;
        const int od = std::max(piksel - g.O, 0);
        return std::clamp((od + krok - 1) / krok, 0, std::max(liczba - 1, 0));
    };
    return {pierwsza(widoczny.left(), g.kolumny), pierwsza(widoczny.top(), g.wiersze)};
}
