// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/zawijanie.h"

#include "editing/przeksztalcenia.h"
#include "model/c64kvfile.h"

#include <Qt>
#include <algorithm>

// Rotates a rectangle of the writer's layer by one cell with wrap-around, and maps arrow keys onto
// that rotation. ZawinZaznaczenie clips the rectangle to the document first. It then moves whole
// rows by swapping neighbours, or turns each row's slice, editing cells in place through pointers
// from pisarz.Wiersz. ObsluzKlawiszZawijania checks OdmowaEdycji, describes the step through
// Opisz, and only then rotates the current selection.
std::optional<Prostokat> ZawinZaznaczenie(PisarzKomorek& pisarz, Prostokat p, KierunekZawijania kierunek)
{
    p = PrzytnijDoDokumentu(p, pisarz.dokument());
    if (!pisarz.warstwaDoOdczytu() || p.jedenZnak())
        return std::nullopt;
    const bool pionowo = kierunek == KierunekZawijania::Gora || kierunek == KierunekZawijania::Dol;
    if (pionowo ? p.wiersz1 == p.wiersz2 : p.kolumna1 == p.kolumna2)
        return p;

    const std::int32_t szer = p.kolumna2 - p.kolumna1 + 1;
    const auto wiersz = [&](std::int32_t r) { return pisarz.Wiersz(r, p.kolumna1, p.kolumna2); };
    switch (kierunek) {
    case KierunekZawijania::Gora:
        // Up swaps each row with the next, so the top row travels to the bottom: rows A,B,C become
        // B,C,A.
        for (std::int32_t r = p.wiersz1; r < p.wiersz2; ++r)
            std::swap_ranges(wiersz(r), wiersz(r) + szer, wiersz(r + 1));
        break;
    case KierunekZawijania::Dol:
        // Down walks from the bottom up, so the bottom row travels to the top: A,B,C become C,A,B.
        for (std::int32_t r = p.wiersz2; r > p.wiersz1; --r)
            std::swap_ranges(wiersz(r), wiersz(r) + szer, wiersz(r - 1));
        break;
    case KierunekZawijania::Lewo:
        for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
            std::rotate(wiersz(r), wiersz(r) + 1, wiersz(r) + szer);
        break;
    case KierunekZawijania::Prawo:
        for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
            std::rotate(wiersz(r), wiersz(r) + szer - 1, wiersz(r) + szer);
        break;
    }
    return p;
}

WynikZawijania ObsluzKlawiszZawijania(PisarzKomorek& pisarz, const StanEdycji& stan, const Klawisz& k)
{
    using Dalej = WynikZawijania::Dalej;
    WynikZawijania wynik;
    wynik.komunikaty = OdmowaEdycji(pisarz.dokument(), stan);
    if (!wynik.komunikaty.isEmpty() || k.klawisz == Qt::Key_Return || k.klawisz == Qt::Key_Enter
        || k.klawisz == Qt::Key_Escape) {
        wynik.dalej = Dalej::Zamknij;
        return wynik;
    }
    // Modified arrows and a one-cell selection leave dalej at Nic, so the key is consumed with no
    // change.
    if (k.shift || k.ctrl || Zaznaczenie(stan).jedenZnak())
        return wynik;
    std::optional<KierunekZawijania> kierunek;
    switch (k.klawisz) {
    case Qt::Key_Up: kierunek = KierunekZawijania::Gora; break;
    case Qt::Key_Down: kierunek = KierunekZawijania::Dol; break;
    case Qt::Key_Left: kierunek = KierunekZawijania::Lewo; break;
    case Qt::Key_Right: kierunek = KierunekZawijania::Prawo; break;
    default: break;
    }
    if (kierunek) {
        pisarz.Opisz("krok_zawijanie", Seria::Zawijanie);
        ZawinZaznaczenie(pisarz, Zaznaczenie(stan), *kierunek);
        wynik.dalej = Dalej::Odswiez;
    }
    return wynik;
}
