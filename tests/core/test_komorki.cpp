// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/komorki.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <vector>

namespace {

// Random layers of every mix, from all-empty to all-coloured, with codes below 16 too, so that
// code bytes look like colour bytes; every reader must give back exactly the cells written.
TEST(Komorki, KazdyCzytnikOddajeZapisaneKomorki)
{
    EXPECT_GE(DostepneDekodery().size(), 2u);
    std::mt19937 los(7);
    const int udzialy[] = {0, 1, 10, 50, 90, 99, 100};
    const std::size_t rozmiary[] = {0, 1, 7, 8, 63, 64, 71, 72, 73, 200, 1000, 4000};
    for (int udzial : udzialy)
        for (std::size_t n : rozmiary) {
            SCOPED_TRACE(testing::Message() << udzial << "% coloured, " << n << " cells");
            std::vector<kvznak> komorki(n);
            for (kvznak& z : komorki) {
                if (int(los() % 100) < udzial)
                    z = {std::uint8_t(los() % 16), std::uint8_t(los() % 3 ? los() % 16 : los() % 256)};
                else
                    z = {std::uint8_t(los() % 4 ? ZNAK_PUSTY : los() % 2 ? ZNAK_WYMAZANY : 16 + los() % 240), 0};
            }
            std::vector<std::uint8_t> prosto(2 * n);
            const std::size_t np = KodujKomorki(komorki.data(), n, prosto.data());
            // One byte a cell and one more for each coloured cell.
            ASSERT_EQ(np, n + std::size_t(std::count_if(komorki.begin(), komorki.end(), [](kvznak z) { return z.maZnak(); })));

            // Followed by bytes of the next field, as in a file.
            std::vector<std::uint8_t> strumien(prosto.begin(), prosto.begin() + long(np));
            for (int i = 0; i < 100; ++i)
                strumien.push_back(std::uint8_t(los()));
            for (const auto& [nazwa, dekoduj] : DostepneDekodery()) {
                SCOPED_TRACE(nazwa);
                // Cells past the layer's end must stay as they were.
                const kvznak straznik{7, 7};
                std::vector<kvznak> odczytane(n + 80, straznik);
                ASSERT_EQ(dekoduj(strumien.data(), strumien.size(), odczytane.data(), n), np);
                ASSERT_TRUE(std::equal(komorki.begin(), komorki.end(), odczytane.begin()));
                ASSERT_TRUE(std::all_of(odczytane.begin() + long(n), odczytane.end(),
                                        [&](kvznak z) { return z == straznik; }));

                // The stream ends exactly with the layer: the last blocks are read in place.
                std::vector<std::uint8_t> dokladny(strumien.begin(), strumien.begin() + long(np));
                EXPECT_EQ(dekoduj(dokladny.data(), dokladny.size(), odczytane.data(), n), np);

                // Cut anywhere inside the cells (everywhere near the ends): never a success, never a
                // read past the end, which the sanitizer build would catch.
                std::vector<std::size_t> ciecia;
                if (np > 0)
                    ciecia.push_back(np / 2);
                for (std::size_t k = 0; k < 70 && k < np; ++k) {
                    ciecia.push_back(k);
                    ciecia.push_back(np - 1 - k);
                }
                for (std::size_t ciecie : ciecia) {
                    std::vector<std::uint8_t> krotki(strumien.begin(), strumien.begin() + long(ciecie));
                    EXPECT_EQ(dekoduj(krotki.data(), krotki.size(), odczytane.data(), n), BRAK_BAJTOW);
                }
            }
        }
}

}  // namespace
