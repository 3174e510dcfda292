// SPDX-License-Identifier: GPL-3.0-or-later
// The writer of a transaction: what it records is exactly the cells that differ afterwards, in
// rectangles, and those rectangles take the layer back and forth.
#include "editing/transakcja.h"
#include "model/c64kvfile.h"

#include <gtest/gtest.h>
#include <functional>
#include <random>

namespace {

kvznak Z(int kolor, int kod) { return {std::uint8_t(kolor), std::uint8_t(kod)}; }

// A 8 x 5 layer holding colour 1 and a code of its position everywhere.
std::unique_ptr<c64kvfile> Wzor()
{
    auto d = std::make_unique<c64kvfile>(8, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 8; ++c)
            d->ustawZnak(0, 0, r, c, Z(1, r * 8 + c));
    return d;
}

std::vector<kvznak> Komorki(const c64kvfile& d)
{
    const auto z = d.klatka(0)->warstwa(0)->znaki();
    return {z.begin(), z.end()};
}

TEST(Transakcja, ZapisujeProstokatyTegoCoSieZmienilo)
{
    struct Case {
        const char* nazwa;
        std::function<void(PisarzKomorek&)> pisz;
        std::vector<Prostokat> latki;
    };
    const std::vector<Case> cases = {
        {"one cell", [](PisarzKomorek& p) { p.Zapisz(2, 3, Z(5, 0)); }, {{2, 3, 2, 3}}},
        {"the same value changes nothing", [](PisarzKomorek& p) { p.Zapisz(2, 3, Z(1, 19)); }, {}},
        {"outside the layer", [](PisarzKomorek& p) {
             p.Zapisz(5, 0, Z(5, 0));
             p.Zapisz(0, -1, Z(5, 0));
             EXPECT_EQ(p.Wiersz(0, 6, 8), nullptr);
         }, {}},
        {"written and written back", [](PisarzKomorek& p) {
             p.Zapisz(1, 1, Z(5, 0));
             p.Zapisz(1, 1, Z(1, 9));
         }, {}},
        {"two cells apart in a row", [](PisarzKomorek& p) {
             p.Zapisz(0, 1, Z(5, 0));
             p.Zapisz(0, 6, Z(5, 0));
         }, {{0, 1, 0, 1}, {0, 6, 0, 6}}},
        {"neighbours make one run", [](PisarzKomorek& p) {
             p.Zapisz(0, 3, Z(5, 0));
             p.Zapisz(0, 2, Z(5, 0));
             p.Zapisz(0, 4, Z(5, 0));
         }, {{0, 2, 0, 4}}},
        {"a run trimmed to the cells that differ", [](PisarzKomorek& p) {
             kvznak* w = p.Wiersz(3, 0, 7);
             w[2] = Z(9, 9);
             w[5] = Z(9, 9);
         }, {{3, 2, 3, 5}}},
        {"overlapping runs keep the first cells before", [](PisarzKomorek& p) {
             std::fill_n(p.Wiersz(1, 1, 3), 3, Z(4, 4));
             std::fill_n(p.Wiersz(1, 2, 5), 4, Z(1, 10));  // cell (1,2) was (1,10): back as it was
         }, {{1, 1, 1, 5}}},
        {"rows of the same columns make one rectangle", [](PisarzKomorek& p) {
             for (int r = 1; r <= 3; ++r)
                 std::fill_n(p.Wiersz(r, 2, 4), 3, Z(6, 6));
         }, {{1, 2, 3, 4}}},
        {"an outline keeps its four sides", [](PisarzKomorek& p) {
             for (int c = 1; c <= 6; ++c) {
                 p.Zapisz(0, c, Z(7, 7));
                 p.Zapisz(4, c, Z(7, 7));
             }
             for (int r = 1; r <= 3; ++r) {
                 p.Zapisz(r, 1, Z(7, 7));
                 p.Zapisz(r, 6, Z(7, 7));
             }
         }, {{0, 1, 0, 6}, {1, 1, 3, 1}, {1, 6, 3, 6}, {4, 1, 4, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        auto d = Wzor();
        const std::vector<kvznak> przed = Komorki(*d);
        PisarzKomorek pisarz(*d, 0, 0, "krok_test");
        c.pisz(pisarz);
        const std::vector<kvznak> po = Komorki(*d);
        const LatkiKomorek l = pisarz.Zakoncz();
        std::vector<Prostokat> latki;
        for (const auto& latka : l.latki)
            latki.push_back(latka.p);
        EXPECT_EQ(latki, c.latki);
        // Every cell outside the rectangles is as it was; the rectangles take the layer back and forth.
        kvwarstwa& w = *d->klatka(0)->warstwa(0);
        l.Wpisz(w, false);
        EXPECT_EQ(Komorki(*d), przed);
        l.Wpisz(w, true);
        EXPECT_EQ(Komorki(*d), po);
    }
}

// Random writes through both kinds of access against a plain record of the cells before.
TEST(Transakcja, LosoweZapisyZawszeWracajaDoStanuPrzed)
{
    std::mt19937 los(2024);
    for (int proba = 0; proba < 200; ++proba) {
        auto d = Wzor();
        const std::vector<kvznak> przed = Komorki(*d);
        PisarzKomorek pisarz(*d, 0, 0, "krok_test");
        const int zapisow = 1 + int(los() % 12);
        for (int i = 0; i < zapisow; ++i) {
            const int r = int(los() % 5), c1 = int(los() % 8), c2 = c1 + int(los() % unsigned(8 - c1));
            const kvznak z = los() % 3 ? Z(int(los() % 3), int(los() % 3)) : d->klatka(0)->warstwa(0)->wiersz(r)[c1];
            if (los() % 2)
                std::fill_n(pisarz.Wiersz(r, c1, c2), c2 - c1 + 1, z);
            else
                pisarz.Zapisz(r, c1, z);
        }
        const std::vector<kvznak> po = Komorki(*d);
        const LatkiKomorek l = pisarz.Zakoncz();
        // Only cells that differ are inside the rectangles' rows, and every cell that differs is.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 8; ++c) {
                const std::size_t i = std::size_t(r * 8 + c);
                if (przed[i] == po[i])
                    continue;
                bool wewnatrz = false;
                for (const auto& latka : l.latki)
                    wewnatrz = wewnatrz || (r >= latka.p.wiersz1 && r <= latka.p.wiersz2 && c >= latka.p.kolumna1
                                            && c <= latka.p.kolumna2);
                ASSERT_TRUE(wewnatrz) << "proba " << proba << " cell " << r << "," << c;
            }
        l.Wpisz(*d->klatka(0)->warstwa(0), false);
        ASSERT_EQ(Komorki(*d), przed) << "proba " << proba;
    }
}

// A frame stored without layers gets its layer made by the first write, not by reading.
TEST(Transakcja, OdlozonaWarstwaPowstajePrzyPierwszymZapisie)
{
    c64kvfile d(4, 3);
    d.wstawKlatke(1, kvklatka::ZPustaWarstwa(4, 3));
    const std::size_t bajty = d.bajtyNaStercie();
    PisarzKomorek pisarz(d, 1, 0, "krok_test");
    ASSERT_NE(pisarz.znak(2, 3), nullptr);
    EXPECT_EQ(d.bajtyNaStercie(), bajty);
    pisarz.Zapisz(2, 3, Z(3, 3));
    EXPECT_EQ(*d.pobierzZnak(1, 0, 2, 3), Z(3, 3));
    EXPECT_EQ(pisarz.Zakoncz().obszar, (Prostokat{2, 3, 2, 3}));
    // A frame or layer that does not exist: every write does nothing.
    PisarzKomorek brak(d, 1, 1, "krok_test");
    brak.Zapisz(0, 0, Z(3, 3));
    EXPECT_TRUE(brak.Zakoncz().puste());
}

}  // namespace
