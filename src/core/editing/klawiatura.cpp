// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klawiatura.h"

#include "editing/klawisze.h"
#include "model/c64kvfile.h"

#include <Qt>
#include <algorithm>

namespace {

Prostokat PrzytnijDoDokumentu(Prostokat p, const c64kvfile& d)
{
    p.wiersz1 = std::clamp(p.wiersz1, 0, d.wysokosc() - 1);
    p.wiersz2 = std::clamp(p.wiersz2, 0, d.wysokosc() - 1);
    p.kolumna1 = std::clamp(p.kolumna1, 0, d.szerokosc() - 1);
    p.kolumna2 = std::clamp(p.kolumna2, 0, d.szerokosc() - 1);
    return p;
}

kvwarstwa* AktualnaWarstwa(c64kvfile& d, const StanEdycji& s)
{
    kvklatka* k = d.klatka(s.aktualnaKlatka);
    return k ? k->warstwa(s.aktualnaWarstwa) : nullptr;
}

// Calls `f` on every cell of the selection in the current layer; answers the rectangle walked.
template <typename F>
Prostokat ZmienZaznaczenie(c64kvfile& d, const StanEdycji& s, F f)
{
    const Prostokat p = PrzytnijDoDokumentu(Zaznaczenie(s), d);
    if (kvwarstwa* w = AktualnaWarstwa(d, s))
        for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r) {
            kvznak* wiersz = w->wiersz(r);
            for (std::int32_t c = p.kolumna1; c <= p.kolumna2; ++c)
                f(wiersz[c]);
        }
    return p;
}

bool Nawigacja(const c64kvfile& d, StanEdycji& s, const Klawisz& k)
{
    const std::int32_t R = d.wysokosc() - 1;
    const std::int32_t C = d.szerokosc() - 1;
    switch (k.klawisz) {
    case Qt::Key_Home:
        s.kursorKolumna = 0;
        if (k.ctrl)
            s.kursorWiersz = 0;
        return true;
    case Qt::Key_End:
        s.kursorKolumna = C;
        if (k.ctrl)
            s.kursorWiersz = R;
        return true;
    case Qt::Key_Up:
        s.kursorWiersz = k.ctrl ? 0 : std::max(s.kursorWiersz - 1, 0);
        return true;
    case Qt::Key_Down:
        s.kursorWiersz = k.ctrl ? R : std::min(s.kursorWiersz + 1, R);
        return true;
    case Qt::Key_Left:
        if (k.ctrl)
            s.kursorKolumna = 0;
        else
            PrzesunWLewo(d, s);
        return true;
    case Qt::Key_Right:
        if (k.ctrl)
            s.kursorKolumna = C;
        else
            PrzesunWPrawo(d, s);
        return true;
    default:
        return false;
    }
}

bool JestEnter(int klawisz) { return klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter; }

}  // namespace

void PrzesunWPrawo(const c64kvfile& d, StanEdycji& s)
{
    if (s.kursorKolumna < d.szerokosc() - 1) {
        ++s.kursorKolumna;
    } else if (s.przechodzenie && s.kursorWiersz < d.wysokosc() - 1) {
        s.kursorKolumna = 0;
        ++s.kursorWiersz;
    }
}

void PrzesunWLewo(const c64kvfile& d, StanEdycji& s)
{
    if (s.kursorKolumna > 0) {
        --s.kursorKolumna;
    } else if (s.przechodzenie && s.kursorWiersz > 0) {
        s.kursorKolumna = d.szerokosc() - 1;
        --s.kursorWiersz;
    }
}

std::optional<std::int32_t> KodKlawisza(const StanEdycji& s, const Klawisz& k)
{
    if (k.ctrl)
        return std::nullopt;
    if (k.indeks >= 0 && k.indeks < LICZBA_KLAWISZY) {
        // The grave-accent key gives the same arrow in every row, so Shift never picks its row.
        const std::int32_t tryb = k.shift && k.indeks != 0 ? 1 : std::clamp(s.trybKlawiatury, 0, LICZBA_TRYBOW - 1);
        return znakiKlawiszy[std::size_t(tryb)][std::size_t(k.indeks)];
    }
    if (k.klawisz == Qt::Key_Space && k.shift)
        return 32;
    return std::nullopt;
}

WynikKlawisza ObsluzKlawisz(c64kvfile& d, StanEdycji& s, const Klawisz& k, const PrzedZapisem& przedZapisem)
{
    using Dalej = WynikKlawisza::Dalej;
    WynikKlawisza wynik;
    const kvklatka* pierwsza = d.klatka(0);
    if (!pierwsza || pierwsza->liczbaWarstw() == 0)
        return wynik;

    // A document replaced under the cursor never lets it point outside.
    s.kursorWiersz = std::clamp(s.kursorWiersz, 0, d.wysokosc() - 1);
    s.kursorKolumna = std::clamp(s.kursorKolumna, 0, d.szerokosc() - 1);
    s.zaznaczanie = false;
    bool zwin = true;
    if (k.klawisz == Qt::Key_Control) {
        wynik.dalej = Dalej::Koniec;
        return wynik;
    }
    if (s.wypelnianie && k.klawisz == Qt::Key_Escape) {
        s.wypelnianie = false;
        wynik.dalej = Dalej::Rozbrojono;
        return wynik;
    }
    if (s.wklejanie) {
        wynik.dalej = Dalej::Wklejanie;
        return wynik;
    }

    Nawigacja(d, s, k);
    if (k.shift)
        zwin = false;
    if (JestEnter(k.klawisz)) {
        zwin = true;
        s.kursorKolumna = 0;
        s.kursorWiersz = std::min(s.kursorWiersz + 1, d.wysokosc() - 1);
    }

    const bool wymazywanie = k.klawisz == Qt::Key_Backspace || (k.klawisz == Qt::Key_Space && !k.ctrl && !k.shift);
    if (wymazywanie && !s.wypelnianie) {
        wynik.komunikaty = OdmowaEdycji(d, s);
        if (!wynik.komunikaty.isEmpty()) {
            wynik.fokusNaPulpit = OdmowaOddajeFokus(wynik.komunikaty);
            wynik.dalej = Dalej::Koniec;
            return wynik;
        }
        const Prostokat p = Zaznaczenie(s);
        if (przedZapisem)
            przedZapisem(PrzytnijDoDokumentu(p, d), true);
        if (p.jedenZnak()) {
            zwin = true;
            if (kvznak* z = d.pobierzZnak(s.aktualnaKlatka, s.aktualnaWarstwa, s.kursorWiersz, s.kursorKolumna);
                z && z->kolor != ZNAK_PUSTY) {
                // Erased rather than emptied, so the partial redraw paints the background over it.
                z->kolor = ZNAK_WYMAZANY;
                wynik.zmieniono = true;
            }
            if (k.klawisz == Qt::Key_Backspace)
                PrzesunWLewo(d, s);
            else
                PrzesunWPrawo(d, s);
        } else {
            ZmienZaznaczenie(d, s, [](kvznak& z) { z.kolor = ZNAK_WYMAZANY; });
            wynik.zmieniono = true;
            zwin = false;
        }
        wynik.odrysuj = PrzytnijDoDokumentu(p, d);
    } else {
        const kvwarstwa* w = AktualnaWarstwa(d, s);
        if (w && w->niewidoczna) {
            wynik.komunikaty << QStringLiteral("warstwa_jest_niewidoczna");
        } else if (w && w->zablokowana) {
            wynik.komunikaty << QStringLiteral("warstwa_jest_zablokowana");
        } else if (const QStringList odmowa = OdmowaZmiany(s); !odmowa.isEmpty()) {
            wynik.komunikaty << odmowa;
        } else {
            std::optional<std::int32_t> kod = KodKlawisza(s, k);
            if (s.wypelnianie && k.klawisz == Qt::Key_Space)
                kod = 32;
            if (kod && s.negatyw)
                *kod += 128;
            if (kod && s.wypelnianie) {
                wynik.dalej = Dalej::Wypelnij;
                wynik.kodWypelnienia = *kod;
            } else if (kod) {
                const Prostokat p = Zaznaczenie(s);
                if (przedZapisem)
                    przedZapisem(PrzytnijDoDokumentu(p, d), false);
                const kvznak nowy{std::uint8_t(std::clamp(s.kolorKursora, 0, 15)), std::uint8_t(*kod)};
                wynik.odrysuj = ZmienZaznaczenie(d, s, [nowy](kvznak& z) { z = nowy; });
                wynik.zmieniono = true;
                if (p.jedenZnak()) {
                    zwin = true;
                    PrzesunWPrawo(d, s);
                } else {
                    zwin = false;
                }
            }
        }
    }

    if (zwin) {
        s.zaznaczenieWiersz = s.kursorWiersz;
        s.zaznaczenieKolumna = s.kursorKolumna;
    }
    if (wynik.dalej == Dalej::Nic)
        wynik.dalej = Dalej::Odswiez;
    return wynik;
}

Prostokat OdwrocZaznaczenie(c64kvfile& d, const StanEdycji& s)
{
    return ZmienZaznaczenie(d, s, [](kvznak& z) {
        if (z.maZnak())
            z.kod ^= 0x80;
    });
}

Prostokat PokolorujZaznaczenie(c64kvfile& d, const StanEdycji& s, std::int32_t kolor)
{
    const std::uint8_t k = std::uint8_t(std::clamp(kolor, 0, 15));
    return ZmienZaznaczenie(d, s, [k](kvznak& z) {
        if (z.maZnak())
            z.kolor = k;
    });
}
