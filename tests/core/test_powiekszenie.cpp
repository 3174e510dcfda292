// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"
#include "tablicawysylana.h"

#include <gtest/gtest.h>
#include <random>

namespace {

TEST(Powiekszenie, GeometriaDoOsmiuRazy)
{
    struct Case { int zoom; bool ramka, siatka; int w, h; int r, c, x, y; };
    const Case przypadki[] = {
        {4, true, false, 40 * 32 + 128, 25 * 32 + 128, 1, 2, 64 + 64, 64 + 32},
        {5, false, true, 40 * 40 + 39, 25 * 40 + 24, 2, 1, 41, 82},
        {8, true, true, 40 * 64 + 39 + 128, 25 * 64 + 24 + 128, 24, 39, 64 + 39 * 65, 64 + 24 * 65},
        {8, false, false, 2560, 1600, 0, 0, 0, 0},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.zoom << "x ramka=" << c.ramka << " siatka=" << c.siatka);
        WidokEkranu widok{16, c.ramka, c.siatka};
        widok.ustawPowiekszenie(c.zoom);
        EXPECT_EQ(widok.wielkoscZnaku, 8 * c.zoom);
        EXPECT_EQ(widok.powiekszenie(), c.zoom);
        const GeometriaEkranu g(40, 25, widok);
        EXPECT_EQ(g.B, 64);  // 64 from 2x up, never more
        EXPECT_EQ(g.rozmiar(), QSize(c.w, c.h));
        EXPECT_EQ(g.komorka(c.r, c.c), QRect(c.x, c.y, 8 * c.zoom, 8 * c.zoom));
        EXPECT_EQ(g.krokPrzewijania(), 8 * c.zoom + c.siatka);
    }
    WidokEkranu widok;
    for (int zly : {0, 9, -1, 24}) {
        widok.ustawPowiekszenie(zly);
        EXPECT_EQ(widok.wielkoscZnaku, 16) << zly;
    }
    // Pictures written out keep to 3x: the largest zoom named for a refused export never passes it.
    EXPECT_EQ(NajwiekszePowiekszenie(40, 25, WidokEkranu{}), MAKS_POWIEKSZENIE_EKSPORTU);
}

TEST(Powiekszenie, DopasowanieDoOkna)
{
    struct Case { int kolumny, wiersze; bool ramka, siatka; QSize okno; int zoom; };
    const Case przypadki[] = {
        {40, 25, false, false, {2560, 1600}, 8},
        {40, 25, false, false, {2559, 1600}, 7},     // one pixel short of 8x
        {40, 25, true, false, {1000, 800}, 2},       // 3x is 1088 x 728 with the border
        {40, 25, true, false, {1088, 728}, 3},
        {40, 25, false, true, {40 * 40 + 39, 25 * 40 + 24}, 5},  // the grid adds a pixel per gap
        {40, 25, false, true, {40 * 40 + 38, 10000}, 4},
        {4096, 4096, true, true, {1600, 1000}, 1},   // nothing fits: 1x
        {1, 1, true, false, {0, 0}, 1},
        {1, 1, false, false, {1000, 1000}, 8},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(PowiekszenieDoOkna(c.kolumny, c.wiersze, WidokEkranu{16, c.ramka, c.siatka}, c.okno), c.zoom)
            << c.kolumny << "x" << c.wiersze << " in " << c.okno.width() << "x" << c.okno.height();
}

TEST(Powiekszenie, WokolPunktuPodMysza)
{
    auto geometria = [](int zoom, bool ramka, bool siatka) {
        WidokEkranu w{16, ramka, siatka};
        w.ustawPowiekszenie(zoom);
        return GeometriaEkranu(400, 250, w);
    };
    struct Case { const char* opis; int z1, z2; bool ramka, siatka; QPoint mysz, przewiniecie; QPoint wynik; };
    const QSize okno(800, 600);
    const Case przypadki[] = {
        // 2x -> 4x, no border: picture point 1000.5 (cell 62, 8.5 px in) becomes cell 62, 17 px in.
        {"in, the cell stays under the mouse", 2, 4, false, false, {100, 50}, {900, 450}, {62 * 32 + 17 - 100, 1001 - 50}},
        {"and back out", 4, 2, false, false, {100, 50}, {62 * 32 + 17 - 100, 1001 - 50}, {900, 450}},
        {"from the top-left corner: 3.5 px into cell 0 becomes 28", 1, 8, false, false, {3, 3}, {0, 0}, {25, 25}},
        {"over the border it scales with it: 32 -> 64 px", 1, 2, true, false, {16, 16}, {0, 0}, {17, 17}},
        {"kept inside the new picture", 8, 1, false, false, {0, 0}, {400 * 64 - 800, 250 * 64 - 600},
         {400 * 8 - 800, 250 * 8 - 600}},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(PrzewiniecieWokolPunktu(geometria(c.z1, c.ramka, c.siatka), geometria(c.z2, c.ramka, c.siatka), c.mysz,
                                          c.przewiniecie, okno),
                  c.wynik)
            << c.opis;

    // Between every two zooms, with border and grid in any state: wherever the picture can scroll
    // freely, the cell under the mouse is the one that was there.
    std::mt19937 los(6);
    for (int i = 0; i < 3000; ++i) {
        const bool ramka = i % 2, siatka = i % 3 == 0;
        const GeometriaEkranu a = geometria(1 + int(los() % 8), ramka, siatka), b = geometria(1 + int(los() % 8), ramka, siatka);
        const QPoint mysz(int(los() % 800), int(los() % 600));
        const QPoint przewiniecie(int(los() % (a.szerokosc - 800)), int(los() % (a.wysokosc - 600)));
        const QPoint punkt = przewiniecie + mysz;
        QPoint przed, po;
        if (!a.komorkaPod(punkt, przed))
            continue;
        const QPoint nowe = PrzewiniecieWokolPunktu(a, b, mysz, przewiniecie, okno);
        const QPoint cel = nowe + mysz;
        if (nowe.x() <= 0 || nowe.y() <= 0 || nowe.x() >= b.szerokosc - 800 || nowe.y() >= b.wysokosc - 600)
            continue;  // held at an edge of the new picture
        ASSERT_TRUE(b.komorkaPod(cel, po) || (siatka && (b.komorkaPod(cel - QPoint(1, 0), po) ||
                                                        b.komorkaPod(cel - QPoint(0, 1), po) ||
                                                        b.komorkaPod(cel - QPoint(1, 1), po))))
            << cel.x() << "," << cel.y();
        ASSERT_EQ(po, przed) << a.S << " -> " << b.S << " mouse " << mysz.x() << "," << mysz.y();
    }
}

TEST(Powiekszenie, KursorWidocznyPoZmianie)
{
    // A 48 x 48 area around the cursor and a 400 x 300 view.
    struct Case { const char* opis; QRect cel; QPoint widok; QPoint wynik; };
    const Case przypadki[] = {
        {"wholly in view: nothing moves", {100, 100, 48, 48}, {50, 50}, {50, 50}},
        {"touching the view's edges from inside still fits", {50, 50, 400, 300}, {50, 50}, {50, 50}},
        {"beyond the bottom-right: centred", {1000, 900, 48, 48}, {0, 0}, {1023 - 200, 923 - 150}},
        {"half out on the right: centred too", {380, 100, 48, 48}, {0, 0}, {403 - 200, 0}},
        {"above and left of the view, near the corner: held at 0", {0, 0, 48, 48}, {500, 500}, {0, 0}},
        {"far corner of a 4096-cell picture", {131000, 131000, 48, 48}, {65000, 65000},
         {131023 - 200, 131023 - 150}},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(WysrodkujGdyPoza(c.cel, QRect(c.widok, QSize(400, 300))), c.wynik) << c.opis;
}

TEST(Powiekszenie, ArkuszeDoOsmiuRazyIPamiec)
{
    const int tlo = 6;
    for (int s : {32, 40, 64}) {
        SCOPED_TRACE(s);
        ZestawGlifow z;
        ASSERT_TRUE(z.BudujZnaki(TablicaWysylana(), s, DOMYSLNA_PALETA, tlo, true));
        // Only the set shown is made at once.
        EXPECT_EQ(z.zajetaPamiec(), ZestawGlifow::BajtyArkusza(s));
        for (bool shifted : {true, false}) {
            const QImage a = z.arkusz(shifted);  // a copy: at 8x asking for the other set lets this one go
            ASSERT_EQ(a.size(), QSize(16 * s, 256 * s));
            for (const auto& [kolor, kod] : {std::pair{7, 1}, {1, 129}, {14, 85}, {0, 160}})
                EXPECT_EQ(a.copy(kolor * s, kod * s, s, s), BlokZTablicy(kolor, kod, shifted, s, DOMYSLNA_PALETA, tlo))
                    << kolor << "/" << kod << (shifted ? " shifted" : "");
        }
        // Both sets together below the limit are kept; above it one sheet is held at a time.
        const std::int64_t oba = 2 * ZestawGlifow::BajtyArkusza(s);
        EXPECT_EQ(z.zajetaPamiec(), oba <= ZestawGlifow::MAKS_BAJTOW_ARKUSZY ? oba : oba / 2);
        EXPECT_EQ(ZestawGlifow::ObaArkusze(s), oba <= ZestawGlifow::MAKS_BAJTOW_ARKUSZY);
    }
    EXPECT_TRUE(ZestawGlifow::ObaArkusze(24));
    EXPECT_FALSE(ZestawGlifow::ObaArkusze(64));
    // A sheet let go is made again from the latest build, not the one it showed.
    ZestawGlifow z;
    ASSERT_TRUE(z.BudujZnaki(TablicaWysylana(), 64, DOMYSLNA_PALETA, 0));
    (void)z.arkusz(true);
    Paleta inna = DOMYSLNA_PALETA;
    inna[3] = 0x0000FF;
    ASSERT_TRUE(z.BudujZnaki(TablicaWysylana(), 64, inna, 2, true));
    EXPECT_EQ(z.arkusz(false).copy(3 * 64, 65 * 64, 64, 64), BlokZTablicy(3, 65, false, 64, inna, 2));
    EXPECT_EQ(z.zajetaPamiec(), ZestawGlifow::BajtyArkusza(64));
    for (int zly : {0, 4, 12, 72})
        EXPECT_FALSE(z.BudujZnaki(TablicaWysylana(), zly, DOMYSLNA_PALETA, 0)) << zly;
    EXPECT_EQ(z.wielkoscZnaku(), 64);
}

}  // namespace
