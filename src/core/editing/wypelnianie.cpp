// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/wypelnianie.h"

#include "model/kvwarstwa.h"

#include <algorithm>
#include <vector>

namespace {

struct Wzor {
    kvznak start;
    bool pasuje(kvznak z) const { return z.kolor == start.kolor && (start.kolor == ZNAK_PUSTY || z.kod == start.kod); }
};

// Span fill: each popped seed grows to its whole run in the row, the run is marked, and one seed
// is pushed for every matching run next to it in the rows above and below. `pasuje` must turn false
// for a cell once `oznacz` has been called on it.
template <typename Pasuje, typename Oznacz>
Prostokat WypelnijPasami(std::int32_t szer, std::int32_t wys, std::int32_t wiersz, std::int32_t kolumna,
                         Pasuje pasuje, Oznacz oznacz)
{
    Prostokat obszar{wiersz, kolumna, wiersz, kolumna};
    struct Ziarno { std::int32_t r, c; };
    std::vector<Ziarno> stos{{wiersz, kolumna}};
    while (!stos.empty()) {
        const Ziarno z = stos.back();
        stos.pop_back();
        if (!pasuje(z.r, z.c))
            continue;
        std::int32_t lewa = z.c, prawa = z.c;
        while (lewa > 0 && pasuje(z.r, lewa - 1))
            --lewa;
        while (prawa < szer - 1 && pasuje(z.r, prawa + 1))
            ++prawa;
        oznacz(z.r, lewa, prawa);
        obszar.wiersz1 = std::min(obszar.wiersz1, z.r);
        obszar.wiersz2 = std::max(obszar.wiersz2, z.r);
        obszar.kolumna1 = std::min(obszar.kolumna1, lewa);
        obszar.kolumna2 = std::max(obszar.kolumna2, prawa);
        for (const std::int32_t r : {z.r - 1, z.r + 1}) {
            if (r < 0 || r >= wys)
                continue;
            bool wPasie = false;
            for (std::int32_t c = lewa; c <= prawa; ++c) {
                const bool p = pasuje(r, c);
                if (p && !wPasie)
                    stos.push_back({r, c});
                wPasie = p;
            }
        }
    }
    return obszar;
}

}  // namespace

std::optional<Prostokat> WypelnijObszar(PisarzKomorek& pisarz, std::int32_t wiersz, std::int32_t kolumna, kvznak wartosc)
{
    const kvwarstwa* w = pisarz.warstwaDoOdczytu();
    const kvznak* start = w ? w->znak(wiersz, kolumna) : nullptr;
    if (!start)
        return std::nullopt;
    const Wzor wzor{*start};
    if (wzor.pasuje(wartosc))
        return Prostokat{wiersz, kolumna, wiersz, kolumna};
    // The written value never matches, so it marks the cells already filled. The layer is read
    // through the writer, which makes a deferred empty layer real at the first write.
    return WypelnijPasami(
        w->szerokosc(), w->wysokosc(), wiersz, kolumna,
        [&](std::int32_t r, std::int32_t c) { return wzor.pasuje(pisarz.warstwaDoOdczytu()->wiersz(r)[c]); },
        [&](std::int32_t r, std::int32_t c1, std::int32_t c2) {
            kvznak* z = pisarz.Wiersz(r, c1, c2);
            std::fill(z, z + (c2 - c1 + 1), wartosc);
        });
}
