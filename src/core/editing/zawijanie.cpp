// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/zawijanie.h"

#include "editing/przeksztalcenia.h"
#include "model/c64kvfile.h"

#include <Qt>
#include <algorithm>

std::optional<Prostokat> ZawinZaznaczenie(c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p,
                                          KierunekZawijania kierunek)
{
    kvklatka* k = d.klatka(klatka);
    kvwarstwa* w = k ? k->warstwa(warstwa) : nullptr;
    p = PrzytnijDoDokumentu(p, d);
    if (!w || p.jedenZnak())
        return std::nullopt;
    const bool pionowo = kierunek == KierunekZawijania::Gora || kierunek == KierunekZawijania::Dol;
    if (pionowo ? p.wiersz1 == p.wiersz2 : p.kolumna1 == p.kolumna2)
        return p;

    const std::size_t szer = std::size_t(p.kolumna2 - p.kolumna1 + 1);
    switch (kierunek) {
    case KierunekZawijania::Gora:
        for (std::int32_t r = p.wiersz1; r < p.wiersz2; ++r)
            std::swap_ranges(w->wiersz(r) + p.kolumna1, w->wiersz(r) + p.kolumna1 + szer, w->wiersz(r + 1) + p.kolumna1);
        break;
    case KierunekZawijania::Dol:
        for (std::int32_t r = p.wiersz2; r > p.wiersz1; --r)
            std::swap_ranges(w->wiersz(r) + p.kolumna1, w->wiersz(r) + p.kolumna1 + szer, w->wiersz(r - 1) + p.kolumna1);
        break;
    case KierunekZawijania::Lewo:
        for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
            std::rotate(w->wiersz(r) + p.kolumna1, w->wiersz(r) + p.kolumna1 + 1, w->wiersz(r) + p.kolumna1 + szer);
        break;
    case KierunekZawijania::Prawo:
        for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
            std::rotate(w->wiersz(r) + p.kolumna1, w->wiersz(r) + p.kolumna1 + szer - 1, w->wiersz(r) + p.kolumna1 + szer);
        break;
    }
    // Every cell of the rectangle took part in an exchange.
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
        for (kvznak* z = w->wiersz(r) + p.kolumna1; z != w->wiersz(r) + p.kolumna1 + szer; ++z)
            if (z->kolor == ZNAK_PUSTY)
                z->kolor = ZNAK_WYMAZANY;
    return p;
}

WynikZawijania ObsluzKlawiszZawijania(c64kvfile& d, const StanEdycji& stan, const Klawisz& k)
{
    using Dalej = WynikZawijania::Dalej;
    WynikZawijania wynik;
    wynik.komunikaty = OdmowaEdycji(d, stan);
    if (!wynik.komunikaty.isEmpty() || k.klawisz == Qt::Key_Return || k.klawisz == Qt::Key_Enter
        || k.klawisz == Qt::Key_Escape) {
        wynik.dalej = Dalej::Zamknij;
        return wynik;
    }
    if (k.shift || k.ctrl || Zaznaczenie(stan).jedenZnak())
        return wynik;
    wynik.dalej = Dalej::Odswiez;
    std::optional<KierunekZawijania> kierunek;
    switch (k.klawisz) {
    case Qt::Key_Up: kierunek = KierunekZawijania::Gora; break;
    case Qt::Key_Down: kierunek = KierunekZawijania::Dol; break;
    case Qt::Key_Left: kierunek = KierunekZawijania::Lewo; break;
    case Qt::Key_Right: kierunek = KierunekZawijania::Prawo; break;
    default: break;
    }
    if (kierunek)
        wynik.zmiana = ZawinZaznaczenie(d, stan.aktualnaKlatka, stan.aktualnaWarstwa, Zaznaczenie(stan), *kierunek);
    return wynik;
}
