// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/przeksztalcenia.h"

#include "editing/lustra.h"
#include "model/c64kvfile.h"

#include <algorithm>
#include <utility>

namespace {

kvwarstwa* Warstwa(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa)
{
    kvklatka* k = d.klatka(klatka);
    return k ? k->warstwa(warstwa) : nullptr;
}

// Replaces every character of the rectangle by its mirror; answers how many have none.
std::int32_t OdbijZnaki(kvwarstwa& w, const Prostokat& p, bool shifted, Odbicie odbicie)
{
    std::int32_t bezLustra = 0;
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
        for (kvznak* z = w.wiersz(r) + p.kolumna1; z <= w.wiersz(r) + p.kolumna2; ++z) {
            if (!z->maZnak())
                continue;
            const int lustro = LustroZnaku(z->kod, shifted, odbicie);
            if (lustro < 0)
                ++bezLustra;
            else
                z->kod = std::uint8_t(lustro);
        }
    return bezLustra;
}

std::optional<WynikOdbicia> Odbij(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p,
                                  const OpcjeOdbicia& opcje, Odbicie odbicie)
{
    kvwarstwa* w = Warstwa(d, klatka, warstwa);
    if (!w)
        return std::nullopt;
    WynikOdbicia wynik;
    wynik.obszar = PrzytnijDoDokumentu(p, d);
    const Prostokat& o = wynik.obszar;
    if (odbicie == Odbicie::WPoziomie) {
        for (std::int32_t r = o.wiersz1; r <= o.wiersz2; ++r)
            std::reverse(w->wiersz(r) + o.kolumna1, w->wiersz(r) + o.kolumna2 + 1);
    } else {
        for (std::int32_t g = o.wiersz1, dol = o.wiersz2; g < dol; ++g, --dol)
            std::swap_ranges(w->wiersz(g) + o.kolumna1, w->wiersz(g) + o.kolumna2 + 1, w->wiersz(dol) + o.kolumna1);
    }
    if (opcje.lustrzaneZnaki)
        wynik.bezLustra = OdbijZnaki(*w, o, opcje.zestawShifted, odbicie);
    return wynik;
}

std::optional<Prostokat> TylkoObszar(const std::optional<WynikOdbicia>& w)
{
    return w ? std::optional(w->obszar) : std::nullopt;
}

}  // namespace

Prostokat PrzytnijDoDokumentu(Prostokat p, const c64kvfile& d)
{
    const std::int32_t r1 = std::min(p.wiersz1, p.wiersz2), r2 = std::max(p.wiersz1, p.wiersz2);
    const std::int32_t c1 = std::min(p.kolumna1, p.kolumna2), c2 = std::max(p.kolumna1, p.kolumna2);
    const std::int32_t R = std::max(d.wysokosc() - 1, 0), C = std::max(d.szerokosc() - 1, 0);
    return {std::clamp(r1, 0, R), std::clamp(c1, 0, C), std::clamp(r2, 0, R), std::clamp(c2, 0, C)};
}

std::optional<WynikOdbicia> OdbijWPoziomie(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p,
                                           const OpcjeOdbicia& opcje)
{
    return Odbij(d, klatka, warstwa, p, opcje, Odbicie::WPoziomie);
}

std::optional<WynikOdbicia> OdbijWPionie(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p,
                                         const OpcjeOdbicia& opcje)
{
    return Odbij(d, klatka, warstwa, p, opcje, Odbicie::WPionie);
}

std::optional<Prostokat> OdbijWPoziomie(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p)
{
    return TylkoObszar(Odbij(d, klatka, warstwa, p, {}, Odbicie::WPoziomie));
}

std::optional<Prostokat> OdbijWPionie(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p)
{
    return TylkoObszar(Odbij(d, klatka, warstwa, p, {}, Odbicie::WPionie));
}
