// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"
#include "files/tablicaznakow.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A table in which every character differs: top row = the line number, the rest a fixed pattern.
TablicaZnakow TablicaProbna()
{
    TablicaZnakow t;
    for (int n = 0; n < 256; ++n)
        t.znaki[std::size_t(n)] = {std::uint8_t(n), 0x18, 0x24, 0x42, 0x81, 0x42, 0x24, std::uint8_t(255 - n)};
    return t;
}

// Fixture owning a document, palette, glyph sheets and workspace. scena() hands out pointers to
// these members, so each scene is only valid while its fixture lives.
struct Stanowisko {
    explicit Stanowisko(int kolumny = 4, int wiersze = 3, int s = 8) : dokument(kolumny, wiersze)
    {
        ekran.widok.wielkoscZnaku = s;
        // The sheets are built once, for size s and the document's background colour as it is at
        // construction.
        EXPECT_TRUE(glify.BudujZnaki(TablicaProbna(), s, paleta, dokument.kolorTla));
    }
    ScenaEkranu scena()
    {
        ScenaEkranu sc;
        sc.dokument = &dokument;
        sc.aktualnaKlatka = klatka;
        sc.zestawShifted = shifted;
        sc.glify = &glify;
        sc.paleta = &paleta;
        sc.wklejany = wklejany;
        return sc;
    }
    GeometriaEkranu g() const { return ekran.geometria(dokument); }
    // The view takes in the whole picture, then a full redraw.
    bool RysujEkran()
    {
        // A view far larger than any picture in these tests; the workspace clips it to the
        // picture, so it takes everything in.
        ekran.UstawWidoczny(scena(), QRect(0, 0, 1 << 20, 1 << 20));
        return ekran.RysujEkran(scena());
    }
    QImage obraz() const { return ekran.Fragment(ekran.widoczny()); }
    QImage komorka(const QImage& obraz, int r, int c) const { return obraz.copy(g().komorka(r, c)); }
    // Sheet layout as read here: colour along x and character code along y, one s by s block each.
    QImage blok(int kolor, int kod) const
    {
        const int s = ekran.widok.wielkoscZnaku;
        return glify.arkusz(shifted).copy(kolor * s, kod * s, s, s);
    }
    // What a cell with nothing visible must look like.
    QImage tlo() const
    {
        QImage i(ekran.widok.wielkoscZnaku, ekran.widok.wielkoscZnaku, QImage::Format_RGB32);
        i.fill(KolorPalety(paleta, dokument.kolorTla));
        return i;
    }

    c64kvfile dokument;
    Paleta paleta = DOMYSLNA_PALETA;
    ZestawGlifow glify;
    EkranRoboczy ekran;
    int klatka = 0;
    bool shifted = false;
    const ObiektPlywajacy* wklejany = nullptr;
};

TEST(Geometria, Tabela)
{
    struct Case { int kolumny, wiersze, s; bool ramka, siatka; int w, h; int r, c, x, y; int linia; };
    // Worked row 2: 40 columns of 16 pixels plus 39 one-pixel grid lines plus two 64-pixel borders
    // give 807. Cell (1,1) starts at 64+16+1=81, and the line before column 1 is at 80. Without
    // the grid the same view is 40*16+128=768. At size 8 the border is 32 (384=320+64); at 24 it
    // is 64 (1088=960+128).
    const Case przypadki[] = {
        {40, 25, 16, true, false, 768, 528, 0, 0, 64, 64, -1},
        {40, 25, 16, true, true, 807, 552, 1, 1, 81, 81, 80},
        {40, 25, 8, false, false, 320, 200, 1, 2, 16, 8, -1},
        {40, 25, 8, true, false, 384, 264, 0, 0, 32, 32, -1},
        {40, 25, 24, true, false, 1088, 728, 2, 1, 88, 112, -1},
        {40, 25, 24, false, true, 999, 624, 1, 1, 25, 25, 24},
        {1, 1, 8, false, true, 8, 8, 0, 0, 0, 0, -1},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.kolumny << "x" << c.wiersze << " S=" << c.s << " ramka=" << c.ramka
                                        << " siatka=" << c.siatka);
        WidokEkranu widok{c.s, c.ramka, c.siatka};
        const GeometriaEkranu g(c.kolumny, c.wiersze, widok);
        EXPECT_EQ(g.szerokosc, c.w);
        EXPECT_EQ(g.wysokosc, c.h);
        EXPECT_EQ(g.komorka(c.r, c.c), QRect(c.x, c.y, c.s, c.s));
        // One scroll step is a cell, plus the grid line when there is one.
        EXPECT_EQ(g.krokPrzewijania(), c.s + c.siatka);
        if (c.linia >= 0) {
            EXPECT_EQ(g.liniaPionowa(1), c.linia);
        }
        QPoint pod;
        // The last pixel of the cell's top row still belongs to that cell; komorkaPod reports
        // (column, row).
        ASSERT_TRUE(g.komorkaPod(QPoint(c.x + c.s - 1, c.y), pod));
        EXPECT_EQ(pod, QPoint(c.c, c.r));
        EXPECT_FALSE(g.komorkaPod(QPoint(-1, 0), pod));
        EXPECT_FALSE(g.komorkaPod(QPoint(int(g.szerokosc), 0), pod));
        if (c.ramka) {
            // A pixel inside the border, just before the first cell, lies in no cell.
            EXPECT_FALSE(g.komorkaPod(QPoint(g.B - 1, g.B), pod));
        }
        if (c.siatka && c.kolumny > 1) {
            // The grid line itself belongs to no cell.
            EXPECT_FALSE(g.komorkaPod(QPoint(g.liniaPionowa(1), g.O), pod));
        }
    }
}

TEST(Geometria, KsztaltyNadObrazem)
{
    const GeometriaEkranu g(40, 25, WidokEkranu{16, true, true});
    // Anchor right-below the cursor: spans columns 2-4 and rows 1-2.
    EXPECT_EQ(g.zaznaczenie(1, 2, 2, 4), QRect(64 + 2 * 17, 64 + 17, 16 * 3 + 2, 16 * 2 + 1));
    EXPECT_EQ(g.zaznaczenie(2, 4, 1, 2), g.zaznaczenie(1, 2, 2, 4));
    EXPECT_EQ(g.zaznaczenie(3, 3, 3, 3), g.komorka(3, 3));
    // The cursor reaches one pixel past the 16-pixel cell at 81 on each side, giving 80 and 18.
    EXPECT_EQ(g.kursor(1, 1), QRect(80, 80, 18, 18));
    // The view area is three cells (48 pixels) square, starting at 65 for the cell at 81.
    EXPECT_EQ(g.obszarWidoku(1, 1), QRect(80 - 15, 80 - 15, 48, 48));

    struct Case { QRect cel, widoczny; QPoint wynik; };
    // PokazKursor returns the scroll position. In the right-edge case the target ends at 137;
    // showing it in a view 100 wide needs x=38, since 38+99=137. In the third case the target ends
    // at 247, so y=248-100=148, and x moves back to 10 to show its left edge.
    const Case przewijanie[] = {
        {QRect(10, 10, 48, 48), QRect(0, 0, 100, 100), QPoint(0, 0)},      // already in view
        {QRect(90, 10, 48, 48), QRect(0, 0, 100, 100), QPoint(38, 0)},     // right edge
        {QRect(10, 200, 48, 48), QRect(50, 50, 100, 100), QPoint(10, 148)},
        {QRect(-15, -15, 48, 48), QRect(30, 30, 100, 100), QPoint(0, 0)},  // never below 0
    };
    for (const Case& c : przewijanie)
        EXPECT_EQ(PokazKursor(c.cel, c.widoczny), c.wynik);
}

// Walking one cell's layers (listed bottom first); `widac` is the layer whose block shows, -1 for
// background. Drawing never changes the document.
TEST(Rysowanie, SciezkaPrzezWarstwy)
{
    struct Warstwa { std::uint8_t kolor, kod; bool ukryta; };
    struct Case { const char* nazwa; std::vector<Warstwa> warstwy; int widac; };
    // Empty and erased cells are both see-through, whatever code they hold; hidden layers are
    // skipped; the highest visible layer with a character wins.
    const std::vector<Case> przypadki = {
        {"pusta nad znakiem", {{5, 1, false}, {ZNAK_PUSTY, 0, false}}, 0},
        {"gorna wygrywa", {{2, 3, false}, {5, 1, false}}, 1},
        {"ukryta gorna", {{2, 3, false}, {5, 1, true}}, 0},
        {"ukryta dolna", {{5, 1, true}, {ZNAK_PUSTY, 0, false}}, -1},
        {"wymazana nad znakiem", {{2, 3, false}, {ZNAK_WYMAZANY, 9, false}}, 0},
        {"wymazana nad pusta", {{ZNAK_PUSTY, 0, false}, {ZNAK_WYMAZANY, 9, false}}, -1},
        {"ukryta wymazana", {{2, 3, false}, {ZNAK_WYMAZANY, 9, true}}, 0},
        {"trzy warstwy", {{1, 1, false}, {ZNAK_PUSTY, 0, false}, {7, 129, false}}, 2},
        {"wszystkie ukryte", {{1, 1, true}, {7, 129, true}}, -1},
    };
    for (const Case& c : przypadki) {
        // Each case runs with both sheets, so the layer walk must not depend on the character set.
        for (bool shifted : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.nazwa << (shifted ? " shifted" : ""));
            Stanowisko st(3, 2);
            st.shifted = shifted;
            kvklatka& k = *st.dokument.klatka(0);
            // A new fixture has one layer; layers are added until there is one per case entry.
            while (k.liczbaWarstw() < int(c.warstwy.size()))
                k.dodajWarstwe();
            for (std::size_t i = 0; i < c.warstwy.size(); ++i) {
                k.warstwa(int(i))->niewidoczna = c.warstwy[i].ukryta;
                *k.warstwa(int(i))->znak(1, 2) = {c.warstwy[i].kolor, c.warstwy[i].kod};
            }
            ASSERT_TRUE(st.RysujEkran());
            const Warstwa* w = c.widac >= 0 ? &c.warstwy[std::size_t(c.widac)] : nullptr;
            EXPECT_EQ(st.komorka(st.obraz(), 1, 2), w ? st.blok(w->kolor, w->kod) : st.tlo());
            // Drawing leaves every layer's colour as it was; an erased cell is not turned into an
            // empty one.
            for (std::size_t i = 0; i < c.warstwy.size(); ++i)
                EXPECT_EQ(k.warstwa(int(i))->znak(1, 2)->kolor, c.warstwy[i].kolor);
            // A cell no case writes shows the background, which confirms the comparison picture is
            // complete.
            EXPECT_EQ(st.komorka(st.obraz(), 0, 0), st.tlo());
        }
    }
}

// A cell that became empty, whichever empty value it holds, shows the background after a partial
// redraw, or the layer below; drawing leaves the document as it is.
TEST(Rysowanie, CzesciowePrzerysowanieMalujeTloPustych)
{
    Stanowisko st(3, 2);
    st.dokument.klatka(0)->dodajWarstwe();
    st.dokument.ustawZnak(0, 0, 0, 0, {2, 4});
    st.dokument.ustawZnak(0, 1, 0, 1, {3, 5});
    ASSERT_TRUE(st.RysujEkran());
    // The document changes behind the picture: cell (0,0) emptied as 100, (0,1) erased as 101.
    st.dokument.ustawZnak(0, 0, 0, 0, {ZNAK_PUSTY, 0});
    st.dokument.ustawZnak(0, 1, 0, 1, {ZNAK_WYMAZANY, 0});
    // The redraw covers just the two emptied cells, so any stale block left there would show.
    st.ekran.RysujZnaki(st.scena(), -1, -1, 0, 1);
    EXPECT_EQ(st.komorka(st.obraz(), 0, 0), st.tlo());
    EXPECT_EQ(st.komorka(st.obraz(), 0, 1), st.tlo());
    EXPECT_EQ(st.dokument.pobierzZnak(0, 1, 0, 1)->kolor, ZNAK_WYMAZANY);
    // Top cell emptied over a bottom cell: the bottom shows.
    st.dokument.ustawZnak(0, 0, 1, 2, {2, 7});
    // Layer 1 now covers layer 0 in cell (1,2), so the next redraw shows colour 3, code 8.
    st.dokument.ustawZnak(0, 1, 1, 2, {3, 8});
    st.ekran.RysujZnaki(st.scena(), 1, 2, 1, 2);
    EXPECT_EQ(st.komorka(st.obraz(), 1, 2), st.blok(3, 8));
    // Only the colour marks the cell as empty; the code 8 left in it is ignored, and layer 0 shows
    // through.
    st.dokument.ustawZnak(0, 1, 1, 2, {ZNAK_PUSTY, 8});
    st.ekran.RysujZnaki(st.scena(), 1, 2, 1, 2);
    EXPECT_EQ(st.komorka(st.obraz(), 1, 2), st.blok(2, 7));
    // Every cell drawn equals a fresh full drawing.
    const QImage czesciowo = st.obraz();
    ASSERT_TRUE(st.RysujEkran());
    // After this sequence of partial redraws, the picture equals a full redraw pixel for pixel.
    EXPECT_EQ(czesciowo, st.obraz());
}

TEST(Rysowanie, ArgumentyProstokata)
{
    // The arguments are first row, first column, last row, last column, all inclusive. All -1
    // means the whole document. Ends past the grid are cut back, as in 99,99 to 3 by 2. A start
    // outside the grid, a negative start or a reversed range draws nothing.
    struct Case { int pw, pk, ow, ok; QRect komorki; };  // x = columns, y = rows
    const Case przypadki[] = {
        {-1, -1, -1, -1, QRect(0, 0, 4, 3)}, {1, 2, 1, 2, QRect(2, 1, 1, 1)}, {1, 1, 99, 99, QRect(1, 1, 3, 2)},
        {3, 0, 3, 0, QRect()},               {0, 4, 0, 4, QRect()},           {-2, 0, 1, 1, QRect()},
        {0, 0, 3, 4, QRect(0, 0, 4, 3)},     {2, 3, 0, 0, QRect()},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.pw << "," << c.pk << "," << c.ow << "," << c.ok);
        Stanowisko st(4, 3);
        for (kvznak& z : st.dokument.klatka(0)->warstwa(0)->znaki())
            z = {1, 65};
        // A separate all-black target, so any cell drawn outside the expected rectangle is caught.
        QImage cel(st.g().rozmiar(), QImage::Format_RGB32);
        cel.fill(Qt::black);
        st.ekran.RysujZnaki(st.scena(), &cel, c.pw, c.pk, c.ow, c.ok, -1);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(st.komorka(cel, r, k) == st.blok(1, 65), c.komorki.contains(k, r)) << r << "," << k;
        // The changed area is in pixels: the union of the first and the last cell. It is empty
        // exactly when nothing was drawn.
        const QRect obszar = st.ekran.ZmienionyObszar(st.dokument, c.pw, c.pk, c.ow, c.ok);
        EXPECT_EQ(obszar.isEmpty(), c.komorki.isEmpty());
        if (!c.komorki.isEmpty()) {
            EXPECT_EQ(obszar, st.g().komorka(c.komorki.top(), c.komorki.left())
                                  .united(st.g().komorka(c.komorki.bottom(), c.komorki.right())));
        }
    }
}

TEST(Rysowanie, KlatkaDoWlasnegoObrazu)
{
    Stanowisko st(3, 2);
    st.ekran.widok.ramka = true;
    st.ekran.widok.siatka = true;
    st.dokument.kolorRamki = 2;
    st.dokument.dodajKlatke(3);
    st.dokument.dodajKlatke(1);
    st.dokument.ustawZnak(1, 2, 0, 0, {4, 40});
    st.dokument.ustawZnak(1, 0, 0, 1, {5, 50});
    st.dokument.ustawZnak(1, 1, 1, 1, {6, 60});
    st.dokument.klatka(1)->warstwa(1)->niewidoczna = true;
    st.dokument.ustawZnak(0, 0, 0, 0, {1, 1});
    const GeometriaEkranu g = st.g();
    QImage cel(g.rozmiar(), QImage::Format_RGB32);
    cel.fill(Qt::magenta);
    // All of frame 1 is drawn into a separate image, independent of the scene's current frame 0,
    // whose cell (0,0) holds colour 1, code 1.
    st.ekran.RysujZnaki(st.scena(), &cel, 0, 0, st.dokument.wysokosc(), st.dokument.szerokosc(), 1);
    EXPECT_EQ(st.komorka(cel, 0, 0), st.blok(4, 40));
    EXPECT_EQ(st.komorka(cel, 0, 1), st.blok(5, 50));
    // Layer 1 of frame 1 is hidden here; frame 0's character in cell (0,0) does not leak into this
    // frame.
    EXPECT_EQ(st.komorka(cel, 1, 1), st.tlo());  // hidden in this frame
    EXPECT_EQ(st.komorka(cel, 1, 2), st.tlo());
    // Both corners lie in the border, so they take border colour 2.
    EXPECT_EQ(cel.pixel(0, 0), KolorPalety(st.paleta, 2));
    EXPECT_EQ(cel.pixel(int(g.szerokosc) - 1, int(g.wysokosc) - 1), KolorPalety(st.paleta, 2));
    // No grid: the gap between columns 0 and 1 keeps the background.
    EXPECT_EQ(cel.pixel(g.liniaPionowa(1), g.gora(1)), KolorPalety(st.paleta, st.dokument.kolorTla));
    // The free-standing render is the same picture; with the grid asked for, the gap is inverted.
    EXPECT_EQ(RenderujKlatke(st.scena(), st.ekran.widok, 1), cel);
    const QImage zSiatka = RenderujKlatke(st.scena(), st.ekran.widok, 1, true);
    // XOR with 0x00FFFFFF inverts red, green and blue and leaves the top byte alone.
    EXPECT_EQ(zSiatka.pixel(g.liniaPionowa(1), 0), cel.pixel(g.liniaPionowa(1), 0) ^ 0x00FFFFFFu);
    // Frame 3 lies past the three frames, so the render gives a null image.
    EXPECT_TRUE(RenderujKlatke(st.scena(), st.ekran.widok, 3).isNull());
}

TEST(Rysowanie, SiatkaKropkowanaOdwracajaca)
{
    // An even and an odd column count, so the count of vertical lines is checked both ways.
    for (int kolumny : {40, 41}) {
        SCOPED_TRACE(kolumny);
        Stanowisko st(kolumny, 3, 16);
        st.ekran.widok.siatka = true;
        ASSERT_TRUE(st.RysujEkran());
        const QImage& o = st.obraz();
        const GeometriaEkranu g = st.g();
        const QRgb ramka = KolorPalety(st.paleta, st.dokument.kolorRamki);
        const QRgb tlo = KolorPalety(st.paleta, st.dokument.kolorTla);
        // Row 72 lies in cell row 0 at dot phase 0 (on); each vertical line shows there once.
        int pionowe = 0;
        for (int x = g.O; x < o.width() - g.O; ++x)
            pionowe += o.pixel(x, 72) == (tlo ^ 0x00FFFFFFu);
        EXPECT_EQ(pionowe, kolumny - 1);
        for (int r = 1; r < 3; ++r) {
            const int y = g.liniaPozioma(r);
            // The dots run three on, three off. x 0-2 and 6 fall in the on phase and are inverted;
            // x 3-5 and 9 fall in the off phase and keep the border colour.
            for (int x : {0, 1, 2, 6, g.O + 2})
                EXPECT_EQ(o.pixel(x, y) ^ 0x00FFFFFFu, x < g.O ? ramka : tlo) << x << "," << y;
            for (int x : {3, 4, 5, 9})
                EXPECT_EQ(o.pixel(x, y), ramka) << x << "," << y;
        }
        // Without the grid nothing is inverted.
        st.ekran.widok.siatka = false;
        ASSERT_TRUE(st.RysujEkran());
        // Without the grid the picture loses one pixel per line between columns, kolumny-1 in all.
        EXPECT_EQ(st.obraz().width(), int(g.szerokosc) - (kolumny - 1));
    }
}

TEST(Rysowanie, PowiekszenieIRamka)
{
    for (int zoom : {1, 2, 3})
        for (bool ramka : {false, true}) {
            SCOPED_TRACE(testing::Message() << zoom << "x ramka=" << ramka);
            Stanowisko st(40, 25, 8 * zoom);
            st.ekran.widok.ramka = ramka;
            EXPECT_EQ(st.ekran.widok.powiekszenie(), zoom);
            st.dokument.ustawZnak(0, 0, 24, 39, {7, 1});
            ASSERT_TRUE(st.RysujEkran());
            // The border is 32 pixels at size 8 and 64 at the larger sizes.
            const int s = 8 * zoom, b = ramka ? (zoom == 1 ? 32 : 64) : 0;
            EXPECT_EQ(st.obraz().size(), QSize(40 * s + 2 * b, 25 * s + 2 * b));
            // The bottom-right cell, so the border offset and the cell size are both checked at
            // the far edge.
            EXPECT_EQ(st.obraz().copy(b + 39 * s, b + 24 * s, s, s), st.blok(7, 1));
            if (ramka) {
                EXPECT_EQ(st.obraz().pixel(b - 1, b), KolorPalety(st.paleta, st.dokument.kolorRamki));
            }
            // Sheets of another size draw no characters rather than wrong ones.
            st.ekran.widok.ustawPowiekszenie(zoom % 3 + 1);
            ASSERT_TRUE(st.RysujEkran());
            const int s2 = st.ekran.widok.wielkoscZnaku, b2 = ramka ? WidokEkranu::GruboscRamki(s2) : 0;
            EXPECT_EQ(st.obraz().pixel(b2 + 39 * s2, b2 + 24 * s2), KolorPalety(st.paleta, st.dokument.kolorTla));
        }
}

// The floating block over layer 1 (top); layer 0 holds a character in column 0 only.
class Wklejka : public ObiektPlywajacy {
public:
    // The block sits on layer 1 at column x, row 1, and is two cells square. znak takes
    // coordinates inside the block; its cell (1,1) is empty, and the others carry code
    // 10*row+column.
    int warstwa() const override { return 1; }
    QRect obszar() const override { return QRect(x, 1, 2, 2); }
    kvznak znak(int wiersz, int kolumna) const override
    {
        return wiersz == 1 && kolumna == 1 ? kvznak{ZNAK_PUSTY, 0} : kvznak{3, std::uint8_t(10 * wiersz + kolumna)};
    }
    int x = 1;
};

TEST(Rysowanie, PlywajacyObiekt)
{
    Stanowisko st(6, 4);
    st.dokument.klatka(0)->dodajWarstwe();
    st.dokument.ustawZnak(0, 0, 2, 2, {9, 99});
    st.dokument.ustawZnak(0, 1, 1, 1, {8, 88});  // covered by the block
    Wklejka w;
    st.wklejany = &w;
    ASSERT_TRUE(st.RysujEkran());
    // Block cell (0,0) lands on document cell (1,1), and it covers layer 1's colour 8 there.
    EXPECT_EQ(st.komorka(st.obraz(), 1, 1), st.blok(3, 0));
    EXPECT_EQ(st.komorka(st.obraz(), 1, 2), st.blok(3, 1));
    EXPECT_EQ(st.komorka(st.obraz(), 2, 1), st.blok(3, 10));
    EXPECT_EQ(st.komorka(st.obraz(), 2, 2), st.blok(9, 99));  // the block's empty cell shows the layer below
    EXPECT_EQ(st.dokument.pobierzZnak(0, 1, 1, 1)->kolor, 8);  // the document is not changed
    // Moved one cell right: redrawing the block and its surroundings wipes the column it left.
    w.x = 2;
    // The whole 4 by 6 document is redrawn, which covers both the block's old and new columns.
    st.ekran.RysujZnaki(st.scena(), 0, 0, 3, 5);
    EXPECT_EQ(st.komorka(st.obraz(), 1, 1), st.blok(8, 88));
    // Column 1 is no longer covered by the block, and layer 0 has nothing in row 2, so that cell
    // falls back to the background.
    EXPECT_EQ(st.komorka(st.obraz(), 2, 1), st.tlo());
    EXPECT_EQ(st.komorka(st.obraz(), 1, 2), st.blok(3, 0));
    EXPECT_EQ(st.komorka(st.obraz(), 2, 2), st.blok(3, 10));
    // Without the block the stale picture is replaced from the layers (nullptr: the workspace).
    st.wklejany = nullptr;
    st.dokument.ustawZnak(0, 1, 1, 2, {ZNAK_WYMAZANY, 0});
    // Cell (1,2) of layer 1 is erased and the block is gone, so only the background remains there.
    st.ekran.RysujZnaki(st.scena(), nullptr, 1, 2, 1, 2, -1);
    EXPECT_EQ(st.komorka(st.obraz(), 1, 2), st.tlo());
    // A frame rendered for export shows the floating block over the same layer index.
    st.wklejany = &w;
    st.dokument.dodajKlatke(2);
    const QImage klatka = RenderujKlatke(st.scena(), st.ekran.widok, 1);
    // The new frame's cells are blank, so only the block shows. Its empty cell (1,1), now at
    // document cell (2,3), shows the background.
    EXPECT_EQ(st.komorka(klatka, 1, 2), st.blok(3, 0));
    EXPECT_EQ(st.komorka(klatka, 2, 3), st.tlo());
}

TEST(Rysowanie, DuzyDokumentTylkoWidokIZamykanie)
{
    Stanowisko st(3, 2);
    ASSERT_TRUE(st.RysujEkran());
    ASSERT_TRUE(st.dokument.zmienRozmiar(10000, 1000));
    st.dokument.ustawZnak(0, 0, 700, 9000, {5, 77});
    // The view over cell (700, 9000) and its neighbours; the whole picture would be 80064 x 8064.
    const QRect widok(st.g().lewa(8990), st.g().gora(695), 200, 150);
    st.ekran.UstawWidoczny(st.scena(), widok);
    EXPECT_TRUE(st.ekran.RysujEkran(st.scena()));
    EXPECT_EQ(st.ekran.widoczny(), widok);
    // Memory stays within the window at four bytes a pixel, not the whole picture.
    EXPECT_LE(st.ekran.zajetaPamiec(), std::size_t(200 * 150 * 4));
    EXPECT_EQ(st.ekran.Fragment(st.g().komorka(700, 9000)), st.blok(5, 77));
    EXPECT_EQ(st.ekran.Fragment(st.g().komorka(700, 9001)), st.tlo());
    // A redraw outside the view draws nothing there, and changes no cell.
    st.dokument.ustawZnak(0, 0, 5, 5, {ZNAK_WYMAZANY, 0});
    // The cell lies outside the view, so the redraw draws nothing and the erased cell keeps its
    // colour.
    st.ekran.RysujZnaki(st.scena(), 5, 5, 5, 5);
    EXPECT_EQ(st.dokument.pobierzZnak(0, 0, 5, 5)->kolor, ZNAK_WYMAZANY);
    // A view grown takes a larger picture; one shrunk to less than half gives memory back.
    st.ekran.UstawWidoczny(st.scena(), QRect(widok.topLeft(), QSize(400, 300)));
    EXPECT_EQ(st.ekran.zajetaPamiec(), std::size_t(400 * 300 * 4));
    EXPECT_EQ(st.ekran.Fragment(st.g().komorka(700, 9000)), st.blok(5, 77));
    // 300 by 300 is 90000 pixels, not less than half of 120000, so the larger picture is kept.
    st.ekran.UstawWidoczny(st.scena(), QRect(widok.topLeft(), QSize(300, 300)));
    EXPECT_EQ(st.ekran.zajetaPamiec(), std::size_t(400 * 300 * 4));
    // 100 by 300 is 30000 pixels, under half of 120000, so the picture is shrunk.
    st.ekran.UstawWidoczny(st.scena(), QRect(widok.topLeft(), QSize(100, 300)));
    EXPECT_EQ(st.ekran.zajetaPamiec(), std::size_t(100 * 300 * 4));
    EXPECT_EQ(st.ekran.Fragment(st.g().komorka(700, 9000)), st.blok(5, 77));
    // Too large for one image at any zoom: the frame render refuses.
    EXPECT_TRUE(RenderujKlatke(st.scena(), st.ekran.widok, 0).isNull());

    struct Case { int kolumny, wiersze; bool ramka, siatka; int zoom; };
    const Case przypadki[] = {
        {40, 25, true, true, 3},       {1000, 1000, true, false, 2}, {1000, 1000, false, true, 2},
        {2000, 2000, true, false, 1},  {4096, 4096, false, false, 0}, {10000, 1000, true, false, 0},
        {1, 932067, false, false, 3}, {1, 932068, false, false, 2},  // 96 bytes a line, 2^31 in all
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.kolumny << "x" << c.wiersze);
        // The largest zoom from 1 to 3 whose picture fits, or 0 when none does; miesciSie must
        // agree for every zoom.
        const int zoom = NajwiekszePowiekszenie(c.kolumny, c.wiersze, WidokEkranu{16, c.ramka, c.siatka});
        EXPECT_EQ(zoom, c.zoom);
        for (int z = 1; z <= 3; ++z)
            EXPECT_EQ(GeometriaEkranu(c.kolumny, c.wiersze, WidokEkranu{8 * z, c.ramka, c.siatka}).miesciSie(),
                      z <= zoom);
    }

    // A target smaller than the workspace gets the cells that fit.
    st.ekran.widok.ramka = false;
    st.dokument.ustawZnak(0, 0, 0, 0, {1, 1});
    QImage maly(20, 20, QImage::Format_RGB32);
    maly.fill(Qt::black);
    // The end 5,5 lies past the 20 by 20 target; only the cells that fit are drawn, starting at
    // its corner.
    st.ekran.RysujZnaki(st.scena(), &maly, 0, 0, 5, 5, -1);
    EXPECT_EQ(maly.copy(0, 0, 8, 8), st.blok(1, 1));
    // Narrower than the border and one cell: nothing fits, nothing is written past the edge.
    st.ekran.widok.ramka = true;
    QImage waski(35, 35, QImage::Format_RGB32);
    waski.fill(Qt::black);
    const QImage przed = waski.copy();
    st.ekran.RysujZnaki(st.scena(), &waski, 0, 0, 5, 5, -1);
    EXPECT_EQ(waski, przed);

    Stanowisko z(3, 2);
    // While closing, a redraw is refused and the workspace holds no picture and no view.
    z.ekran.zamykanie = true;
    EXPECT_FALSE(z.RysujEkran());
    EXPECT_TRUE(z.ekran.obraz().isNull());
    EXPECT_TRUE(z.ekran.widoczny().isEmpty());
}

TEST(Rysowanie, ZaznaczenieIKursorNaObrazie)
{
    QImage obraz(20, 20, QImage::Format_RGB32);
    obraz.fill(qRgb(10, 20, 30));
    {
        QPainter p(&obraz);
        RysujZaznaczenie(p, QRect(2, 2, 10, 10));
        RysujRamkeKursora(p, QRect(14, 14, 5, 5));
    }
    // The selection inverts the top two bits of each channel (XOR 192); pixels outside it are
    // unchanged.
    EXPECT_EQ(obraz.pixel(5, 5), qRgb(10 ^ 192, 20 ^ 192, 30 ^ 192));
    EXPECT_EQ(obraz.pixel(0, 0), qRgb(10, 20, 30));
    // The cursor frame is a one-pixel red outline on the rectangle's edge pixels 14 to 18. Its
    // inside (16,16) and the pixel past it (19,19) are untouched.
    EXPECT_EQ(obraz.pixel(14, 14), qRgb(255, 0, 0));
    EXPECT_EQ(obraz.pixel(18, 18), qRgb(255, 0, 0));
    EXPECT_EQ(obraz.pixel(16, 16), qRgb(10, 20, 30));
    EXPECT_EQ(obraz.pixel(19, 19), qRgb(10, 20, 30));
}

}  // namespace

namespace {

// The obvious renderer, pixel by pixel from the table itself, for comparison with the block copies.
QImage Wzorzec(const c64kvfile& d, int klatka, const TablicaZnakow& t, const WidokEkranu& widok, bool shifted,
               const Paleta& paleta)
{
    const GeometriaEkranu g(d.szerokosc(), d.wysokosc(), widok);
    QImage o(g.rozmiar(), QImage::Format_RGB32);
    const QRgb tlo = KolorPalety(paleta, d.kolorTla), ramka = KolorPalety(paleta, d.kolorRamki);
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x) {
            // Every pixel starts as background, or as border colour within the border on each
            // side.
            const bool naRamce = x < g.O || y < g.O || x >= o.width() - g.O || y >= o.height() - g.O;
            o.setPixel(x, y, naRamce ? ramka : tlo);
        }
    const kvklatka& k = *d.klatka(klatka);
    for (int r = 0; r < d.wysokosc(); ++r)
        for (int c = 0; c < d.szerokosc(); ++c)
            for (int w = k.liczbaWarstw() - 1; w >= 0; --w) {
                const kvwarstwa& warstwa = *k.warstwa(w);
                const kvznak z = *warstwa.znak(r, c);
                if (warstwa.niewidoczna || z.kolor >= 16)
                    continue;
                // p is the number of screen pixels per character dot, for example 3 at size 24.
                const int p = widok.wielkoscZnaku / 8;
                for (int y = 0; y < widok.wielkoscZnaku; ++y)
                    for (int x = 0; x < widok.wielkoscZnaku; ++x) {
                        const bool przod = t.pikselKodu(z.kod, shifted, y / p, x / p);
                        // Dots that are off take the background colour, not the colour of any
                        // layer below.
                        o.setPixel(g.lewa(c) + x, g.gora(r) + y, przod ? KolorPalety(paleta, z.kolor) : tlo);
                    }
                break;
            }
    if (widok.siatka) {
        // Three pixels inverted, then three skipped, along each line. Where a horizontal line
        // crosses a vertical one it is inverted twice, so the crossing returns to its earlier
        // colour.
        for (int c = 1; c < d.szerokosc(); ++c)
            for (int y = 0; y < o.height(); y += 6)
                for (int i = y; i < std::min(y + 3, o.height()); ++i)
                    o.setPixel(g.liniaPionowa(c), i, o.pixel(g.liniaPionowa(c), i) ^ 0x00FFFFFFu);
        for (int r = 1; r < d.wysokosc(); ++r)
            for (int x = 0; x < o.width(); x += 6)
                for (int i = x; i < std::min(x + 3, o.width()); ++i)
                    o.setPixel(i, g.liniaPozioma(r), o.pixel(i, g.liniaPozioma(r)) ^ 0x00FFFFFFu);
    }
    return o;
}

// Random documents, zooms, border and grid; the workspace held only over random views that scroll
// (in small and large steps, so the wrapped picture crosses its own edges), are resized, and are
// redrawn in parts after edits: every view matches the same part of the reference.
TEST(Rysowanie, ZgodneZWzorcemNaLosowychDokumentachIWidokach)
{
    TablicaZnakow t;
    const OdczytTablicy odczyt = WczytajTablice(KALEIDRA_DATA_DIR "/tablica_znakow.cbf", t);
    ASSERT_TRUE(odczyt);
    // A fixed seed makes every run draw the same cases, so a failing try can be reproduced.
    std::uint32_t los = 7;
    auto losuj = [&](std::uint32_t n) {
        los = los * 1103515245u + 12345u;
        // The low bits of this linear generator repeat with short periods, so they are shifted off
        // before the modulus.
        return (los >> 8) % n;
    };
    Paleta paleta = DOMYSLNA_PALETA;
    // One colour differs from the default palette, so a drawer that ignored the given palette
    // would not match.
    paleta[4] = 0x123456;
    std::array<ZestawGlifow, MAKS_POWIEKSZENIE> glifyWielkosci;
    for (int proba = 0; proba < 40; ++proba) {
        SCOPED_TRACE(proba);
        // One try in four at the large zooms, with fewer cells, so the pixel-by-pixel reference and
        // the large sheets stay quick.
        const int zoom = losuj(4) == 0 ? 4 + int(losuj(MAKS_POWIEKSZENIE - 3)) : 1 + int(losuj(3));
        // mniej is 1 below zoom 6; at zoom 6 it is 2 and halves the grid, so the pixel-by-pixel
        // reference stays quick.
        const int mniej = std::max(zoom, 3) / 3;
        const int kolumny = 1 + int(losuj(std::uint32_t(30 / mniej))), wiersze = 1 + int(losuj(std::uint32_t(20 / mniej)));
        const std::uint8_t tlo = std::uint8_t(losuj(16)), ramka = std::uint8_t(losuj(16));
        const int warstwy = 1 + int(losuj(4));
        std::vector<bool> ukryte;
        std::vector<kvznak> komorki;
        for (int w = 0; w < warstwy; ++w) {
            ukryte.push_back(losuj(4) == 0);
            for (int i = 0; i < kolumny * wiersze; ++i) {
                const std::uint32_t rodzaj = losuj(4);
                komorki.push_back(rodzaj == 0   ? kvznak{ZNAK_PUSTY, 0}
                                  : rodzaj == 1 ? kvznak{ZNAK_WYMAZANY, 0}
                                                : kvznak{std::uint8_t(losuj(16)), std::uint8_t(losuj(256))});
            }
        }
        // The reference sees erased cells (101) as empty: that is what drawing leaves of them.
        auto zbuduj = [&](c64kvfile& d, bool wymazaneJakoPuste) {
            d.kolorTla = tlo;
            d.kolorRamki = ramka;
            for (int w = 1; w < warstwy; ++w)
                d.klatka(0)->dodajWarstwe();
            auto z = komorki.begin();
            for (int w = 0; w < warstwy; ++w) {
                d.klatka(0)->warstwa(w)->niewidoczna = ukryte[std::size_t(w)];
                for (kvznak& k : d.klatka(0)->warstwa(w)->znaki()) {
                    k = *z++;
                    if (wymazaneJakoPuste && k.kolor == ZNAK_WYMAZANY)
                        k.kolor = ZNAK_PUSTY;
                }
            }
        };
        c64kvfile d(kolumny, wiersze), kopia(kolumny, wiersze);
        zbuduj(d, false);
        zbuduj(kopia, true);
        const WidokEkranu widok{8 * zoom, losuj(2) == 0, losuj(2) == 0};
        const bool shifted = losuj(2);
        // Rebuilt over the memory of the last try at this size: fresh large sheets cost page faults.
        ZestawGlifow& glify = glifyWielkosci[std::size_t(zoom - 1)];
        ASSERT_TRUE(glify.BudujZnaki(t, widok.wielkoscZnaku, paleta, d.kolorTla));
        EkranRoboczy ekran;
        ekran.widok = widok;
        ScenaEkranu scena;
        scena.dokument = &d;
        scena.zestawShifted = shifted;
        scena.glify = &glify;
        scena.paleta = &paleta;
        QImage wzor = Wzorzec(kopia, 0, t, widok, shifted, paleta);
        const int w = wzor.width(), h = wzor.height(), s = widok.wielkoscZnaku;
        // The view may reach past the picture; the workspace is expected to clip it to the
        // picture.
        QRect widoczny{int(losuj(std::uint32_t(w))), int(losuj(std::uint32_t(h))), 1 + int(losuj(std::uint32_t(w))),
                       1 + int(losuj(std::uint32_t(h)))};
        ekran.UstawWidoczny(scena, widoczny);
        ASSERT_TRUE(ekran.RysujEkran(scena));
        EXPECT_EQ(ekran.widoczny(), widoczny & wzor.rect());
        EXPECT_EQ(ekran.Fragment(ekran.widoczny()), wzor.copy(ekran.widoczny()));
        for (int krok = 0; krok < 8; ++krok) {
            SCOPED_TRACE(testing::Message() << "krok " << krok << " " << widoczny.x() << "," << widoczny.y() << " "
                                            << widoczny.width() << "x" << widoczny.height());
            const std::uint32_t rodzaj = losuj(4);
            if (rodzaj == 0) {  // a new place and size anywhere
                widoczny = QRect(int(losuj(std::uint32_t(w))), int(losuj(std::uint32_t(h))),
                                 1 + int(losuj(std::uint32_t(w))), 1 + int(losuj(std::uint32_t(h))));
            } else {  // scrolled by up to two cells (or a few pixels) each way, from inside the picture
                // Scrolls of up to 3 pixels, or up to two cells, each way; the position is clamped
                // so the view always starts inside the picture.
                const int zasieg = rodzaj == 1 ? 3 : 2 * s;
                widoczny.moveTo(std::clamp(widoczny.x() + int(losuj(std::uint32_t(2 * zasieg + 1))) - zasieg, 0, w - 1),
                                std::clamp(widoczny.y() + int(losuj(std::uint32_t(2 * zasieg + 1))) - zasieg, 0, h - 1));
            }
            ekran.UstawWidoczny(scena, widoczny);
            ASSERT_EQ(ekran.widoczny(), widoczny & wzor.rect());
            ASSERT_EQ(ekran.Fragment(ekran.widoczny()), wzor.copy(ekran.widoczny()));
            // The held picture never grows past the whole frame, however the view moves.
            ASSERT_LE(ekran.obraz().width() * ekran.obraz().height(), w * h);
            if (krok % 3 == 2) {
                // An edit of a random rectangle of the top layer, drawn in part.
                const int r1 = int(losuj(std::uint32_t(wiersze))), c1 = int(losuj(std::uint32_t(kolumny)));
                // r2 is between r1 and the last row, and c2 between c1 and the last column, so the
                // edited rectangle is never reversed.
                const int r2 = r1 + int(losuj(std::uint32_t(wiersze - r1))), c2 = c1 + int(losuj(std::uint32_t(kolumny - c1)));
                for (int r = r1; r <= r2; ++r)
                    for (int c = c1; c <= c2; ++c) {
                        const kvznak z = losuj(3) == 0 ? kvznak{ZNAK_WYMAZANY, 0}
                                                       : kvznak{std::uint8_t(losuj(16)), std::uint8_t(losuj(256))};
                        d.ustawZnak(0, warstwy - 1, r, c, z);
                        // The reference gets the erased cell as empty, which is what drawing makes
                        // of it.
                        kopia.ustawZnak(0, warstwy - 1, r, c, z.kolor == ZNAK_WYMAZANY ? kvznak{ZNAK_PUSTY, 0} : z);
                    }
                ekran.RysujZnaki(scena, r1, c1, r2, c2);
                // The reference is rebuilt from the copy, so the partial redraw is compared
                // against a full fresh render.
                wzor = Wzorzec(kopia, 0, t, widok, shifted, paleta);
                ASSERT_EQ(ekran.Fragment(ekran.widoczny()), wzor.copy(ekran.widoczny()));
            }
        }
        // The whole frame on its own is the reference itself.
        EXPECT_EQ(RenderujKlatke(scena, widok, 0, true), wzor);    }
}

}  // namespace
