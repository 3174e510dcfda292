// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/przeksztalcenia.h"

#include "editing/lustra.h"
#include "model/c64kvfile.h"

#include <algorithm>
#include <utility>

namespace {

// Replaces every character of the rectangle by its mirror; answers how many have none.
std::int32_t OdbijZnaki(PisarzKomorek& pisarz, const Prostokat& p, bool shifted, Odbicie odbicie)
{
    // Cells for which maZnak is false are skipped and not counted; a negative answer from
    // LustroZnaku leaves the code as it is and counts the cell.
    std::int32_t bezLustra = 0;
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r) {
        kvznak* w = pisarz.Wiersz(r, p.kolumna1, p.kolumna2);
        if (!w)
            continue;
        // Walks kolumna2 - kolumna1 + 1 cells of the row the writer handed out; rows it answers
        // nullptr for are skipped.
        for (kvznak* z = w; z <= w + (p.kolumna2 - p.kolumna1); ++z) {
            if (!z->maZnak())
                continue;
            const int lustro = LustroZnaku(z->kod, shifted, odbicie);
            if (lustro < 0)
                ++bezLustra;
            else
                z->kod = std::uint8_t(lustro);
        }
    }
    return bezLustra;
}

}  // namespace

// The corners are ordered first, so a selection dragged up or left clips the same way; then each
// is clamped to [0, size - 1]. Rows 5..2 in a document 4 high give rows 2..3; a document with no
// rows or columns gives all zeros.
Prostokat PrzytnijDoDokumentu(Prostokat p, const c64kvfile& d)
{
    const std::int32_t r1 = std::min(p.wiersz1, p.wiersz2), r2 = std::max(p.wiersz1, p.wiersz2);
    const std::int32_t c1 = std::min(p.kolumna1, p.kolumna2), c2 = std::max(p.kolumna1, p.kolumna2);
    const std::int32_t R = std::max(d.wysokosc() - 1, 0), C = std::max(d.szerokosc() - 1, 0);
    return {std::clamp(r1, 0, R), std::clamp(c1, 0, C), std::clamp(r2, 0, R), std::clamp(c2, 0, C)};
}

// The layer is checked before clipping; each row is reversed in place, so a cell moves with both
// its bytes.
std::optional<Prostokat> OdbijWPoziomie(PisarzKomorek& pisarz, Prostokat p)
{
    if (!pisarz.warstwaDoOdczytu())
        return std::nullopt;
    p = PrzytnijDoDokumentu(p, pisarz.dokument());
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
        if (kvznak* w = pisarz.Wiersz(r, p.kolumna1, p.kolumna2))
            std::reverse(w, w + (p.kolumna2 - p.kolumna1 + 1));
    return p;
}

std::optional<Prostokat> OdbijWPionie(PisarzKomorek& pisarz, Prostokat p)
{
    if (!pisarz.warstwaDoOdczytu())
        return std::nullopt;
    p = PrzytnijDoDokumentu(p, pisarz.dokument());
    const std::int32_t n = p.kolumna2 - p.kolumna1 + 1;
    // The two rows meet in the middle: rows 1..5 swap 1 with 5 and 2 with 4, and row 3 stays.
    for (std::int32_t g = p.wiersz1, dol = p.wiersz2; g < dol; ++g, --dol) {
        kvznak* gora = pisarz.Wiersz(g, p.kolumna1, p.kolumna2);
        kvznak* spod = pisarz.Wiersz(dol, p.kolumna1, p.kolumna2);
        std::swap_ranges(gora, gora + n, spod);
    }
    return p;
}

namespace {

// A plain flip, then each character replaced by its mirror when asked.
std::optional<WynikOdbicia> OdbijZLustrami(PisarzKomorek& pisarz, Prostokat p, const OpcjeOdbicia& opcje, Odbicie odbicie)
{
    // Characters are mirrored after the plain flip, on the rectangle it answers, so each mirror
    // lands in the cell's new place; the count stays 0 unless lustrzaneZnaki is set.
    const std::optional<Prostokat> obszar =
        odbicie == Odbicie::WPoziomie ? OdbijWPoziomie(pisarz, p) : OdbijWPionie(pisarz, p);
    if (!obszar)
        return std::nullopt;
    WynikOdbicia wynik{*obszar, 0};
    if (opcje.lustrzaneZnaki)
        wynik.bezLustra = OdbijZnaki(pisarz, *obszar, opcje.zestawShifted, odbicie);
    return wynik;
}

}  // namespace

// Both overloads only pick the direction for OdbijZLustrami.
std::optional<WynikOdbicia> OdbijWPoziomie(PisarzKomorek& pisarz, Prostokat p, const OpcjeOdbicia& opcje)
{
    return OdbijZLustrami(pisarz, p, opcje, Odbicie::WPoziomie);
}

std::optional<WynikOdbicia> OdbijWPionie(PisarzKomorek& pisarz, Prostokat p, const OpcjeOdbicia& opcje)
{
    return OdbijZLustrami(pisarz, p, opcje, Odbicie::WPionie);
}
