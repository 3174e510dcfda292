// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/przeksztalcenia.h"
#include "editing/ramki.h"
#include "editing/stanedycji.h"
#include "editing/transakcja.h"

#include <QStringList>
#include <optional>

class c64kvfile;

// The selection tools as the commands call them: the permission to edit first, then the tool on
// the current layer of the current frame, writing through the session's writer.
struct WynikNarzedzia {
    QStringList komunikaty;                    // refusal keys in the order shown; the last one stays
    RodzajOdmowy odmowa = RodzajOdmowy::Brak;  // refused (nothing changed), and why
    std::int32_t bezLustra = 0;                // flips: characters the set has no mirror for
};

// Both flips of the selection; with `opcje.lustrzaneZnaki` each character is mirrored too.
WynikNarzedzia OdbijZaznaczenie(PisarzKomorek& pisarz, const StanEdycji& stan, bool wPoziomie,
                                const OpcjeOdbicia& opcje = {});

// Ctrl+F: arms flood fill (sets `stan.wypelnianie`) when editing is allowed.
WynikNarzedzia UzbrojWypelnianie(const c64kvfile& dokument, StanEdycji& stan);
// The fill key (ObsluzKlawisz answered Wypelnij with `kod`, its layer checks passed): fills from the
// cursor cell with colour `kolor` and `kod`, then disarms.
WynikNarzedzia WypelnijOdKursora(PisarzKomorek& pisarz, StanEdycji& stan, std::int32_t kod, std::int32_t kolor);

// A frame creator on the selection in colour `kolor`; nothing (and no message) for a selection
// thinner than 2 x 2. The bevelled and square creators ask `OdmowaEdycji` and `RamkaMozliwa` before
// they show their dialog, then call this with the chosen style.
WynikNarzedzia RamkaZaznaczenia(PisarzKomorek& pisarz, const StanEdycji& stan, StylRamki styl, std::int32_t kolor);
