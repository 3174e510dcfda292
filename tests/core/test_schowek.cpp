// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/schowek.h"
#include "editing/sesja.h"
#include "model/c64kvfile.h"

#include <Qt>
#include <gtest/gtest.h>
#include <random>

namespace {

// Narrows both values to a byte, so the marker colours ZNAK_PUSTY and ZNAK_WYMAZANY pass through
// it just like the colours 0-15.
kvznak Z(int kolor, int kod) { return {std::uint8_t(kolor), std::uint8_t(kod)}; }

// Sets the anchor to (r1, c1) and the cursor to (r2, c2). The copy test shows that either corner
// may be the lower one: an anchor at (3, 5) with the cursor at (2, 3) still gives rows 2-3,
// columns 3-5.
StanEdycji Zaznacz(int r1, int c1, int r2, int c2)
{
    StanEdycji s;
    s.zaznaczenieWiersz = r1;
    s.zaznaczenieKolumna = c1;
    s.kursorWiersz = r2;
    s.kursorKolumna = c2;
    return s;
}

Klawisz K(int klawisz) { return {klawisz, -1, false, false}; }

// Installs a 2 x 2 floating block on layer 0, so the state counts as mid-placement and copy, cut
// and paste meet the "trwa_ustawianie_obiektu" refusal.
void Plywa(StanEdycji& s) { s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0)); }

// A 10 x 6 document whose layer 0 holds a distinct written cell everywhere.
c64kvfile Wzor()
{
    c64kvfile d(10, 6);
    // The code r * 10 + c tells where a cell came from, and the colour (r + c) % 16 varies next to
    // it. For example, row 4, column 8 holds code 48 with colour 12.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c)
            d.ustawZnak(0, 0, r, c, Z((r + c) % 16, r * 10 + c));
    return d;
}

TEST(Schowek, StoreKeepsTheNewestBlockAndAnswersNoneOutOfRange)
{
    kvschowek s;
    EXPECT_EQ(s.liczbaPozycji(), 0);
    EXPECT_EQ(s.najnowsza(), nullptr);
    // A zero width or a negative height yields no block and leaves the store empty.
    EXPECT_EQ(s.dodajPozycje(0, 3), nullptr);
    EXPECT_EQ(s.dodajPozycje(3, -1), nullptr);
    ASSERT_NE(s.dodajPozycje(3, 2), nullptr);
    s.znakPozycji(0, 1, 2)->kod = 7;
    // A second add replaces the first block rather than stacking on it: the count stays 1 and the
    // newest block is now 2 wide and 4 high.
    ASSERT_NE(s.dodajPozycje(2, 4), nullptr);
    EXPECT_EQ(s.liczbaPozycji(), 1);
    EXPECT_EQ(s.najnowsza()->szerokosc(), 2);
    EXPECT_EQ(s.najnowsza()->wysokosc(), 4);
    EXPECT_EQ(s.pozycja(1), nullptr);
    EXPECT_EQ(s.pozycja(-1), nullptr);
    // Row indices run 0-3 and column indices 0-1 for this 2 x 4 block, so (4, 0) and (0, 2) lie
    // just past the end.
    for (auto [w, k] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 2}})
        EXPECT_EQ(s.znakPozycji(0, w, k), nullptr) << w << "," << k;
    EXPECT_EQ(*s.znakPozycji(0, 3, 1), kvznak{});  // new cells are empty
}

TEST(Schowek, CopyTakesTheCurrentLayerCellsAsTheyAre)
{
    c64kvfile d = Wzor();
    d.klatka(0)->dodajWarstwe();
    // The state's current layer is left at its default, and the expected cells are read from layer
    // 0. So this cell, on layer 1, must not appear in the block.
    d.ustawZnak(0, 1, 2, 3, Z(1, 99));  // another layer never gets merged in
    // An erased cell and an empty cell inside the rectangle are copied as they are, markers
    // included.
    d.ustawZnak(0, 0, 3, 4, Z(ZNAK_WYMAZANY, 5));
    d.ustawZnak(0, 0, 2, 4, Z(ZNAK_PUSTY, 6));
    kvschowek s;
    // Anchor below-right of the cursor: the rectangle is still rows 2-3, columns 3-5.
    const WynikSchowka w = Kopiuj(d, Zaznacz(3, 5, 2, 3), s);
    EXPECT_EQ(w.odmowa, RodzajOdmowy::Brak);
    EXPECT_EQ(w.komunikaty, QStringList{"zaznaczenie_skopiowane_do_schowka"});
    const kvschowekpozycja* b = s.najnowsza();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->szerokosc(), 3);
    ASSERT_EQ(b->wysokosc(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(*b->znak(r, c), *d.pobierzZnak(0, 0, 2 + r, 3 + c)) << r << "," << c;
    // Block (1, 1) is document row 3, column 4, the erased cell set above.
    EXPECT_EQ(*b->znak(1, 1), Z(ZNAK_WYMAZANY, 5));
}

TEST(Schowek, CopyAndCutRefusals)
{
    struct Case {
        const char* nazwa;
        bool ukryta, zablokowana, wklejanie, tylkoDoOdczytu, jedenZnak, wytnij;
        QStringList komunikaty;
        RodzajOdmowy odmowa;
    };
    using R = RodzajOdmowy;
    // A hidden layer refuses a copy, while a locked layer or a read-only file refuse only a cut. A
    // one-cell selection counts as empty for both.
    const Case cases[] = {
        {"copy one cell", false, false, false, false, true, false, {"schowek_puste_zaznaczenie"}, R::Inna},
        {"copy hidden", true, false, false, false, false, false, {"warstwa_jest_niewidoczna"}, R::Warstwa},
        {"copy locked", false, true, false, false, false, false, {"zaznaczenie_skopiowane_do_schowka"}, R::Brak},
        {"copy read-only", false, false, false, true, false, false, {"zaznaczenie_skopiowane_do_schowka"}, R::Brak},
        {"copy floating", false, false, true, false, false, false, {"trwa_ustawianie_obiektu"}, R::Tryb},
        {"cut locked", false, true, false, false, false, true, {"warstwa_jest_zablokowana"}, R::Warstwa},
        {"cut read-only", false, false, false, true, false, true, {"plik_tylko_do_odczytu"}, R::Plik},
        {"cut floating", false, false, true, false, false, true, {"trwa_ustawianie_obiektu"}, R::Tryb},
        {"cut one cell", false, false, false, false, true, true, {"schowek_puste_zaznaczenie"}, R::Inna},
        {"cut", false, false, false, false, false, true, {"zaznaczenie_skopiowane_do_schowka"}, R::Brak},
    };
    for (const Case& c : cases) {
        c64kvfile d = Wzor();
        const c64kvfile przed = Wzor();
        d.klatka(0)->warstwa(0)->niewidoczna = c.ukryta;
        d.klatka(0)->warstwa(0)->zablokowana = c.zablokowana;
        StanEdycji s = c.jedenZnak ? Zaznacz(1, 1, 1, 1) : Zaznacz(1, 1, 2, 2);
        if (c.wklejanie)
            Plywa(s);
        s.tylkoDoOdczytu = c.tylkoDoOdczytu;
        kvschowek sch;
        PisarzKomorek pisarz(d, 0, 0, "krok_wytnij");
        const WynikSchowka w = c.wytnij ? Wytnij(pisarz, s, sch) : Kopiuj(d, s, sch);
        // Reports whether the writer recorded any changed area. Only a successful cut may do so,
        // because a copy never receives the writer.
        const bool zmiana = !pisarz.Zakoncz().puste();
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.nazwa;
        EXPECT_EQ(w.odmowa, c.odmowa) << c.nazwa;
        // A refusal leaves the store empty, and a success puts exactly one block in it.
        EXPECT_EQ(sch.liczbaPozycji(), c.odmowa != R::Brak ? 0 : 1) << c.nazwa;
        EXPECT_EQ(zmiana, c.wytnij && c.odmowa == R::Brak) << c.nazwa;
        // The layer flags this case set are cleared first, so the document matches przed, a fresh
        // pattern with both flags false.
        if (c.odmowa != R::Brak || !c.wytnij) {
            d.klatka(0)->warstwa(0)->niewidoczna = d.klatka(0)->warstwa(0)->zablokowana = false;
            EXPECT_TRUE(RowneDokumenty(d, przed)) << c.nazwa;
        }
    }
}

TEST(Schowek, CutEmptiesTheSelectionKeepingCodes)
{
    c64kvfile d = Wzor();
    kvschowek s;
    PisarzKomorek pisarz(d, 0, 0, "krok_wytnij");
    // Anchor (4, 8) with cursor (3, 7) covers rows 3-4 and columns 7-8. The writer reports this as
    // Prostokat {3, 7, 4, 8}.
    const WynikSchowka w = Wytnij(pisarz, Zaznacz(4, 8, 3, 7), s);
    ASSERT_EQ(w.odmowa, RodzajOdmowy::Brak);
    EXPECT_EQ(pisarz.Zakoncz().obszar, (Prostokat{3, 7, 4, 8}));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool wewnatrz = r >= 3 && r <= 4 && c >= 7 && c <= 8;
            const kvznak z = *d.pobierzZnak(0, 0, r, c);
            // A cut only marks each selected cell ZNAK_PUSTY; the code stays, as the next line
            // checks.
            EXPECT_EQ(z.kolor, wewnatrz ? ZNAK_PUSTY : (r + c) % 16) << r << "," << c;
            EXPECT_EQ(z.kod, r * 10 + c);
        }
    // Block (1, 1) came from document (4, 8): colour (4 + 8) % 16 = 12, code 48.
    EXPECT_EQ(*s.najnowsza()->znak(1, 1), Z((4 + 8) % 16, 48));
}

TEST(Schowek, PasteRefusalsAndStart)
{
    c64kvfile d(40, 25);
    kvschowek pusty;
    StanEdycji s = Zaznacz(5, 5, 7, 9);
    WynikWklejenia w = Wklej(d, s, pusty);
    EXPECT_EQ(w.komunikaty, QStringList{"schowek_jest_pusty"});
    EXPECT_EQ(w.odmowa, RodzajOdmowy::Inna);
    EXPECT_FALSE(s.wklejanie());

    kvschowek sch;
    sch.dodajPozycje(3, 2)->kolumna = 12;  // a position left from an earlier paste
    s.tylkoDoOdczytu = true;
    EXPECT_EQ(Wklej(d, s, sch).komunikaty, QStringList{"plik_tylko_do_odczytu"});
    s.tylkoDoOdczytu = false;
    d.klatka(0)->warstwa(0)->zablokowana = true;
    EXPECT_EQ(Wklej(d, s, sch).komunikaty, QStringList{"warstwa_jest_zablokowana"});
    d.klatka(0)->warstwa(0)->zablokowana = false;

    // The new layer 1 is unlocked, so the paste goes ahead, and the floating block takes the
    // current layer rather than layer 0.
    d.klatka(0)->dodajWarstwe();
    s.aktualnaWarstwa = 1;
    EXPECT_FALSE(s.wklejanie());
    w = Wklej(d, s, sch);
    ASSERT_TRUE(s.wklejanie());
    EXPECT_EQ(w.odmowa, RodzajOdmowy::Brak);
    EXPECT_EQ(s.wklejany->warstwa(), 1);
    EXPECT_EQ(s.wklejany->obszar(), QRect(0, 0, 3, 2));
    // Starting a paste resets the selection to the single corner cell.
    EXPECT_EQ(Zaznaczenie(s), (Prostokat{0, 0, 0, 0}));
}

TEST(Schowek, PlacementKeysKeepOneColumnAndRowOverTheWorkspace)
{
    // A 5 x 3 block on a 40 x 25 workspace; each case is a run of keys from the top-left corner.
    struct Case {
        std::vector<int> klawisze;
        int kolumna, wiersz;
        Prostokat zaznaczenie;
    };
    const int L = Qt::Key_Left, R = Qt::Key_Right, U = Qt::Key_Up, D = Qt::Key_Down;
    // Each block move sets the selection to the block's part inside the workspace. Left stops at
    // column -4 and Up at row -2, which is minus (size - 1), so one column or row always stays
    // over the workspace. For example, {L} puts the 5-wide block at columns -1..3, giving
    // selection columns 0-3.
    const Case cases[] = {
        {{R, R, D}, 2, 1, {1, 2, 3, 6}},
        {{L}, -1, 0, {0, 0, 2, 3}},
        {{L, L, L, L}, -4, 0, {0, 0, 2, 0}},
        {{L, L, L, L, L, L}, -4, 0, {0, 0, 2, 0}},
        {{U, U, U}, 0, -2, {0, 0, 0, 4}},
        {{U, U, U, U}, 0, -2, {0, 0, 0, 4}},
        {{Qt::Key_A, Qt::Key_Space}, 0, 0, {0, 0, 0, 0}},  // other keys only redraw
    };
    for (const Case& c : cases) {
        c64kvfile d(40, 25);
        kvschowek sch;
        sch.dodajPozycje(5, 3);
        StanEdycji s;
        Wklej(d, s, sch);
        for (int k : c.klawisze)
            EXPECT_EQ(ObsluzKlawiszWklejania(d, s, K(k)).dalej, WynikUstawiania::Dalej::Odswiez);
        ASSERT_TRUE(s.wklejanie());
        EXPECT_EQ(s.wklejany->blok.kolumna, c.kolumna);
        EXPECT_EQ(s.wklejany->blok.wiersz, c.wiersz);
        EXPECT_EQ(Zaznaczenie(s), c.zaznaczenie);
    }
    // Right and Down stop with the first column / row on the last one of the workspace.
    BlokPlywajacy b(kvschowekpozycja(5, 3), 0);
    for (int i = 0; i < 60; ++i) {
        // Moves are clamped so the block's first column and row never pass the last ones of the
        // workspace: 60 steps each way end at (39, 24).
        b.Przesun(0, 1, 40, 25);
        b.Przesun(1, 0, 40, 25);
    }
    EXPECT_EQ(b.obszar(), QRect(39, 24, 5, 3));
    StanEdycji s;
    b.UstawZaznaczenie(s, 40, 25);
    EXPECT_EQ(Zaznaczenie(s), (Prostokat{24, 39, 24, 39}));
}

TEST(Schowek, CommitIsTransparentAndClippedAndCancelWritesNothing)
{
    // Block 3 x 2: row 0 = written, empty, erased; row 1 = written, written, empty.
    kvschowek sch;
    kvschowekpozycja* p = sch.dodajPozycje(3, 2);
    *p->znak(0, 0) = Z(1, 10);
    *p->znak(0, 1) = Z(ZNAK_PUSTY, 11);
    *p->znak(0, 2) = Z(ZNAK_WYMAZANY, 12);
    *p->znak(1, 0) = Z(2, 13);
    *p->znak(1, 1) = Z(3, 14);

    // Placed through the editing session, whose notice names the cells the commit changed: the
    // written block cells that differ from what was under them.
    struct Case {
        std::vector<int> klawisze;
        std::optional<Prostokat> zmiana;
        std::vector<std::pair<std::pair<int, int>, kvznak>> oczekiwane;  // (row, col) -> cell after
    };
    const int L = Qt::Key_Left, R = Qt::Key_Right, D = Qt::Key_Down, E = Qt::Key_Return;
    const kvznak tlo = Z(7, 1);
    // Written block cells land; empty and erased ones leave the background. In the first case the
    // block sits at row 1, column 2, and the reported area, rows 1-2 and columns 2-3, bounds the
    // written cells that landed. In the third case, at column -1, only block columns 1-2 land, and
    // the one written cell there is (1, 1) = Z(3, 14), which goes to (2, 0).
    const Case cases[] = {
        {{R, R, D, E}, Prostokat{1, 2, 2, 3},
         {{{1, 2}, Z(1, 10)}, {{1, 3}, tlo}, {{1, 4}, tlo}, {{2, 2}, Z(2, 13)}, {{2, 3}, Z(3, 14)}, {{2, 4}, tlo}}},
        // Hanging over the left edge: only the inside column lands, and it holds nothing written.
        {{L, L, D, Qt::Key_Enter}, std::nullopt, {{{1, 0}, tlo}, {{2, 0}, tlo}, {{1, 1}, tlo}}},
        {{L, D, E}, Prostokat{2, 0, 2, 0}, {{{1, 0}, tlo}, {{2, 0}, Z(3, 14)}, {{1, 1}, tlo}}},
    };
    for (const Case& c : cases) {
        auto dokument = std::make_unique<c64kvfile>(6, 4);
        for (kvznak& z : dokument->klatka(0)->warstwa(0)->znaki())
            z = tlo;
        SesjaEdycji sesja(std::move(dokument));
        sesja.ZmienStan([&](StanEdycji& s) { Wklej(sesja.dokument(), s, sch); });
        std::vector<ZmianySesji::Komorki> komorki;
        QObject::connect(&sesja, &SesjaEdycji::zmieniono, [&](const ZmianySesji& z) {
            komorki.insert(komorki.end(), z.komorki.begin(), z.komorki.end());
        });
        for (int k : c.klawisze)
            sesja.Klawisz(K(k), 14);
        EXPECT_FALSE(sesja.stan().wklejanie());
        if (c.zmiana) {
            EXPECT_EQ(komorki, (std::vector<ZmianySesji::Komorki>{{0, 0, *c.zmiana}}));
            EXPECT_EQ(sesja.historia().KluczCofniecia(), QStringLiteral("krok_wklejenie"));
        } else {
            EXPECT_TRUE(komorki.empty());
            EXPECT_FALSE(sesja.historia().MoznaCofnac());
        }
        for (const auto& [poz, z] : c.oczekiwane)
            EXPECT_EQ(*sesja.dokument().pobierzZnak(0, 0, poz.first, poz.second), z) << poz.first << "," << poz.second;
    }

    c64kvfile d(6, 4);
    const c64kvfile przed(6, 4);
    StanEdycji s;
    Wklej(d, s, sch);
    ObsluzKlawiszWklejania(d, s, K(R));
    EXPECT_EQ(ObsluzKlawiszWklejania(d, s, K(Qt::Key_Return)).dalej, WynikUstawiania::Dalej::Zatwierdz);
    EXPECT_EQ(ObsluzKlawiszWklejania(d, s, K(Qt::Key_Escape)).dalej, WynikUstawiania::Dalej::Anuluj);
    EXPECT_TRUE(RowneDokumenty(d, przed));
    // Cancelled in a session: nothing written, the block gone, no step.
    SesjaEdycji sesja(std::make_unique<c64kvfile>(6, 4));
    sesja.ZmienStan([&](StanEdycji& st) { Wklej(sesja.dokument(), st, sch); });
    sesja.Klawisz(K(R), 14);
    sesja.Klawisz(K(Qt::Key_Escape), 14);
    EXPECT_FALSE(sesja.stan().wklejanie());
    EXPECT_TRUE(RowneDokumenty(sesja.dokument(), przed));
    EXPECT_FALSE(sesja.historia().MoznaCofnac());
    // The store keeps its block; the next paste starts at the corner again.
    StanEdycji t;
    Wklej(d, t, sch);
    EXPECT_EQ(t.wklejany->obszar(), QRect(0, 0, 3, 2));
}

TEST(Schowek, BlockBytesRoundTripAndDamagedBytesAreRefused)
{
    kvschowekpozycja b(3, 2);
    std::mt19937 los(7);
    const std::uint8_t kolory[] = {0, 5, 15, ZNAK_PUSTY, ZNAK_WYMAZANY};
    for (kvznak& z : b.znaki())
        z = {kolory[los() % 5], std::uint8_t(los())};
    const QByteArray bajty = ZapiszBlok(b);
    auto czytaj = [](const QByteArray& x) {
        return CzytajBlok(std::span(reinterpret_cast<const std::uint8_t*>(x.constData()), std::size_t(x.size())));
    };
    const auto z = czytaj(bajty);
    ASSERT_TRUE(z);
    EXPECT_EQ(*z, b);

    auto zmien = [&](int pozycja, char wartosc) {
        QByteArray x = bajty;
        x[pozycja] = wartosc;
        return x;
    };
    QByteArray wielki = bajty;
    wielki[5] = 0;
    wielki[6] = 0x20;  // 8192 columns
    // Every damaged form must give no value, including one byte short or one byte extra. The first
    // of the two byte changes above puts a 0 into byte 5, the byte the "width 0" case zeroes. With
    // the 0x20 beside it, this sets the width to 8192 columns, which must be refused even with the
    // rest of the bytes intact.
    const QByteArray cases[] = {
        {},
        bajty.left(12),
        bajty.left(bajty.size() - 1),
        bajty + 'x',
        zmien(0, 'X'),
        zmien(4, 2),           // another version
        zmien(5, 0),           // width 0
        zmien(8, char(0x80)),  // negative width
        zmien(13, 16),         // a colour byte no cell holds
        zmien(15, char(102)),
        wielki,
    };
    for (const QByteArray& x : cases)
        EXPECT_FALSE(czytaj(x)) << x.toHex().toStdString();
}

}  // namespace
