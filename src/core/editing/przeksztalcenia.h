// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "editing/transakcja.h"

#include <cstdint>
#include <optional>

class c64kvfile;

// Flips of a rectangle of the writer's layer. Cells only change places, both bytes together (the
// smart flips below also mirror each character). Each answers the rectangle (clipped to the document)
// whose cells may have moved, or nullopt when the frame or layer does not exist.
std::optional<Prostokat> OdbijWPoziomie(PisarzKomorek& pisarz, Prostokat p);
std::optional<Prostokat> OdbijWPionie(PisarzKomorek& pisarz, Prostokat p);

// Smart flip: with `lustrzaneZnaki` every character is also replaced by its mirror image in the
// character set shown (editing/lustra.h), so a picture flips as a whole; a character the set has
// no mirror for stays as it is.
struct OpcjeOdbicia {
    bool lustrzaneZnaki = false;
    bool zestawShifted = false;
};

struct WynikOdbicia {
    Prostokat obszar;                // as the plain flips answer it
    std::int32_t bezLustra = 0;      // cells holding a character the set has no mirror for
};

std::optional<WynikOdbicia> OdbijWPoziomie(PisarzKomorek& pisarz, Prostokat p, const OpcjeOdbicia& opcje);
std::optional<WynikOdbicia> OdbijWPionie(PisarzKomorek& pisarz, Prostokat p, const OpcjeOdbicia& opcje);

// The rectangle clipped to the document, as the tools of the selection take it.
Prostokat PrzytnijDoDokumentu(Prostokat p, const c64kvfile& dokument);
