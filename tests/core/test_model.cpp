// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/c64kvfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests the c64kvfile document model, in which each cell holds a colour and a code, cells sit in
// equal-sized layers, layers in frames, and frames in a document that also keeps a list of
// records. The tests check the defaults of a new document, that out-of-range addresses return
// nullptr and are ignored by writers, that resizes keep the top-left corner and refuse sizes under
// one, and the swap, move, insert, take-out and copy operations on layers and frames. A frame from
// kvklatka::ZPustaWarstwa is compared with a real one-layer frame under each kind of change. Z
// builds a cell, and Wzor writes a pattern that later tests recompute by formula.
kvznak Z(std::uint8_t kolor, std::uint8_t kod) { return {kolor, kod}; }

// Fills layer 0 of frame 0 with a distinct cell per position.
void Wzor(c64kvfile& d)
{
    // Colour is (row + column) mod 16 and code is row*7 + column truncated to a byte; row 9 column
    // 19 gives colour 12 and code 82, which the resize test looks for after cropping.
    for (int w = 0; w < d.wysokosc(); ++w)
        for (int k = 0; k < d.szerokosc(); ++k)
            d.ustawZnak(0, 0, w, k, Z(std::uint8_t((w + k) % 16), std::uint8_t(w * 7 + k)));
}

TEST(Dokument, NowyMaJednaKlatkeZJednaPustaWarstwa)
{
    c64kvfile d(40, 25);
    EXPECT_EQ(d.szerokosc(), 40);
    EXPECT_EQ(d.wysokosc(), 25);
    // A new document starts with kolorRamki 14 and kolorTla 6, empty texts and no records.
    EXPECT_EQ(d.kolorRamki, 14);
    EXPECT_EQ(d.kolorTla, 6);
    EXPECT_TRUE(d.autor.isEmpty() && d.nazwa.isEmpty() && d.data.isEmpty());
    EXPECT_EQ(d.liczbaObiektow(), 0);
    ASSERT_EQ(d.liczbaKlatek(), 1);
    const kvklatka& k = *d.klatka(0);
    EXPECT_EQ(k.czas, 200);
    ASSERT_EQ(k.liczbaWarstw(), 1);
    const kvwarstwa& w = *k.warstwa(0);
    EXPECT_FALSE(w.zablokowana);
    EXPECT_FALSE(w.niewidoczna);
    EXPECT_TRUE(w.nazwa.isEmpty());
    // 40 columns by 25 rows give 1000 cells, and every one of them is Z(ZNAK_PUSTY, 0).
    ASSERT_EQ(w.znaki().size(), 1000u);
    for (const kvznak& z : w.znaki())
        EXPECT_EQ(z, Z(ZNAK_PUSTY, 0));
}

TEST(Dokument, AdresPozaZakresemDajeBrakINicNieZmienia)
{
    c64kvfile d(4, 3);
    // The argument of dodajKlatke is the new frame's layer count, so frame 1 has two layers and
    // frame 0 has one.
    d.dodajKlatke(2);
    struct Adres { int klatka, warstwa, wiersz, kolumna; bool jest; };
    // The grid is 4 wide and 3 tall, so row 3 and column 4 are one past the end; layer 1 exists
    // only in frame 1. Only the first two addresses are inside.
    const Adres adresy[] = {
        {0, 0, 0, 0, true},   {1, 1, 2, 3, true},   {0, 0, 3, 0, false}, {0, 0, 0, 4, false},
        {0, 0, -1, 0, false}, {0, 0, 0, -1, false}, {0, 1, 0, 0, false}, {2, 0, 0, 0, false},
        {-1, 0, 0, 0, false}, {1, -1, 0, 0, false}, {1, 2, 0, 0, false},
    };
    for (const Adres& a : adresy) {
        SCOPED_TRACE(testing::Message() << a.klatka << "," << a.warstwa << "," << a.wiersz << "," << a.kolumna);
        EXPECT_EQ(d.pobierzZnak(a.klatka, a.warstwa, a.wiersz, a.kolumna) != nullptr, a.jest);
        // The right-hand side reaches d.klatka(a.klatka) only after the frame range check has
        // passed, because && short-circuits, so it never dereferences a null frame.
        EXPECT_EQ(d.warstwa(a.klatka, a.warstwa) != nullptr, a.klatka >= 0 && a.klatka < 2 && a.warstwa >= 0
                                                                      && a.warstwa < d.klatka(a.klatka)->liczbaWarstw());
        // Every address is written, including the bad ones; the count below shows that the bad
        // ones wrote nothing.
        d.ustawZnak(a.klatka, a.warstwa, a.wiersz, a.kolumna, Z(5, 77));
    }
    // Only the two addresses inside were written.
    int zapisane = 0;
    // This counts over 3 layers of 12 cells, 36 cells in all; only the two valid writes can hold
    // Z(5, 77).
    for (int k = 0; k < 2; ++k)
        for (int w = 0; w < d.klatka(k)->liczbaWarstw(); ++w)
            for (const kvznak& z : d.klatka(k)->warstwa(w)->znaki())
                zapisane += z == Z(5, 77);
    EXPECT_EQ(zapisane, 2);
    // A negative frame index gives null, and so does record 0 when no record was ever added.
    EXPECT_EQ(d.klatka(-1), nullptr);
    EXPECT_EQ(d.obiekt(0), nullptr);
}

TEST(Dokument, ZmianaRozmiaruPonizejJednegoOdrzucona)
{
    // Each pair has a width or a height under one; (10, -1) shows that one bad side is enough.
    const std::pair<int, int> zle[] = {{0, 10}, {10, -1}, {0, 0}, {-5, 3}};
    for (auto [s, w] : zle) {
        c64kvfile d(6, 4);
        Wzor(d);
        // A second document gets the same pattern, so the compare after the refusals has a fixed
        // reference.
        const c64kvfile wzor = [] { c64kvfile x(6, 4); Wzor(x); return x; }();
        // The refusal holds at each level the resize can be called on: document, frame and layer.
        EXPECT_FALSE(d.zmienRozmiar(s, w));
        EXPECT_FALSE(d.klatka(0)->zmienRozmiar(s, w));
        EXPECT_FALSE(d.klatka(0)->warstwa(0)->zmienRozmiar(s, w));
        EXPECT_TRUE(RowneDokumenty(d, wzor));
    }
}

TEST(Dokument, ZmianaRozmiaruKotwiczyLewyGornyRog)
{
    c64kvfile d(40, 25);
    d.dodajKlatke(3);
    Wzor(d);
    // Growing applies to every layer of every frame: frame 0's one layer and frame 1's three.
    ASSERT_TRUE(d.zmienRozmiar(50, 30));
    for (int k = 0; k < 2; ++k)
        for (int w = 0; w < d.klatka(k)->liczbaWarstw(); ++w) {
            EXPECT_EQ(d.klatka(k)->warstwa(w)->szerokosc(), 50);
            EXPECT_EQ(d.klatka(k)->warstwa(w)->wysokosc(), 30);
        }
    for (int w = 0; w < 30; ++w)
        for (int k = 0; k < 50; ++k) {
            // Cells of the old 40x25 area keep the pattern; the 10 new columns on the right and
            // the 5 new rows below are empty.
            const kvznak oczekiwany = w < 25 && k < 40 ? Z(std::uint8_t((w + k) % 16), std::uint8_t(w * 7 + k))
                                                       : Z(ZNAK_PUSTY, 0);
            ASSERT_EQ(*d.pobierzZnak(0, 0, w, k), oczekiwany) << w << "," << k;
        }
    // Shrinking crops from the right and the bottom, so rows 0-9 and columns 0-19 keep their
    // pattern.
    ASSERT_TRUE(d.zmienRozmiar(20, 10));
    for (int w = 0; w < 10; ++w)
        for (int k = 0; k < 20; ++k)
            ASSERT_EQ(*d.pobierzZnak(0, 0, w, k), Z(std::uint8_t((w + k) % 16), std::uint8_t(w * 7 + k)));
    // Growing again does not bring back cropped cells: (9,19) still holds the pattern, while
    // (10,0) and (0,20), which were cut off, come back empty.
    ASSERT_TRUE(d.zmienRozmiar(40, 25));
    EXPECT_EQ(*d.pobierzZnak(0, 0, 9, 19), Z(std::uint8_t(28 % 16), std::uint8_t(9 * 7 + 19)));
    EXPECT_EQ(*d.pobierzZnak(0, 0, 10, 0), Z(ZNAK_PUSTY, 0));
    EXPECT_EQ(*d.pobierzZnak(0, 0, 0, 20), Z(ZNAK_PUSTY, 0));
}

TEST(Dokument, ZamianaZnakowTylkoGdyObaWSiatce)
{
    // The layer is 3 wide and 2 tall, and znak takes the row first, so (1,2) is the last cell.
    kvwarstwa w(3, 2);
    *w.znak(0, 0) = Z(1, 10);
    *w.znak(1, 2) = Z(2, 20);
    w.zamienZnaki(0, 0, 1, 2);
    EXPECT_EQ(*w.znak(0, 0), Z(2, 20));
    EXPECT_EQ(*w.znak(1, 2), Z(1, 10));
    // Each pair has one address outside the layer (row 2, column 3, row -1 or column -1); no swap
    // happens, so the address that is inside is left as it was.
    const int zle[][4] = {{0, 0, 2, 0}, {0, 0, 0, 3}, {-1, 0, 1, 2}, {1, 2, 0, -1}};
    for (const auto& a : zle) {
        w.zamienZnaki(a[0], a[1], a[2], a[3]);
        EXPECT_EQ(*w.znak(0, 0), Z(2, 20));
        EXPECT_EQ(*w.znak(1, 2), Z(1, 10));
    }
}

TEST(Dokument, WarstwyIKlatkiZamianaUsuwanieDodawanie)
{
    c64kvfile d(2, 2);
    kvklatka& k = *d.klatka(0);
    // dodajWarstwe returns the new layer count; a new frame has one layer, so the calls give 2 and
    // then 3.
    EXPECT_EQ(k.dodajWarstwe(), 2);
    EXPECT_EQ(k.dodajWarstwe(), 3);
    k.warstwa(0)->nazwa = "a";
    k.warstwa(1)->nazwa = "b";
    k.warstwa(2)->nazwa = "c";
    const auto nazwy = [&] {
        QString s;
        for (int i = 0; i < k.liczbaWarstw(); ++i)
            s += k.warstwa(i)->nazwa;
        return s;
    };
    // Swapping an index with itself, or with 3 or -1 when only indices 0-2 exist, leaves the order
    // unchanged.
    k.zamienWarstwy(1, 1);
    k.zamienWarstwy(0, 3);
    k.zamienWarstwy(-1, 0);
    EXPECT_EQ(nazwy(), "abc");
    k.zamienWarstwy(0, 2);
    EXPECT_EQ(nazwy(), "cba");
    // Indices 3 and -1 are outside, so nothing is deleted; deleting index 1 then removes "b".
    k.usunWarstwe(3);
    k.usunWarstwe(-1);
    EXPECT_EQ(nazwy(), "cba");
    k.usunWarstwe(1);
    EXPECT_EQ(nazwy(), "ca");

    // A layer added to frame 2 leaves the others alone.
    EXPECT_EQ(d.dodajKlatke(1), 2);
    EXPECT_EQ(d.dodajKlatke(4), 3);
    // Only frame 1 grows to two layers; frame 0 still has the two left by the deletions above.
    d.klatka(1)->dodajWarstwe();
    EXPECT_EQ(d.klatka(0)->liczbaWarstw(), 2);
    EXPECT_EQ(d.klatka(1)->liczbaWarstw(), 2);
    EXPECT_EQ(d.klatka(2)->liczbaWarstw(), 4);
    d.klatka(0)->czas = 1;
    d.klatka(2)->czas = 3;
    // Frames 0 and 2 trade their czas values; swapping frame 1 with itself, or frame 0 with the
    // missing frame 5, changes nothing.
    d.zamienKlatki(0, 2);
    d.zamienKlatki(1, 1);
    d.zamienKlatki(0, 5);
    EXPECT_EQ(d.klatka(0)->czas, 3);
    EXPECT_EQ(d.klatka(2)->czas, 1);
    // Deleting frame 0 (czas 3) moves the later frames down, so czas 1 ends at index 1; index 7 is
    // ignored.
    d.usunKlatke(0);
    d.usunKlatke(7);
    EXPECT_EQ(d.liczbaKlatek(), 2);
    EXPECT_EQ(d.klatka(1)->czas, 1);

    // The model itself lets the last layer go; the commands guard against it.
    kvklatka& jedna = *d.klatka(0);
    while (jedna.liczbaWarstw() > 0)
        jedna.usunWarstwe(0);
    // A frame with no layers gives null for index 0, not a default layer.
    EXPECT_EQ(jedna.warstwa(0), nullptr);
}

TEST(Dokument, RekordyDopisywaneNaKoncu)
{
    c64kvfile d(1, 1);
    // dodajObiekt appends a record and returns a reference to it, which can be written at once.
    d.dodajObiekt().tekst1 = "x";
    kvobiekt& drugi = d.dodajObiekt();
    EXPECT_EQ(d.liczbaObiektow(), 2);
    EXPECT_TRUE(drugi.tekst1.isEmpty() && drugi.tekst2.isEmpty() && drugi.tekst3.isEmpty());
    EXPECT_EQ(d.obiekt(0)->tekst1, "x");
    // With two records, index 2 is already past the end.
    EXPECT_EQ(d.obiekt(2), nullptr);
}

TEST(Dokument, KomorkiZajmujaDwaBajtyNaStercie)
{
    c64kvfile d(80, 50);
    for (int i = 0; i < 9; ++i)
        d.dodajKlatke(4);
    // The divisor counts 37 layers of 80x50 cells (frame 0's one layer plus 9 frames of four,
    // written as 40 - 3), which is 148000 cells; the limit of 2.1 allows 0.1 byte per cell beyond
    // the two bytes of colour and code for everything else bajtyNaStercie counts.
    const double naKomorke = double(d.bajtyNaStercie()) / (10.0 * 4 * 80 * 50 - 3 * 80 * 50);
    EXPECT_LT(naKomorke, 2.1);
}

}  // namespace

namespace {
// Names the layers (or frames, through their times) in order, bottom first.
std::string NazwyWarstw(const kvklatka& k)
{
    std::string s;
    // Names are joined with no separator, which stays readable because every test name here is a
    // single letter.
    for (std::int32_t i = 0; i < k.liczbaWarstw(); ++i)
        s += k.warstwa(i)->nazwa.toStdString();
    return s;
}

std::string CzasyKlatek(const c64kvfile& d)
{
    std::string s;
    // A comma follows each time, so frames with times 1 to 5 give "1,2,3,4,5,".
    for (std::int32_t i = 0; i < d.liczbaKlatek(); ++i)
        s += std::to_string(d.klatka(i)->czas) + ",";
    return s;
}
}  // namespace

TEST(Dokument, PrzenoszenieWarstwIKlatek)
{
    struct Case {
        std::int32_t z, na;
        bool wynik;
        const char* warstwy;  // layers a..e after the move
        const char* czasy;    // frames 1..5 after the move
    };
    // A move takes out the item at z and reinserts it at na, shifting the items in between: 1->3
    // takes b out of abcde and puts it back at index 3, giving acdbe. Moving to the same index
    // changes nothing; -1 and 5 are outside five items and return false. The same table drives
    // both layers and frames.
    const std::vector<Case> przypadki = {
        {0, 4, true, "bcdea", "2,3,4,5,1,"},  {4, 0, true, "eabcd", "5,1,2,3,4,"},
        {1, 3, true, "acdbe", "1,3,4,2,5,"},  {3, 1, true, "adbce", "1,4,2,3,5,"},
        {2, 2, true, "abcde", "1,2,3,4,5,"},  {-1, 2, false, "abcde", "1,2,3,4,5,"},
        {2, 5, false, "abcde", "1,2,3,4,5,"},
    };
    for (const auto& c : przypadki) {
        c64kvfile d(3, 2);
        kvklatka& k = *d.klatka(0);
        k.warstwa(0)->nazwa = "a";
        // wstawWarstwe accepts an index equal to the count, which appends a layer and returns it
        // for naming.
        for (const char* n : {"b", "c", "d", "e"})
            k.wstawWarstwe(k.liczbaWarstw())->nazwa = n;
        k.czas = 1;
        for (int t = 2; t <= 5; ++t)
            d.wstawKlatke(d.liczbaKlatek())->czas = t;
        SCOPED_TRACE(std::to_string(c.z) + "->" + std::to_string(c.na));
        EXPECT_EQ(k.przeniesWarstwe(c.z, c.na), c.wynik);
        EXPECT_EQ(NazwyWarstw(k), c.warstwy);
        EXPECT_EQ(d.przeniesKlatke(c.z, c.na), c.wynik);
        EXPECT_EQ(CzasyKlatek(d), c.czasy);
    }
}

TEST(Dokument, WyjetaWarstwaIKlatkaWracajaCale)
{
    c64kvfile d(4, 3);
    kvklatka& k = *d.klatka(0);
    k.warstwa(0)->nazwa = "dol";
    // On a one-layer frame, index 1 is the end, so the new layer goes on top.
    kvwarstwa* gora = k.wstawWarstwe(1);
    ASSERT_NE(gora, nullptr);
    gora->nazwa = "gora";
    gora->zablokowana = true;
    // Row 2, column 3 is the last cell of the 4x3 layer.
    gora->znak(2, 3)->kolor = 5;
    gora->znak(2, 3)->kod = 81;

    // Out of range and wrong sizes are refused without touching the frame.
    EXPECT_EQ(k.wstawWarstwe(3), nullptr);
    EXPECT_EQ(k.wstawWarstwe(-1), nullptr);
    EXPECT_EQ(k.wstawWarstwe(0, std::make_unique<kvwarstwa>(5, 3)), nullptr);
    EXPECT_EQ(k.wyjmijWarstwe(2), nullptr);
    // The count is still 2, so none of the four refused calls changed the frame.
    EXPECT_EQ(k.liczbaWarstw(), 2);

    // wyjmijWarstwe passes ownership of the removed layer to the caller and shrinks the frame.
    auto wyjeta = k.wyjmijWarstwe(1);
    ASSERT_NE(wyjeta, nullptr);
    EXPECT_EQ(k.liczbaWarstw(), 1);
    // Reinserting at 0 puts the old top layer at the bottom with its name, lock and cells intact;
    // the returned pointer is the one the frame now holds.
    kvwarstwa* wstawiona = k.wstawWarstwe(0, std::move(wyjeta));
    EXPECT_EQ(wstawiona, k.warstwa(0));
    EXPECT_EQ(NazwyWarstw(k), "goradol");
    EXPECT_TRUE(k.warstwa(0)->zablokowana);
    EXPECT_EQ(k.warstwa(0)->znak(2, 3)->kod, 81);

    // A deep copy shares nothing with its original.
    k.czas = 333;
    auto kopia = k.kopia();
    ASSERT_NE(kopia, nullptr);
    EXPECT_EQ(kopia->czas, 333);
    EXPECT_EQ(NazwyWarstw(*kopia), "goradol");
    kopia->warstwa(0)->znak(2, 3)->kod = 1;
    EXPECT_EQ(k.warstwa(0)->znak(2, 3)->kod, 81);

    // The edited copy, with code 1, becomes frame 0, and the original moves to index 1.
    kvklatka* wstawionaKlatka = d.wstawKlatke(0, std::move(kopia));
    EXPECT_EQ(wstawionaKlatka, d.klatka(0));
    // A 4x4 frame does not fit the 4x3 document and is refused, so the count stays at 2.
    EXPECT_EQ(d.wstawKlatke(0, std::make_unique<kvklatka>(4, 4, 1)), nullptr);
    EXPECT_EQ(d.liczbaKlatek(), 2);
    // Taking out index 1 hands back the original frame, whose cell still holds 81.
    auto klatka = d.wyjmijKlatke(1);
    ASSERT_NE(klatka, nullptr);
    EXPECT_EQ(d.liczbaKlatek(), 1);
    EXPECT_EQ(d.klatka(0)->warstwa(0)->znak(2, 3)->kod, 1);
    EXPECT_EQ(klatka->warstwa(0)->znak(2, 3)->kod, 81);
    // Only one frame is left, so index 1 is out of range.
    EXPECT_EQ(d.wyjmijKlatke(1), nullptr);
}

namespace {

// A frame whose empty layer is deferred behaves in every way like one with a real empty layer.
TEST(Dokument, OdlozonaPustaWarstwaJakPrawdziwa)
{
    struct Case {
        const char* nazwa;
        std::function<void(kvklatka&)> zmiana;
    };
    // Each change runs on both frames; it writes, adds, inserts, takes out, deletes, moves or
    // swaps in place, resizes, or sets flags and a name.
    const Case cases[] = {
        {"nothing", [](kvklatka&) {}},
        {"write a cell", [](kvklatka& k) { *k.warstwa(0)->znak(1, 2) = {3, 4}; }},
        {"add a layer", [](kvklatka& k) { k.dodajWarstwe(); }},
        {"insert below", [](kvklatka& k) { k.wstawWarstwe(0); }},
        {"take out", [](kvklatka& k) { EXPECT_NE(k.wyjmijWarstwe(0), nullptr); }},
        {"delete", [](kvklatka& k) { k.usunWarstwe(0); }},
        {"move and swap in place", [](kvklatka& k) { k.przeniesWarstwe(0, 0); k.zamienWarstwy(0, 0); }},
        {"resize", [](kvklatka& k) { k.zmienRozmiar(5, 1); }},
        {"flags and name", [](kvklatka& k) { k.warstwa(0)->nazwa = "n"; k.warstwa(0)->zablokowana = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        // ZPustaWarstwa returns an owning pointer, and the ordinary frame is built with an
        // explicit layer count of one.
        auto odlozona = kvklatka::ZPustaWarstwa(4, 3);
        kvklatka zwykla(4, 3, 1);
        // The checks before the change read through a const reference, so these reads are the ones
        // the bajtyNaStercie bound below must survive.
        const kvklatka& stala = *odlozona;
        ASSERT_EQ(stala.liczbaWarstw(), 1);
        ASSERT_NE(stala.warstwa(0), nullptr);
        EXPECT_EQ(stala.warstwa(0)->znaki().size(), 12u);
        EXPECT_EQ(stala.warstwa(1), nullptr);
        // 4x3 is 12 cells, and at two bytes each that is 24 bytes, so staying below 24 shows the
        // cells are not all stored.
        EXPECT_LT(stala.bajtyNaStercie(), 24u);  // no cells until something changes
        // A copy is taken before the change, and the end of the loop checks that it did not see
        // the change.
        const auto kopia = stala.kopia();
        c.zmiana(*odlozona);
        c.zmiana(zwykla);
        ASSERT_EQ(odlozona->liczbaWarstw(), zwykla.liczbaWarstw());
        EXPECT_EQ(odlozona->szerokosc(), zwykla.szerokosc());
        // After the change, every layer of the deferred frame must match the ordinary one in size,
        // cells, name and lock, including after the resize to 5x1.
        for (std::int32_t w = 0; w < zwykla.liczbaWarstw(); ++w) {
            const kvwarstwa& a = *stala.warstwa(w);
            const kvwarstwa& b = *std::as_const(zwykla).warstwa(w);
            EXPECT_EQ(a.szerokosc(), b.szerokosc());
            EXPECT_EQ(a.wysokosc(), b.wysokosc());
            EXPECT_TRUE(std::equal(a.znaki().begin(), a.znaki().end(), b.znaki().begin(), b.znaki().end()));
            EXPECT_EQ(a.nazwa, b.nazwa);
            EXPECT_EQ(a.zablokowana, b.zablokowana);
        }
        // The copy taken before the change did not see it.
        ASSERT_EQ(kopia->liczbaWarstw(), 1);
        // Even in the case that wrote {3, 4} to (1,2), the copy still holds a default cell there.
        EXPECT_EQ(*std::as_const(*kopia).warstwa(0)->znak(1, 2), kvznak{});
    }
}

}  // namespace
