// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klawiatura.h"
#include "editing/klawisze.h"
#include "base/listanazw.h"
#include "editing/schowek.h"
#include "model/c64kvfile.h"
#include "text/jezykwbudowany.h"

#include <Qt>
#include <gtest/gtest.h>

namespace {

using Dalej = WynikKlawisza::Dalej;

// Builds a key whose table index comes from the Qt key code alone, plus the Shift and Ctrl flags.
Klawisz K(int klawisz, bool shift = false, bool ctrl = false)
{
    return {klawisz, IndeksZKlawisza(klawisz), shift, ctrl};
}

// Reads frame 0 at row w, column k of the given layer.
kvznak Znak(const c64kvfile& d, int w, int k, int warstwa = 0) { return *d.pobierzZnak(0, warstwa, w, k); }

// One key through a writer of the current layer, as the session runs it: what it answered and the
// cells it changed.
struct Klawiszem {
    WynikKlawisza wynik;
    LatkiKomorek latki;
    std::string klucz;  // the step's name the key gave its writer
    Dalej dalej() const { return wynik.dalej; }
    // A key changed the document exactly when its writer collected any cell patches.
    bool zmieniono() const { return !latki.puste(); }
};
// Runs one key through ObsluzKlawisz with a writer bound to the state's current frame and layer.
// Colour 14 is the default for cases that do not check colour.
Klawiszem Nacisnij(c64kvfile& d, StanEdycji& s, const Klawisz& k, int kolor = 14)
{
    // The writer starts under 'krok_pisanie', and erasing keys end up with 'krok_wymazywanie', so
    // key handling can rename the step.
    PisarzKomorek pisarz(d, s.aktualnaKlatka, s.aktualnaWarstwa, "krok_pisanie");
    Klawiszem w;
    w.wynik = ObsluzKlawisz(pisarz, s, k, kolor);
    // Zakoncz must come after the key is handled to collect its patches. The step name is read
    // after it too, since handling may have changed it.
    w.latki = pisarz.Zakoncz();
    w.klucz = pisarz.klucz();
    return w;
}

void Kursor(StanEdycji& s, int w, int k)
{
    // Putting the cursor and the selection anchor on the same cell makes a one-cell selection, the
    // state most cases start from.
    s.kursorWiersz = s.zaznaczenieWiersz = w;
    s.kursorKolumna = s.zaznaczenieKolumna = k;
}

TEST(TablicaKlawiszy, KodyWKazdymTrybieSaPonizej128IBezSpacji)
{
    // Every entry in every mode is a code from 0 to 127 other than 32. Space comes from the Space
    // key instead, and reverse adds 128 on top, so 1 becomes 129 in the typing cases.
    for (const auto& wiersz : znakiKlawiszy)
        for (std::int32_t kod : wiersz) {
            EXPECT_GE(kod, 0);
            EXPECT_LT(kod, 128);
            EXPECT_NE(kod, 32);
        }
    // A few entries from each part of the table.
    struct Case { int tryb, indeks, kod; };
    // Each entry is mode, key index, code. Key 13 gives 28, 105 or 104 by mode, and key 0 gives 31
    // in all three.
    const Case cases[] = {{0, 0, 31}, {1, 0, 31}, {2, 0, 31}, {0, 13, 28}, {1, 13, 105}, {2, 13, 104},
                          {0, 25, 0}, {1, 25, 122}, {2, 25, 100}, {0, 28, 19}, {1, 28, 83}, {2, 28, 110},
                          {0, 48, 47}, {1, 48, 63}, {2, 43, 127}, {2, 40, 125}, {1, 36, 27}, {0, 38, 61}};
    for (const Case& c : cases)
        EXPECT_EQ(znakiKlawiszy[c.tryb][c.indeks], c.kod) << c.tryb << "/" << c.indeks;
}

TEST(TablicaKlawiszy, KlawiszRozpoznanyPoSkanieIPoKodzieQt)
{
    struct Case { std::uint32_t skan; int klawisz; int indeks; };
    // A non-zero scan code decides the key, and a zero one falls back to the Qt key, where shifted
    // symbols share their key's index: '!' is index 1, like '1'. The last case reports A with Q's
    // scan code 24 and still gets 15. Space and F1 have no index, even with scan code 65.
    const Case cases[] = {
        {49, Qt::Key_QuoteLeft, 0},   {0, Qt::Key_AsciiTilde, 0},  {10, Qt::Key_1, 1},
        {0, Qt::Key_Exclam, 1},       {19, Qt::Key_0, 10},         {0, Qt::Key_ParenRight, 10},
        {20, Qt::Key_Minus, 11},      {0, Qt::Key_Plus, 12},       {118, Qt::Key_Insert, 13},
        {119, Qt::Key_Delete, 14},    {24, Qt::Key_Q, 15},         {33, Qt::Key_P, 24},
        {34, Qt::Key_BracketLeft, 25}, {0, Qt::Key_BraceRight, 26}, {38, Qt::Key_A, 27},
        {39, Qt::Key_S, 28},          {47, Qt::Key_Semicolon, 36}, {0, Qt::Key_QuoteDbl, 37},
        {51, Qt::Key_Backslash, 38},  {52, Qt::Key_Z, 39},         {58, Qt::Key_M, 45},
        {61, Qt::Key_Slash, 48},      {0, Qt::Key_Question, 48},   {0, Qt::Key_F1, -1},
        {0, Qt::Key_Space, -1},       {65, Qt::Key_Space, -1},
        // A layout that reports another symbol for the key does not move it.
        {24, Qt::Key_A, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndeksKlawisza(c.skan, c.klawisz), c.indeks) << c.skan << " " << c.klawisz;
}

TEST(OpisKlawisza, PierwszyKlawiszWygrywaZeZnakiemTrybu)
{
    // Descriptions are worded through the built-in text list.
    const ListaNazw jezyk(TekstyWbudowane());
    struct Case { kvznak znak; std::optional<QString> tekst; };
    // Code 1 is plain A, 65 is A with Shift, 112 is A with C=, and 129 is A plus the reverse
    // suffix. Space has no plain entry and is described as Shift with Spacja. An empty or erased
    // colour reads 'Brak znaku' whatever the code, and 96 and 224 give no text.
    const Case cases[] = {
        {{1, 1}, "A  "},
        {{1, 65}, "Shift + A  "},
        {{1, 112}, "C= + A  "},
        {{1, 129}, "A + (N)  "},
        {{1, 0}, "[  "},
        {{1, 31}, "'~'  "},
        {{1, 48}, "0  "},  // normal row of key 10, before any Shift entry elsewhere
        {{1, 61}, "\\|  "},
        {{1, 32}, "Shift + Spacja  "},
        {{1, 160}, "Shift + Spacja + (N)  "},
        {{ZNAK_PUSTY, 1}, "Brak znaku  "},
        {{ZNAK_WYMAZANY, 1}, "Brak znaku  "},
        {{3, 96}, std::nullopt},
        {{3, 224}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpisKlawisza(c.znak, jezyk), c.tekst) << int(c.znak.kolor) << "/" << int(c.znak.kod);
}

// The key the keyboard map marks for a brush code: the first key in table order, its mode and the
// reverse flag; none for the codes no key row types.
TEST(ZnajdzKlawisz, KlawiszTrybINegatyw)
{
    // Codes of 128 or more come back with the reverse flag and the key of the code 128 lower: 129
    // finds key 27 in mode 0, like 1. 48 is found at key 10. 32, 160, 96 and 224 have no key.
    struct Case { int kod; std::optional<KlawiszZnaku> klawisz; };
    const Case cases[] = {
        {1, KlawiszZnaku{27, 0, false}},
        {65, KlawiszZnaku{27, 1, false}},
        {112, KlawiszZnaku{27, 2, false}},
        {129, KlawiszZnaku{27, 0, true}},
        {48, KlawiszZnaku{10, 0, false}},
        {209, KlawiszZnaku{15, 1, true}},
        {32, std::nullopt},
        {160, std::nullopt},
        {96, std::nullopt},
        {224, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZnajdzKlawisz(c.kod), c.klawisz) << c.kod;
}

// One key typed into a fresh 40 x 25 document at (2, 5), colour 1.
struct Pisanie {
    int tryb;
    bool negatyw;
    Klawisz klawisz;
    std::optional<int> kod;  // none: nothing written
};

TEST(Pisanie, ZnakZTablicyWKolorzeKursoraIKursorWPrawo)
{
    // S gives 19, 83 or 110 by mode. Shift switches to mode 1's code: Shift+A in mode 2 gives 65,
    // not 112, and Shift+1 in mode 0 gives 33, as 1 does in mode 1. Reverse adds 128: 1 becomes
    // 129, 19 becomes 147, and Shift+Space turns 32 into 160. Ctrl combinations, F1 and Tab write
    // nothing.
    const Pisanie cases[] = {
        {0, false, K(Qt::Key_S), 19},
        {1, false, K(Qt::Key_S), 83},
        {2, false, K(Qt::Key_S), 110},
        {0, false, K(Qt::Key_A), 1},
        {2, false, K(Qt::Key_A), 112},
        {2, false, K(Qt::Key_A, true), 65},
        {1, false, K(Qt::Key_1), 33},
        {0, false, K(Qt::Key_QuoteLeft, true), 31},
        {2, false, K(Qt::Key_QuoteLeft, true), 31},
        {0, false, K(Qt::Key_Exclam, true), 33},
        {0, false, K(Qt::Key_Space, true), 32},
        {0, true, K(Qt::Key_A), 129},
        {0, true, K(Qt::Key_Space, true), 160},
        {0, true, K(Qt::Key_S), 147},
        {0, false, K(Qt::Key_A, false, true), std::nullopt},
        {0, false, K(Qt::Key_Space, false, true), std::nullopt},
        {0, false, K(Qt::Key_F1), std::nullopt},
        {0, false, K(Qt::Key_Tab), std::nullopt},
    };
    for (const Pisanie& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tryb << " " << c.klawisz.klawisz << " shift " << c.klawisz.shift);
        c64kvfile d(40, 25);
        StanEdycji s;
        s.trybKlawiatury = c.tryb;
        s.negatyw = c.negatyw;
        Kursor(s, 2, 5);
        const Klawiszem w = Nacisnij(d, s, c.klawisz, 1);
        // Every key here asks for a redraw, whether or not it wrote.
        EXPECT_EQ(w.dalej(), Dalej::Odswiez);
        if (c.kod) {
            EXPECT_EQ(Znak(d, 2, 5), (kvznak{1, std::uint8_t(*c.kod)}));
            EXPECT_EQ(s.kursorKolumna, 6);
            EXPECT_TRUE(w.zmieniono());
            // Writing into a one-cell selection patches only that cell and keeps the step name the
            // writer started with.
            EXPECT_EQ(w.latki.obszar, (Prostokat{2, 5, 2, 5}));
            EXPECT_EQ(w.klucz, "krok_pisanie");
        } else {
            EXPECT_EQ(Znak(d, 2, 5), (kvznak{ZNAK_PUSTY, 0}));
            EXPECT_EQ(s.kursorKolumna, 5);
            EXPECT_FALSE(w.zmieniono());
        }
        EXPECT_EQ(s.kursorWiersz, 2);
        // After the key, the selection anchor follows the cursor, leaving a one-cell selection.
        EXPECT_EQ(s.zaznaczenieKolumna, s.kursorKolumna);
        EXPECT_EQ(s.zaznaczenieWiersz, s.kursorWiersz);
        EXPECT_TRUE(w.wynik.komunikaty.isEmpty());
    }
}

TEST(Pisanie, OstatniaKolumnaZPrzechodzeniemIBez)
{
    struct Case { bool przechodzenie; int wiersz; int kolumnaPo; int wierszPo; };
    // Column 39 is the last of 40. Without wrapping, the cursor stays there. With wrapping, it
    // moves to column 0 of the next row, except on row 24, the last of 25, where it stays at 39.
    const Case cases[] = {{false, 3, 39, 3}, {true, 3, 0, 4}, {false, 24, 39, 24}, {true, 24, 39, 24}};
    for (const Case& c : cases) {
        c64kvfile d(40, 25);
        StanEdycji s;
        s.przechodzenie = c.przechodzenie;
        Kursor(s, c.wiersz, 39);
        Nacisnij(d, s, K(Qt::Key_X));
        // The character is written in every case; only the cursor move differs. X in mode 0 is
        // code 24.
        EXPECT_EQ(Znak(d, c.wiersz, 39).kod, 24);
        EXPECT_EQ(s.kursorKolumna, c.kolumnaPo);
        EXPECT_EQ(s.kursorWiersz, c.wierszPo);
    }
}

TEST(Nawigacja, RuchyKursoraWGranicachObszaru)
{
    struct Case {
        Klawisz klawisz;
        bool przechodzenie;
        int wiersz, kolumna;
        int wierszPo, kolumnaPo;
    };
    // Home and End go to the ends of the row, and with Ctrl to (0, 0) and (24, 39). Up stops at
    // row 0. Left wraps to the end of the previous row only when wrapping is on, and never goes
    // before (0, 0). Return and Enter go to column 0 of the next row and stay on row 24 at the
    // bottom.
    const Case cases[] = {
        {K(Qt::Key_Home), false, 5, 7, 5, 0},
        {K(Qt::Key_Home, false, true), false, 5, 7, 0, 0},
        {K(Qt::Key_End), false, 5, 7, 5, 39},
        {K(Qt::Key_End, false, true), false, 5, 7, 24, 39},
        {K(Qt::Key_Up), true, 0, 7, 0, 7},
        {K(Qt::Key_Up), false, 5, 7, 4, 7},
        {K(Qt::Key_Up, false, true), false, 5, 7, 0, 7},
        {K(Qt::Key_Down), true, 24, 7, 24, 7},
        {K(Qt::Key_Down, false, true), false, 5, 7, 24, 7},
        {K(Qt::Key_Left), false, 5, 0, 5, 0},
        {K(Qt::Key_Left), true, 5, 0, 4, 39},
        {K(Qt::Key_Left), true, 0, 0, 0, 0},
        {K(Qt::Key_Left, false, true), false, 5, 7, 5, 0},
        {K(Qt::Key_Right), false, 5, 39, 5, 39},
        {K(Qt::Key_Right), true, 5, 39, 6, 0},
        {K(Qt::Key_Right), true, 24, 39, 24, 39},
        {K(Qt::Key_Right, false, true), false, 5, 7, 5, 39},
        {K(Qt::Key_Return), false, 5, 7, 6, 0},
        {K(Qt::Key_Enter), false, 24, 7, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.klawisz.klawisz << " ctrl " << c.klawisz.ctrl << " at " << c.wiersz << ","
                                        << c.kolumna);
        c64kvfile d(40, 25);
        StanEdycji s;
        s.przechodzenie = c.przechodzenie;
        Kursor(s, c.wiersz, c.kolumna);
        const Klawiszem w = Nacisnij(d, s, c.klawisz);
        EXPECT_EQ(s.kursorWiersz, c.wierszPo);
        EXPECT_EQ(s.kursorKolumna, c.kolumnaPo);
        // Plain moves carry the selection anchor along, so no selection is left behind.
        EXPECT_EQ(s.zaznaczenieWiersz, c.wierszPo);
        EXPECT_EQ(s.zaznaczenieKolumna, c.kolumnaPo);
        EXPECT_FALSE(w.zmieniono());
    }
}

TEST(Nawigacja, ShiftRozciagaZaznaczenieAZwyklyRuchJeZwija)
{
    c64kvfile d(40, 25);
    StanEdycji s;
    Kursor(s, 3, 4);
    // Each Shift+Right moves the cursor and leaves the anchor at column 4, so three presses select
    // columns 4 to 7.
    for (int i = 0; i < 3; ++i)
        Nacisnij(d, s, K(Qt::Key_Right, true));
    EXPECT_EQ(Zaznaczenie(s), (Prostokat{3, 4, 3, 7}));
    // A plain move continues from the cursor at 7 to 8 and collapses the selection onto it.
    Nacisnij(d, s, K(Qt::Key_Right));
    EXPECT_EQ(s.kursorKolumna, 8);
    EXPECT_EQ(Zaznaczenie(s), (Prostokat{3, 8, 3, 8}));
    // Shift+Enter still collapses.
    Nacisnij(d, s, K(Qt::Key_Down, true));
    // Shift+Down first extends the selection over two rows. Return then collapses it even with
    // Shift held.
    Nacisnij(d, s, K(Qt::Key_Return, true));
    EXPECT_TRUE(Zaznaczenie(s).jedenZnak());
}

TEST(Wymazywanie, JedenZnakPustoszyIPrzesuwa)
{
    struct Case { Klawisz klawisz; bool przechodzenie; int wiersz, kolumna; int wierszPo, kolumnaPo; };
    // Backspace empties the cursor cell, then moves left: from (3, 5) to (3, 4), staying at (0,
    // 0), and wrapping from (3, 0) to (2, 39) when wrapping is on. Ctrl+Shift+Backspace behaves
    // like Backspace. Space empties the cell and moves right.
    const Case cases[] = {
        {K(Qt::Key_Backspace), false, 3, 5, 3, 4},
        {K(Qt::Key_Backspace), false, 0, 0, 0, 0},
        {K(Qt::Key_Backspace), true, 3, 0, 2, 39},
        {K(Qt::Key_Backspace, true, true), false, 3, 5, 3, 4},
        {K(Qt::Key_Space), false, 3, 5, 3, 6},
    };
    for (const Case& c : cases) {
        c64kvfile d(40, 25);
        d.ustawZnak(0, 0, c.wiersz, c.kolumna, {7, 33});
        StanEdycji s;
        s.przechodzenie = c.przechodzenie;
        Kursor(s, c.wiersz, c.kolumna);
        const Klawiszem w = Nacisnij(d, s, c.klawisz);
        // Erasing sets only the colour to ZNAK_PUSTY; code 33 stays in the cell.
        EXPECT_EQ(Znak(d, c.wiersz, c.kolumna), (kvznak{ZNAK_PUSTY, 33}));
        EXPECT_TRUE(w.zmieniono());
        EXPECT_EQ(w.latki.obszar, (Prostokat{c.wiersz, c.kolumna, c.wiersz, c.kolumna}));
        // Erasing renames the step from the writer's initial 'krok_pisanie'.
        EXPECT_EQ(w.klucz, "krok_wymazywanie");
        EXPECT_EQ(s.kursorWiersz, c.wierszPo);
        EXPECT_EQ(s.kursorKolumna, c.kolumnaPo);
        EXPECT_TRUE(Zaznaczenie(s).jedenZnak());
    }
    // An empty cell stays empty and the document is not changed.
    c64kvfile d(40, 25);
    StanEdycji s;
    const Klawiszem w = Nacisnij(d, s, K(Qt::Key_Space));
    EXPECT_EQ(Znak(d, 0, 0).kolor, ZNAK_PUSTY);
    EXPECT_FALSE(w.zmieniono());
    EXPECT_EQ(s.kursorKolumna, 1);
}

TEST(Zaznaczenie, PisanieIWymazywanieWypelniaCalyProstokatIGoZostawia)
{
    c64kvfile d(40, 25);
    StanEdycji s;
    // The anchor at (4, 6) and the cursor at (3, 4) span rows 3 to 4 and columns 4 to 6, six
    // cells.
    s.zaznaczenieWiersz = 4;
    s.zaznaczenieKolumna = 6;
    s.kursorWiersz = 3;
    s.kursorKolumna = 4;  // 3 columns x 2 rows, cursor at the top-left
    // With more than one cell selected, a typed key fills the whole rectangle in colour 2 and
    // leaves the cursor and selection in place.
    Klawiszem w = Nacisnij(d, s, K(Qt::Key_X), 2);
    EXPECT_EQ(w.latki.obszar, (Prostokat{3, 4, 4, 6}));
    EXPECT_EQ(Zaznaczenie(s), (Prostokat{3, 4, 4, 6}));
    EXPECT_EQ(s.kursorKolumna, 4);
    // The ring of cells around the rectangle is checked too, showing the fill did not spread past
    // it.
    for (int r = 2; r <= 5; ++r)
        for (int c = 3; c <= 7; ++c) {
            const bool wewnatrz = r >= 3 && r <= 4 && c >= 4 && c <= 6;
            EXPECT_EQ(Znak(d, r, c), (wewnatrz ? kvznak{2, 24} : kvznak{ZNAK_PUSTY, 0})) << r << "," << c;
        }
    // Backspace over the same selection empties all six cells, and the selection stays.
    w = Nacisnij(d, s, K(Qt::Key_Backspace));
    EXPECT_EQ(w.latki.obszar, (Prostokat{3, 4, 4, 6}));
    EXPECT_EQ(Zaznaczenie(s), (Prostokat{3, 4, 4, 6}));
    for (int r = 3; r <= 4; ++r)
        for (int c = 4; c <= 6; ++c)
            EXPECT_EQ(Znak(d, r, c).kolor, ZNAK_PUSTY);
}

TEST(Odmowy, WarstwaUkrytaZablokowanaIPlikTylkoDoOdczytu)
{
    struct Case {
        bool ukryta, zablokowana, tylkoDoOdczytu;
        Klawisz klawisz;
        QStringList komunikaty;
        int kolumnaPo;
    };
    // Message keys for a hidden layer, a locked layer and a read-only file.
    const QString N = "warstwa_jest_niewidoczna", Z = "warstwa_jest_zablokowana", R = "plik_tylko_do_odczytu";
    // Read-only outranks the layer reasons, which are then not listed. With a hidden, locked
    // layer, A reports only the hidden one while Backspace reports both. Navigation still moves
    // the cursor despite a refusal: Right to 6, Left to 4. Typing keys leave it at 5.
    const Case cases[] = {
        {false, true, false, K(Qt::Key_Right), {Z}, 6},
        {false, true, false, K(Qt::Key_A), {Z}, 5},
        {true, false, false, K(Qt::Key_A), {N}, 5},
        {true, true, false, K(Qt::Key_A), {N}, 5},
        {true, true, false, K(Qt::Key_Backspace), {N, Z}, 5},
        {false, false, true, K(Qt::Key_A), {R}, 5},
        {false, false, true, K(Qt::Key_Backspace), {R}, 5},
        {true, true, true, K(Qt::Key_Backspace), {R}, 5},
        {false, false, true, K(Qt::Key_Left), {R}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ukryta << c.zablokowana << c.tylkoDoOdczytu << " " << c.klawisz.klawisz);
        c64kvfile d(40, 25);
        d.ustawZnak(0, 0, 2, 5, {3, 3});
        d.warstwa(0, 0)->niewidoczna = c.ukryta;
        d.warstwa(0, 0)->zablokowana = c.zablokowana;
        StanEdycji s;
        s.tylkoDoOdczytu = c.tylkoDoOdczytu;
        Kursor(s, 2, 5);
        const Klawiszem w = Nacisnij(d, s, c.klawisz);
        EXPECT_EQ(w.wynik.komunikaty, c.komunikaty);
        // The refusal kind is Plik whenever the file is read-only, otherwise Warstwa.
        EXPECT_EQ(w.wynik.odmowa, c.tylkoDoOdczytu ? RodzajOdmowy::Plik : RodzajOdmowy::Warstwa);
        EXPECT_FALSE(w.zmieniono());
        // The cell written before the key keeps its colour 3 and code 3.
        EXPECT_EQ(Znak(d, 2, 5), (kvznak{3, 3}));
        EXPECT_EQ(s.kursorKolumna, c.kolumnaPo);
    }
}

TEST(Tryby, WklejanieIWypelnianiePrzejmujaKlawisze)
{
    c64kvfile d(40, 25);
    d.ustawZnak(0, 0, 0, 0, {3, 3});
    StanEdycji s;
    s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0));
    // While a floating block is being placed, keys go to paste mode and the cursor does not move.
    EXPECT_EQ(Nacisnij(d, s, K(Qt::Key_Right)).dalej(), Dalej::Wklejanie);
    EXPECT_EQ(s.kursorKolumna, 0);

    s.wklejany.reset();
    // With flood fill armed, keys pick the fill code instead of writing.
    s.wypelnianie = true;
    // Erasing keys do not erase while flood fill is armed; Space fills with a space.
    WynikKlawisza w = Nacisnij(d, s, K(Qt::Key_Backspace)).wynik;
    EXPECT_EQ(Znak(d, 0, 0), (kvznak{3, 3}));
    EXPECT_EQ(w.dalej, Dalej::Odswiez);
    w = Nacisnij(d, s, K(Qt::Key_Space)).wynik;
    // Space selects code 32 as the fill.
    EXPECT_EQ(w.dalej, Dalej::Wypelnij);
    EXPECT_EQ(w.kodWypelnienia, 32);
    s.negatyw = true;
    w = Nacisnij(d, s, K(Qt::Key_A)).wynik;
    EXPECT_EQ(w.dalej, Dalej::Wypelnij);
    // With reverse on, A selects 129, which is 1 plus 128. The cell is still untouched.
    EXPECT_EQ(w.kodWypelnienia, 129);
    EXPECT_EQ(Znak(d, 0, 0), (kvznak{3, 3}));
    // Navigation still works.
    Nacisnij(d, s, K(Qt::Key_Down));
    EXPECT_EQ(s.kursorWiersz, 1);
    // Escape disarms flood fill and clears its flag.
    EXPECT_EQ(Nacisnij(d, s, K(Qt::Key_Escape)).dalej(), Dalej::Rozbrojono);
    EXPECT_FALSE(s.wypelnianie);
    // A bare Control key reports Koniec.
    EXPECT_EQ(Nacisnij(d, s, K(Qt::Key_Control)).dalej(), Dalej::Koniec);
}

TEST(Tryby, OdmowaEdycjiZbieraKazdyPowod)
{
    c64kvfile d(4, 4);
    // Adds layer 1 to frame 0, so a locked layer can be checked apart from the unlocked layer 0.
    d.klatka(0)->dodajWarstwe();
    d.warstwa(0, 1)->zablokowana = true;
    StanEdycji s;
    // With the default layer, nothing is refused, while layer 1 reports its lock.
    EXPECT_TRUE(OdmowaEdycji(d, s).isEmpty());
    EXPECT_EQ(OdmowaEdycji(d, s, 1), QStringList{"warstwa_jest_zablokowana"});
    EXPECT_EQ(Rodzaj(OdmowaEdycji(d, s, 1)), RodzajOdmowy::Warstwa);
    s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0));
    s.wypelnianie = true;
    const QStringList o = OdmowaEdycji(d, s, 1);
    // Reasons are collected in a fixed order: layer lock, then floating block, then flood fill.
    EXPECT_EQ(o, (QStringList{"warstwa_jest_zablokowana", "trwa_ustawianie_obiektu", "trwa_floodfill"}));
    // A mode wins: the window gives the keyboard back to the workspace.
    EXPECT_EQ(Rodzaj(o), RodzajOdmowy::Tryb);
    s.tylkoDoOdczytu = true;
    // Read-only replaces every other reason with a single message.
    EXPECT_EQ(OdmowaEdycji(d, s, 1), QStringList{"plik_tylko_do_odczytu"});
    EXPECT_EQ(Rodzaj(OdmowaEdycji(d, s, 1)), RodzajOdmowy::Plik);
}

TEST(Zaznaczenie, OdwracanieIKolorowanieOmijajaPusteKomorki)
{
    c64kvfile d(10, 10);
    d.ustawZnak(0, 0, 1, 1, {5, 1});
    d.ustawZnak(0, 0, 1, 2, {5, 129});
    d.ustawZnak(0, 0, 2, 1, {ZNAK_PUSTY, 7});
    d.ustawZnak(0, 0, 5, 5, {5, 1});  // outside the selection
    StanEdycji s;
    // The selection covers rows 1 to 2 and columns 1 to 2. Cell (2, 1) is inside but empty and
    // holds code 7.
    s.zaznaczenieWiersz = 2;
    s.zaznaczenieKolumna = 2;
    s.kursorWiersz = 1;
    s.kursorKolumna = 1;
    PisarzKomorek odwroc(d, 0, 0, "krok_negatyw");
    OdwrocZaznaczenie(odwroc, s);
    // Only the written cells changed: the empty one below them stays out of the step.
    EXPECT_EQ(odwroc.Zakoncz().obszar, (Prostokat{1, 1, 1, 2}));
    // Inverting adds or removes 128 on written cells, swapping 1 and 129 here.
    EXPECT_EQ(Znak(d, 1, 1), (kvznak{5, 129}));
    EXPECT_EQ(Znak(d, 1, 2), (kvznak{5, 1}));
    EXPECT_EQ(Znak(d, 2, 1), (kvznak{ZNAK_PUSTY, 7}));
    PisarzKomorek pokoloruj(d, 0, 0, "krok_kolor");
    // Colouring replaces only the colour of written cells and keeps their codes. The empty cell
    // and the cell outside the selection stay as they were.
    PokolorujZaznaczenie(pokoloruj, s, 10);
    EXPECT_EQ(Znak(d, 1, 1), (kvznak{10, 129}));
    EXPECT_EQ(Znak(d, 2, 1), (kvznak{ZNAK_PUSTY, 7}));
    EXPECT_EQ(Znak(d, 5, 5), (kvznak{5, 1}));
}

}  // namespace
