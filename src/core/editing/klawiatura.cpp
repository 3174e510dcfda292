// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klawiatura.h"

#include "editing/klawisze.h"
#include "editing/przeksztalcenia.h"
#include "model/c64kvfile.h"

#include <Qt>
#include <algorithm>

namespace {

// Calls `f` on every cell of the selection in the writer's layer.
template <typename F>
void ZmienZaznaczenie(PisarzKomorek& pisarz, const StanEdycji& s, F f)
{
    // The selection is clipped to the document. Rows for which the writer answers null are
    // skipped. Each row pointer starts at `kolumna1`, so `c` is an offset from it.
    const Prostokat p = PrzytnijDoDokumentu(Zaznaczenie(s), pisarz.dokument());
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
        if (kvznak* wiersz = pisarz.Wiersz(r, p.kolumna1, p.kolumna2))
            for (std::int32_t c = 0; c <= p.kolumna2 - p.kolumna1; ++c)
                f(wiersz[c]);
}

// Moves the cursor for Home, End and the arrow keys, with Ctrl jumping to the edge. It answers
// whether the key was one of those, though `ObsluzKlawisz` ignores the answer. R and C are the
// last row and column.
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
        // Ctrl+Left jumps to column 0 and never wraps. A plain Left may wrap to the row above.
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
    // At the last column the cursor wraps to the start of the next row only when `przechodzenie`
    // is set. At the bottom-right cell it stays where it is.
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
    // Ctrl combinations never give a character code.
    if (k.ctrl)
        return std::nullopt;
    if (k.indeks >= 0 && k.indeks < LICZBA_KLAWISZY) {
        // The grave-accent key gives the same arrow in every row, so Shift never picks its row.
        const std::int32_t tryb = k.shift && k.indeks != 0 ? 1 : std::clamp(s.trybKlawiatury, 0, LICZBA_TRYBOW - 1);
        return znakiKlawiszy[std::size_t(tryb)][std::size_t(k.indeks)];
    }
    // Shift+Space gives code 32. A plain Space is handled as erasing instead.
    if (k.klawisz == Qt::Key_Space && k.shift)
        return 32;
    return std::nullopt;
}

WynikKlawisza ObsluzKlawisz(PisarzKomorek& pisarz, StanEdycji& s, const Klawisz& k, std::int32_t kolor)
{
    using Dalej = WynikKlawisza::Dalej;
    const c64kvfile& d = pisarz.dokument();
    WynikKlawisza wynik;
    // With no first frame or no layer, the key is ignored and the default result is returned.
    const kvklatka* pierwsza = d.klatka(0);
    if (!pierwsza || pierwsza->liczbaWarstw() == 0)
        return wynik;

    // A document replaced under the cursor never lets it point outside.
    s.kursorWiersz = std::clamp(s.kursorWiersz, 0, d.wysokosc() - 1);
    s.kursorKolumna = std::clamp(s.kursorKolumna, 0, d.szerokosc() - 1);
    s.zaznaczanie = false;
    // Tells whether the selection collapses onto the cursor at the end. Shift keeps it, so the
    // selection extends from its anchor.
    bool zwin = true;
    // Control pressed alone ends the handling with nothing else done.
    if (k.klawisz == Qt::Key_Control) {
        wynik.dalej = Dalej::Koniec;
        return wynik;
    }
    // Escape disarms fill mode before anything else can take the key.
    if (s.wypelnianie && k.klawisz == Qt::Key_Escape) {
        s.wypelnianie = false;
        wynik.dalej = Dalej::Rozbrojono;
        return wynik;
    }
    if (s.wklejanie()) {
        wynik.dalej = Dalej::Wklejanie;
        return wynik;
    }

    // The cursor moves first. The key then still goes through the branches below.
    Nawigacja(d, s, k);
    if (k.shift)
        zwin = false;
    // Enter goes to column 0 of the next row, stopping at the last row, and collapses the
    // selection.
    if (JestEnter(k.klawisz)) {
        zwin = true;
        s.kursorKolumna = 0;
        s.kursorWiersz = std::min(s.kursorWiersz + 1, d.wysokosc() - 1);
    }

    // Backspace and a plain Space erase. In fill mode they do not erase, and Space fills with code
    // 32 instead.
    const bool wymazywanie = k.klawisz == Qt::Key_Backspace || (k.klawisz == Qt::Key_Space && !k.ctrl && !k.shift);
    if (wymazywanie && !s.wypelnianie) {
        wynik.komunikaty = OdmowaEdycji(d, s);
        if (!wynik.komunikaty.isEmpty()) {
            wynik.odmowa = Rodzaj(wynik.komunikaty);
            wynik.dalej = Dalej::Koniec;
            return wynik;
        }
        // Naming the step and its burst lets consecutive erasing keys continue one history step.
        pisarz.Opisz("krok_wymazywanie", Seria::Wymazywanie);
        const Prostokat p = Zaznaczenie(s);
        if (p.jedenZnak()) {
            zwin = true;
            // Erasing sets the colour to ZNAK_PUSTY and keeps the code. A cell that is already
            // empty is not written.
            if (const kvznak* z = pisarz.znak(s.kursorWiersz, s.kursorKolumna); z && z->kolor != ZNAK_PUSTY)
                pisarz.Zapisz(s.kursorWiersz, s.kursorKolumna, {ZNAK_PUSTY, z->kod});
            if (k.klawisz == Qt::Key_Backspace)
                PrzesunWLewo(d, s);
            else
                PrzesunWPrawo(d, s);
        } else {
            // For a multi-cell selection, every cell is cleared and the selection is kept.
            ZmienZaznaczenie(pisarz, s, [](kvznak& z) { z.kolor = ZNAK_PUSTY; });
            zwin = false;
        }
    } else {
        const kvwarstwa* w = d.warstwa(s.aktualnaKlatka, s.aktualnaWarstwa);
        // Invisibility is checked before the lock, and each gives one message. The read-only check
        // comes last.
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
            // In fill mode the code goes back to the caller to fill with, and nothing is written
            // here.
            if (kod && s.wypelnianie) {
                wynik.dalej = Dalej::Wypelnij;
                wynik.kodWypelnienia = *kod;
            } else if (kod) {
                pisarz.Opisz("krok_pisanie", Seria::Pisanie);
                const Prostokat p = Zaznaczenie(s);
                const kvznak nowy{std::uint8_t(std::clamp(kolor, 0, 15)), std::uint8_t(*kod)};
                ZmienZaznaczenie(pisarz, s, [nowy](kvznak& z) { z = nowy; });
                // A single cell advances the cursor as typing does. A selection keeps the cursor
                // where it is and keeps the selection.
                if (p.jedenZnak()) {
                    zwin = true;
                    PrzesunWPrawo(d, s);
                } else {
                    zwin = false;
                }
            }
        }
        wynik.odmowa = Rodzaj(wynik.komunikaty);
    }

    if (zwin) {
        s.zaznaczenieWiersz = s.kursorWiersz;
        s.zaznaczenieKolumna = s.kursorKolumna;
    }
    // Any key not routed elsewhere asks for a refresh, even when it changed nothing.
    if (wynik.dalej == Dalej::Nic)
        wynik.dalej = Dalej::Odswiez;
    return wynik;
}

void OdwrocZaznaczenie(PisarzKomorek& pisarz, const StanEdycji& s)
{
    ZmienZaznaczenie(pisarz, s, [](kvznak& z) {
        // Only cells that hold a character flip their top code bit, for example 0x01 to 0x81 and
        // back.
        if (z.maZnak())
            z.kod ^= 0x80;
    });
}

void PokolorujZaznaczenie(PisarzKomorek& pisarz, const StanEdycji& s, std::int32_t kolor)
{
    const std::uint8_t k = std::uint8_t(std::clamp(kolor, 0, 15));
    ZmienZaznaczenie(pisarz, s, [k](kvznak& z) {
        // Only cells that hold a character take the colour, so empty cells stay empty.
        if (z.maZnak())
            z.kolor = k;
    });
}
