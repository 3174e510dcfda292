// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/paletaznakow.h"
#include "tablicawysylana.h"

#include <gtest/gtest.h>

namespace {

TEST(PaletaZnakow, ObrazIKomorkaPodPunktem)
{
    ZestawGlifow glify;
    for (int s : {8, 16}) {
        // Glyphs are built for cells of 8 and then 16 pixels; every later image is compared at
        // that size.
        ASSERT_TRUE(glify.BudujZnaki(TablicaWysylana(), s, DOMYSLNA_PALETA, 11));
        for (bool shifted : {false, true})
            for (bool negatyw : {false, true}) {
                SCOPED_TRACE(testing::Message() << s << (shifted ? " shifted" : "") << (negatyw ? " reverse" : ""));
                const QImage obraz = ObrazPalety(glify, shifted, 7, negatyw);
                // A 16 by 16 grid of cells, each s pixels square.
                ASSERT_EQ(obraz.size(), QSize(16 * s, 16 * s));
                for (int r = 0; r < 16; ++r)
                    for (int c = 0; c < 16; ++c) {
                        // Codes run row by row, r * 16 + c; reverse flips bit 7, so the top-left
                        // cell shows 128.
                        const int kod = (r * 16 + c) ^ (negatyw ? 128 : 0);
                        ASSERT_EQ(obraz.copy(c * s, r * s, s, s), BlokZTablicy(7, kod, shifted, s, DOMYSLNA_PALETA, 11))
                            << r << "," << c;
                        // The centre of each cell maps back to its code, and the rectangle for
                        // that code is the cell itself.
                        const QPoint srodek(c * s + s / 2, r * s + s / 2);
                        ASSERT_EQ(KodPodPunktemPalety(srodek, s, negatyw), kod);
                        ASSERT_EQ(PoleKoduPalety(kod, s, negatyw), QRect(c * s, r * s, s, s));
                        ASSERT_TRUE(PoleKoduPalety(kod, s, negatyw).contains(srodek));
                    }
            }
    }
    struct Case { QPoint punkt; bool negatyw; std::optional<int> kod; };
    // At 16-pixel cells, 255 is the last pixel of the grid and 256 is already outside, as is any
    // negative coordinate.
    const Case przypadki[] = {
        {{0, 0}, false, 0},      {{0, 0}, true, 128},     {{16, 0}, false, 1},   {{16 * 16 - 1, 0}, false, 15},
        {{0, 16}, false, 16},    {{255, 255}, false, 255}, {{255, 255}, true, 127},
        {{256, 0}, false, std::nullopt}, {{0, 256}, false, std::nullopt}, {{-1, 3}, false, std::nullopt},
    };
    for (const Case& c : przypadki)
        EXPECT_EQ(KodPodPunktemPalety(c.punkt, 16, c.negatyw), c.kod) << c.punkt.x() << "," << c.punkt.y();
    // The value 16 where 7 was passed, and a glyph set never built, both give a null image.
    EXPECT_TRUE(ObrazPalety(glify, false, 16, false).isNull());
    EXPECT_TRUE(ObrazPalety(ZestawGlifow(), false, 1, false).isNull());
}

}  // namespace
