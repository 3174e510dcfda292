// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/mysz.h"

#include <algorithm>

std::optional<QPoint> KomorkaMyszy(const GeometriaEkranu& g, QPoint punkt, ZdarzenieMyszy zdarzenie)
{
    const std::int64_t krok = g.S + g.G;
    if (krok <= 0 || g.kolumny < 1 || g.wiersze < 1)
        return std::nullopt;
    std::int64_t x = punkt.x();
    std::int64_t y = punkt.y();
    if (g.O > 0) {
        // The press and the release accept the grid line just past the last cell, the move does not.
        const std::int64_t zapas = zdarzenie == ZdarzenieMyszy::Ruch ? g.G : 0;
        if (x < g.O || y < g.O || x > g.O + g.kolumny * krok - zapas || y > g.O + g.wiersze * krok - zapas)
            return std::nullopt;
        x -= g.O;
        y -= g.O;
    }
    // Integer division truncates toward zero, as the cell mapping does; a drag dragged far outside
    // the picture still ends on an edge cell, never outside the workspace.
    const std::int64_t kolumna = std::clamp<std::int64_t>(x / krok, 0, g.kolumny - 1);
    const std::int64_t wiersz = std::clamp<std::int64_t>(y / krok, 0, g.wiersze - 1);
    return QPoint(int(kolumna), int(wiersz));
}

namespace {

// A non-negative fraction n / d (d > 0) of the path; the coordinates it comes from stay below 2^23,
// so cross products fit in 64 bits.
struct Ulamek {
    std::int64_t n;
    std::int64_t d;
    friend bool operator<(const Ulamek& a, const Ulamek& b) { return a.n * b.d < b.n * a.d; }
};

std::int64_t DzielDol(std::int64_t a, std::int64_t b)  // b > 0
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One axis of the path in doubled coordinates (pixel middles are odd, cell edges even): where it
// starts, how far it goes, and the cells' span [poczatek, poczatek + liczba * krok).
struct Os {
    std::int64_t a, delta, poczatek, krok, liczba;

    std::int64_t kierunek() const { return delta > 0 ? 1 : delta < 0 ? -1 : 0; }
    std::int64_t dlugosc() const { return delta < 0 ? -delta : delta; }
    // The stretch of the path within the cells' span; false when it never enters it.
    bool Przytnij(Ulamek& wejscie, Ulamek& wyjscie) const
    {
        const std::int64_t koniec = poczatek + liczba * krok;
        if (delta == 0)
            return a >= poczatek && a < koniec;
        const Ulamek w = delta > 0 ? Ulamek{poczatek - a, delta} : Ulamek{a - koniec, -delta};
        const Ulamek z = delta > 0 ? Ulamek{koniec - a, delta} : Ulamek{a - poczatek, -delta};
        if (wejscie < w)
            wejscie = w;
        if (z < wyjscie)
            wyjscie = z;
        return true;
    }
    // The cell the path is in just after fraction `t`.
    std::int64_t Komorka(const Ulamek& t) const
    {
        // Position - poczatek = (a - poczatek) + t * delta, over t.d.
        const std::int64_t licznik = (a - poczatek) * t.d + t.n * delta;
        const std::int64_t mianownik = krok * t.d;
        // On an edge the direction decides: moving back, the cell before it.
        return delta < 0 ? -DzielDol(-licznik, mianownik) - 1 : DzielDol(licznik, mianownik);
    }
    // The fraction at which the path leaves cell `k` on this axis (never, for a path along it).
    std::optional<Ulamek> Wyjscie(std::int64_t k) const
    {
        if (delta > 0)
            return Ulamek{poczatek + (k + 1) * krok - a, delta};
        if (delta < 0)
            return Ulamek{a - (poczatek + k * krok), -delta};
        return std::nullopt;
    }
};

}  // namespace

std::vector<QPoint> KomorkiTrasy(const GeometriaEkranu& g, QPoint od, QPoint do_)
{
    std::vector<QPoint> komorki;
    const std::int64_t krok = 2 * std::int64_t(g.S + g.G);
    if (krok <= 0 || g.kolumny < 1 || g.wiersze < 1)
        return komorki;
    static constexpr std::int64_t ZASIEG = std::int64_t(1) << 20;
    auto podwojona = [](int v) { return 2 * std::clamp<std::int64_t>(v, -ZASIEG, ZASIEG) + 1; };
    const Os x{podwojona(od.x()), podwojona(do_.x()) - podwojona(od.x()), 2 * std::int64_t(g.O), krok, g.kolumny};
    const Os y{podwojona(od.y()), podwojona(do_.y()) - podwojona(od.y()), 2 * std::int64_t(g.O), krok, g.wiersze};
    Ulamek wejscie{0, 1}, wyjscie{1, 1};
    if (!x.Przytnij(wejscie, wyjscie) || !y.Przytnij(wejscie, wyjscie) || !(wejscie < wyjscie))
        return komorki;
    std::int64_t c = x.Komorka(wejscie), r = y.Komorka(wejscie);
    std::optional<Ulamek> tx = x.Wyjscie(c), ty = y.Wyjscie(r);
    for (;;) {
        if (c < 0 || r < 0 || c >= g.kolumny || r >= g.wiersze)
            break;  // cannot happen inside the clipped stretch; a guard, not a rule
        komorki.emplace_back(int(c), int(r));
        const bool dalejX = tx && *tx < wyjscie;
        const bool dalejY = ty && *ty < wyjscie;
        if (!dalejX && !dalejY)
            break;
        const bool krokX = dalejX && (!dalejY || !(*ty < *tx));
        const bool krokY = dalejY && (!dalejX || !(*tx < *ty));
        if (krokX) {
            c += x.kierunek();
            tx = x.Wyjscie(c);
        }
        if (krokY) {
            r += y.kierunek();
            ty = y.Wyjscie(r);
        }
    }
    return komorki;
}
