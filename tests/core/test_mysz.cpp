// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/mysz.h"

#include <gtest/gtest.h>
#include <climits>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace {

// Tests the mapping of a mouse point to a cell (KomorkaMyszy) and of a drag between two points to
// the chain of cells it passes through (KomorkiTrasy), on a GeometriaEkranu built from a cell
// count and a WidokEkranu of cell size, border flag and grid flag. PRZYPADKI and the fast-drag
// table fix exact answers for a 40x25 screen of 16-pixel cells. The random test checks
// KomorkiTrasy against Przeciete, which tests the segment against every cell on its own, and
// requires that the cells are distinct, that neighbours touch and that the chain starts and ends
// at the cells under its endpoints.
struct PrzypadekMyszy {
    const char* opis;
    bool ramka;
    bool siatka;
    ZdarzenieMyszy zdarzenie;
    QPoint punkt;
    std::optional<QPoint> komorka;  // x column, y row
};

using Z = ZdarzenieMyszy;

// 40 x 25 cells of 16 pixels; the border is 64 pixels.
const PrzypadekMyszy PRZYPADKI[] = {
    {"press on the first cell", true, false, Z::Wcisniecie, {64, 64}, QPoint(0, 0)},
    {"press on the left border", true, false, Z::Wcisniecie, {63, 100}, std::nullopt},
    {"press on the line past the last column", true, false, Z::Wcisniecie, {704, 64}, QPoint(39, 0)},
    {"press on the right border", true, false, Z::Wcisniecie, {705, 64}, std::nullopt},
    {"press on the grid line past the last column", true, true, Z::Wcisniecie, {744, 64}, QPoint(39, 0)},
    {"move on that grid line is ignored", true, true, Z::Ruch, {744, 64}, std::nullopt},
    {"move just before it", true, true, Z::Ruch, {743, 64}, QPoint(39, 0)},
    {"move on the grid line past the last row", true, true, Z::Ruch, {100, 64 + 25 * 17}, std::nullopt},
    {"release on the bottom border", true, false, Z::Puszczenie, {100, 465}, std::nullopt},
    {"a grid line belongs to the cell before", false, true, Z::Wcisniecie, {16, 16}, QPoint(0, 0)},
    {"after the grid line", false, true, Z::Wcisniecie, {17, 17}, QPoint(1, 1)},
    // A held button reports points far outside; they end on the nearest edge cell.
    {"drag far right and down", false, false, Z::Ruch, {5000, 9000}, QPoint(39, 24)},
    {"drag above and left", false, false, Z::Ruch, {-40, -3}, QPoint(0, 0)},
    {"release far outside", false, false, Z::Puszczenie, {-500, 2000}, QPoint(0, 24)},
};

TEST(Mysz, KomorkaPodPunktem)
{
    for (const PrzypadekMyszy& p : PRZYPADKI) {
        WidokEkranu widok;
        widok.wielkoscZnaku = 16;
        widok.ramka = p.ramka;
        widok.siatka = p.siatka;
        // With the border, cell 0 starts at pixel 64; with the grid, the step is 17, so 40 columns
        // end before 64 + 40*17 = 744. That pixel, like 704 without the grid, still gives column
        // 39 on a press but nothing on a move. With the border on, a release on the border gives
        // nothing; with it off, far points clamp to the nearest edge cell.
        EXPECT_EQ(KomorkaMyszy(GeometriaEkranu(40, 25, widok), p.punkt, p.zdarzenie), p.komorka) << p.opis;
    }
}

using Komorki = std::vector<QPoint>;

GeometriaEkranu Geometria(int kolumny, int wiersze, int s, bool ramka, bool siatka)
{
    // The WidokEkranu fields are given in order: cell size, border, grid.
    return GeometriaEkranu(kolumny, wiersze, WidokEkranu{s, ramka, siatka});
}

Komorki Przekatna(int od, int ile)
{
    // Przekatna gives ile cells (i, i), starting from od.
    Komorki k;
    for (int i = od; i < od + ile; ++i)
        k.emplace_back(i, i);
    return k;
}

Komorki Wiersz(int wiersz, int od, int doKolumny)
{
    // doKolumny is inclusive, so Wiersz(0, 38, 39) gives two cells.
    Komorki k;
    for (int c = od; c <= doKolumny; ++c)
        k.emplace_back(c, wiersz);
    return k;
}

// Fast drags: two mouse events far apart, 40 x 25 cells of 16 pixels.
TEST(Mysz, TrasaSzybkichRuchow)
{
    struct Case { const char* opis; bool ramka, siatka; QPoint od, do_; Komorki komorki; };
    // Paths start at the pixel middle: 72 is inside cell 0 (64-79), and +160 is exactly ten cells,
    // so the first diagonal passes through corners and steps diagonally, 11 cells. The
    // half-as-steep drag (160 by 80) never hits a corner and crosses 11 columns and 6 rows, giving
    // 11 + 6 - 1 = 16 cells. A path that stays on the border gives none; INT_MIN to INT_MAX must
    // still give row 1 whole.
    const Case przypadki[] = {
        {"one event inside a cell", true, false, {72, 72}, {75, 70}, {{0, 0}}},
        {"diagonal through the corners: diagonal steps", true, false, {72, 72}, {72 + 160, 72 + 160}, Przekatna(0, 11)},
        {"half as steep: every cell crossed, sides only", true, false, {72, 72}, {232, 152},
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {6, 3}, {7, 3}, {7, 4}, {8, 4},
          {9, 4}, {9, 5}, {10, 5}}},
        {"the same drag back", true, false, {232, 152}, {72, 72},
         {{10, 5}, {9, 5}, {9, 4}, {8, 4}, {7, 4}, {7, 3}, {6, 3}, {5, 3}, {5, 2}, {4, 2}, {3, 2}, {3, 1}, {2, 1},
          {1, 1}, {1, 0}, {0, 0}}},
        {"with the grid a cell is 17 pixels", false, true, {8, 8}, {93, 93}, Przekatna(0, 6)},
        {"a grid line belongs to the cell before it", false, true, {16, 3}, {16, 40}, {{0, 0}, {0, 1}, {0, 2}}},
        {"from the border in through a corner", true, false, {10, 10}, {120, 120}, Przekatna(0, 4)},
        {"out through the right border", true, false, {64 + 38 * 16 + 8, 72}, {5000, 72}, Wiersz(0, 38, 39)},
        {"all along the border", true, false, {10, 10}, {700, 10}, {}},
        {"across the whole row from far outside", true, false, {-1000, 80}, {5000, 80}, Wiersz(1, 0, 39)},
        {"from and to the ends of the numbers", true, false, {INT_MIN, 80}, {INT_MAX, 80}, Wiersz(1, 0, 39)},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(KomorkiTrasy(Geometria(40, 25, 16, c.ramka, c.siatka), c.od, c.do_), c.komorki) << c.opis;
    // A geometry with zero columns has no cells, so any path is empty.
    EXPECT_TRUE(KomorkiTrasy(Geometria(0, 25, 16, true, false), {72, 72}, {80, 80}).empty());
}

// The cells whose inside the path between the two pixel middles crosses, each cell tested alone.
std::set<std::pair<int, int>> Przeciete(const GeometriaEkranu& g, QPoint od, QPoint do_)
{
    std::set<std::pair<int, int>> wynik;
    // The segment runs from pixel middle to pixel middle as a + t*d for t in [0,1].
    const double ax = od.x() + 0.5, ay = od.y() + 0.5, dx = do_.x() - od.x(), dy = do_.y() - od.y();
    const int krok = g.S + g.G;
    // For a moving coordinate, przedzial narrows [lo, hi] to the t at which the coordinate lies
    // between p0 and p1; for a still one, it leaves lo and hi as they are and passes only if the
    // coordinate is strictly inside.
    auto przedzial = [](double a, double d, double p0, double p1, double& lo, double& hi) {
        if (d == 0)
            return a > p0 && a < p1;
        double t0 = (p0 - a) / d, t1 = (p1 - a) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        return true;
    };
    for (int r = 0; r < g.wiersze; ++r)
        for (int c = 0; c < g.kolumny; ++c) {
            double lo = 0, hi = 1;
            // A cell spans its step, grid line included, and lo < hi is strict, so a segment that
            // only touches a corner or an edge does not count as crossing that cell.
            if (przedzial(ax, dx, g.O + c * krok, g.O + (c + 1) * krok, lo, hi) &&
                przedzial(ay, dy, g.O + r * krok, g.O + (r + 1) * krok, lo, hi) && lo < hi)
                wynik.insert({c, r});
        }
    return wynik;
}

TEST(Mysz, TrasaBezPrzerwNaLosowychRuchach)
{
    std::mt19937 los(2);
    for (int i = 0; i < 3000; ++i) {
        // Cell sizes cycle through 8, 16 and 64; the border is on for odd i, and the grid for i %
        // 5 below 2.
        const int s = (i % 3 == 0) ? 8 : (i % 3 == 1) ? 16 : 64;
        const GeometriaEkranu g = Geometria(7, 5, s, i % 2, i % 5 < 2);
        // Points reach 60 pixels beyond each side, so drags often start or end outside the cells.
        std::uniform_int_distribution<int> x(-60, int(g.szerokosc) + 60), y(-60, int(g.wysokosc) + 60);
        // Some moves stay on the cells' corners and edges, where exact crossings happen.
        auto punkt = [&](std::uniform_int_distribution<int>& d) {
            const int v = d(los);
            // Every fourth run snaps v down to a multiple of the step by integer division, then
            // subtracts one, which lands on the pixel just before a cell boundary.
            return i % 4 == 0 ? g.O + (v / (s + g.G)) * (s + g.G) - 1 : v;
        };
        const QPoint a(punkt(x), punkt(y)), b(punkt(x), punkt(y));
        SCOPED_TRACE(testing::Message() << "S=" << s << " O=" << g.O << " G=" << g.G << " " << a.x() << "," << a.y()
                                        << " -> " << b.x() << "," << b.y());
        const Komorki trasa = KomorkiTrasy(g, a, b);
        std::set<std::pair<int, int>> zbior;
        for (const QPoint& k : trasa)
            zbior.insert({k.x(), k.y()});
        // A set no smaller than the list means no cell appears twice.
        ASSERT_EQ(zbior.size(), trasa.size()) << "a cell twice";
        ASSERT_EQ(zbior, Przeciete(g, a, b));
        // A Chebyshev distance of exactly 1 means each neighbour shares a side or a corner with
        // the cell before it: no gap and no repeat in place.
        for (std::size_t k = 1; k < trasa.size(); ++k)
            ASSERT_EQ(std::max(std::abs(trasa[k].x() - trasa[k - 1].x()), std::abs(trasa[k].y() - trasa[k - 1].y())), 1)
                << "a gap after cell " << k - 1;
        // komorka uses the same spans as Przeciete, with no clamping and no press rule; an outside
        // point gives nullopt, and then that end is not checked.
        auto komorka = [&](QPoint p) -> std::optional<QPoint> {
            const int krok = s + g.G;
            if (p.x() < g.O || p.y() < g.O || p.x() >= g.O + g.kolumny * krok || p.y() >= g.O + g.wiersze * krok)
                return std::nullopt;
            return QPoint((p.x() - g.O) / krok, (p.y() - g.O) / krok);
        };
        if (const auto k = komorka(a)) {
            ASSERT_EQ(trasa.front(), *k);
        }
        if (const auto k = komorka(b)) {
            ASSERT_EQ(trasa.back(), *k);
        }
    }
}

}  // namespace
