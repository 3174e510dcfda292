// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/schowek.h"

#include "editing/przeksztalcenia.h"
#include "model/c64kvfile.h"

#include <Qt>
#include <algorithm>
#include <cstring>

namespace {

// The largest side CzytajBlok accepts: at most 4096 x 4096 cells, 2 bytes each.
inline constexpr std::int32_t MAKS_BOKU_BLOKU = 4096;
inline constexpr char ZNACZNIK[4] = {'K', 'L', 'D', 'B'};
inline constexpr std::uint8_t WERSJA = 1;
// Header length in bytes: 4 marker bytes, 1 version byte, then width and height as 4-byte
// integers, 13 in all.
inline constexpr std::size_t NAGLOWEK = 4 + 1 + 4 + 4;

// Little-endian through an unsigned copy, so a negative value keeps its two's-complement bits: 300
// is appended as 2C 01 00 00.
void DopiszLiczbe(QByteArray& b, std::int32_t v)
{
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i)
        b.append(char((u >> (8 * i)) & 0xFF));
}

// Reads the 4 bytes back as a signed 32-bit value widened to 64 bits: FF FF FF FF gives -1, which
// the range check in CzytajBlok then rejects.
std::int64_t CzytajLiczbe32(const std::uint8_t* p)
{
    const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
    return std::int32_t(u);
}

}  // namespace

// Sides below 1 become 1, so a block always has at least one cell.
kvschowekpozycja::kvschowekpozycja(std::int32_t szerokosc, std::int32_t wysokosc)
    : szerokosc_(std::max(szerokosc, 1)), wysokosc_(std::max(wysokosc, 1)),
      znaki_(std::size_t(szerokosc_) * std::size_t(wysokosc_))
{
}

// Row-major, bounds-checked: in a block 3 wide, row 1 column 2 is cell 5; outside the block the
// answer is nullptr.
kvznak* kvschowekpozycja::znak(std::int32_t w, std::int32_t k)
{
    if (w < 0 || k < 0 || w >= wysokosc_ || k >= szerokosc_)
        return nullptr;
    return &znaki_[std::size_t(k) + std::size_t(w) * std::size_t(szerokosc_)];
}

const kvznak* kvschowekpozycja::znak(std::int32_t w, std::int32_t k) const
{
    // The const overload reuses the non-const lookup.
    return const_cast<kvschowekpozycja*>(this)->znak(w, k);
}

// Holds at most one position: a new one replaces the old, while non-positive sizes answer nullptr
// and keep the old one.
kvschowekpozycja* kvschowek::dodajPozycje(std::int32_t szerokosc, std::int32_t wysokosc)
{
    if (szerokosc < 1 || wysokosc < 1)
        return nullptr;
    pozycja_ = std::make_unique<kvschowekpozycja>(szerokosc, wysokosc);
    return pozycja_.get();
}

kvschowekpozycja* kvschowek::dodajPozycje(kvschowekpozycja pozycja)
{
    pozycja_ = std::make_unique<kvschowekpozycja>(std::move(pozycja));
    return pozycja_.get();
}

// Only index 0 exists; any other index answers nullptr.
kvschowekpozycja* kvschowek::pozycja(std::int32_t i)
{
    return i == 0 ? pozycja_.get() : nullptr;
}

const kvschowekpozycja* kvschowek::pozycja(std::int32_t i) const
{
    return i == 0 ? pozycja_.get() : nullptr;
}

kvznak* kvschowek::znakPozycji(std::int32_t i, std::int32_t wiersz, std::int32_t kolumna)
{
    kvschowekpozycja* p = pozycja(i);
    return p ? p->znak(wiersz, kolumna) : nullptr;
}

void UsunBlok::operator()(BlokPlywajacy* blok) const
{
    delete blok;
}

// A missing or invisible layer is refused, then the selection is clipped and refused when
// jedenZnak holds. Only a successful copy replaces what the clipboard held.
WynikSchowka KopiujProstokat(const c64kvfile& d, std::int32_t klatka, std::int32_t warstwa, Prostokat p,
                             kvschowek& schowek)
{
    WynikSchowka wynik;
    const kvwarstwa* w = d.warstwa(klatka, warstwa);
    if (!w || w->niewidoczna) {
        wynik.komunikaty << QStringLiteral("warstwa_jest_niewidoczna");
        wynik.odmowa = RodzajOdmowy::Warstwa;
        return wynik;
    }
    p = PrzytnijDoDokumentu(p, d);
    if (p.jedenZnak()) {
        wynik.komunikaty << QStringLiteral("schowek_puste_zaznaczenie");
        wynik.odmowa = RodzajOdmowy::Inna;
        return wynik;
    }
    const std::int32_t szer = p.kolumna2 - p.kolumna1 + 1;
    const std::int32_t wys = p.wiersz2 - p.wiersz1 + 1;
    kvschowekpozycja blok(szer, wys);
    for (std::int32_t r = 0; r < wys; ++r)
        std::copy_n(w->wiersz(p.wiersz1 + r) + p.kolumna1, szer, blok.znak(r, 0));
    schowek.dodajPozycje(std::move(blok));
    wynik.komunikaty << QStringLiteral("zaznaczenie_skopiowane_do_schowka");
    return wynik;
}

// Refused while a pasted block is still being placed, before the layer is looked at; this path
// does not call OdmowaEdycji.
WynikSchowka Kopiuj(const c64kvfile& d, const StanEdycji& stan, kvschowek& schowek)
{
    if (stan.wklejanie()) {
        WynikSchowka wynik;
        wynik.komunikaty << QStringLiteral("trwa_ustawianie_obiektu");
        wynik.odmowa = RodzajOdmowy::Tryb;
        return wynik;
    }
    return KopiujProstokat(d, stan.aktualnaKlatka, stan.aktualnaWarstwa, Zaznaczenie(stan), schowek);
}

// The permission check runs first, then the copy; cells are cleared only when the copy succeeded.
// Clearing sets each cell's colour byte to ZNAK_PUSTY and leaves its code byte.
WynikSchowka Wytnij(PisarzKomorek& pisarz, const StanEdycji& stan, kvschowek& schowek)
{
    const c64kvfile& d = pisarz.dokument();
    WynikSchowka wynik;
    wynik.komunikaty = OdmowaEdycji(d, stan);
    if (!wynik.komunikaty.isEmpty()) {
        wynik.odmowa = Rodzaj(wynik.komunikaty);
        return wynik;
    }
    wynik = KopiujProstokat(d, stan.aktualnaKlatka, stan.aktualnaWarstwa, Zaznaczenie(stan), schowek);
    if (wynik.odmowa != RodzajOdmowy::Brak)
        return wynik;
    // The same clipped rectangle KopiujProstokat copied, worked out again from the selection.
    const Prostokat p = PrzytnijDoDokumentu(Zaznaczenie(stan), d);
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r)
        if (kvznak* wiersz = pisarz.Wiersz(r, p.kolumna1, p.kolumna2))
            for (std::int32_t c = 0; c <= p.kolumna2 - p.kolumna1; ++c)
                wiersz[c].kolor = ZNAK_PUSTY;
    return wynik;
}

BlokPlywajacy::BlokPlywajacy(kvschowekpozycja b, std::int32_t warstwa) : blok(std::move(b)), warstwaWklejania(warstwa)
{
}

// A cell outside the block reads as a default-constructed kvznak.
kvznak BlokPlywajacy::znak(int wiersz, int kolumna) const
{
    const kvznak* z = blok.znak(wiersz, kolumna);
    return z ? *z : kvznak{};
}

// Keeps at least one column and one row of the block over the workspace: with width 4 and 40
// columns, `kolumna` stays in -3..39, and at -3 only the block's last column shows, at column 0.
void BlokPlywajacy::Przesun(std::int32_t oWierszy, std::int32_t oKolumn, std::int32_t kolumny, std::int32_t wiersze)
{
    blok.kolumna = std::clamp(blok.kolumna + oKolumn, 1 - blok.szerokosc(), kolumny - 1);
    blok.wiersz = std::clamp(blok.wiersz + oWierszy, 1 - blok.wysokosc(), wiersze - 1);
}

// The cursor goes to the block's top-left and the selection corner to its bottom-right, both
// clamped into the workspace, so the parts of the block outside it are left out of the selection.
void BlokPlywajacy::UstawZaznaczenie(StanEdycji& s, std::int32_t kolumny, std::int32_t wiersze) const
{
    s.kursorWiersz = std::clamp(blok.wiersz, 0, wiersze - 1);
    s.kursorKolumna = std::clamp(blok.kolumna, 0, kolumny - 1);
    s.zaznaczenieWiersz = std::clamp(blok.wiersz + blok.wysokosc() - 1, 0, wiersze - 1);
    s.zaznaczenieKolumna = std::clamp(blok.kolumna + blok.szerokosc() - 1, 0, kolumny - 1);
}

// `p` is the part of the block over the layer; only cells for which maZnak holds are written, so
// the other cells leave the layer beneath as it was.
void BlokPlywajacy::Zatwierdz(PisarzKomorek& pisarz) const
{
    const Prostokat p{std::max(blok.wiersz, 0), std::max(blok.kolumna, 0),
                      std::min(blok.wiersz + blok.wysokosc(), pisarz.wysokosc()) - 1,
                      std::min(blok.kolumna + blok.szerokosc(), pisarz.szerokosc()) - 1};
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r) {
        // Points at the block's row for layer row `r`; `c - blok.kolumna` then indexes into it,
        // and stays in range because `p` was cut to the block.
        const kvznak* zrodlo = blok.znak(r - blok.wiersz, 0);
        for (std::int32_t c = p.kolumna1; c <= p.kolumna2; ++c)
            if (const kvznak z = zrodlo[c - blok.kolumna]; z.maZnak())
                pisarz.Zapisz(r, c, z);
    }
}

// The stored clipboard entry is not changed: only the copy is moved to 0, 0. Any floating block
// already there is replaced, and the cursor and selection go to the top-left cell with it.
WynikWklejenia Wklej(const c64kvfile& d, StanEdycji& stan, const kvschowek& schowek)
{
    WynikWklejenia wynik;
    wynik.komunikaty = OdmowaEdycji(d, stan);
    if (!wynik.komunikaty.isEmpty()) {
        wynik.odmowa = Rodzaj(wynik.komunikaty);
        return wynik;
    }
    const kvschowekpozycja* najnowsza = schowek.najnowsza();
    if (!najnowsza) {
        wynik.komunikaty << QStringLiteral("schowek_jest_pusty");
        wynik.odmowa = RodzajOdmowy::Inna;
        return wynik;
    }
    kvschowekpozycja kopia = *najnowsza;
    kopia.kolumna = 0;
    kopia.wiersz = 0;
    stan.wklejany.reset(new BlokPlywajacy(std::move(kopia), stan.aktualnaWarstwa));
    stan.kursorWiersz = stan.kursorKolumna = stan.zaznaczenieWiersz = stan.zaznaczenieKolumna = 0;
    return wynik;
}

// Does nothing without a floating block. Arrows move it by one cell; Return, Enter and Escape only
// tell the caller to commit or cancel, and any other key leaves the default answer.
WynikUstawiania ObsluzKlawiszWklejania(const c64kvfile& d, StanEdycji& stan, const Klawisz& k)
{
    WynikUstawiania wynik;
    if (!stan.wklejany)
        return wynik;
    std::int32_t oWierszy = 0;
    std::int32_t oKolumn = 0;
    switch (k.klawisz) {
    case Qt::Key_Left: oKolumn = -1; break;
    case Qt::Key_Right: oKolumn = 1; break;
    case Qt::Key_Up: oWierszy = -1; break;
    case Qt::Key_Down: oWierszy = 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: wynik.dalej = WynikUstawiania::Dalej::Zatwierdz; return wynik;
    case Qt::Key_Escape: wynik.dalej = WynikUstawiania::Dalej::Anuluj; return wynik;
    default: return wynik;
    }
    // The block moves first, so the selection is set from its new place.
    stan.wklejany->Przesun(oWierszy, oKolumn, d.szerokosc(), d.wysokosc());
    stan.wklejany->UstawZaznaczenie(stan, d.szerokosc(), d.wysokosc());
    return wynik;
}

// The header, then two bytes per cell in the order znaki() holds them, colour before code: a 2 x 1
// block takes 13 + 4 = 17 bytes.
QByteArray ZapiszBlok(const kvschowekpozycja& blok)
{
    QByteArray b;
    b.reserve(qsizetype(NAGLOWEK + blok.znaki().size() * 2));
    b.append(ZNACZNIK, 4);
    b.append(char(WERSJA));
    DopiszLiczbe(b, blok.szerokosc());
    DopiszLiczbe(b, blok.wysokosc());
    for (const kvznak z : blok.znaki()) {
        b.append(char(z.kolor));
        b.append(char(z.kod));
    }
    return b;
}

// The checks run in order: length at least the header, the marker, the version, then each side in
// 1..4096. Any failure answers nullopt.
std::optional<kvschowekpozycja> CzytajBlok(std::span<const std::uint8_t> dane)
{
    if (dane.size() < NAGLOWEK || std::memcmp(dane.data(), ZNACZNIK, 4) != 0 || dane[4] != WERSJA)
        return std::nullopt;
    const std::int64_t szer = CzytajLiczbe32(dane.data() + 5);
    const std::int64_t wys = CzytajLiczbe32(dane.data() + 9);
    if (szer < 1 || wys < 1 || szer > MAKS_BOKU_BLOKU || wys > MAKS_BOKU_BLOKU)
        return std::nullopt;
    const std::size_t komorki = std::size_t(szer) * std::size_t(wys);
    // Equality rejects data that is too short and data with bytes left over: a 3 x 2 block needs
    // exactly 13 + 12 = 25 bytes.
    if (dane.size() - NAGLOWEK != komorki * 2)
        return std::nullopt;
    kvschowekpozycja blok{std::int32_t(szer), std::int32_t(wys)};
    const std::uint8_t* p = dane.data() + NAGLOWEK;
    for (kvznak& z : blok.znaki()) {
        // A colour byte of 16 or more is accepted only when it is ZNAK_PUSTY or ZNAK_WYMAZANY; any
        // other such byte rejects the whole block, even when some cells were already filled.
        if (p[0] >= 16 && p[0] != ZNAK_PUSTY && p[0] != ZNAK_WYMAZANY)
            return std::nullopt;
        z = {p[0], p[1]};
        p += 2;
    }
    return blok;
}
