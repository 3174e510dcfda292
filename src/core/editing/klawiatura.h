// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "editing/transakcja.h"

#include <optional>

// One key press as the workspace receives it.
struct Klawisz {
    int klawisz = 0;   // Qt::Key
    int indeks = -1;   // which of the 49 character keys (IndeksKlawisza), -1 for none
    bool shift = false;
    bool ctrl = false;
};

// What a key did, for the session and the window to finish.
struct WynikKlawisza {
    enum class Dalej {
        Nic,          // the key was ignored: no document
        Koniec,       // handled; nothing more to do (Ctrl alone, a refused erase)
        Odswiez,      // handled; the status and the cursor follow
        Wklejanie,    // the key belongs to the placement of the floating block
        Rozbrojono,   // Esc disarmed flood fill without filling
        Wypelnij,     // fill from the cursor with `kodWypelnienia`
    };
    Dalej dalej = Dalej::Nic;
    QStringList komunikaty;            // message keys in the order shown; the last one stays
    RodzajOdmowy odmowa = RodzajOdmowy::Brak;
    std::int32_t kodWypelnienia = -1;
};

// The key handling of the workspace, in its fixed order: navigation, erasing, typing, then the
// anchor collapses onto the cursor unless the key extended or filled a larger selection. Cells are
// written through `pisarz` (the current layer of the current frame), which it names "krok_pisanie"
// or "krok_wymazywanie" as the key turns out; `kolor` is the cursor colour typing uses.
WynikKlawisza ObsluzKlawisz(PisarzKomorek& pisarz, StanEdycji& stan, const Klawisz& klawisz, std::int32_t kolor);

// Edge crossing of the cursor: one column right, or with `przechodzenie` to the next row's start.
void PrzesunWPrawo(const c64kvfile& dokument, StanEdycji& stan);
void PrzesunWLewo(const c64kvfile& dokument, StanEdycji& stan);

// Screen code the key types, or nullopt; reverse video not yet added.
std::optional<std::int32_t> KodKlawisza(const StanEdycji& stan, const Klawisz& klawisz);

// Flips bit 7 of every written cell of the selection (normal and reverse video swap).
void OdwrocZaznaczenie(PisarzKomorek& pisarz, const StanEdycji& stan);

// Gives every written cell of the selection colour `kolor`; empty cells stay.
void PokolorujZaznaczenie(PisarzKomorek& pisarz, const StanEdycji& stan, std::int32_t kolor);

// Keyboard mode after the one given: normal, Shift, Commodore, normal again.
inline std::int32_t NastepnyTryb(std::int32_t tryb) { return (tryb + 1) % 3; }
