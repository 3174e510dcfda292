// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/lustra.h"
#include "editing/przeksztalcenia.h"
#include "editing/transakcja.h"
#include "model/c64kvfile.h"
#include "tablicawysylana.h"

#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace {

// A flip through a writer, as the session makes it; `latki` gets what the writer recorded.
std::optional<WynikOdbicia> Odbij(c64kvfile& d, int warstwa, Odbicie odbicie, Prostokat p, const OpcjeOdbicia& opcje,
                                  LatkiKomorek* latki = nullptr)
{
    // Frame 0 is written, on the given layer, under the step name.
    PisarzKomorek pisarz(d, 0, warstwa, "krok_odbicie");
    auto w = odbicie == Odbicie::WPoziomie ? OdbijWPoziomie(pisarz, p, opcje) : OdbijWPionie(pisarz, p, opcje);
    // The writer is ended even when the flip gives no result, so its record is always collected.
    LatkiKomorek l = pisarz.Zakoncz();
    if (latki)
        *latki = std::move(l);
    return w;
}

using Obraz = std::array<std::uint8_t, 8>;

// A code's image as the glyph sheets draw it, reverse forms included.
Obraz ObrazKodu(int kod, bool shifted)
{
    Obraz o{};
    // Each of the 8 rows is taken from the glyph sheet for the chosen set.
    for (int r = 0; r < 8; ++r)
        o[std::size_t(r)] = TablicaWysylana().wierszKodu(kod, shifted, r);
    return o;
}

// Mirrored pixel by pixel: column c goes to 7 - c, or row r to 7 - r.
Obraz Odbity(const Obraz& o, Odbicie odbicie)
{
    Obraz w{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Only the flipped axis is reversed: for a left-right flip, output column 0 takes
            // source column 7.
            const int zr = odbicie == Odbicie::WPionie ? 7 - r : r;
            const int zc = odbicie == Odbicie::WPoziomie ? 7 - c : c;
            // Column 0 is the top bit 0x80, so a row 0b11000000 flipped left-right becomes
            // 0b00000011.
            if ((o[std::size_t(zr)] >> (7 - zc)) & 1)
                w[std::size_t(r)] |= std::uint8_t(0x80 >> c);
        }
    return w;
}

const char* Nazwa(bool shifted, Odbicie odbicie)
{
    return shifted ? (odbicie == Odbicie::WPoziomie ? "shifted, left-right" : "shifted, top-bottom")
                   : (odbicie == Odbicie::WPoziomie ? "unshifted, left-right" : "unshifted, top-bottom");
}

// Every listed mirror shows exactly the mirrored image; every code listed without one really has
// none in its set; a symmetric character is its own mirror.
TEST(Lustra, KazdaParaOdbijaSieDokladnie)
{
    for (bool shifted : {false, true})
        for (Odbicie odbicie : {Odbicie::WPoziomie, Odbicie::WPionie}) {
            SCOPED_TRACE(Nazwa(shifted, odbicie));
            int pary = 0;
            // All 256 codes are checked in each set and each direction.
            for (int kod = 0; kod < 256; ++kod) {
                const Obraz szukany = Odbity(ObrazKodu(kod, shifted), odbicie);
                // A negative result means the code has no mirror.
                const int lustro = LustroZnaku(std::uint8_t(kod), shifted, odbicie);
                if (lustro >= 0) {
                    ASSERT_LT(lustro, 256);
                    EXPECT_EQ(ObrazKodu(lustro, shifted), szukany) << "code " << kod << " -> " << lustro;
                    // A symmetric image must map back to its own code, not to another code that
                    // happens to draw the same.
                    if (szukany == ObrazKodu(kod, shifted)) {
                        EXPECT_EQ(lustro, kod) << "a symmetric character stays itself";
                    }
                    // Only codes that change are counted as pairs.
                    pary += lustro != kod;
                    continue;
                }
                // With no mirror listed, no code of the set may draw the mirrored image, which is
                // 256 comparisons for each such code.
                for (int inny = 0; inny < 256; ++inny)
                    EXPECT_NE(ObrazKodu(inny, shifted), szukany) << "code " << kod << " has mirror " << inny;
            }
            // The table is no identity: the sets hold dozens of mirrored pairs in each direction.
            EXPECT_GT(pary, 20);
        }
}

TEST(Lustra, ZnanePary)
{
    struct Case { bool shifted; Odbicie odbicie; int kod; int lustro; const char* opis; };
    const Odbicie H = Odbicie::WPoziomie, V = Odbicie::WPionie;
    // Mirrors may fall among the reverse forms, 128 codes above the normal ones: 97 goes to 225
    // and 98 to 226.
    const Case przypadki[] = {
        {false, H, 40, 41, "( and )"},
        {false, H, 60, 62, "< and >"},
        {false, H, 77, 78, "the two diagonals"},
        {false, V, 77, 78, "the two diagonals, top to bottom"},
        {false, H, 85, 73, "rounded corner right-down to left-down"},
        {false, V, 85, 74, "rounded corner right-down to up-right"},
        {false, H, 97, 225, "left half block to the reverse of it, the right half"},
        {false, V, 98, 226, "lower half block to the reverse of it, the upper half"},
        {false, V, 99, 100, "top and bottom eighth lines"},
        {false, H, 108, 123, "lower right and lower left quadrants"},
        {false, H, 1, 1, "A is symmetric"},
        {false, H, 32, 32, "space"},
        {false, V, 160, 160, "solid block"},
        {false, H, 2, -1, "B has no mirror"},
        {false, V, 1, -1, "A upside down is no character"},
        {true, H, 2, 4, "b and d"},
        {true, H, 16, 17, "p and q"},
        {true, H, 102, 94, "checkerboard to the other phase, a normal code before a reverse one"},
        {true, H, 1, -1, "a has no mirror"},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(LustroZnaku(std::uint8_t(c.kod), c.shifted, c.odbicie), c.lustro) << c.opis;
}

// The colour comes first, then the code, in the same order as kvznak.
kvznak Z(int kolor, int kod) { return {std::uint8_t(kolor), std::uint8_t(kod)}; }

// Row r of frame 0, layer 0, read through the const document.
std::vector<kvznak> Wiersz(const c64kvfile& d, int r)
{
    std::vector<kvznak> w;
    for (int c = 0; c < d.szerokosc(); ++c)
        w.push_back(*d.pobierzZnak(0, 0, r, c));
    return w;
}

TEST(Lustra, OdbiciaZLustrzanymiZnakamiIBez)
{
    const kvznak pusty{};
    struct Case {
        const char* opis;
        Odbicie odbicie;
        OpcjeOdbicia opcje;
        std::vector<std::vector<kvznak>> przed, po;
        int bezLustra;
    };
    const Odbicie H = Odbicie::WPoziomie, V = Odbicie::WPionie;
    // The options are whether codes are mirrored and whether the shifted set is used; bezLustra
    // counts cells whose code has no mirror, and empty or erased cells are not counted.
    const std::vector<Case> przypadki = {
        {"left-right, characters mirrored, B counted, empty cells not", H, {true, false},
         {{Z(2, 40), Z(3, 1), pusty, Z(4, 2)}}, {{Z(4, 2), pusty, Z(3, 1), Z(2, 41)}}, 1},
        {"left-right without the option: places only", H, {false, false},
         {{Z(2, 40), Z(3, 1), pusty, Z(4, 2)}}, {{Z(4, 2), pusty, Z(3, 1), Z(2, 40)}}, 0},
        {"top-bottom: rounded corner and half block, the reverse form chosen", V, {true, false},
         {{Z(5, 85)}, {Z(6, 98)}}, {{Z(6, 226)}, {Z(5, 74)}}, 0},
        {"the shifted set's own pairs", H, {true, true}, {{Z(1, 2), Z(1, 16)}}, {{Z(1, 17), Z(1, 4)}}, 0},
        {"an erased cell is no character", H, {true, false},
         {{Z(ZNAK_WYMAZANY, 2), Z(1, 2)}}, {{Z(1, 2), Z(ZNAK_WYMAZANY, 2)}}, 1},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const int wiersze = int(c.przed.size()), kolumny = int(c.przed[0].size());
        c64kvfile d(kolumny, wiersze);
        for (int r = 0; r < wiersze; ++r)
            for (int k = 0; k < kolumny; ++k)
                d.ustawZnak(0, 0, r, k, c.przed[std::size_t(r)][std::size_t(k)]);
        // The area covers the whole picture.
        const Prostokat p{0, 0, wiersze - 1, kolumny - 1};
        LatkiKomorek latki;
        const auto w = Odbij(d, 0, c.odbicie, p, c.opcje, &latki);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->obszar, p);
        EXPECT_EQ(w->bezLustra, c.bezLustra);
        for (int r = 0; r < wiersze; ++r)
            EXPECT_EQ(Wiersz(d, r), c.po[std::size_t(r)]) << "row " << r;
        // The writer saw every cell that changed, mirrored codes included: putting its record
        // back gives the picture before.
        latki.Wpisz(*d.klatka(0)->warstwa(0), false);
        for (int r = 0; r < wiersze; ++r)
            EXPECT_EQ(Wiersz(d, r), c.przed[std::size_t(r)]) << "undone row " << r;
    }
    c64kvfile d(2, 2);
    // Layer 3 of a new 2 x 2 document gives no result.
    EXPECT_FALSE(Odbij(d, 3, Odbicie::WPoziomie, {0, 0, 1, 1}, {true, false}));
}

// Flipping twice with mirrored characters gives back the same picture (a code may come back as
// another code with the same image).
TEST(Lustra, DwaOdbiciaDajaTenSamObraz)
{
    for (bool shifted : {false, true})
        for (Odbicie odbicie : {Odbicie::WPoziomie, Odbicie::WPionie}) {
            SCOPED_TRACE(Nazwa(shifted, odbicie));
            c64kvfile d(16, 16);
            for (int kod = 0; kod < 256; ++kod)
                d.ustawZnak(0, 0, kod / 16, kod % 16, Z(kod % 16, kod));
            const OpcjeOdbicia opcje{true, shifted};
            const Prostokat p{0, 0, 15, 15};
            for (int i = 0; i < 2; ++i)
                ASSERT_TRUE(Odbij(d, 0, odbicie, p, opcje));
            for (int kod = 0; kod < 256; ++kod) {
                const kvznak z = *d.pobierzZnak(0, 0, kod / 16, kod % 16);
                EXPECT_EQ(z.kolor, kod % 16);
                // Images are compared, not codes, since the mirror of a mirror may be a different
                // code that draws the same image.
                EXPECT_EQ(ObrazKodu(z.kod, shifted), ObrazKodu(kod, shifted)) << kod << " came back as " << int(z.kod);
            }
        }
}

}  // namespace
