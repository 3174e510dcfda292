// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ramki.h"

#include "editing/klawisze.h"
#include "editing/przeksztalcenia.h"
#include "model/c64kvfile.h"

#include <algorithm>

namespace {

// The creators take their characters from the key table: S = Shift row, C = Commodore row, by the
// index of the PC key; `odwrocony` gives the reverse-video form.
enum Wiersz { S = 1, C = 2 };
// Column indexes into the rows of znakiKlawiszy, named by the PC key at that position.
enum KlawiszPC { Equals = 12, Insert = 13, Y = 20, U = 21, I = 22, O = 23, P = 24, LBracket = 25, RBracket = 26,
               A = 27, Ss = 28, D = 29, F = 30, G = 31, J = 33, K = 34, L = 35, Z = 39, X = 40, Cc = 41,
               V = 42, B = 43, N = 44, M = 45 };

// Reverse video adds 128 to the table value; the cast to uint8_t keeps the low byte of the sum.
std::uint8_t Kod(Wiersz w, KlawiszPC k, bool odwrocony = false)
{
    return std::uint8_t(znakiKlawiszy[w][k] + (odwrocony ? 128 : 0));
}

// The table value 32 with the reverse-video 128 added, written out because ScietaTyp1 needs it as
// a plain constant.
constexpr std::uint8_t ODWROCONA_SPACJA = 32 + 128;

}  // namespace

// Each list follows the field order of KodyRamki: the four corners (top-left, top-right,
// bottom-left, bottom-right), then top, bottom, left and right. A value outside the enumeration
// gives all zeros.
KodyRamki KodyStylu(StylRamki styl)
{
    switch (styl) {
    case StylRamki::Okragla:
        // The rounded style uses one code for both the top and bottom edges and another for both
        // sides.
        return {Kod(S, U), Kod(S, I), Kod(S, J), Kod(S, K), Kod(S, RBracket), Kod(S, RBracket), Kod(S, Equals), Kod(S, Equals)};
    case StylRamki::ScietaTyp1:
        return {Kod(S, Insert, true), Kod(C, RBracket, true), Kod(C, RBracket), Kod(S, Insert),
                ODWROCONA_SPACJA, ODWROCONA_SPACJA, ODWROCONA_SPACJA, ODWROCONA_SPACJA};
    case StylRamki::ScietaTyp2:
        return {Kod(S, N), Kod(S, M), Kod(S, M), Kod(S, N), Kod(C, Y), Kod(C, P), Kod(C, G), Kod(C, N)};
    case StylRamki::KwadratowaTyp1:
        return {Kod(C, A), Kod(C, Ss), Kod(C, Z), Kod(C, X), Kod(S, RBracket), Kod(S, RBracket), Kod(S, B), Kod(S, B)};
    case StylRamki::KwadratowaTyp2:
        return {Kod(S, O), Kod(S, P), Kod(S, L), Kod(S, LBracket), Kod(C, Y), Kod(C, P), Kod(C, G), Kod(C, N)};
    case StylRamki::KwadratowaTyp3:
        return {Kod(C, D), Kod(C, F), Kod(C, Cc), Kod(C, V), Kod(C, I), Kod(C, I, true), Kod(C, K, true), Kod(C, K)};
    }
    return {};
}

// The bevelled creator has only types 1 and 2, so (false, 3) gives nullopt; (true, 2) gives
// KwadratowaTyp2.
std::optional<StylRamki> StylZTypu(bool kwadratowa, int typ)
{
    if (kwadratowa) {
        switch (typ) {
        case 1: return StylRamki::KwadratowaTyp1;
        case 2: return StylRamki::KwadratowaTyp2;
        case 3: return StylRamki::KwadratowaTyp3;
        default: return std::nullopt;
        }
    }
    switch (typ) {
    case 1: return StylRamki::ScietaTyp1;
    case 2: return StylRamki::ScietaTyp2;
    default: return std::nullopt;
    }
}

// Compares the corners as given, without ordering them: a one-row selection such as rows 4..4 is
// refused, and so is one whose second corner lies above or left of the first. RysujRamke calls it
// only after clipping, which orders them.
bool RamkaMozliwa(const Prostokat& p)
{
    return p.wiersz2 > p.wiersz1 && p.kolumna2 > p.kolumna1;
}

std::optional<Prostokat> RysujRamke(PisarzKomorek& pisarz, Prostokat p, StylRamki styl, std::int32_t kolor,
                                    bool negatyw)
{
    // Clipping comes before the size check, so a selection reaching past the document is drawn at
    // its edge, and one that clips below 2 x 2 draws nothing.
    p = PrzytnijDoDokumentu(p, pisarz.dokument());
    if (!pisarz.warstwaDoOdczytu() || !RamkaMozliwa(p))
        return std::nullopt;
    KodyRamki kody = KodyStylu(styl);
    // XOR with 0x80 flips bit 7 of all eight codes of the rounded style.
    if (negatyw && styl == StylRamki::Okragla)
        for (std::uint8_t* kod : {&kody.lewyGorny, &kody.prawyGorny, &kody.lewyDolny, &kody.prawyDolny, &kody.gora,
                                  &kody.dol, &kody.lewa, &kody.prawa})
            *kod = std::uint8_t(*kod ^ 0x80);
    const std::uint8_t barwa = std::uint8_t(std::clamp(kolor, 0, 15));
    auto pisz = [&](std::int32_t r, std::int32_t c, std::uint8_t kod) { pisarz.Zapisz(r, c, {barwa, kod}); };
    // The edge loops start one past the first corner and stop before the last, so they skip the
    // corners; the corners are written after them. For a 2 x 2 rectangle the loops do not run and
    // only the four corners are written.
    for (std::int32_t c = p.kolumna1 + 1; c < p.kolumna2; ++c) {
        pisz(p.wiersz1, c, kody.gora);
        pisz(p.wiersz2, c, kody.dol);
    }
    for (std::int32_t r = p.wiersz1 + 1; r < p.wiersz2; ++r) {
        pisz(r, p.kolumna1, kody.lewa);
        pisz(r, p.kolumna2, kody.prawa);
    }
    pisz(p.wiersz1, p.kolumna1, kody.lewyGorny);
    pisz(p.wiersz1, p.kolumna2, kody.prawyGorny);
    pisz(p.wiersz2, p.kolumna1, kody.lewyDolny);
    pisz(p.wiersz2, p.kolumna2, kody.prawyDolny);
    // Answers the clipped rectangle, which is where the border cells were written.
    return p;
}
