// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of a document shares its cells until one side writes: no write may reach the other side.
#include "editing/transakcja.h"
#include "editing/wypelnianie.h"
#include "files/plikqlm.h"
#include "model/c64kvfile.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Every kind of part: records, texts, frames of several layers, flags, names, a frame whose empty
// layer is not made yet, and a cell still to be painted over.
c64kvfile Wzor()
{
    c64kvfile d(6, 4);
    d.autor = "autor";
    d.nazwa = "nazwa";
    d.dodajObiekt() = {"a", "b", "c"};
    d.dodajKlatke(3);
    d.klatka(1)->czas = 90;
    d.klatka(1)->warstwa(2)->nazwa = "gora";
    d.klatka(1)->warstwa(1)->niewidoczna = true;
    d.wstawKlatke(2, kvklatka::ZPustaWarstwa(6, 4));
    for (int k = 0; k < 2; ++k)
        for (int w = 0; w < d.klatka(k)->liczbaWarstw(); ++w)
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 6; ++c)
                    d.ustawZnak(k, w, r, c, {std::uint8_t((r + c + w) % 16), std::uint8_t(10 * k + r * 6 + c)});
    d.ustawZnak(0, 0, 3, 5, {ZNAK_WYMAZANY, 0});
    return d;
}

QByteArray Bajty(const c64kvfile& d)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ZapiszDokumentJakJest(d, b));
    return b.data();
}

struct Zmiana {
    const char* opis;
    std::function<void(c64kvfile&)> zrob;
};

// Each way the program writes cells, and the structural changes beside them.
std::vector<Zmiana> Zmiany()
{
    return {
        {"ustawZnak", [](c64kvfile& d) { d.ustawZnak(0, 0, 1, 1, {7, 7}); }},
        {"a cell from pobierzZnak", [](c64kvfile& d) { d.pobierzZnak(1, 2, 0, 0)->kod = 99; }},
        {"a cell of the layer", [](c64kvfile& d) { *d.warstwa(1, 0)->znak(3, 5) = {1, 1}; }},
        {"a row", [](c64kvfile& d) { d.warstwa(0, 0)->wiersz(2)[4] = {2, 2}; }},
        {"all cells", [](c64kvfile& d) { d.warstwa(1, 1)->znaki().front() = {ZNAK_PUSTY, 0}; }},
        {"swapped cells", [](c64kvfile& d) { d.warstwa(0, 0)->zamienZnaki(0, 0, 3, 5); }},
        {"resized", [](c64kvfile& d) { d.zmienRozmiar(3, 9); }},
        {"flags, name and time", [](c64kvfile& d) {
             d.warstwa(1, 2)->zablokowana = true;
             d.warstwa(1, 2)->nazwa = "inna";
             d.klatka(1)->czas = 5;
         }},
        {"texts and records", [](c64kvfile& d) {
             d.autor += "!";
             d.obiekt(0)->tekst2 = "x";
             d.dodajObiekt();
         }},
        {"layers and frames", [](c64kvfile& d) {
             d.klatka(1)->usunWarstwe(0);
             d.klatka(0)->dodajWarstwe();
             d.usunKlatke(2);
         }},
        {"the deferred frame's layer", [](c64kvfile& d) { *d.warstwa(2, 0)->znak(0, 0) = {4, 4}; }},
        {"a frame copied within the document", [](c64kvfile& d) {
             auto k = d.klatka(1)->kopia();
             *k->warstwa(2)->znak(1, 1) = {5, 5};
             d.wstawKlatke(0, std::move(k));
             d.usunKlatke(2);
         }},
        {"a flood fill in the deferred frame", [](c64kvfile& d) {
             PisarzKomorek pisarz(d, 2, 0, "krok_wypelnienie");
             ASSERT_TRUE(WypelnijObszar(pisarz, 1, 1, {4, 4}));
             pisarz.Zakoncz();
             EXPECT_EQ(std::as_const(d).pobierzZnak(2, 0, 3, 5)->kolor, 4);
         }},
        {"the whole document read anew", [](c64kvfile& d) {
             c64kvfile inny(2, 2);
             const QByteArray b = ZapiszDokument(inny);
             const std::span bajty(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
             ASSERT_EQ(WczytajDokument(d, bajty), BladQlm::Brak);
         }},
    };
}

TEST(KopiaDokumentu, ZapisWJednejNieSiegaDrugiej)
{
    for (const Zmiana& z : Zmiany()) {
        SCOPED_TRACE(z.opis);
        // The original written after the copy was made: the copy keeps what was.
        c64kvfile d = Wzor();
        const QByteArray przed = Bajty(d);
        const std::unique_ptr<c64kvfile> kopia = std::as_const(d).kopia();
        ASSERT_TRUE(RowneDokumenty(d, *kopia));
        z.zrob(d);
        EXPECT_FALSE(RowneDokumenty(d, *kopia)) << "the change did not land";
        EXPECT_EQ(Bajty(*kopia), przed);

        // And the other way round.
        c64kvfile oryginal = Wzor();
        std::unique_ptr<c64kvfile> druga = std::as_const(oryginal).kopia();
        z.zrob(*druga);
        EXPECT_EQ(Bajty(oryginal), przed);
    }
}

// Only the layers written are copied; the rest stay shared until then.
// A frame stored without layers shows the one empty layer all such frames share until it is
// written; a write into one such frame reaches no other.
TEST(KopiaDokumentu, ZapisWOdlozonejWarstwieNieSiegaInnychKlatek)
{
    c64kvfile d(5, 5);
    d.wstawKlatke(1, kvklatka::ZPustaWarstwa(5, 5));
    d.wstawKlatke(2, kvklatka::ZPustaWarstwa(5, 5));
    PisarzKomorek pisarz(d, 1, 0, "krok_wypelnienie");
    ASSERT_TRUE(WypelnijObszar(pisarz, 0, 0, {2, 81}));
    pisarz.Zakoncz();
    const c64kvfile& stale = d;
    EXPECT_EQ(*stale.pobierzZnak(1, 0, 4, 4), (kvznak{2, 81}));
    EXPECT_EQ(*stale.pobierzZnak(2, 0, 4, 4), kvznak{});
    EXPECT_EQ(*std::as_const(*kvklatka::ZPustaWarstwa(5, 5)).warstwa(0)->znak(4, 4), kvznak{});
}

TEST(KopiaDokumentu, KopiowaneTylkoZapisaneWarstwy)
{
    c64kvfile d = Wzor();
    std::unique_ptr<c64kvfile> kopia = std::as_const(d).kopia();
    const c64kvfile& stale = d;
    for (int w = 0; w < 3; ++w)
        EXPECT_TRUE(stale.warstwa(1, w)->wspoldzielona()) << w;
    // Reading through the const view copies nothing.
    for (int w = 0; w < 3; ++w)
        (void)stale.warstwa(1, w)->wiersz(2)[3];
    EXPECT_TRUE(stale.warstwa(1, 1)->wspoldzielona());
    d.warstwa(1, 1)->wiersz(0)[0] = {0, 0};
    EXPECT_TRUE(stale.warstwa(1, 0)->wspoldzielona());
    EXPECT_FALSE(stale.warstwa(1, 1)->wspoldzielona());
    EXPECT_TRUE(stale.warstwa(1, 2)->wspoldzielona());
    EXPECT_FALSE(kopia->warstwa(1, 1)->wspoldzielona());
    // Once the copy is gone the cells are the document's own again, and writing copies nothing.
    const kvznak* przed = stale.warstwa(1, 2)->znaki().data();
    kopia.reset();
    EXPECT_FALSE(stale.warstwa(1, 2)->wspoldzielona());
    d.warstwa(1, 2)->znaki()[0] = {1, 1};
    EXPECT_EQ(stale.warstwa(1, 2)->znaki().data(), przed);
}

}  // namespace
