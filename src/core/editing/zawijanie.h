// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/klawiatura.h"
#include "editing/stanedycji.h"
#include "editing/transakcja.h"

#include <cstdint>
#include <optional>

enum class KierunekZawijania { Gora, Dol, Lewo, Prawo };

// Rotates the content of rectangle `p` of the writer's layer by one cell with wrap-around: the row or
// column pushed out at one edge comes back at the opposite one. A rectangle one row high exchanges
// nothing for Up/Down (one column wide: Left/Right) and is answered unchanged. Nullopt for a
// one-cell rectangle or a frame or layer that does not exist: nothing changed.
std::optional<Prostokat> ZawinZaznaczenie(PisarzKomorek& pisarz, Prostokat p, KierunekZawijania kierunek);

// A key in the edge wrap tool's receiver; cells move through `pisarz` (the current layer).
struct WynikZawijania {
    enum class Dalej {
        Zamknij,    // refused, Enter or Esc: hide the panel, keyboard back to the workspace
        Nic,        // Shift or Ctrl held, a one-cell selection or another key: consume the key only
        Odswiez,    // an arrow turned the selection
    };
    Dalej dalej = Dalej::Nic;
    QStringList komunikaty;
};
WynikZawijania ObsluzKlawiszZawijania(PisarzKomorek& pisarz, const StanEdycji& stan, const Klawisz& klawisz);
