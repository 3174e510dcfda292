// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/narzedzia.h"
#include "editing/przeksztalcenia.h"
#include "editing/schowek.h"
#include "editing/ramki.h"
#include "editing/wypelnianie.h"
#include "editing/zawijanie.h"
#include "model/c64kvfile.h"

#include <Qt>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Tests editing tools that act on frame 0 of a c64kvfile through a PisarzKomorek: flips, flood
// fill, frame drawing and wrapping, plus the commands that read StanEdycji and the layer flags
// before they write. Layers are written and read as text rows by ZTekstu and DoTekstu. Pisz runs
// each edit inside a writer and returns the LatkiKomorek of changed rectangles; Komorek counts
// their cells, and the fill test replays them to restore the cells as they were before.
// WypelnijWzorcowo is a slow fill by repeated passes that WypelnijObszar must match on random
// layers.
kvznak Z(int kolor, int kod) { return {std::uint8_t(kolor), std::uint8_t(kod)}; }

// A layer written from text rows: '.' empty, '-' erased, a letter its code (A = 1) in colour 1,
// a digit d code 1 in colour d.
c64kvfile ZTekstu(const std::vector<std::string>& wiersze)
{
    // Width comes from the first row and height from the row count; each row is read up to the
    // first row's length, so rows must be at least that long.
    c64kvfile d(int(wiersze[0].size()), int(wiersze.size()));
    for (int r = 0; r < d.wysokosc(); ++r)
        for (int c = 0; c < d.szerokosc(); ++c) {
            const char x = wiersze[std::size_t(r)][std::size_t(c)];
            // '.' and any character not listed leave the default-constructed cell.
            kvznak z;
            if (x == '-')
                z.kolor = ZNAK_WYMAZANY;
            else if (x >= 'A' && x <= 'Z')
                z = Z(1, x - 'A' + 1);
            else if (x >= '0' && x <= '9')
                z = Z(x - '0', 1);
            d.ustawZnak(0, 0, r, c, z);
        }
    return d;
}

// Runs `f` with a writer of the first layer of the first frame, as the session's transaction does;
// answers the rectangles of the cells that changed.
template <class F>
LatkiKomorek Pisz(c64kvfile& d, F f, std::int32_t warstwa = 0)
{
    // The key passed here can change: after a wrap, klucz() gives "krok_zawijanie".
    PisarzKomorek pisarz(d, 0, warstwa, "krok_test");
    f(pisarz);
    return pisarz.Zakoncz();
}

std::size_t Komorek(const LatkiKomorek& l)
{
    std::size_t n = 0;
    // Each rectangle covers wiersz1..wiersz2 and kolumna1..kolumna2 inclusive, so rows 0-1 by
    // columns 0-2 count 6.
    for (const auto& latka : l.latki)
        n += std::size_t(latka.p.wiersz2 - latka.p.wiersz1 + 1) * std::size_t(latka.p.kolumna2 - latka.p.kolumna1 + 1);
    return n;
}

std::vector<std::string> DoTekstu(const c64kvfile& d)
{
    std::vector<std::string> wynik;
    for (int r = 0; r < d.wysokosc(); ++r) {
        std::string w;
        for (int c = 0; c < d.szerokosc(); ++c) {
            const kvznak z = *d.pobierzZnak(0, 0, r, c);
            if (z.kolor == ZNAK_PUSTY)
                w += '.';
            else if (z.kolor == ZNAK_WYMAZANY)
                w += '-';
            else if (z.kolor == 1 && z.kod >= 1 && z.kod <= 26)
                w += char('A' + z.kod - 1);
            else if (z.kod == 1)
                w += char('0' + z.kolor);
            else
                w += '?';
        }
        wynik.push_back(w);
    }
    return wynik;
}

TEST(Odbicia, CellsChangePlacesWithinTheRectangle)
{
    struct Case {
        const char* nazwa;
        bool poziomo;
        Prostokat p;
        std::vector<std::string> przed, po;
    };
    // Rectangles are {wiersz1, kolumna1, wiersz2, kolumna2}. "4 columns" flips columns 1-4 of both
    // rows and leaves X and Y alone; empty and erased cells move like any other. "anchor order"
    // gives the lower row first and still flips rows 0-1.
    const Case cases[] = {
        {"5 columns", true, {0, 0, 0, 4}, {"ABCDE"}, {"EDCBA"}},
        {"4 columns", true, {0, 1, 1, 4}, {"XABCDY", "XEF.-Y"}, {"XDCBAY", "X-.FEY"}},
        {"one cell", true, {0, 2, 0, 2}, {"ABC"}, {"ABC"}},
        {"3 rows", false, {0, 0, 2, 1}, {"ABX", "CDX", "EFX"}, {"EFX", "CDX", "ABX"}},
        {"4 rows", false, {1, 1, 4, 1}, {"XAX", "XBX", "XCX", "XDX", "XEX"}, {"XAX", "XEX", "XDX", "XCX", "XBX"}},
        {"anchor order", false, {1, 0, 0, 0}, {"A", "B"}, {"B", "A"}},
    };
    for (const Case& c : cases) {
        c64kvfile d = ZTekstu(c.przed);
        std::optional<Prostokat> p;
        // In each of these cases, including the single cell, the flip returns a rectangle.
        Pisz(d, [&](PisarzKomorek& w) { p = c.poziomo ? OdbijWPoziomie(w, c.p) : OdbijWPionie(w, c.p); });
        ASSERT_TRUE(p) << c.nazwa;
        EXPECT_EQ(DoTekstu(d), c.po) << c.nazwa;
    }
    // Codes stay as they were: a rounded corner stays that code, reverse video stays reverse.
    c64kvfile d(2, 1);
    d.ustawZnak(0, 0, 0, 0, Z(3, 85));
    d.ustawZnak(0, 0, 0, 1, Z(4, 201));
    // Codes 85 and 201 trade places unchanged, and the colours move with them.
    Pisz(d, [](PisarzKomorek& w) { OdbijWPoziomie(w, {0, 0, 0, 1}); });
    EXPECT_EQ(*d.pobierzZnak(0, 0, 0, 0), Z(4, 201));
    EXPECT_EQ(*d.pobierzZnak(0, 0, 0, 1), Z(3, 85));
    // On layer 1, which this one-layer document lacks, and over a single row, the vertical flip
    // returns empty.
    Pisz(d, [](PisarzKomorek& w) { EXPECT_FALSE(OdbijWPionie(w, {0, 0, 0, 1})); }, 1);
}

TEST(Wypelnianie, AreaIsBoundedByCodeAndColourAndFourConnected)
{
    struct Case {
        const char* nazwa;
        std::vector<std::string> przed;
        int wiersz, kolumna;
        std::vector<std::string> po;
        Prostokat obszar;
    };
    // Fill value: code 26 (Z) colour 1.
    const Case cases[] = {
        {"empty layer", {"...", "..."}, 1, 2, {"ZZZ", "ZZZ"}, {0, 0, 1, 2}},
        {"characters bound an empty area", {"..A..", ".A...", "A...."}, 0, 0, {"ZZA..", "ZA...", "A...."}, {0, 0, 1, 1}},
        {"erased cells do not match empty", {".-.", "...", "-.."}, 0, 0, {"Z-Z", "ZZZ", "-ZZ"}, {0, 0, 2, 2}},
        // Colour 5 code 1 start: colour 6 code 1 and the 5 reached only diagonally stay.
        {"code and colour", {"556", "655", "565"}, 0, 0, {"ZZ6", "6ZZ", "56Z"}, {0, 0, 2, 2}},
        {"code matters", {"AAB", "BAA"}, 0, 1, {"ZZB", "BZZ"}, {0, 0, 1, 2}},
        {"winding area", {"....", ".AA.", ".A..", ".AAA", "...."}, 4, 3,
         {"ZZZZ", "ZAAZ", "ZAZZ", "ZAAA", "ZZZZ"}, {0, 0, 4, 3}},
        {"spiral back up and left", {"......", ".AAAA.", ".A..A.", ".A.AA.", ".A....", ".AAAAA"}, 2, 2,
         {"ZZZZZZ", "ZAAAAZ", "ZAZZAZ", "ZAZAAZ", "ZAZZZZ", "ZAAAAA"}, {0, 0, 5, 5}},
    };
    for (const Case& c : cases) {
        c64kvfile d = ZTekstu(c.przed);
        std::optional<Prostokat> obszar;
        // The fill value Z(1, 26) reads back as 'Z'.
        const LatkiKomorek zapis = Pisz(d, [&](PisarzKomorek& w) { obszar = WypelnijObszar(w, c.wiersz, c.kolumna, Z(1, 26)); });
        EXPECT_EQ(obszar, c.obszar) << c.nazwa;
        EXPECT_EQ(DoTekstu(d), c.po) << c.nazwa;
        // The transaction kept exactly the filled cells.
        EXPECT_EQ(zapis.obszar, c.obszar) << c.nazwa;
        std::size_t wypelnione = 0;
        for (const std::string& w : c.po)
            wypelnione += std::size_t(std::count(w.begin(), w.end(), 'Z'));
        // The patch cells must equal the number of filled cells; in "characters bound an empty
        // area" 3 cells lie in a 2x2 box, so the patches may not cover the 4th cell.
        EXPECT_EQ(Komorek(zapis), wypelnione) << c.nazwa;
    }
}

TEST(Wypelnianie, OtherLayersDoNotBoundAndSameValueChangesNothing)
{
    c64kvfile d(4, 1);
    d.klatka(0)->dodajWarstwe();
    // Layer 1 holds a character at column 2, yet the fill on layer 0 covers all four cells, so
    // other layers do not bound it.
    d.ustawZnak(0, 1, 0, 2, Z(1, 1));
    Pisz(d, [](PisarzKomorek& w) { EXPECT_EQ(WypelnijObszar(w, 0, 0, Z(2, 32)), (Prostokat{0, 0, 0, 3})); });
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(*d.pobierzZnak(0, 0, 0, c), Z(2, 32));
    // Filling the area with its own value ends at once.
    const LatkiKomorek nic = Pisz(d, [](PisarzKomorek& w) {
        // A fill with the start cell's own value returns only that cell, {0,1,0,1}; row 1 is
        // outside the one-row layer and gives empty.
        EXPECT_EQ(WypelnijObszar(w, 0, 1, Z(2, 32)), (Prostokat{0, 1, 0, 1}));
        EXPECT_FALSE(WypelnijObszar(w, 1, 0, Z(2, 32)));
    });
    // Neither call left a change in the record.
    EXPECT_TRUE(nic.puste());
    // Layer 2 does not exist in this two-layer document, so the fill returns empty.
    Pisz(d, [](PisarzKomorek& w) { EXPECT_FALSE(WypelnijObszar(w, 0, 0, Z(2, 32))); }, 2);
}

// The plain repeated-pass fill the faster one must agree with.
void WypelnijWzorcowo(c64kvfile& d, int wiersz, int kolumna, kvznak v)
{
    const int W = d.szerokosc(), H = d.wysokosc();
    const kvznak s = *d.pobierzZnak(0, 0, wiersz, kolumna);
    // A marker of 0 means not reached, 1 means waiting and 2 means done.
    std::vector<int> znacznik(std::size_t(W * H), 0);
    znacznik[std::size_t(wiersz * W + kolumna)] = 1;
    // Whole-grid passes repeat until one pass finds no waiting cell.
    for (bool dalej = true; dalej;) {
        dalej = false;
        for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c) {
                if (znacznik[std::size_t(r * W + c)] != 1)
                    continue;
                dalej = true;
                znacznik[std::size_t(r * W + c)] = 2;
                const kvznak p = *d.pobierzZnak(0, 0, r, c);
                // A cell matches if it has the start colour and, unless that colour is ZNAK_PUSTY,
                // the start code as well; empty cells match whatever their code.
                if (p.kolor != s.kolor || (s.kolor != ZNAK_PUSTY && p.kod != s.kod))
                    continue;
                // Neighbours are queued by marker and not by value, so the passes end even when v
                // equals the start value.
                d.ustawZnak(0, 0, r, c, v);
                for (auto [dr, dc] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
                    const int rr = r + dr, cc = c + dc;
                    if (rr >= 0 && rr < H && cc >= 0 && cc < W && znacznik[std::size_t(rr * W + cc)] == 0)
                        znacznik[std::size_t(rr * W + cc)] = 1;
                }
            }
    }
}

TEST(Wypelnianie, AgreesWithThePlainPassesOnRandomLayers)
{
    std::mt19937 los(12345);
    for (int proba = 0; proba < 300; ++proba) {
        // Layers are 1-17 wide and 1-13 tall.
        const int W = 1 + int(los() % 17), H = 1 + int(los() % 13);
        c64kvfile a(W, H);
        for (kvznak& z : a.klatka(0)->warstwa(0)->znaki()) {
            const unsigned x = los() % 6;
            // Half the cells are default, one in six are erased with code 0 or 1, and the rest
            // take colour and code 0 or 1; the fill value comes from the same range, so equal and
            // near-equal neighbours are common.
            z = x < 3 ? kvznak{} : x == 3 ? Z(ZNAK_WYMAZANY, int(los() % 2)) : Z(int(los() % 2), int(los() % 2));
        }
        c64kvfile b(W, H);
        std::ranges::copy(a.klatka(0)->warstwa(0)->znaki(), b.klatka(0)->warstwa(0)->znaki().begin());
        const int r = int(los() % unsigned(H)), c = int(los() % unsigned(W));
        const kvznak v = Z(int(los() % 2), int(los() % 2));
        // przed holds the cells before the fill, for the undo check after it.
        const std::vector<kvznak> przed(a.klatka(0)->warstwa(0)->znaki().begin(), a.klatka(0)->warstwa(0)->znaki().end());
        const LatkiKomorek zapis = Pisz(a, [&](PisarzKomorek& w) { WypelnijObszar(w, r, c, v); });
        WypelnijWzorcowo(b, r, c, v);
        ASSERT_TRUE(RowneDokumenty(a, b)) << "proba " << proba;
        // What the transaction kept takes the layer back to the cells before.
        zapis.Wpisz(*a.klatka(0)->warstwa(0), false);
        ASSERT_TRUE(std::ranges::equal(a.klatka(0)->warstwa(0)->znaki(), przed)) << "proba " << proba;
    }
}

TEST(Ramki, EveryStyleGivesItsCodesAndOnlyTheRoundedOneTakesReverse)
{
    // Codes by role: top-left, top-right, bottom-left, bottom-right, top, bottom, left, right.
    struct Case {
        StylRamki styl;
        bool negatyw;
        std::array<int, 8> kody;
    };
    // In the table, Okragla with reverse adds 128 to each code (85 to 213), while ScietaTyp1 gives
    // the same codes either way.
    const Case cases[] = {
        {StylRamki::Okragla, false, {85, 73, 74, 75, 64, 64, 93, 93}},
        {StylRamki::Okragla, true, {213, 201, 202, 203, 192, 192, 221, 221}},
        {StylRamki::ScietaTyp1, false, {233, 223, 95, 105, 160, 160, 160, 160}},
        {StylRamki::ScietaTyp1, true, {233, 223, 95, 105, 160, 160, 160, 160}},
        {StylRamki::ScietaTyp2, false, {78, 77, 77, 78, 119, 111, 101, 106}},
        {StylRamki::KwadratowaTyp1, false, {112, 110, 109, 125, 64, 64, 66, 66}},
        {StylRamki::KwadratowaTyp2, true, {79, 80, 76, 122, 119, 111, 101, 106}},
        {StylRamki::KwadratowaTyp3, false, {108, 123, 124, 126, 98, 226, 225, 97}},
    };
    for (const Case& c : cases) {
        // Rows 2-4, columns 3-7 of a 10 x 6 layer that holds code 200 in colour 9 everywhere.
        c64kvfile d(10, 6);
        for (kvznak& z : d.klatka(0)->warstwa(0)->znaki())
            z = Z(9, 200);
        const LatkiKomorek zapis = Pisz(d, [&](PisarzKomorek& w) {
            // The rectangle is given bottom-right first, and the answer is normalized to rows 2-4
            // and columns 3-7, 15 cells in all.
            EXPECT_EQ(RysujRamke(w, {4, 7, 2, 3}, c.styl, 1, c.negatyw), (Prostokat{2, 3, 4, 7}));
        });
        // The step keeps the 12 outline cells, not the three inside.
        EXPECT_EQ(Komorek(zapis), 12u) << int(c.styl);
        for (int r = 0; r < 6; ++r)
            for (int k = 0; k < 10; ++k) {
                // Role -1 covers cells off the outline, including row 3, columns 4-6 inside it.
                int rola = -1;
                if (r == 2 && k == 3) rola = 0;
                else if (r == 2 && k == 7) rola = 1;
                else if (r == 4 && k == 3) rola = 2;
                else if (r == 4 && k == 7) rola = 3;
                else if (r == 2 && k > 3 && k < 7) rola = 4;
                else if (r == 4 && k > 3 && k < 7) rola = 5;
                else if (r == 3 && k == 3) rola = 6;
                else if (r == 3 && k == 7) rola = 7;
                const kvznak oczekiwany = rola < 0 ? Z(9, 200) : Z(1, c.kody[std::size_t(rola)]);
                EXPECT_EQ(*d.pobierzZnak(0, 0, r, k), oczekiwany) << int(c.styl) << " " << r << "," << k;
            }
    }
}

TEST(Ramki, SizeLimitsAndDialogTypes)
{
    c64kvfile d(5, 5);
    const c64kvfile pusty(5, 5);
    // A one-row or one-column rectangle is refused, and the layer stays equal to an empty one.
    Pisz(d, [](PisarzKomorek& w) {
        EXPECT_FALSE(RysujRamke(w, {1, 0, 1, 4}, StylRamki::Okragla, 1, false));  // one row
        EXPECT_FALSE(RysujRamke(w, {0, 2, 4, 2}, StylRamki::Okragla, 1, false));  // one column
    });
    EXPECT_TRUE(RowneDokumenty(d, pusty));
    EXPECT_FALSE(RamkaMozliwa({1, 0, 1, 9}));
    EXPECT_TRUE(RamkaMozliwa({1, 1, 2, 2}));
    // A 2 x 2 selection gets the four corners only.
    Pisz(d, [](PisarzKomorek& w) { EXPECT_TRUE(RysujRamke(w, {0, 0, 1, 1}, StylRamki::ScietaTyp1, 5, false)); });
    EXPECT_EQ(*d.pobierzZnak(0, 0, 0, 0), Z(5, 233));
    EXPECT_EQ(*d.pobierzZnak(0, 0, 0, 1), Z(5, 223));
    EXPECT_EQ(*d.pobierzZnak(0, 0, 1, 0), Z(5, 95));
    EXPECT_EQ(*d.pobierzZnak(0, 0, 1, 1), Z(5, 105));

    // With false, types 1 and 2 give the ScietaTyp styles and 3 gives none; with true, type 3 is
    // valid; type 0 gives none.
    EXPECT_EQ(StylZTypu(false, 1), StylRamki::ScietaTyp1);
    EXPECT_EQ(StylZTypu(false, 2), StylRamki::ScietaTyp2);
    EXPECT_EQ(StylZTypu(false, 3), std::nullopt);
    EXPECT_EQ(StylZTypu(true, 3), StylRamki::KwadratowaTyp3);
    EXPECT_EQ(StylZTypu(true, 0), std::nullopt);
}

TEST(Zawijanie, RotationsWrap)
{
    using enum KierunekZawijania;
    struct Case {
        const char* nazwa;
        std::vector<KierunekZawijania> ruchy;
        Prostokat p;
        std::vector<std::string> przed, po;
    };
    // Lewo moves each row one cell left, and the first cell wraps to the end; Gora moves rows up,
    // and the top row wraps to the bottom; "down" gives its corners in reverse. "inner rectangle"
    // wraps only rows 1-2 and columns 1-2, so EF over HI becomes HI over EF. Three lefts on width
    // 3 bring the layer back. One-row up and one-column left still return true but change nothing.
    const std::vector<std::string> abc = {"ABC", "DEF", "GHI"};
    const Case cases[] = {
        {"left", {Lewo}, {0, 0, 2, 2}, abc, {"BCA", "EFD", "HIG"}},
        {"up", {Gora}, {0, 0, 2, 2}, abc, {"DEF", "GHI", "ABC"}},
        {"down", {Dol}, {2, 2, 0, 0}, abc, {"GHI", "ABC", "DEF"}},
        {"right", {Prawo}, {0, 0, 2, 2}, abc, {"CAB", "FDE", "IGH"}},
        {"right after left", {Lewo, Prawo}, {0, 0, 2, 2}, abc, abc},
        {"three lefts", {Lewo, Lewo, Lewo}, {0, 0, 2, 2}, abc, abc},
        {"inner rectangle", {Gora}, {1, 1, 2, 2}, abc, {"ABC", "DHI", "GEF"}},
        {"empty cells move", {Lewo}, {0, 0, 1, 2}, {"A.B", "..C"}, {".BA", ".C."}},
        {"one row: up exchanges nothing", {Gora}, {1, 0, 1, 2}, {"...", "A.B"}, {"...", "A.B"}},
        {"one column: left exchanges nothing", {Lewo}, {0, 1, 1, 1}, {"A.", "B."}, {"A.", "B."}},
    };
    for (const Case& c : cases) {
        c64kvfile d = ZTekstu(c.przed);
        for (KierunekZawijania k : c.ruchy)
            Pisz(d, [&](PisarzKomorek& w) { EXPECT_TRUE(ZawinZaznaczenie(w, c.p, k)) << c.nazwa; });
        EXPECT_EQ(DoTekstu(d), c.po) << c.nazwa;
    }
    c64kvfile d = ZTekstu(abc);
    // A single cell cannot wrap, so the call returns false and the layer stays as it was.
    Pisz(d, [](PisarzKomorek& w) { EXPECT_FALSE(ZawinZaznaczenie(w, {1, 1, 1, 1}, Lewo)); });
    EXPECT_EQ(DoTekstu(d), abc);
}

TEST(Zawijanie, ToolKeys)
{
    struct Case {
        const char* nazwa;
        Klawisz klawisz;
        bool jedenZnak, zablokowana;
        WynikZawijania::Dalej dalej;
        bool zmiana;
        QStringList komunikaty;
    };
    using D = WynikZawijania::Dalej;
    // The third and fourth Klawisz fields are the ones the cases name shift and ctrl. Each of
    // them, or a one-cell selection, or a key the tool does not take, gives Nic; Enter and Esc
    // close the tool; a locked layer closes it with a message and no change.
    const Case cases[] = {
        {"left", {Qt::Key_Left, -1, false, false}, false, false, D::Odswiez, true, {}},
        {"shift+left", {Qt::Key_Left, -1, true, false}, false, false, D::Nic, false, {}},
        {"ctrl+left", {Qt::Key_Left, -1, false, true}, false, false, D::Nic, false, {}},
        {"one cell", {Qt::Key_Up, -1, false, false}, true, false, D::Nic, false, {}},
        {"other key", {Qt::Key_A, 27, false, false}, false, false, D::Nic, false, {}},
        {"enter", {Qt::Key_Return, -1, false, false}, false, false, D::Zamknij, false, {}},
        {"esc", {Qt::Key_Escape, -1, false, false}, false, false, D::Zamknij, false, {}},
        {"locked", {Qt::Key_Left, -1, false, false}, false, true, D::Zamknij, false, {"warstwa_jest_zablokowana"}},
    };
    for (const Case& c : cases) {
        c64kvfile d = ZTekstu({"ABC", "DEF"});
        d.klatka(0)->warstwa(0)->zablokowana = c.zablokowana;
        StanEdycji s;
        // With the cursor at (1,1) and the default anchor, the selection is rows 0-1 and columns
        // 0-1, as the expected BAC/EDF after a left wrap shows.
        s.kursorWiersz = s.kursorKolumna = 1;
        if (c.jedenZnak)
            s.zaznaczenieWiersz = s.zaznaczenieKolumna = 1;
        WynikZawijania w;
        std::string klucz;
        const LatkiKomorek zapis = Pisz(d, [&](PisarzKomorek& p) {
            w = ObsluzKlawiszZawijania(p, s, c.klawisz);
            klucz = p.klucz();
        });
        EXPECT_EQ(w.dalej, c.dalej) << c.nazwa;
        EXPECT_EQ(!zapis.puste(), c.zmiana) << c.nazwa;
        // Only a wrap that changed cells is checked for the key the tool set.
        if (c.zmiana)
            EXPECT_EQ(klucz, "krok_zawijanie") << c.nazwa;
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.nazwa;
        const std::vector<std::string> po = c.zmiana ? std::vector<std::string>{"BAC", "EDF"}
                                                     : std::vector<std::string>{"ABC", "DEF"};
        EXPECT_EQ(DoTekstu(d), po) << c.nazwa;
    }
}

}  // namespace

namespace {

TEST(Narzedzia, CommandsAskThePermissionToEditFirst)
{
    enum class Co { OdbijPoziomo, OdbijPionowo, Uzbroj, Ramka };
    struct Case {
        const char* nazwa;
        Co co;
        bool wklejanie, wypelnianie, zablokowana, ukryta, tylkoDoOdczytu;
        QStringList komunikaty;
        RodzajOdmowy odmowa;
    };
    using R = RodzajOdmowy;
    // Refusals come from a mode (a floating block or an armed fill), from the layer flags (a
    // hidden and locked layer reports both messages, hidden first) or from a read-only file;
    // RodzajOdmowy tells these three apart.
    const Case cases[] = {
        {"flip while a block floats", Co::OdbijPoziomo, true, false, false, false, false, {"trwa_ustawianie_obiektu"}, R::Tryb},
        {"flip with fill armed", Co::OdbijPionowo, false, true, false, false, false, {"trwa_floodfill"}, R::Tryb},
        {"arm twice", Co::Uzbroj, false, true, false, false, false, {"trwa_floodfill"}, R::Tryb},
        {"arm on a locked layer", Co::Uzbroj, false, false, true, false, false, {"warstwa_jest_zablokowana"}, R::Warstwa},
        {"frame on a hidden and locked layer", Co::Ramka, false, false, true, true, false,
         {"warstwa_jest_niewidoczna", "warstwa_jest_zablokowana"}, R::Warstwa},
        {"frame read-only", Co::Ramka, false, false, false, false, true, {"plik_tylko_do_odczytu"}, R::Plik},
    };
    for (const Case& c : cases) {
        c64kvfile d = ZTekstu({"ABC", "DEF"});
        const c64kvfile przed = ZTekstu({"ABC", "DEF"});
        d.klatka(0)->warstwa(0)->zablokowana = c.zablokowana;
        d.klatka(0)->warstwa(0)->niewidoczna = c.ukryta;
        StanEdycji s;
        s.kursorWiersz = 1;
        s.kursorKolumna = 2;
        if (c.wklejanie)
            s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0));
        s.wypelnianie = c.wypelnianie;
        s.tylkoDoOdczytu = c.tylkoDoOdczytu;
        WynikNarzedzia w;
        const LatkiKomorek zapis = Pisz(d, [&](PisarzKomorek& p) {
            switch (c.co) {
            case Co::OdbijPoziomo: w = OdbijZaznaczenie(p, s, true); break;
            case Co::OdbijPionowo: w = OdbijZaznaczenie(p, s, false); break;
            // UzbrojWypelnianie is given the document and the state, not the writer.
            case Co::Uzbroj: w = UzbrojWypelnianie(d, s); break;
            case Co::Ramka: w = RamkaZaznaczenia(p, s, StylRamki::Okragla, 1); break;
            }
        });
        EXPECT_TRUE(zapis.puste()) << c.nazwa;
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.nazwa;
        EXPECT_EQ(w.odmowa, c.odmowa) << c.nazwa;
        // A refused arm does not set wypelnianie, and a refused flip or frame does not clear it.
        EXPECT_EQ(s.wypelnianie, c.wypelnianie) << c.nazwa;
        // Once both flags are cleared, d matches przed in them too, so the comparison checks only
        // that no cells changed.
        d.klatka(0)->warstwa(0)->zablokowana = d.klatka(0)->warstwa(0)->niewidoczna = false;
        EXPECT_TRUE(RowneDokumenty(d, przed)) << c.nazwa;
    }
}

TEST(Narzedzia, FlipArmFillAndFrameOnTheSelection)
{
    c64kvfile d = ZTekstu({"ABC", "DEF"});
    StanEdycji s;
    s.kursorWiersz = 1;
    s.kursorKolumna = 2;
    // The default anchor and the cursor at (1,2) select the whole 2x3 layer, which the flip
    // reverses row by row.
    LatkiKomorek zapis = Pisz(d, [&](PisarzKomorek& p) { EXPECT_EQ(OdbijZaznaczenie(p, s, true).odmowa, RodzajOdmowy::Brak); });
    EXPECT_EQ(DoTekstu(d), (std::vector<std::string>{"CBA", "FED"}));
    // Each row from the first to the last cell that moved, the two rows as one rectangle.
    EXPECT_EQ(zapis.obszar, (Prostokat{0, 0, 1, 2}));
    EXPECT_EQ(zapis.latki.size(), 1u);
    EXPECT_EQ(Komorek(zapis), 6u);
    // Moving the anchor onto the cursor leaves a one-cell selection, so the vertical flip has
    // nothing to move.
    s.zaznaczenieWiersz = 1;
    s.zaznaczenieKolumna = 2;
    zapis = Pisz(d, [&](PisarzKomorek& p) { OdbijZaznaczenie(p, s, false); });  // one cell: nothing moves
    EXPECT_TRUE(zapis.puste());
    EXPECT_EQ(DoTekstu(d), (std::vector<std::string>{"CBA", "FED"}));

    c64kvfile e(3, 2);
    // negatyw is turned on before arming; the fill below still stores code 26, since every cell
    // reads 'Z'.
    s.negatyw = true;
    EXPECT_EQ(UzbrojWypelnianie(e, s).odmowa, RodzajOdmowy::Brak);
    EXPECT_TRUE(s.wypelnianie);
    // The fill starts at the cursor (1,2), covers the whole empty 3x2 layer and disarms the fill.
    zapis = Pisz(e, [&](PisarzKomorek& p) { WypelnijOdKursora(p, s, 26, 1); });
    EXPECT_FALSE(s.wypelnianie);
    EXPECT_EQ(zapis.obszar, (Prostokat{0, 0, 1, 2}));
    EXPECT_EQ(DoTekstu(e), (std::vector<std::string>{"ZZZ", "ZZZ"}));

    // The rounded creator takes reverse typing; a thin selection draws nothing and says nothing.
    c64kvfile f(3, 3);
    s.zaznaczenieWiersz = s.zaznaczenieKolumna = 0;
    s.kursorWiersz = s.kursorKolumna = 2;
    // With negatyw on, the rounded top-left corner is 85 + 128 = 213.
    zapis = Pisz(f, [&](PisarzKomorek& p) { RamkaZaznaczenia(p, s, StylRamki::Okragla, 1); });
    EXPECT_EQ(zapis.obszar, (Prostokat{0, 0, 2, 2}));
    EXPECT_EQ(*f.pobierzZnak(0, 0, 0, 0), Z(1, 213));
    // Column 0 alone makes a 3-row by 1-column selection, so nothing is drawn, nothing is refused
    // and no message is given.
    s.kursorKolumna = 0;
    WynikNarzedzia w;
    zapis = Pisz(f, [&](PisarzKomorek& p) { w = RamkaZaznaczenia(p, s, StylRamki::Okragla, 1); });
    EXPECT_EQ(w.odmowa, RodzajOdmowy::Brak);
    EXPECT_TRUE(zapis.puste());
    EXPECT_TRUE(w.komunikaty.isEmpty());
}

}  // namespace
