// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ksztalty.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

using Punkty = std::vector<QPoint>;

// Each case lists the cells in drawing order, both ends included; the shallow line from (0,0) to
// (5,2) has 6 cells, and y steps down on every second x.
TEST(Ksztalty, KomorkiLinii)
{
    struct Case { const char* opis; QPoint od, do_; Punkty komorki; };
    const Case przypadki[] = {
        {"one cell", {3, 4}, {3, 4}, {{3, 4}}},
        {"row to the right", {1, 2}, {4, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"column upward", {0, 3}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal up", {0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {"shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {"steep, leftward", {2, 0}, {0, 4}, {{2, 0}, {1, 1}, {1, 2}, {0, 3}, {0, 4}}},
        {"shallow drawn back", {5, 2}, {0, 0}, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(KomorkiLinii(c.od, c.do_), c.komorki) << c.opis;
}

// On random lines: the ends, the length, neighbours only, each cell once, no cell far from the
// true line, and the same cells from either end.
TEST(Ksztalty, LinieLosowe)
{
    // A fixed seed makes any failing line repeat on every run.
    std::mt19937 los(25);
    // Coordinates run both sides of zero, and both ends can fall on the same point, which must
    // give one cell.
    std::uniform_int_distribution<int> wsp(-50, 50);
    for (int i = 0; i < 2000; ++i) {
        const QPoint a(wsp(los), wsp(los)), b(wsp(los), wsp(los));
        const Punkty l = KomorkiLinii(a, b);
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.front(), a);
        EXPECT_EQ(l.back(), b);
        // The count is the longer side plus one: from (0,0) to (5,2) it is max(5, 2) + 1 = 6
        // cells.
        EXPECT_EQ(int(l.size()), std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) + 1);
        for (std::size_t k = 1; k < l.size(); ++k)
            EXPECT_EQ(std::max(std::abs(l[k].x() - l[k - 1].x()), std::abs(l[k].y() - l[k - 1].y())), 1);
        std::set<std::pair<int, int>> rozne;
        for (const QPoint& p : l) {
            rozne.insert({p.x(), p.y()});
            // Distance from the line a-b, measured across the major axis: at most half a cell.
            const double dx = b.x() - a.x(), dy = b.y() - a.y();
            // For a single-cell line, dx and dy are both zero and neither branch runs, since that
            // cell was already checked as both ends.
            if (std::abs(dx) >= std::abs(dy) && dx != 0) {
                // For a = (0,0), b = (5,2) and cell (2,1): 0 + 2 * 2 / 5 - 1 = -0.2, so 0.2 from
                // the line; the 1e-9 allows for rounding where a cell sits exactly half a cell
                // off.
                EXPECT_LE(std::abs(a.y() + dy * (p.x() - a.x()) / dx - p.y()), 0.5 + 1e-9);
            } else if (dy != 0) {
                EXPECT_LE(std::abs(a.x() + dx * (p.y() - a.y()) / dy - p.x()), 0.5 + 1e-9);
            }
        }
        // The set drops repeats, so equal sizes mean no cell appears twice.
        EXPECT_EQ(rozne.size(), l.size());
        // Drawn the other way and reversed, the cells must match exactly, so ties at half a cell
        // have to be broken the same way from either end.
        Punkty wstecz = KomorkiLinii(b, a);
        std::reverse(wstecz.begin(), wstecz.end());
        EXPECT_EQ(wstecz, l);
    }
}

// The end snaps to a row, a column or a diagonal from `od`; a diagonal takes the length of the
// shorter side, so (10,10) to (20,15) ends at (15,15).
TEST(Ksztalty, Linia45)
{
    struct Case { QPoint od, do_, koniec; };
    const Case przypadki[] = {
        {{10, 10}, {10, 10}, {10, 10}},
        {{10, 10}, {20, 14}, {20, 10}},   // 21.8 degrees: stays in the row
        {{10, 10}, {20, 15}, {15, 15}},   // 26.6 degrees: diagonal, as long as the shorter side
        {{10, 10}, {14, 20}, {10, 20}},   // steep: stays in the column
        {{10, 10}, {15, 20}, {15, 15}},
        {{10, 10}, {3, 2}, {3, 3}},       // up and left
        {{10, 10}, {0, 9}, {0, 10}},
        {{10, 10}, {17, 3}, {17, 3}},     // exactly diagonal
        {{5, 5}, {5, 0}, {5, 0}},
        // The sectors meet at 22.5 degrees (tan = 0.41421): 12/29 = 0.41379 keeps the row, 5/12 = 0.41667
        // is diagonal.
        {{0, 0}, {29, 12}, {29, 0}},
        {{0, 0}, {12, 5}, {5, 5}},
        {{0, 0}, {-12, 29}, {0, 29}},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(KoniecLinii45(c.od, c.do_), c.koniec) << c.od.x() << "," << c.od.y() << " -> " << c.do_.x() << ","
                                                        << c.do_.y();
}

TEST(Ksztalty, ProstokatyIKwadraty)
{
    using O = OdcinekWiersza;
    struct Case {
        const char* opis;
        QPoint rog1, rog2;
        bool kwadrat, wypelniony;
        Prostokat p;
        std::vector<O> odcinki;
    };
    // Points are (column, row), while a Prostokat reads top row, left column, bottom row, right
    // column, and each OdcinekWiersza is a row with its first and last column.
    const Case przypadki[] = {
        {"outline", {1, 1}, {4, 3}, false, false, {1, 1, 3, 4}, {{1, 1, 4}, {2, 1, 1}, {2, 4, 4}, {3, 1, 4}}},
        {"filled, corners in any order", {4, 3}, {1, 1}, false, true, {1, 1, 3, 4}, {{1, 1, 4}, {2, 1, 4}, {3, 1, 4}}},
        {"one cell", {2, 2}, {2, 2}, false, false, {2, 2, 2, 2}, {{2, 2, 2}}},
        {"one column outline: each cell once", {3, 0}, {3, 2}, false, false, {0, 3, 2, 3},
         {{0, 3, 3}, {1, 3, 3}, {2, 3, 3}}},
        {"one row outline", {0, 5}, {3, 5}, false, false, {5, 0, 5, 3}, {{5, 0, 3}}},
        {"square: the shorter side wins", {1, 1}, {6, 3}, true, false, {1, 1, 3, 3},
         {{1, 1, 3}, {2, 1, 1}, {2, 3, 3}, {3, 1, 3}}},
        {"square up and left", {5, 5}, {0, 3}, true, true, {3, 3, 5, 5}, {{3, 3, 5}, {4, 3, 5}, {5, 3, 5}}},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // For a square, the second corner is moved first: (1,1) to (6,3) has sides 6 and 3, so the
        // square covers rows and columns 1 to 3.
        const Prostokat p = ProstokatMiedzy(c.rog1, c.kwadrat ? RogKwadratu(c.rog1, c.rog2) : c.rog2);
        EXPECT_EQ(p, c.p);
        EXPECT_EQ(OdcinkiProstokata(p, c.wypelniony), c.odcinki);
    }
    // A rectangle whose top comes after its bottom gives no segments.
    EXPECT_TRUE(OdcinkiProstokata({3, 3, 2, 2}, true).empty());
}

}  // namespace
