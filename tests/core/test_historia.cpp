// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/historia.h"
#include "editing/klawisze.h"
#include "editing/sesja.h"
#include "files/plikqlm.h"

#include <Qt>
#include <functional>
#include <gtest/gtest.h>

namespace {

Klawisz K(int klawisz, bool shift = false) { return {klawisz, IndeksZKlawisza(klawisz), shift, false}; }

// A small document with something in two layers and two frames, its date fixed so saving it
// never changes it.
std::unique_ptr<c64kvfile> Dokument()
{
    auto d = std::make_unique<c64kvfile>(12, 7);
    d->data = QStringLiteral("20240102030405");
    d->klatka(0)->dodajWarstwe();
    d->dodajKlatke(1);
    for (int i = 0; i < 12; ++i) {
        d->ustawZnak(0, 0, 2, i, {std::uint8_t(i % 16), std::uint8_t(i + 1)});
        d->ustawZnak(0, 1, 5, i, {3, std::uint8_t(200 + i % 50)});
        d->ustawZnak(1, 0, 6, i, {7, 65});
    }
    return d;
}

void Zaznacz(StanEdycji& s, int w1, int k1, int w2, int k2)
{
    s.zaznaczenieWiersz = w1;
    s.zaznaczenieKolumna = k1;
    s.kursorWiersz = w2;
    s.kursorKolumna = k2;
}

TEST(Historia, KazdaZmianaCofaSieIPowtarzaBajtWBajt)
{
    struct Case {
        const char* nazwa;
        std::function<void(SesjaEdycji&)> zmiana;
    };
    const std::vector<Case> cases = {
        {"typing a word", [](SesjaEdycji& s) {
             for (int k : {Qt::Key_H, Qt::Key_E, Qt::Key_L, Qt::Key_L, Qt::Key_O})
                 s.Klawisz(K(k));
         }},
        {"erasing", [](SesjaEdycji& s) {
             Zaznacz(s.stan, 2, 5, 2, 5);
             s.Klawisz(K(Qt::Key_Backspace));
             s.Klawisz(K(Qt::Key_Backspace));
             s.Klawisz(K(Qt::Key_Space));
         }},
        {"recolouring a selection", [](SesjaEdycji& s) {
             Zaznacz(s.stan, 1, 1, 4, 9);
             ASSERT_TRUE(s.PokolorujZaznaczenie(9));
         }},
        {"reverse video of a selection", [](SesjaEdycji& s) {
             Zaznacz(s.stan, 0, 3, 6, 7);
             ASSERT_TRUE(s.OdwrocZaznaczenie());
         }},
        {"smaller, then larger", [](SesjaEdycji& s) {
             ASSERT_TRUE(s.ZmienRozmiar(5, 3));
             ASSERT_TRUE(s.ZmienRozmiar(20, 9));
         }},
        {"border colour", [](SesjaEdycji& s) { ASSERT_TRUE(s.ZmienKolory(2, s.dokument().kolorTla)); }},
        {"layers and frames", [](SesjaEdycji& s) {
             s.Wykonaj(std::make_unique<UsuniecieWarstwy>(s.dokument(), StosWarstw{0}, 0));
             s.Wykonaj(std::make_unique<WstawienieWarstwy>(s.dokument(), StosWarstw{0}, 1));
             s.Wykonaj(std::make_unique<PrzeniesienieKlatki>(s.dokument(), StosKlatek{}, 0, 1));
             s.Wykonaj(std::make_unique<WstawienieKlatki>(s.dokument(), StosKlatek{}, 0, s.dokument().klatka(1)->kopia()));
             s.Wykonaj(std::make_unique<UsuniecieKlatki>(s.dokument(), StosKlatek{}, 2));
             s.Wykonaj(std::make_unique<PrzeniesienieWarstwy>(s.dokument(), StosWarstw{0}, 0, 1));
             s.Wykonaj(std::make_unique<ZmianaCzasowKlatek>(s.dokument(), 0, 40));
             s.Wykonaj(std::make_unique<ZmianaTekstow>(s.dokument(), QStringLiteral("A"), QStringLiteral("N")));
             s.Wykonaj(std::make_unique<ZmianaWarstwy>(s.dokument(), "krok_blokada", 0, 0, QStringLiteral("x"), true, true));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        SesjaEdycji s(Dokument());
        const QByteArray przed = ZapiszDokument(s.dokument());
        c.zmiana(s);
        const QByteArray po = ZapiszDokument(s.dokument());
        ASSERT_NE(przed, po);
        EXPECT_TRUE(s.zmodyfikowany());
        while (s.historia().MoznaCofnac())
            ASSERT_TRUE(s.Cofnij());
        EXPECT_EQ(ZapiszDokument(s.dokument()), przed);
        EXPECT_FALSE(s.zmodyfikowany());
        while (s.historia().MoznaPowtorzyc())
            ASSERT_TRUE(s.Powtorz());
        EXPECT_EQ(ZapiszDokument(s.dokument()), po);
        EXPECT_TRUE(s.zmodyfikowany());
    }
}

TEST(Historia, PisanieLaczySieWSerieAzDoRuchuKursora)
{
    SesjaEdycji s(Dokument());
    for (int k : {Qt::Key_A, Qt::Key_B, Qt::Key_C})
        s.Klawisz(K(k));
    EXPECT_EQ(s.historia().liczbaKrokow(), 1);
    EXPECT_EQ(s.historia().KluczCofniecia(), QStringLiteral("krok_pisanie"));
    s.Klawisz(K(Qt::Key_Backspace));  // on an empty cell: no step
    EXPECT_EQ(s.historia().liczbaKrokow(), 1);
    s.Klawisz(K(Qt::Key_Backspace));  // erasing is a step of its own
    EXPECT_EQ(s.historia().liczbaKrokow(), 2);
    EXPECT_EQ(s.historia().KluczCofniecia(), QStringLiteral("krok_wymazywanie"));
    s.Klawisz(K(Qt::Key_Down));
    s.Klawisz(K(Qt::Key_D));
    s.Klawisz(K(Qt::Key_E));
    EXPECT_EQ(s.historia().liczbaKrokow(), 3);

    // Undo redraws exactly the cells of the burst and leaves the earlier ones.
    const std::optional<Odrysowanie> o = s.Cofnij();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->zakres, Odrysowanie::Zakres::Komorki);
    EXPECT_EQ(o->prostokat, (Prostokat{1, 1, 1, 2}));
    EXPECT_EQ(s.dokument().pobierzZnak(0, 0, 0, 0)->kod, 1);  // 'A' stays
}

TEST(Historia, CzystyZnakPoZapisie)
{
    SesjaEdycji s(Dokument());
    s.Klawisz(K(Qt::Key_A));
    s.OznaczZapisany();
    EXPECT_FALSE(s.zmodyfikowany());
    s.Klawisz(K(Qt::Key_B));  // never merges into the saved step
    EXPECT_EQ(s.historia().liczbaKrokow(), 2);
    EXPECT_TRUE(s.zmodyfikowany());
    s.Cofnij();
    EXPECT_FALSE(s.zmodyfikowany());
    s.Cofnij();
    EXPECT_TRUE(s.zmodyfikowany());
}

TEST(Historia, OdmowyJakPrzyEdycji)
{
    struct Case { bool tylkoDoOdczytu, wklejanie, wypelnianie; QStringList odmowa; };
    const Case cases[] = {
        {false, false, false, {}},
        {true, true, true, {QStringLiteral("plik_tylko_do_odczytu")}},
        {false, true, false, {QStringLiteral("trwa_ustawianie_obiektu")}},
        {false, false, true, {QStringLiteral("trwa_floodfill")}},
    };
    for (const Case& c : cases) {
        SesjaEdycji s(Dokument(), QString(), c.tylkoDoOdczytu);
        s.stan.wklejanie = c.wklejanie;
        s.stan.wypelnianie = c.wypelnianie;
        EXPECT_EQ(s.OdmowaCofniecia(), c.odmowa);
    }
}

TEST(Historia, CofniecieInnejKlatkiJaPokazuje)
{
    SesjaEdycji s(Dokument());
    s.stan.aktualnaKlatka = 1;
    s.Klawisz(K(Qt::Key_A));
    s.stan.aktualnaKlatka = 0;
    const std::optional<Odrysowanie> o = s.Cofnij();
    ASSERT_TRUE(o);
    EXPECT_EQ(s.stan.aktualnaKlatka, 1);
    EXPECT_EQ(o->zakres, Odrysowanie::Zakres::Ekran);
}

// The workspace size and the screen colours belong to no frame: undone and redone, they leave
// the frame shown where it is.
TEST(Historia, KrokCalegoDokumentuZostawiaKlatke)
{
    const std::function<bool(SesjaEdycji&)> kroki[] = {
        [](SesjaEdycji& s) { return s.ZmienRozmiar(30, 20); },
        [](SesjaEdycji& s) { return s.ZmienKolory(1, 2); },
    };
    for (const auto& krok : kroki) {
        SesjaEdycji s(Dokument());
        s.stan.aktualnaKlatka = 1;
        ASSERT_TRUE(krok(s));
        ASSERT_TRUE(s.Cofnij());
        EXPECT_EQ(s.stan.aktualnaKlatka, 1);
        ASSERT_TRUE(s.Powtorz());
        EXPECT_EQ(s.stan.aktualnaKlatka, 1);
    }
}

TEST(Historia, CofniecieSprowadzaKursorDoDokumentu)
{
    SesjaEdycji s(Dokument());
    ASSERT_TRUE(s.ZmienRozmiar(30, 20));
    Zaznacz(s.stan, 19, 29, 19, 29);
    s.Cofnij();
    EXPECT_EQ(s.stan.kursorWiersz, 6);
    EXPECT_EQ(s.stan.kursorKolumna, 11);
    s.Wykonaj(std::make_unique<WstawienieWarstwy>(s.dokument(), StosWarstw{0}, 2));
    s.stan.aktualnaWarstwa = 2;
    s.Cofnij();
    EXPECT_EQ(s.stan.aktualnaWarstwa, 1);
}

TEST(Historia, PamiecWProporcjiDoZmian)
{
    SesjaEdycji s(std::make_unique<c64kvfile>(400, 250));
    s.stan.przechodzenie = true;
    for (int i = 0; i < 1000; ++i)
        s.Klawisz(K(Qt::Key_A));
    EXPECT_LE(s.historia().bajtyNaStercie() / 1000, 64u);
}

}  // namespace
