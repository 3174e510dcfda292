// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/klawiatura.h"
#include "editing/stanedycji.h"

#include <cstdint>
#include <optional>

class c64kvfile;

enum class KierunekZawijania { Gora, Dol, Lewo, Prawo };

// Rotates the content of rectangle `p` of the layer by one cell with wrap-around: the row or column
// pushed out at one edge comes back at the opposite one. Every cell that took part in an exchange
// and is empty becomes erased, so a partial redraw paints the background where an empty cell moved
// in. A rectangle one row high exchanges nothing for Up/Down (one column wide: Left/Right) but is
// still answered, since the document counts as changed. Nullopt for a one-cell rectangle or a frame
// or layer that does not exist: nothing changed.
std::optional<Prostokat> ZawinZaznaczenie(c64kvfile& dokument, std::int32_t klatka, std::int32_t warstwa, Prostokat p,
                                          KierunekZawijania kierunek);

// A key in the edge wrap tool's receiver.
struct WynikZawijania {
    enum class Dalej {
        Zamknij,    // refused, Enter or Esc: hide the panel, keyboard back to the workspace
        Nic,        // Shift or Ctrl held, or a one-cell selection: consume the key only
        Odswiez,    // redraw the selection; `zmiana` tells whether cells moved
    };
    Dalej dalej = Dalej::Nic;
    QStringList komunikaty;
    std::optional<Prostokat> zmiana;  // the selection, when the document changed
};
WynikZawijania ObsluzKlawiszZawijania(c64kvfile& dokument, const StanEdycji& stan, const Klawisz& klawisz);
