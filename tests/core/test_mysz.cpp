// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/mysz.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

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
        EXPECT_EQ(KomorkaMyszy(GeometriaEkranu(40, 25, widok), p.punkt, p.zdarzenie), p.komorka) << p.opis;
    }
}

}  // namespace
