// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/przeksztalcenia.h"

#include "model/c64kvfile.h"

#include <algorithm>
#include <utility>

namespace {

kvwarstwa* Warstwa(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa)
{
    kvklatka* k = d.klatka(klatka);
    return k ? k->warstwa(warstwa) : nullptr;
}

}  // namespace

Prostokat PrzytnijDoDokumentu(Prostokat p, const c64kvfile& d)
{
    const std::int32_t r1 = std::min(p.wiersz1, p.wiersz2), r2 = std::max(p.wiersz1, p.wiersz2);
    const std::int32_t c1 = std::min(p.kolumna1, p.kolumna2), c2 = std::max(p.kolumna1, p.kolumna2);
    const std::int32_t R = std::max(d.wysokosc() - 1, 0), C = std::max(d.szerokosc() - 1, 0);
    return {std::clamp(r1, 0, R), std::clamp(c1, 0, C), std::clamp(r2, 0, R), std::clamp(c2, 0, C)};
}

std::optional<Prostokat> OdbijWPoziomie(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p)
{
    kvwarstwa* w = Warstwa(d, klatka, warstwa);
    if (!w)
        return std::nullopt;
    p = PrzytnijDoDokumentu(p, d);
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
        std::reverse(w->wiersz(r) + p.kolumna1, w->wiersz(r) + p.kolumna2 + 1);
    return p;
}

std::optional<Prostokat> OdbijWPionie(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p)
{
    kvwarstwa* w = Warstwa(d, klatka, warstwa);
    if (!w)
        return std::nullopt;
    p = PrzytnijDoDokumentu(p, d);
    for (std::int32_t g = p.wiersz1, dol = p.wiersz2; g < dol; ++g, --dol)
        std::swap_ranges(w->wiersz(g) + p.kolumna1, w->wiersz(g) + p.kolumna2 + 1, w->wiersz(dol) + p.kolumna1);
    return p;
}
