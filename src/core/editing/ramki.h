// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "editing/transakcja.h"

#include <array>
#include <cstdint>
#include <optional>

class c64kvfile;

// The outline styles of the three frame creators.
enum class StylRamki {
    Okragla,         // rounded corners; the only one that takes reverse typing
    ScietaTyp1,      // bevelled, wide, whole-cell
    ScietaTyp2,      // bevelled, narrow, outer
    KwadratowaTyp1,  // square, narrow, in the middle of the cell
    KwadratowaTyp2,  // square, narrow, outer
    KwadratowaTyp3,  // square, medium, inner
};

// Screen codes of one style by role.
struct KodyRamki {
    std::uint8_t lewyGorny, prawyGorny, lewyDolny, prawyDolny;
    std::uint8_t gora, dol, lewa, prawa;
};

KodyRamki KodyStylu(StylRamki styl);

// The style the dialog's answer gives: its type 1, 2 or 3 for the bevelled (false) or square (true)
// creator; nullopt for a type the creator does not have.
std::optional<StylRamki> StylZTypu(bool kwadratowa, int typ);

// Draws the outline on the outermost cells of rectangle `p` of the writer's layer in colour `kolor`;
// the cells inside stay. `negatyw` adds 128 to the rounded style only. Answers the rectangle (whose
// border cells changed), or nullopt when nothing is drawn: a rectangle narrower or lower than 2,
// or a frame or layer that does not exist.
std::optional<Prostokat> RysujRamke(PisarzKomorek& pisarz, Prostokat p, StylRamki styl, std::int32_t kolor,
                                    bool negatyw);

// Whether the creators may draw around this selection (the buttons are enabled): at least 2 x 2.
bool RamkaMozliwa(const Prostokat& p);
