// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"

#include <functional>
#include <optional>

// One key press as the workspace receives it.
struct Klawisz {
    int klawisz = 0;   // Qt::Key
    int indeks = -1;   // which of the 49 character keys (IndeksKlawisza), -1 for none
    bool shift = false;
    bool ctrl = false;
};

// What a key did, for the window to finish: redraw, mark, report.
struct WynikKlawisza {
    enum class Dalej {
        Nic,          // the key was ignored: no document, or the window is closing
        Koniec,       // handled; nothing more to do (Ctrl alone, a refused erase)
        Odswiez,      // handled; refresh the status and scroll the cursor into view
        Wklejanie,    // the key belongs to the placement of the floating block
        Rozbrojono,   // Esc disarmed flood fill without filling
        Wypelnij,     // fill from the cursor with `kodWypelnienia`, then refresh
    };
    Dalej dalej = Dalej::Nic;
    std::optional<Prostokat> odrysuj;  // cells of the current frame to redraw
    bool zmieniono = false;            // the document changed: mark it modified
    QStringList komunikaty;            // message keys in the order shown; the last one stays
    bool fokusNaPulpit = false;        // a refusal that gives the keyboard back to the workspace
    std::int32_t kodWypelnienia = -1;
};

// The key handling of the workspace, in its fixed order: navigation, erasing, typing, then the
// anchor collapses onto the cursor unless the key extended or filled a larger selection.
// `przedZapisem` is told the cells of the current layer about to be written (and whether they are
// being erased), so the edit history can record them first.
using PrzedZapisem = std::function<void(const Prostokat&, bool wymazywanie)>;
WynikKlawisza ObsluzKlawisz(c64kvfile& dokument, StanEdycji& stan, const Klawisz& klawisz,
                            const PrzedZapisem& przedZapisem = {});

// Edge crossing of the cursor: one column right, or with `przechodzenie` to the next row's start.
void PrzesunWPrawo(const c64kvfile& dokument, StanEdycji& stan);
void PrzesunWLewo(const c64kvfile& dokument, StanEdycji& stan);

// Screen code the key types, or nullopt; reverse video not yet added.
std::optional<std::int32_t> KodKlawisza(const StanEdycji& stan, const Klawisz& klawisz);

// Flips bit 7 of every written cell of the selection in the current layer (normal and reverse
// video swap). Answers the rectangle touched.
Prostokat OdwrocZaznaczenie(c64kvfile& dokument, const StanEdycji& stan);

// Gives every written cell of the selection in the current layer colour `kolor`; empty cells stay.
Prostokat PokolorujZaznaczenie(c64kvfile& dokument, const StanEdycji& stan, std::int32_t kolor);

// Keyboard mode after the one given: normal, Shift, Commodore, normal again.
inline std::int32_t NastepnyTryb(std::int32_t tryb) { return (tryb + 1) % 3; }
