// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"
#include "display/warstwywidoczne.h"
#include "tablicawysylana.h"

#include <gtest/gtest.h>
#include <random>
#include <tuple>

namespace {

// Z narrows both ints to bytes, so a value above 255 would wrap modulo 256 rather than be
// rejected.
kvznak Z(int kolor, int kod) { return {std::uint8_t(kolor), std::uint8_t(kod)}; }

// A floating block of 2 x 1 cells over layer 1 at column 1 of row 0; its second cell is empty.
class Blok : public ObiektPlywajacy {
public:
    int warstwa() const override { return 1; }
    QRect obszar() const override { return QRect(1, 0, 2, 1); }
    // The column is counted from the block's left edge: column 0 carries colour 12, code 90, and
    // column 1 returns a default cell, which the tests expect to let the layers below show
    // through.
    kvznak znak(int, int kolumna) const override { return kolumna == 0 ? Z(12, 90) : kvznak{}; }
};

// The eyedropper reads what the workspace shows: the renderer's walk, the document untouched.
TEST(Pipeta, ZnakPrzezWidoczneWarstwy)
{
    // Layers are listed bottom first, so the last visible one is the top layer that should win.
    struct Warstwa { kvznak znak; bool ukryta; };
    // widac is nullopt where no layer shows anything at the probed cell.
    struct Case { const char* opis; std::vector<Warstwa> warstwy; std::optional<kvznak> widac; };
    // The erased cell carries code 9 so that the tests show an erased cell is see-through whatever
    // code it holds.
    const kvznak pusty{}, wymazany{ZNAK_WYMAZANY, 9};
    const std::vector<Case> przypadki = {
        {"top layer wins", {{Z(2, 3), false}, {Z(5, 1), false}}, Z(5, 1)},
        {"through an empty cell", {{Z(2, 3), false}, {pusty, false}}, Z(2, 3)},
        {"through an erased cell", {{Z(2, 3), false}, {wymazany, false}}, Z(2, 3)},
        {"a hidden layer shows nothing", {{Z(2, 3), false}, {Z(5, 1), true}}, Z(2, 3)},
        {"nothing at all", {{pusty, false}, {Z(5, 1), true}}, std::nullopt},
        {"only an erased cell", {{wymazany, false}}, std::nullopt},
        {"three layers", {{Z(1, 1), false}, {pusty, false}, {Z(7, 129), false}}, Z(7, 129)},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // A 3-column by 2-row document, so the probed cell at row 1, column 2 is its bottom-right
        // corner.
        c64kvfile d(3, 2);
        kvklatka& k = *d.klatka(0);
        // A new document already has one layer, so layers are added only until the count matches
        // the case.
        while (k.liczbaWarstw() < int(c.warstwy.size()))
            k.dodajWarstwe();
        for (std::size_t i = 0; i < c.warstwy.size(); ++i) {
            k.warstwa(int(i))->niewidoczna = c.warstwy[i].ukryta;
            *k.warstwa(int(i))->znak(1, 2) = c.warstwy[i].znak;
        }
        EXPECT_EQ(ZnakNaEkranie(d, 0, 1, 2), c.widac);
        // The eyedropper must leave every layer's cell as it was written.
        for (std::size_t i = 0; i < c.warstwy.size(); ++i)
            EXPECT_EQ(*k.warstwa(int(i))->znak(1, 2), c.warstwy[i].znak) << "layer " << i;
    }
    c64kvfile d(3, 2);
    d.klatka(0)->dodajWarstwe();
    // Both cells go on layer 0, at row 0, columns 1 and 2; the added layer 1 stays empty.
    d.ustawZnak(0, 0, 0, 1, Z(4, 44));
    d.ustawZnak(0, 0, 0, 2, Z(5, 55));
    const Blok blok;
    // The block covers columns 1 and 2 of row 0, so at column 1 its glyph hides layer 0's Z(4,
    // 44).
    EXPECT_EQ(ZnakNaEkranie(d, 0, 0, 1, &blok), Z(12, 90));
    EXPECT_EQ(ZnakNaEkranie(d, 0, 0, 2, &blok), Z(5, 55));  // its empty cell lets the layers show
    // Without the floating block, the same cell shows the layer again.
    EXPECT_EQ(ZnakNaEkranie(d, 0, 0, 1), Z(4, 44));
    // Each probe is out of range: frame 1 does not exist, row 2 is past a height of 2, column 3 is
    // past a width of 3, and a negative row or frame is rejected, so each yields nullopt.
    for (const auto& [klatka, r, c] : {std::tuple{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {0, -1, 0}, {-1, 0, 0}})
        EXPECT_EQ(ZnakNaEkranie(d, klatka, r, c), std::nullopt) << klatka << " " << r << "," << c;
}

// On random stacks the eyedropper names the very block the renderer drew in each cell.
TEST(Pipeta, ZgodnaZRysowaniem)
{
    // A fixed seed makes every run draw the same stacks.
    std::mt19937 los(9);
    ZestawGlifow glify;
    ASSERT_TRUE(glify.BudujZnaki(TablicaWysylana(), 8, DOMYSLNA_PALETA, 6));
    for (int proba = 0; proba < 20; ++proba) {
        c64kvfile d(12, 7);
        // Each trial stacks 1 to 4 layers.
        const int warstwy = 1 + int(los() % 4);
        for (int w = 0; w < warstwy; ++w) {
            if (w)
                d.klatka(0)->dodajWarstwe();
            // Each layer is hidden with a chance of 1 in 4.
            d.klatka(0)->warstwa(w)->niewidoczna = los() % 4 == 0;
            for (kvznak& z : d.klatka(0)->warstwa(w)->znaki()) {
                const unsigned rodzaj = los() % 4;
                // Each cell is empty or erased a quarter of the time each, and otherwise gets a
                // random colour 0–15 and code 0–255.
                z = rodzaj == 0 ? kvznak{} : rodzaj == 1 ? kvznak{ZNAK_WYMAZANY, 0} : Z(int(los() % 16), int(los() % 256));
            }
        }
        const Blok blok;
        ScenaEkranu scena;
        scena.dokument = &d;
        scena.glify = &glify;
        // The block is used only on odd trials with more than one layer, since Blok reports layer
        // 1.
        scena.wklejany = warstwy > 1 && proba % 2 ? &blok : nullptr;
        std::vector<std::optional<kvznak>> pipeta;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 12; ++c)
                pipeta.push_back(ZnakNaEkranie(d, 0, r, c, scena.wklejany));
        const QImage obraz = RenderujKlatke(scena, WidokEkranu{8, false, false}, 0);
        ASSERT_FALSE(obraz.isNull());
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 12; ++c) {
                const auto& z = pipeta[std::size_t(r * 12 + c)];
                // The glyph sheet has colour along x and code along y, 8 pixels per step; a cell
                // where nothing shows must match the tile BlokZTablicy gives for these arguments.
                const QImage oczekiwany = z ? glify.arkusz(false).copy(z->kolor * 8, z->kod * 8, 8, 8)
                                            : BlokZTablicy(6, 32, false, 8, DOMYSLNA_PALETA, 6);
                ASSERT_EQ(obraz.copy(c * 8, r * 8, 8, 8), oczekiwany) << proba << ": " << r << "," << c;
            }
    }
}

// Showing a frame stored without layers neither makes its empty layer nor reads past it.
TEST(Pipeta, KlatkaBezWarstwZostajeBezKomorek)
{
    c64kvfile d(40, 25);
    // Frame 1 is inserted from kvklatka::ZPustaWarstwa at the full 40 x 25 size.
    ASSERT_TRUE(d.wstawKlatke(1, kvklatka::ZPustaWarstwa(40, 25)));
    ZestawGlifow glify;
    ASSERT_TRUE(glify.BudujZnaki(TablicaWysylana(), 8, DOMYSLNA_PALETA, 6));
    ScenaEkranu scena;
    scena.dokument = &d;
    scena.glify = &glify;
    scena.aktualnaKlatka = 1;
    // The frame's heap size is taken before any read or draw, so it can be compared with the size
    // afterwards.
    const std::size_t przed = d.klatka(1)->bajtyNaStercie();
    // The bottom-right cell of a frame with no cell storage reads as nothing.
    EXPECT_EQ(ZnakNaEkranie(d, 1, 24, 39), std::nullopt);
    const QImage obraz = RenderujKlatke(scena, WidokEkranu{8, false, false}, 1);
    ASSERT_FALSE(obraz.isNull());
    EXPECT_EQ(obraz.copy(39 * 8, 24 * 8, 8, 8), BlokZTablicy(6, 32, false, 8, DOMYSLNA_PALETA, 6));
    EkranRoboczy ekran;
    ekran.widok = WidokEkranu{8, false, false};
    // The visible area is 320 x 200, which is 40 x 25 cells at 8 pixels each.
    ekran.UstawWidoczny(scena, QRect(0, 0, 320, 200));
    ASSERT_TRUE(ekran.RysujEkran(scena));
    EXPECT_EQ(d.klatka(1)->bajtyNaStercie(), przed);
    // A cell takes two bytes, so a frame below 40 * 25 * 2 bytes cannot hold a full grid of cells.
    EXPECT_LT(przed, 40u * 25 * 2);
}

}  // namespace
