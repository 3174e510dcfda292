// SPDX-License-Identifier: GPL-3.0-or-later
// Other tools' files read into documents: Petmate, C source arrays, SEQ streams (hand-written and
// written by our exporter), our own C64 programs; and the file rules every reader keeps.
#include "export/c64/eksportc64.h"
#include "import/import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

// Names one cell of layer 0 by frame, row and column, with its expected colour and code.
struct Komorka {
    int klatka, wiersz, kolumna;
    kvznak znak;
};

// Only layer 0 is read. An ASSERT inside a void helper returns from the helper alone, so a missing
// cell skips the remaining cells but not the rest of the test.
void SprawdzKomorki(const c64kvfile& d, std::initializer_list<Komorka> komorki)
{
    for (const Komorka& k : komorki) {
        const kvznak* z = d.pobierzZnak(k.klatka, 0, k.wiersz, k.kolumna);
        ASSERT_NE(z, nullptr) << k.klatka << ":" << k.wiersz << "," << k.kolumna;
        EXPECT_EQ(int(z->kolor), int(k.znak.kolor)) << k.klatka << ":" << k.wiersz << "," << k.kolumna;
        EXPECT_EQ(int(z->kod), int(k.znak.kod)) << k.klatka << ":" << k.wiersz << "," << k.kolumna;
    }
}

// One input a reader must refuse, with the part of the message that names where the fault is and
// what it is.
struct Odmowa {
    const char* opis;
    QByteArray dane;
    const char* tekst;  // part of the message: where and what
};

// Calls the reader with default limits; it must fail, with an error kind other than Brak and a
// message that contains the expected text as a substring.
void SprawdzOdmowy(WynikImportu (*czytaj)(const QByteArray&, const LimityImportu&), std::initializer_list<Odmowa> odmowy)
{
    for (const Odmowa& o : odmowy) {
        SCOPED_TRACE(o.opis);
        const WynikImportu w = czytaj(o.dane, {});
        EXPECT_FALSE(w.udany());
        EXPECT_NE(w.blad, BladImportu::Brak);
        EXPECT_TRUE(w.tekst.contains(QString::fromUtf8(o.tekst))) << w.tekst.toStdString();
    }
}

// Two screens of different sizes, 3 x 2 and 2 x 3, the second with its keys in another order, an
// escaped letter and an escaped quote in its name.
const char PETMATE[] = R"({
  "version": 2,
  "framebufs": [
    {"width": 3, "height": 2, "backgroundColor": 0, "borderColor": 11, "charset": "lower",
     "name": "intro", "zoom": {"zoomLevel": 2, "alignment": "left"},
     "framebuf": [[{"code": 1, "color": 7}, {"code": 160, "color": 2}, {"code": 32, "color": 14}],
                  [{"code": 255, "color": 15}, {"code": 0, "color": 1}, {"code": 81, "color": 5}]]},
    {"framebuf": [[{"color": 3, "code": 2}, {"code": 4, "color": 4}],
                  [{"code": 5, "color": 5}, {"code": 6, "color": 6}],
                  [{"code": 7, "color": 7}, {"code": 8, "color": 8}]],
     "width": 2, "height": 3, "backgroundColor": 6, "borderColor": 14, "charset": "upper",
     "name": "dru\u017cyna \"B\""}
  ],
  "customFonts": {}
}
)";

TEST(ImportPetmate, ScreensBecomeFramesOfTheLargestSize)
{
    const WynikImportu w = CzytajPetmate(PETMATE);
    ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
    const c64kvfile& d = *w.dokument;
    // The size combines the largest width and the largest height, here taken from different
    // screens.
    EXPECT_EQ(d.szerokosc(), 3);
    EXPECT_EQ(d.wysokosc(), 3);
    ASSERT_EQ(d.liczbaKlatek(), 2);
    // One pair of screen colours and one set for the document: the first screen's.
    EXPECT_EQ(d.kolorTla, 0);
    EXPECT_EQ(d.kolorRamki, 11);
    // The first screen's "lower" set makes the document shifted.
    EXPECT_TRUE(w.shifted);
    // Every frame gets a time of 200.
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(d.klatka(k)->czas, 200);
    EXPECT_EQ(d.klatka(0)->warstwa(0)->nazwa, "intro");
    EXPECT_EQ(d.klatka(1)->warstwa(0)->nazwa, QString::fromUtf8("drużyna \"B\""));
    // Each entry is frame, row, column, then colour and code; note the order is the reverse of
    // Petmate's code, color.
    SprawdzKomorki(d, {{0, 0, 0, {7, 1}},
                       {0, 0, 1, {2, 160}},
                       {0, 1, 0, {15, 255}},
                       {0, 1, 2, {5, 81}},
                       {0, 2, 0, {}},  // past the smaller screen: empty
                       {1, 0, 0, {3, 2}},
                       {1, 2, 1, {8, 8}},
                       {1, 0, 2, {}}});
}

TEST(ImportPetmate, FaultsNameTheirLine)
{
    SprawdzOdmowy(CzytajPetmate, {
        {"not an object", "[1, 2]", "line 1: expected a JSON object"},
        {"no screens", "{\"version\": 1}", "without screens"},
        {"missing comma", "{\n\"framebufs\": [\n{\"width\": 1 \"height\": 1}]}", "line 3: expected \",\" or \"}\""},
        {"missing width",
         "{\"framebufs\": [\n{\"height\": 1, \"backgroundColor\": 0, \"borderColor\": 0, \"framebuf\": [[{\"code\": 1, "
         "\"color\": 1}]]}]}",
         "framebufs[0] (from line 2) has no width"},
        {"rows short",
         "{\"framebufs\": [{\"width\": 1, \"height\": 2, \"backgroundColor\": 0, \"borderColor\": 0,\n\"framebuf\": "
         "[[{\"code\": 1, \"color\": 1}]]}]}",
         "framebufs[0].framebuf (from line 2) has 1 rows; its height is 2"},
        {"cells short",
         "{\"framebufs\": [{\"width\": 2, \"height\": 1, \"backgroundColor\": 0, \"borderColor\": 0, \"framebuf\": "
         "[[{\"code\": 1, \"color\": 1}]]}]}",
         "framebufs[0].framebuf[0] (from line 1) has 1 cells; the width is 2"},
        {"code too large", "{\"framebufs\": [{\"width\": 1, \"height\": 1, \"framebuf\": [\n\n[{\"code\": 300, \"color\": 1}]]}]}",
         "line 3: framebufs[0].framebuf[0][0].code is 300, expected 0 to 255"},
        {"colour not whole", "{\"framebufs\": [{\"backgroundColor\": 1.5}]}",
         "framebufs[0].backgroundColor must be a whole number"},
        {"another character set", "{\"framebufs\": [{\"charset\": \"dirart\"}]}",
         "framebufs[0].charset is \"dirart\""},
        {"string not closed", "{\"framebufs\": [{\"name\": \"abc", "a string is not closed"},
        {"cut short", "{\"framebufs\": [{\"width\": ", "must be a whole number"},
        {"text after the end", "{\"framebufs\": []}\n\nx", "line 3: text after the end"},
        {"too deep", QByteArray("{\"a\": ") + QByteArray(100, '['), "nested too deeply"},
    });
}

// The first array holds the border, the background, six codes and six colours: 2 + 2 * 3 * 2 = 14
// values. The string literal's array-like text and the bufor array must not become frames, and the
// META comment gives 3 x 2 and the lower set.
const char ZRODLO_C[] = R"(// Exported from a PETSCII editor
#include <stdint.h>
unsigned char frame0000[]={// border,bg,chars,colors
11,0,
1,2,3,
0x20,0xA0,0101,
7,2,14,
15,1,0xF5,
};
char bufor[16];
const char* napis = "unsigned char x[] = {1, 2};";
const unsigned char frame0001[] = { 14, 6, /* codes */ 81, 81, 81, 81, 81, 81, 1u, 1, 1, 1, 1, 1 };
/* META: 3 2 C64 lower */
)";

TEST(ImportZrodlaC, ArraysBecomeFramesSizedByTheMetaComment)
{
    const WynikImportu w = CzytajZrodloC(ZRODLO_C);
    ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
    const c64kvfile& d = *w.dokument;
    EXPECT_EQ(d.szerokosc(), 3);
    EXPECT_EQ(d.wysokosc(), 2);
    ASSERT_EQ(d.liczbaKlatek(), 2);
    // The document's colours come from the first array; frame0001's 14 and 6 are dropped.
    EXPECT_EQ(d.kolorRamki, 11);
    EXPECT_EQ(d.kolorTla, 0);
    EXPECT_TRUE(w.shifted);
    EXPECT_EQ(d.klatka(0)->warstwa(0)->nazwa, "frame0000");
    EXPECT_EQ(d.klatka(1)->warstwa(0)->nazwa, "frame0001");
    // Hexadecimal, octal (0101 = 65) and the colour's upper bits dropped (0xF5: colour 5).
    SprawdzKomorki(d, {{0, 0, 0, {7, 1}}, {0, 0, 2, {14, 3}}, {0, 1, 0, {15, 32}}, {0, 1, 1, {1, 160}},
                       {0, 1, 2, {5, 65}}, {1, 0, 0, {1, 81}}, {1, 1, 2, {1, 81}}});

    // Without a META comment a screen is 40 x 25 of the upper-case set.
    QByteArray pelny = "unsigned char frame0000[] = {0, 1";
    for (int i = 0; i < 2000; ++i)
        pelny += i < 1000 ? ", " + QByteArray::number(i % 256) : QByteArray(", 3");
    pelny += "};\n";
    const WynikImportu p = CzytajZrodloC(pelny);
    ASSERT_TRUE(p.udany()) << p.tekst.toStdString();
    EXPECT_EQ(p.dokument->szerokosc(), 40);
    EXPECT_EQ(p.dokument->wysokosc(), 25);
    EXPECT_FALSE(p.shifted);
    SprawdzKomorki(*p.dokument, {{0, 24, 39, {3, 999 % 256}}, {0, 6, 16, {3, 256 % 256}}});
}

TEST(ImportZrodlaC, FaultsNameTheirLine)
{
    // The expected counts come from 2 + 2 * cells: 3 x 2 needs 14, and 40 x 25 needs 2002.
    SprawdzOdmowy(CzytajZrodloC, {
        {"values missing", "// META: 3 2\n\nunsigned char frame0000[] = {1, 2,\n3};",
         "line 3: array frame0000 holds 3 values; 3 x 2 cells (META, line 1) need 14"},
        {"no META, not a full screen", "unsigned char a[] = {1, 2};", "line 1: array a holds 2 values; 40 x 25 cells need 2002"},
        {"not a byte", "unsigned char frame0000[] = {\n1,\n256};", "line 3: array frame0000: 256 is not a byte"},
        {"not a number", "unsigned char f[] = {1,\n x};", "line 2: array f: \"x\" is not a number"},
        {"missing comma", "unsigned char f[] = {1 2};", "array f: expected \",\" or \"}\""},
        {"not closed", "\n\nunsigned char f[] = {1, 2,", "line 3: array f is not closed"},
        {"comment not closed", "unsigned char f[] = {1, /* 2", "a comment is not closed"},
        {"no array", "int main() { return 0; }", "without an \"unsigned char\" array"},
        {"META without size", "/* META: C64 upper */", "line 1: the META comment does not give a width and height"},
    });
}

// The screen after a SEQ stream, checked at a few cells (colour, code) and the set.
struct PrzypadekSeq {
    const char* opis;
    QByteArray strumien;
    std::initializer_list<Komorka> komorki;
    bool shifted = false;
};

TEST(ImportSeq, ScreenEditorModel)
{
    // Cells the stream never writes hold code 32 in colour 6, while text starts in colour 14, as
    // the first case shows.
    const kvznak spacja{6, 32};
    const PrzypadekSeq przypadki[] = {
        {"letters in the start colour", "AB", {{0, 0, 0, {14, 1}}, {0, 0, 1, {14, 2}}, {0, 0, 2, spacja}}},
        {"colour and reverse", "\x05" "A\x12" "B\x92" "C\x1c" "D",
         {{0, 0, 0, {1, 1}}, {0, 0, 1, {1, 130}}, {0, 0, 2, {1, 3}}, {0, 0, 3, {2, 4}}}},
        {"graphics codes", "\xa0\xc1\x61\xff\x5e", {{0, 0, 0, {14, 96}}, {0, 0, 1, {14, 65}}, {0, 0, 2, {14, 65}},
                                                    {0, 0, 3, {14, 94}}, {0, 0, 4, {14, 30}}}},
        {"return ends reverse", "\x12" "A\rB", {{0, 0, 0, {14, 129}}, {0, 1, 0, {14, 2}}}},
        {"cursor moves and home", "\x11\x1d\x1dX\x13Y\x91\x9d", {{0, 1, 2, {14, 24}}, {0, 0, 0, {14, 25}}}},
        {"clear", "AB\x93" "C", {{0, 0, 0, {14, 3}}, {0, 0, 1, spacja}}},
        {"quotes print control codes", "\"\x05\x93\"\x05" "A",
         {{0, 0, 0, {14, 34}}, {0, 0, 1, {14, 133}}, {0, 0, 2, {14, 211}}, {0, 0, 3, {14, 34}}, {0, 0, 4, {1, 1}}}},
        {"return ends quotes", "\"\r\x05" "A", {{0, 1, 0, {1, 1}}}},
        {"delete", "ABC\x9d\x9d\x14", {{0, 0, 0, {14, 2}}, {0, 0, 1, {14, 3}}, {0, 0, 2, spacja}, {0, 0, 39, {14, 32}}}},
        {"delete works inside quotes", "\"A\x14" "B", {{0, 0, 0, {14, 34}}, {0, 0, 1, {14, 2}}}},
        {"insert", "AC\x9d\x94" "B", {{0, 0, 0, {14, 1}}, {0, 0, 1, {14, 2}}, {0, 0, 2, {14, 3}}}},
        {"after an insert a control code prints", "AB\x9d\x94\x05", {{0, 0, 1, {14, 133}}, {0, 0, 2, {14, 2}}}},
        {"lower/upper case set", "\x0e" "A", {{0, 0, 0, {14, 1}}}, true},
        {"and back", "\x0e\x8e", {}, false},
        {"long line wraps and opens a row",
         "\x11Z\x13" + QByteArray(41, 'A') + "B",
         {{0, 0, 39, {14, 1}}, {0, 1, 0, {14, 1}}, {0, 1, 1, {14, 2}}, {0, 2, 0, {14, 26}}, {0, 1, 2, spacja}}},
        {"return leaves the whole long line", QByteArray(50, 'A') + "\rB", {{0, 2, 0, {14, 2}}}},
        {"scrolling", "Q" + QByteArray(25, '\r') + "W", {{0, 0, 0, spacja}, {0, 24, 0, {14, 23}}}},
        {"cursor down at the bottom scrolls", "Q" + QByteArray(25, '\x11') + "W", {{0, 0, 0, spacja}, {0, 24, 1, {14, 23}}}},
    };
    // Every stream gives a single 40 x 25 frame with background 6 and border 14.
    for (const PrzypadekSeq& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const WynikImportu w = CzytajSeq(c.strumien);
        ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
        EXPECT_EQ(w.dokument->szerokosc(), 40);
        EXPECT_EQ(w.dokument->wysokosc(), 25);
        EXPECT_EQ(w.dokument->liczbaKlatek(), 1);
        EXPECT_EQ(w.dokument->kolorTla, 6);
        EXPECT_EQ(w.dokument->kolorRamki, 14);
        EXPECT_EQ(w.shifted, c.shifted);
        SprawdzKomorki(*w.dokument, c.komorki);
    }
}

// A document of random characters in both forms, quotes among them (they switch quote mode on).
c64kvfile LosowyDokument(int kolumny, int wiersze, int klatki, std::mt19937& los)
{
    // This overload is separate from the one in the other test file; each lives in its own file's
    // anonymous namespace.
    c64kvfile d(kolumny, wiersze);
    d.kolorTla = std::uint8_t(los() % 16);
    d.kolorRamki = std::uint8_t(los() % 16);
    for (int k = 1; k < klatki; ++k)
        d.dodajKlatke(1);
    for (int k = 0; k < klatki; ++k)
        for (kvznak& z : d.klatka(k)->warstwa(0)->znaki()) {
            // r == 0 (5%) leaves an empty cell, r == 1 (5%) gives code 34, r of 2 or 3 (10%) gives
            // 162 = 34 + 128, and the rest get random codes.
            const unsigned r = los() % 20;
            z = r == 0 ? kvznak{} : r < 4 ? kvznak{std::uint8_t(los() % 16), std::uint8_t(r == 1 ? 34 : 162)}
                                          : kvznak{std::uint8_t(los() % 16), std::uint8_t(los() % 256)};
        }
    return d;
}

TEST(ImportSeq, OurExportReadsBackToTheSameScreen)
{
    std::mt19937 los(1982);
    // The 50 x 30 documents are larger than the 40 x 25 screen; with column offsets 0 to 10 and
    // row offsets 0 to 5, the window always stays inside the document.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        c64kvfile d = LosowyDokument(50, 30, 2, los);
        // Quotes in the last cells, which the stream places with an insert.
        if (i % 3 == 1)
            d.ustawZnak(0, 0, 24, 39, {5, 34});
        if (i % 3 == 2)
            d.ustawZnak(0, 0, 24, 38, {5, 34});
        OpcjeC64 opcje;
        opcje.shifted = i % 2 == 1;
        opcje.kolumna = int(los() % 11);
        opcje.wiersz = int(los() % 6);
        opcje.klatka = i % 2;
        // The stream is built from the chosen frame and window, then read straight back.
        const WynikImportu w = CzytajSeq(StrumienSeq(d, opcje));
        ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
        EXPECT_EQ(w.shifted, opcje.shifted);
        // The expected screen is the 40 x 25 window the exporter flattens from that frame and
        // those offsets.
        const EkranC64 ekran = SplaszczKlatke(d, opcje.klatka, opcje.kolumna, opcje.wiersz);
        for (int c = 0; c < KOMORKI_C64; ++c) {
            // Cell c lies at row c / 40, column c % 40.
            const kvznak z = *w.dokument->pobierzZnak(0, 0, c / 40, c % 40);
            ASSERT_EQ(int(z.kod), int(ekran.kody[std::size_t(c)])) << "cell " << c;
            // A space shows no colour, and the stream gives it none.
            if (z.kod != KOD_SPACJI) {
                ASSERT_EQ(int(z.kolor), int(ekran.kolory[std::size_t(c)])) << "cell " << c;
            }
        }
    }
}

TEST(ImportPrg, OurProgramsReadBackFrameForFrame)
{
    std::mt19937 los(1541);
    struct Case {
        const char* opis;
        std::vector<int> czasy;
        bool shifted;
    };
    const Case przypadki[] = {
        {"a still", {200}, false},
        {"an animation", {100, 20, 333, 1000, 7}, true},
        {"two frames", {60, 60}, false},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // 44 x 27 cells, so the fixed offset of 3 columns and 1 row still leaves a full screen.
        c64kvfile d = LosowyDokument(44, 27, int(c.czasy.size()), los);
        for (std::size_t k = 0; k < c.czasy.size(); ++k)
            d.klatka(int(k))->czas = c.czasy[k];
        OpcjeC64 opcje;
        opcje.shifted = c.shifted;
        opcje.kolumna = 3;
        opcje.wiersz = 1;
        WynikC64 zapis;
        const QByteArray program = ProgramC64(d, opcje, zapis);
        ASSERT_TRUE(zapis.ok()) << zapis.tekst.toStdString();
        const WynikImportu w = CzytajPrg(program);
        ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
        const c64kvfile& wynik = *w.dokument;
        EXPECT_EQ(w.shifted, c.shifted);
        EXPECT_EQ(wynik.kolorTla, d.kolorTla);
        EXPECT_EQ(wynik.kolorRamki, d.kolorRamki);
        ASSERT_EQ(wynik.liczbaKlatek(), d.liczbaKlatek());
        for (int k = 0; k < d.liczbaKlatek(); ++k) {
            // Times come back in whole PAL frames; a still keeps the usual time.
            EXPECT_EQ(wynik.klatka(k)->czas, d.liczbaKlatek() == 1 ? 200 : RamkiPal(d.klatka(k)->czas) * 20) << k;
            const EkranC64 ekran = SplaszczKlatke(d, k, opcje.kolumna, opcje.wiersz);
            for (int i = 0; i < KOMORKI_C64; ++i)
                ASSERT_EQ(*wynik.pobierzZnak(k, 0, i / 40, i % 40), (kvznak{ekran.kolory[std::size_t(i)], ekran.kody[std::size_t(i)]}))
                    << "frame " << k << ", cell " << i;
        }
    }
}

TEST(ImportPrg, ForeignAndDamagedProgramsAreRefused)
{
    // Two frames with one cell set in the second, enough to make a non-trivial program.
    c64kvfile d(40, 25);
    d.dodajKlatke(1);
    d.ustawZnak(1, 0, 0, 0, {1, 1});
    WynikC64 zapis;
    const QByteArray program = ProgramC64(d, OpcjeC64{}, zapis);
    ASSERT_TRUE(zapis.ok());
    QByteArray obcy = program;
    // XOR with 0x55 flips bits of byte 30, and the refusal message must name that byte.
    obcy[30] = char(obcy[30] ^ 0x55);
    QByteArray bezPowrotu = program;
    // Dropping the last two bytes removes the end mark.
    bezPowrotu.chop(2);
    SprawdzOdmowy(CzytajPrg, {
        {"another load address", "\x01\x10" + program.mid(2), "does not load at $0801"},
        {"another player", obcy, "byte 30 differs"},
        {"cut in the records", program.left(program.size() - 6), "C64 program, byte"},
        {"no end mark", bezPowrotu, "without their end mark"},
        {"empty", "", "does not load at $0801"},
    });
}

TEST(ImportPlikow, KindsRegularFilesAndSizeLimits)
{
    struct Rodzaj { const char* nazwa; RodzajWejscia rodzaj; };
    // Extensions are matched regardless of case, as "a.PNG" and "c.Gif" show, and a name without
    // one is read as a picture.
    const Rodzaj rodzaje[] = {{"a.PNG", RodzajWejscia::Obraz}, {"b.jpeg", RodzajWejscia::Obraz}, {"c.Gif", RodzajWejscia::Gif},
                              {"d.mp4", RodzajWejscia::Wideo}, {"e.petmate", RodzajWejscia::Petmate},
                              {"f.c", RodzajWejscia::ZrodloC}, {"g.seq", RodzajWejscia::Seq}, {"h.prg", RodzajWejscia::Prg},
                              {"i.qlm", RodzajWejscia::Projekt}, {"bez", RodzajWejscia::Obraz}};
    for (const Rodzaj& r : rodzaje)
        EXPECT_EQ(RozpoznajWejscie(r.nazwa), r.rodzaj) << r.nazwa;

    QTemporaryDir dir;
    const QString seq = dir.filePath("a.seq");
    QFile f(seq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("HELLO");
    f.close();
    // A folder named like a SEQ file checks that only regular files are read.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.seq"));
    TablicaZnakow tablica;
    LimityImportu male;
    // A 4-byte limit is below the 5 bytes written above.
    male.bajtyPliku = 4;
    struct Case {
        const char* opis;
        QString sciezka;
        LimityImportu limity;
        BladImportu blad;
        PowodOdczytu powod;
    };
    const Case przypadki[] = {
        {"read", seq, {}, BladImportu::Brak, PowodOdczytu::Brak},
        {"larger than the limit", seq, male, BladImportu::ZaDuzy, PowodOdczytu::ZaDuzy},
        {"a folder", dir.filePath("folder.seq"), {}, BladImportu::Plik, PowodOdczytu::NieZwyklyPlik},
        {"missing", dir.filePath("nie.seq"), {}, BladImportu::Plik, PowodOdczytu::NieMaPliku},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const WynikImportu w = ImportujPlik(c.sciezka, RodzajWejscia::Seq, OpcjeImportu{}, tablica, {}, c.limity);
        EXPECT_EQ(w.blad, c.blad) << w.tekst.toStdString();
        EXPECT_EQ(w.powod, c.powod);
        EXPECT_EQ(w.udany(), c.blad == BladImportu::Brak);
    }
    // A project is opened, not imported; options out of range are refused before the file is read.
    EXPECT_EQ(ImportujPlik(seq, RodzajWejscia::Projekt, OpcjeImportu{}, tablica).blad, BladImportu::NieznanyFormat);
    OpcjeImportu zle;
    zle.kolumny = 0;
    // The file does not exist, yet the error is ZleOpcje, not a file error, so the options are
    // checked first.
    EXPECT_EQ(ImportujPlik(dir.filePath("nie.png"), RodzajWejscia::Obraz, zle, tablica).blad, BladImportu::ZleOpcje);
    zle = {};
    // 16 is past the last palette index, 15.
    zle.tlo = 16;
    EXPECT_FALSE(OdmowaOpcji(zle).isEmpty());
    zle = {};
    // 1000 x 1000 cells are refused with a message that gives the upper bound.
    zle.kolumny = 1000;
    zle.wiersze = 1000;
    EXPECT_TRUE(OdmowaOpcji(zle).contains("at most"));
}

}  // namespace
