// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/zestawglifow.h"
#include "files/spakowany.h"
#include "files/tablicaznakow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One table line from 8 row bytes (bit 7 = left pixel), '#' for on and ' ' for off.
QString Linia(const std::array<std::uint8_t, 8>& wiersze)
{
    QString l;
    for (std::uint8_t b : wiersze)
        for (int c = 0; c < 8; ++c)
            l += (b >> (7 - c)) & 1 ? u'#' : u' ';
    return l;
}

// A table whose line n shows the byte n in its top row and 0x81 in its bottom row; the rest is off.
QStringList TablicaProbna()
{
    QStringList linie;
    for (int n = 0; n < 256; ++n)
        linie << Linia({std::uint8_t(n), 0, 0, 0, 0, 0, 0, 0x81});
    return linie;
}

TablicaZnakow Tablica(const QStringList& linie)
{
    TablicaZnakow t;
    EXPECT_TRUE(TablicaZLinii(linie, t));
    return t;
}

// The shipped table as files/ reads it.
TablicaZnakow PrawdziwaTablica()
{
    TablicaZnakow t;
    const OdczytTablicy o = WczytajTablice(KALEIDRA_DATA_DIR "/tablica_znakow.cbf", t);
    EXPECT_TRUE(o) << OpisOdczytu(o, "").toStdString();
    return t;
}

QRgb Piksel(const QImage& arkusz, int s, int kolor, int kod, int x, int y)
{
    return arkusz.pixel(kolor * s + x, kod * s + y);
}

TEST(Paleta, DomyslneWartosciINazwy)
{
    struct Case { int numer; int r, g, b; std::uint32_t dziesietnie; const char* nazwa; };
    const Case przypadki[] = {
        {0, 0, 0, 0, 0, "Czarny"},           {1, 255, 255, 255, 16777215, "Biały"},
        {2, 137, 64, 54, 3555465, "Czerwony"}, {7, 208, 220, 113, 7462096, "Żółty"},
        {9, 92, 71, 0, 18268, "Ciemny brązowy"}, {14, 124, 112, 218, 14315644, "Jasny niebieski"},
        {15, 171, 171, 171, 11250603, "Jasny szary"},
    };
    const auto nazwy = NazwyKolorowWbudowane();
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.numer);
        EXPECT_EQ(DOMYSLNA_PALETA[std::size_t(c.numer)], c.dziesietnie);
        EXPECT_EQ(KolorPiksela(DOMYSLNA_PALETA[std::size_t(c.numer)]), qRgb(c.r, c.g, c.b));
        EXPECT_EQ(KolorZPiksela(qRgb(c.r, c.g, c.b)), c.dziesietnie);
        EXPECT_EQ(nazwy[std::size_t(c.numer)], QString::fromUtf8(c.nazwa));
    }
    EXPECT_EQ(KolorPalety(DOMYSLNA_PALETA, 16), qRgb(0, 0, 0));
    EXPECT_EQ(KolorPalety(DOMYSLNA_PALETA, 100), qRgb(0, 0, 0));
}

TEST(Glify, UkladArkuszaDlaKazdejWielkosci)
{
    const TablicaZnakow t = Tablica(TablicaProbna());
    const QRgb tlo = KolorPiksela(DOMYSLNA_PALETA[6]);
    const QRgb zolty = qRgb(208, 220, 113);
    for (int s : {8, 16, 24}) {
        SCOPED_TRACE(s);
        ZestawGlifow z;
        ASSERT_TRUE(z.BudujZnaki(t, s, DOMYSLNA_PALETA, 6));
        const int p = s / 8;
        for (const QImage* a : {&z.glifyUnshifted(), &z.glifyShifted()}) {
            ASSERT_EQ(a->size(), QSize(16 * s, 256 * s));
            EXPECT_EQ(a->format(), QImage::Format_RGB32);
        }
        // Code 1 in colour 7: top row 00000001 -> only the rightmost pixel on, as a P x P square.
        const QImage& u = z.glifyUnshifted();
        for (int dy = 0; dy < p; ++dy)
            for (int dx = 0; dx < p; ++dx) {
                EXPECT_EQ(Piksel(u, s, 7, 1, 7 * p + dx, dy), zolty);
                EXPECT_EQ(Piksel(u, s, 7, 1, 6 * p + dx, dy), tlo);
                EXPECT_EQ(Piksel(u, s, 7, 129, 7 * p + dx, dy), tlo);
                EXPECT_EQ(Piksel(u, s, 7, 129, 6 * p + dx, dy), zolty);
            }
        EXPECT_EQ(Piksel(u, s, 7, 1, 0, s - 1), zolty);
        EXPECT_EQ(Piksel(u, s, 7, 1, p, s - 1), tlo);
        EXPECT_EQ(Piksel(u, s, 7, 1, 0, p), tlo);
        EXPECT_EQ(z.kolorPrzezroczysty(), tlo);
    }
    // Background equal to the cell's colour: the character disappears into it.
    ZestawGlifow z;
    ASSERT_TRUE(z.BudujZnaki(t, 8, DOMYSLNA_PALETA, 7));
    const QImage blok = z.glifyUnshifted().copy(7 * 8, 1 * 8, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(blok.pixel(x, y), zolty);
}

TEST(Glify, ZestawShiftedBierzeLinie128PlusN)
{
    const TablicaZnakow t = Tablica(TablicaProbna());
    ZestawGlifow z;
    ASSERT_TRUE(z.BudujZnaki(t, 8, DOMYSLNA_PALETA, 0));
    // Top row of code 1: 00000001 unshifted (line 1), 10000001 shifted (line 129).
    const QRgb bialy = qRgb(255, 255, 255), czarny = qRgb(0, 0, 0);
    EXPECT_EQ(z.glifyUnshifted().pixel(8 + 0, 8), czarny);
    EXPECT_EQ(z.glifyUnshifted().pixel(8 + 7, 8), bialy);
    EXPECT_EQ(z.glifyShifted().pixel(8 + 0, 8), bialy);
    EXPECT_EQ(z.glifyShifted().pixel(8 + 1, 8), czarny);
    EXPECT_EQ(z.glifyShifted().pixel(8 + 7, 8), bialy);
    // Reverse of code 1 in the shifted sheet: row 128+1.
    EXPECT_EQ(z.glifyShifted().pixel(8 + 0, 129 * 8), czarny);
    EXPECT_EQ(z.glifyShifted().pixel(8 + 1, 129 * 8), bialy);
}

TEST(Glify, ZmianaPalety)
{
    const TablicaZnakow t = Tablica(TablicaProbna());
    Paleta paleta = DOMYSLNA_PALETA;
    paleta[3] = 255;  // pure red
    ZestawGlifow z;
    ASSERT_TRUE(z.BudujZnaki(t, 16, DOMYSLNA_PALETA, 0));
    // A copy held elsewhere keeps the old colours when the sheets are rebuilt in place.
    const QImage trzymana = z.glifyUnshifted();
    const QImage stara = trzymana.copy();
    ASSERT_TRUE(z.BudujZnaki(t, 16, paleta, 0));
    EXPECT_EQ(trzymana, stara);
    // Every code has its bottom-left pixel on: colour 3 there in every block of column 3, and
    // colour 3 behind it in the reverse half.
    for (const QImage* a : {&z.glifyUnshifted(), &z.glifyShifted()})
        for (int kod = 0; kod < 256; ++kod) {
            const QRgb wlaczony = Piksel(*a, 16, 3, kod, 0, 15);
            const QRgb wylaczony = Piksel(*a, 16, 3, kod, 4, 15);
            EXPECT_EQ(kod < 128 ? wlaczony : wylaczony, qRgb(255, 0, 0)) << kod;
            EXPECT_EQ(kod < 128 ? wylaczony : wlaczony, qRgb(0, 0, 0)) << kod;
        }
}

// The shipped table: code 32 is a space, 160 its reverse (a solid block) in both sets.
TEST(Glify, PrawdziwaTablicaSpacjaIPelnyBlok)
{
    ZestawGlifow z;
    ASSERT_TRUE(z.BudujZnaki(PrawdziwaTablica(), 8, DOMYSLNA_PALETA, 6));
    const QRgb tlo = KolorPiksela(DOMYSLNA_PALETA[6]);
    for (bool shifted : {false, true})
        for (int k = 0; k < 16; ++k) {
            const QImage a = z.arkusz(shifted);
            const QImage spacja = a.copy(k * 8, 32 * 8, 8, 8);
            const QImage blok = a.copy(k * 8, 160 * 8, 8, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    ASSERT_EQ(spacja.pixel(x, y), tlo);
                    ASSERT_EQ(blok.pixel(x, y), KolorPiksela(DOMYSLNA_PALETA[std::size_t(k)]));
                }
        }
}

// Codes whose images differ from a plain reading of the table or were once drawn wrong, written
// out as the C64 shows them ('#' = colour, '.' = background), the same in both sets.
TEST(Glify, PrawdziwaTablicaJakNaC64)
{
    struct Case {
        int kod;
        std::array<const char*, 8> wiersze;
    };
    const std::vector<Case> przypadki = {
        {101, {"##......", "##......", "##......", "##......", "##......", "##......", "##......", "##......"}},
        {103, {"......##", "......##", "......##", "......##", "......##", "......##", "......##", "......##"}},
        {229, {"..######", "..######", "..######", "..######", "..######", "..######", "..######", "..######"}},
        {231, {"######..", "######..", "######..", "######..", "######..", "######..", "######..", "######.."}},
        {0, {"..####..", ".##..##.", ".##.###.", ".##.###.", ".##.....", ".##...#.", "..####..", "........"}},
        // The ROM's reverse "@" is no exact inverse: row 5, column 5 stays off.
        {128, {"##....##", "#..##..#", "#..#...#", "#..#...#", "#..#####", "#..##..#", "##....##", "########"}},
    };
    ZestawGlifow z;
    ASSERT_TRUE(z.BudujZnaki(PrawdziwaTablica(), 16, DOMYSLNA_PALETA, 0));
    const QRgb tlo = KolorPiksela(DOMYSLNA_PALETA[0]);
    const QRgb kolor = KolorPiksela(DOMYSLNA_PALETA[7]);
    for (bool shifted : {false, true})
        for (const Case& c : przypadki)
            for (int r = 0; r < 8; ++r) {
                QString wiersz;
                for (int k = 0; k < 8; ++k) {
                    const QRgb lewy = Piksel(z.arkusz(shifted), 16, 7, c.kod, 2 * k, 2 * r);
                    ASSERT_EQ(Piksel(z.arkusz(shifted), 16, 7, c.kod, 2 * k + 1, 2 * r + 1), lewy);
                    wiersz += lewy == kolor ? u'#' : lewy == tlo ? u'.' : u'?';
                }
                EXPECT_EQ(wiersz.toStdString(), c.wiersze[std::size_t(r)])
                    << "code " << c.kod << " row " << r << (shifted ? " shifted" : "");
            }
}

// A refused table changes nothing: files/ leaves the table it fills as it was, and the sheets
// built before stay in use.
TEST(Glify, ZlaTablicaJestOdrzucanaIArkuszeZostaja)
{
    QTemporaryDir dir;
    const QStringList dobra = TablicaProbna();
    QStringList krotka = dobra;
    krotka.removeLast();
    QStringList krotkaLinia = dobra;
    krotkaLinia[200].chop(1);
    QStringList dluzsza = dobra;
    dluzsza << "ignored" << "";
    dluzsza[5] += "extra";
    struct Case { const char* nazwa; QStringList linie; WynikTablicy wynik; int linia; };
    const std::vector<Case> przypadki = {
        {"krotka", krotka, WynikTablicy::ZaMaloLinii, -1},
        {"linia", krotkaLinia, WynikTablicy::ZaKrotkaLinia, 200},
        {"pusta", QStringList(), WynikTablicy::ZaMaloLinii, -1},
        {"dluzsza", dluzsza, WynikTablicy::Wczytano, -1},
    };
    const TablicaZnakow wczesniejsza = PrawdziwaTablica();
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const QString plik = dir.filePath(QString(c.nazwa) + ".cbf");
        ASSERT_TRUE(ZapiszSpakowany(plik, c.linie.join("\r\n")));
        TablicaZnakow t = wczesniejsza;
        const OdczytTablicy o = WczytajTablice(plik, t);
        EXPECT_EQ(o.wynik, c.wynik);
        EXPECT_EQ(o.linia, c.linia);
        if (c.wynik == WynikTablicy::Wczytano) {
            EXPECT_EQ(t.znaki, Tablica(dobra).znaki);
        } else {
            EXPECT_FALSE(OpisOdczytu(o, plik).isEmpty());
            EXPECT_EQ(t.znaki, wczesniejsza.znaki);
        }
    }
    TablicaZnakow t;
    EXPECT_EQ(WczytajTablice(dir.filePath("brak.cbf"), t).wynik, WynikTablicy::BrakPliku);

    // Sheets that cannot be built (a cell size the renderer has no sheets for) keep the old ones.
    ZestawGlifow z;
    EXPECT_FALSE(z.BudujZnaki(wczesniejsza, 12, DOMYSLNA_PALETA, 0));
    EXPECT_FALSE(z.zbudowane());
    ASSERT_TRUE(z.BudujZnaki(Tablica(dobra), 8, DOMYSLNA_PALETA, 0));
    const QImage przed = z.glifyUnshifted().copy();
    EXPECT_FALSE(z.BudujZnaki(wczesniejsza, 12, DOMYSLNA_PALETA, 1));
    EXPECT_EQ(z.wielkoscZnaku(), 8);
    EXPECT_EQ(z.glifyUnshifted(), przed);
    EXPECT_EQ(z.tablica().znaki, Tablica(dobra).znaki);
}

// The shifted sheet is made when first asked for, from the latest build, and a copy someone
// holds keeps what it showed.
TEST(Glify, ArkuszShiftedZOstatniejBudowy)
{
    ZestawGlifow z;
    ASSERT_TRUE(z.BudujZnaki(Tablica(TablicaProbna()), 8, DOMYSLNA_PALETA, 0));
    const QImage pierwszy = z.glifyShifted();
    Paleta inna = DOMYSLNA_PALETA;
    inna[1] = 0x0000FF;
    ASSERT_TRUE(z.BudujZnaki(Tablica(TablicaProbna()), 8, inna, 0));
    ASSERT_TRUE(z.BudujZnaki(Tablica(TablicaProbna()), 16, inna, 6));
    const QImage& drugi = z.arkusz(true);
    ASSERT_EQ(drugi.size(), QSize(16 * 16, 256 * 16));
    // Line 128+1 has 0x81 in its bottom row: colour 1 on the left of the block, background inside.
    EXPECT_EQ(drugi.pixel(16 + 0, 1 * 16 + 15), KolorPiksela(0x0000FF));
    EXPECT_EQ(drugi.pixel(16 + 4, 1 * 16 + 15), KolorPiksela(DOMYSLNA_PALETA[6]));
    EXPECT_EQ(pierwszy.size(), QSize(16 * 8, 256 * 8));
    EXPECT_EQ(pierwszy.pixel(8 + 0, 1 * 8 + 7), KolorPiksela(DOMYSLNA_PALETA[1]));
}

TEST(Glify, HakMapKlawiaturyPoKazdejBudowie)
{
    ZestawGlifow z;
    int wywolania = 0;
    z.budujMapy = [&](const TablicaZnakow& t) {
        ++wywolania;
        EXPECT_EQ(t.znaki[129][0], 129);
    };
    ASSERT_TRUE(z.BudujZnaki(Tablica(TablicaProbna()), 8, DOMYSLNA_PALETA, 0));
    EXPECT_FALSE(z.BudujZnaki(Tablica(TablicaProbna()), 9, DOMYSLNA_PALETA, 0));
    EXPECT_EQ(wywolania, 1);
}

}  // namespace
