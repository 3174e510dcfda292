// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/ramki.h"
#include "editing/stanedycji.h"

#include <QStringList>
#include <optional>

class c64kvfile;

// The selection tools as the commands call them: the permission to edit first, then the tool on
// the current layer of the current frame.
struct WynikNarzedzia {
    QStringList komunikaty;           // refusal keys in the order shown; the last one stays
    bool odmowa = false;              // refused: nothing changed
    bool fokusNaPulpit = false;       // give the keyboard back to the workspace
    bool zmieniono = false;           // mark the document modified
    std::optional<Prostokat> zmiana;  // the cells to snapshot and redraw
};

// Both flips of the selection. A one-cell selection changes nothing but still counts as a change.
// The workspace is redrawn whole afterwards.
WynikNarzedzia OdbijZaznaczenie(c64kvfile& dokument, const StanEdycji& stan, bool wPoziomie);

// Ctrl+F: arms flood fill (sets `stan.wypelnianie`) when editing is allowed.
WynikNarzedzia UzbrojWypelnianie(const c64kvfile& dokument, StanEdycji& stan);
// The fill key (ObsluzKlawisz answered Wypelnij with `kod`, its layer checks passed): fills from the
// cursor cell with the cursor colour and `kod`, then disarms.
WynikNarzedzia WypelnijOdKursora(c64kvfile& dokument, StanEdycji& stan, std::int32_t kod);

// A frame creator on the selection in the cursor colour; nothing (and no message) for a selection
// thinner than 2 x 2. The bevelled and square creators ask `OdmowaEdycji` and `RamkaMozliwa` before
// they show their dialog, then call this with the chosen style.
WynikNarzedzia RamkaZaznaczenia(c64kvfile& dokument, const StanEdycji& stan, StylRamki styl);
