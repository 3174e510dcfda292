// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klatki.h"
#include "editing/schowek.h"
#include "editing/podgladanimacji.h"
#include "model/c64kvfile.h"
#include "przezhistorie.h"

#include <gtest/gtest.h>

namespace {

using K = KomendaKlatki;

// `n` frames; frame i has i + 1 layers, time 100 + i, and its cell (0, 0) of every layer holds code i.
// The layers of every frame are named and frame 1's layer 0 is locked and hidden.
c64kvfile Dokument(int n)
{
    // The document starts with a single frame of one layer. The next loop only appends, so n of 1
    // leaves this lone frame.
    c64kvfile d(3, 2);
    // Appending with i + 1 layers keeps frame i at i + 1 layers: for n = 3 it adds frames of 2 and
    // then 3 layers after the starting one.
    for (int i = 1; i < n; ++i)
        d.dodajKlatke(i + 1);
    for (int i = 0; i < n; ++i) {
        kvklatka* k = d.klatka(i);
        // Times 100, 101, 102 and so on differ per frame. The tests use them to tell which frame a
        // time belongs to and whether setting a value is a real change.
        k->czas = 100 + i;
        for (int w = 0; w < k->liczbaWarstw(); ++w) {
            k->warstwa(w)->nazwa = QStringLiteral("w%1").arg(w);
            // Every layer gets the code, but Kolejnosc reads only layer 0. After a reorder, the
            // string of codes spells where each original frame went.
            d.ustawZnak(i, w, 0, 0, {1, std::uint8_t(i)});
        }
    }
    // Frame 1 exists only for n > 1. Its locked, hidden, named bottom layer lets the copy test
    // check that those flags and names are not carried over.
    if (n > 1)
        d.warstwa(1, 0)->zablokowana = d.warstwa(1, 0)->niewidoczna = true;
    return d;
}

// The frames in order by their code at (0, 0); an empty new frame is "_".
QString Kolejnosc(const c64kvfile& d)
{
    QString s;
    for (int i = 0; i < d.liczbaKlatek(); ++i) {
        // Layer 0 cell (0, 0) holds the frame's original index, and a frame added empty has no
        // character there and prints as an underscore. Indices stay below 10, so each frame is one
        // character.
        const kvznak z = *d.pobierzZnak(i, 0, 0, 0);
        s += z.maZnak() ? QString::number(z.kod) : QStringLiteral("_");
    }
    return s;
}

// Builds the editing state the commands see: current frame and layer, optionally a 2 x 2 floating
// block being placed, and the read-only flag.
StanEdycji Stan(int klatka, int warstwa, bool wklejanie = false, bool tylkoDoOdczytu = false)
{
    StanEdycji s;
    s.aktualnaKlatka = klatka;
    s.aktualnaWarstwa = warstwa;
    if (wklejanie)
        s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0));
    s.tylkoDoOdczytu = tylkoDoOdczytu;
    return s;
}

// Each case starts from a fresh document of n frames, runs one command, and checks the frame
// order, the target frame and layer, and whether the command produced a step.
TEST(Klatki, CommandsGiveOrderAndCurrentFrameAndLayer)
{
    struct Case {
        const char* nazwa;
        // n is the frame count of the fresh document; a and L are the current frame and layer
        // before the command.
        int n, a, L;
        K k;
        QString kolejnosc;
        int klatka, warstwa;
        bool zmieniono;  // a step
    };
    // In 'delete the last, layer clamped', frame 2 of 3 is current on layer 2. After the delete,
    // frame 1 is current and has only 2 layers, so the layer drops to 1. In 'to the front from 4
    // of 4', frame 3 moves to index 0, giving 3012, and keeps layer 3.
    const Case cases[] = {
        {"new after, one frame", 1, 0, 0, K::DodajPustaPo, "0_", 1, 0, true},
        {"new before", 3, 1, 1, K::DodajPustaPrzed, "0_12", 1, 0, true},
        {"new after", 3, 1, 1, K::DodajPustaPo, "01_2", 2, 0, true},
        {"copy before", 3, 1, 1, K::SkopiujPrzed, "0112", 1, 1, true},
        {"copy after", 3, 1, 1, K::SkopiujPo, "0112", 2, 1, true},
        {"delete the last", 4, 3, 0, K::Usun, "012", 2, 0, true},
        {"delete the second", 4, 1, 1, K::Usun, "023", 1, 1, true},
        {"delete the first", 3, 0, 0, K::Usun, "12", 0, 0, true},
        {"delete the last, layer clamped", 3, 2, 2, K::Usun, "01", 1, 1, true},
        {"first", 3, 2, 2, K::Pierwsza, "012", 0, 0, false},
        {"previous", 3, 2, 2, K::Poprzednia, "012", 1, 1, false},
        {"previous on the first", 3, 0, 0, K::Poprzednia, "012", 0, 0, false},
        {"next", 3, 0, 0, K::Nastepna, "012", 1, 0, false},
        {"next on the last", 3, 2, 1, K::Nastepna, "012", 2, 1, false},
        {"last", 3, 0, 0, K::Ostatnia, "012", 2, 0, false},
        {"to the front from 4 of 4", 4, 3, 3, K::NaPrzod, "3012", 0, 3, true},
        {"to the front on the first", 4, 0, 0, K::NaPrzod, "0123", 0, 0, false},
        {"one earlier", 4, 2, 1, K::DoPrzodu, "0213", 1, 1, true},
        {"one later", 4, 1, 1, K::DoTylu, "0213", 2, 1, true},
        {"one later on the last", 4, 3, 0, K::DoTylu, "0123", 3, 0, false},
        {"to the end", 4, 1, 1, K::NaSpod, "0231", 3, 1, true},
    };
    for (const Case& c : cases) {
        c64kvfile d = Dokument(c.n);
        // Byte snapshot taken before the command; PrzezHistorie receives it together with the
        // step.
        const QByteArray przed = Bajty(d);
        WynikKlatki w = WykonajKomendeKlatki(d, Stan(c.a, c.L), c.k);
        EXPECT_FALSE(w.odmowa) << c.nazwa;
        // Pure navigation gives no step. So do moves that leave the order unchanged, such as 'to
        // the front on the first' and 'one later on the last'.
        EXPECT_EQ(bool(w.krok), c.zmieniono) << c.nazwa;
        PrzezHistorie(d, przed, std::move(w.krok), c.nazwa);
        EXPECT_EQ(Kolejnosc(d), c.kolejnosc) << c.nazwa;
        EXPECT_EQ(w.cel.klatka, c.klatka) << c.nazwa;
        EXPECT_EQ(w.cel.warstwa, c.warstwa) << c.nazwa;
        // The first and last flags are judged against the changed document, so after a delete the
        // last frame counts in the shorter list.
        EXPECT_EQ(w.cel.pierwsza, c.klatka == 0) << c.nazwa;
        EXPECT_EQ(w.cel.ostatnia, c.klatka == d.liczbaKlatek() - 1) << c.nazwa;
        // The target is where going there in the changed document lands.
        EXPECT_EQ(w.cel, PrzejdzDoKlatki(d, c.klatka, c.warstwa)) << c.nazwa;
        // A jump is requested whenever the frame index changes or the document changed. 'copy
        // before' keeps index 1 but still goes there, while 'previous on the first' requests
        // nothing.
        EXPECT_EQ(w.przejdz, c.klatka != c.a || c.zmieniono) << c.nazwa;
    }
}

TEST(Klatki, NewAndCopiedFrames)
{
    c64kvfile d = Dokument(3);
    QByteArray przed = Bajty(d);
    // With frame 0 current, the new empty frame lands at index 1.
    PrzezHistorie(d, przed, WykonajKomendeKlatki(d, Stan(0, 0), K::DodajPustaPo).krok, "new after");
    const kvklatka* nowa = d.klatka(1);
    EXPECT_EQ(nowa->liczbaWarstw(), 1);
    // A new frame gets 200 ms, not a neighbour's 100 or 101, and a single layer.
    EXPECT_EQ(nowa->czas, 200);
    // Frame numbers in the description are one-based: index 1 of 4 frames reads '2 / 4'.
    EXPECT_EQ(OpisKlatki(d, 1), "2 / 4");

    // Frame 2 of 3 has two layers, named, the bottom one locked and hidden, time 101.
    c64kvfile e = Dokument(3);
    // A second cell with another colour and code, so the copy is checked on more than cell (0, 0).
    e.ustawZnak(1, 1, 1, 2, {7, 42});
    przed = Bajty(e);
    WynikKlatki w = WykonajKomendeKlatki(e, Stan(1, 1), K::SkopiujPrzed);
    PrzezHistorie(e, przed, std::move(w.krok), "copy before");
    EXPECT_EQ(e.liczbaKlatek(), 4);
    EXPECT_EQ(OpisKlatki(e, w.cel.klatka), "2 / 4");
    // Copying before puts the copy at the source's old index 1 and pushes the source to 2. The
    // copy gets 200 ms, not the source's 101.
    const kvklatka* kopia = e.klatka(1);
    const kvklatka* zrodlo = e.klatka(2);
    ASSERT_EQ(kopia->liczbaWarstw(), 2);
    EXPECT_EQ(kopia->czas, 200);
    EXPECT_EQ(zrodlo->czas, 101);
    for (int i = 0; i < 2; ++i) {
        // Cells are copied layer by layer, but names and the lock and hidden flags are not; the
        // source keeps its own.
        EXPECT_TRUE(std::ranges::equal(kopia->warstwa(i)->znaki(), zrodlo->warstwa(i)->znaki()));
        EXPECT_TRUE(kopia->warstwa(i)->nazwa.isEmpty());
        EXPECT_FALSE(kopia->warstwa(i)->zablokowana || kopia->warstwa(i)->niewidoczna);
    }
    EXPECT_EQ(zrodlo->warstwa(0)->nazwa, "w0");
    EXPECT_TRUE(zrodlo->warstwa(0)->zablokowana);
}

TEST(Klatki, Refusals)
{
    struct Case {
        const char* nazwa;
        K k;
        int n;
        bool wklejanie, tylkoDoOdczytu;
        QStringList komunikaty;
    };
    // For changing commands, read-only comes first: 'floating read-only add' reports only the
    // file. For walking commands, read-only does not count, so 'floating read-only go' reports the
    // floating block. Each refusal carries exactly one message key.
    const Case cases[] = {
        {"only frame", K::Usun, 1, false, false, {"nie_mozna_usunac_ostatniej_klatki"}},
        {"read-only add", K::DodajPustaPo, 2, false, true, {"plik_tylko_do_odczytu"}},
        {"read-only copy", K::SkopiujPrzed, 2, false, true, {"plik_tylko_do_odczytu"}},
        {"read-only move", K::DoTylu, 2, false, true, {"plik_tylko_do_odczytu"}},
        {"read-only delete", K::Usun, 2, false, true, {"plik_tylko_do_odczytu"}},
        {"floating add", K::DodajPustaPrzed, 2, true, false, {"trwa_ustawianie_obiektu"}},
        {"floating go", K::Nastepna, 2, true, false, {"trwa_ustawianie_obiektu"}},
        {"floating read-only go", K::Ostatnia, 2, true, true, {"trwa_ustawianie_obiektu"}},
        {"floating read-only add", K::DodajPustaPo, 2, true, true, {"plik_tylko_do_odczytu"}},
    };
    for (const Case& c : cases) {
        c64kvfile d = Dokument(c.n);
        const WynikKlatki w = WykonajKomendeKlatki(d, Stan(0, 0, c.wklejanie, c.tylkoDoOdczytu), c.k);
        EXPECT_TRUE(w.odmowa) << c.nazwa;
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.nazwa;
        // A refusal neither requests a jump nor yields a step.
        EXPECT_FALSE(w.przejdz || w.krok) << c.nazwa;
        // A fresh Dokument of the same size is the reference, showing the refused command left the
        // document as it was.
        EXPECT_TRUE(RowneDokumenty(d, Dokument(c.n))) << c.nazwa;
    }
    // A read-only file can still be walked through.
    c64kvfile d = Dokument(2);
    // Read-only blocks only changes: walking to the next frame still requests the jump and gives
    // no step.
    const WynikKlatki w = WykonajKomendeKlatki(d, Stan(0, 0, false, true), K::Nastepna);
    EXPECT_TRUE(w.przejdz);
    EXPECT_FALSE(w.krok);
    EXPECT_EQ(w.cel.klatka, 1);
}

TEST(Klatki, PanelTime)
{
    struct Case {
        QString tekst;
        int czas;
        QStringList komunikaty;
    };
    // Empty or non-numeric text ('', '12ab') gives 300 ms, a change from frame 0's 100. '0' and
    // '-5' are refused with a message and leave 100.
    const Case cases[] = {
        {"250", 250, {}}, {"", 300, {}}, {"12ab", 300, {}}, {"1", 1, {}}, {"100", 100, {}},
        {"0", 100, {"czas_klatki_za_maly"}}, {"-5", 100, {"czas_klatki_za_maly"}},
    };
    // Frame 0 has 100 ms: setting it again is no step.
    for (const Case& c : cases) {
        c64kvfile d = Dokument(2);
        const QByteArray przed = Bajty(d);
        WynikKlatki w = UstawCzasKlatki(d, Stan(0, 0, true), c.tekst);  // a floating block does not stop it
        // Only a value different from the current 100 ms yields a step.
        EXPECT_EQ(bool(w.krok), c.czas != 100) << c.tekst.toStdString();
        PrzezHistorie(d, przed, std::move(w.krok), c.tekst.toStdString());
        EXPECT_EQ(d.klatka(0)->czas, c.czas) << c.tekst.toStdString();
        // Setting a time touches only the current frame 0; frame 1 keeps 101.
        EXPECT_EQ(d.klatka(1)->czas, 101);
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.tekst.toStdString();
        EXPECT_EQ(w.odmowa, !c.komunikaty.isEmpty()) << c.tekst.toStdString();
    }
    c64kvfile d = Dokument(1);
    // A read-only file refuses the time and gives no step.
    const WynikKlatki w = UstawCzasKlatki(d, Stan(0, 0, false, true), "50");
    EXPECT_EQ(w.komunikaty, QStringList{"plik_tylko_do_odczytu"});
    EXPECT_FALSE(w.krok);
    // Display time is raised to at least 1 ms, so 0 and negative times still show for 1 ms.
    EXPECT_EQ(CzasWyswietlania(0), 1);
    EXPECT_EQ(CzasWyswietlania(-3), 1);
    EXPECT_EQ(CzasWyswietlania(40), 40);
}

TEST(Klatki, TimingToolBothWays)
{
    struct Case {
        const char* nazwa;
        int n, od, do_;
        SposobCzasu sposob;
        int wartosc;
        std::vector<std::int32_t> czasy;
        QStringList komunikaty;
    };
    // A reversed range 4..1 sets frames 1 to 4 and leaves frames 0 and 5 at 100 and 105. Spreading
    // 1000 over frames 0..2 gives 1000 / 3 = 333 each; the remaining 1 ms is dropped and frame 3
    // keeps 103. Spreading 2 over five frames would give under 1 ms each, so it is refused.
    const Case cases[] = {
        {"all seven", 7, 0, 6, SposobCzasu::Rowny, 300, {300, 300, 300, 300, 300, 300, 300}, {}},
        {"reversed range", 6, 4, 1, SposobCzasu::Rowny, 50, {100, 50, 50, 50, 50, 105}, {}},
        {"1000 over three, remainder dropped", 4, 0, 2, SposobCzasu::Rozlozony, 1000, {333, 333, 333, 103}, {}},
        {"exact spread", 3, 1, 2, SposobCzasu::Rozlozony, 90, {100, 45, 45}, {}},
        {"single frame", 1, 0, 0, SposobCzasu::Rozlozony, 7, {7}, {}},
        {"total below the frame count", 5, 0, 4, SposobCzasu::Rozlozony, 2, {100, 101, 102, 103, 104},
         {"czas_calosci_za_maly"}},
        {"zero time", 2, 0, 1, SposobCzasu::Rowny, 0, {100, 101}, {"czas_klatki_za_maly"}},
        {"times they have already", 3, 1, 1, SposobCzasu::Rowny, 101, {100, 101, 102}, {}},
    };
    for (const Case& c : cases) {
        c64kvfile d = Dokument(c.n);
        std::vector<std::int32_t> czasy;
        for (int i = 0; i < d.liczbaKlatek(); ++i)
            czasy.push_back(d.klatka(i)->czas);
        // A step is expected only if the resulting times differ from the current ones. 'times they
        // have already' sets frame 1 to its own 101 and makes none.
        const bool zmiana = czasy != c.czasy;
        const QByteArray przed = Bajty(d);
        const CzasyZakresu nowe = CzasyKlatek(d, c.od, c.do_, c.sposob, c.wartosc);
        EXPECT_EQ(nowe.odmowa, !c.komunikaty.isEmpty()) << c.nazwa;
        if (!nowe.odmowa) {
            // The range is normalised so od is the lower end, and czasy holds one entry per frame
            // in it: 4..1 gives od 1 and four times.
            EXPECT_EQ(nowe.od, std::min(c.od, c.do_)) << c.nazwa;
            EXPECT_EQ(nowe.czasy.size(), std::size_t(std::abs(c.do_ - c.od) + 1)) << c.nazwa;
        }
        WynikKlatki w = ZmienCzasyKlatek(d, Stan(0, 0), nowe);
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.nazwa;
        EXPECT_EQ(bool(w.krok), zmiana) << c.nazwa;
        PrzezHistorie(d, przed, std::move(w.krok), c.nazwa);
        czasy.clear();
        for (int i = 0; i < d.liczbaKlatek(); ++i)
            czasy.push_back(d.klatka(i)->czas);
        EXPECT_EQ(czasy, c.czasy) << c.nazwa;
    }
    c64kvfile d = Dokument(2);
    // Frame 2 does not exist in a two-frame document, so the range is refused with an empty klucz.
    // Applying that refused result is refused again.
    const CzasyZakresu poza = CzasyKlatek(d, 0, 2, SposobCzasu::Rowny, 10);
    EXPECT_TRUE(poza.odmowa);
    EXPECT_TRUE(poza.klucz.isEmpty());
    EXPECT_TRUE(ZmienCzasyKlatek(d, Stan(0, 0), poza).odmowa);
    // A valid range still cannot be applied to a read-only file.
    const WynikKlatki odczyt = ZmienCzasyKlatek(d, Stan(0, 0, false, true), CzasyKlatek(d, 0, 1, SposobCzasu::Rowny, 10));
    EXPECT_EQ(odczyt.komunikaty, QStringList{"plik_tylko_do_odczytu"});
    EXPECT_FALSE(odczyt.krok);
    // Empty text falls back to the given default; digits are read as the value.
    EXPECT_EQ(CzytajCzas("", 3000), 3000);
    EXPECT_EQ(CzytajCzas("12", 3000), 12);
}

TEST(PodgladAnimacji, LoopsWithEachFramesTimeFromTheCurrentFrame)
{
    std::int64_t teraz = 1000;
    // The clock is the injected lambda, so the cases set teraz to move time without waiting.
    PodgladAnimacji p([&] { return teraz; });
    EXPECT_FALSE(p.trwa());
    // Before Start, the preview runs nothing and reports frame -1.
    EXPECT_EQ(p.KlatkaTeraz(), -1);
    // Starting at frame 2 with times 100, 0, 50 and 200, one cycle lasts 100 + 1 + 50 + 200 = 351
    // ms, counted from the start frame.
    p.Start({100, 0, 50, 200}, 2);  // the 0 ms frame is shown 1 ms
    struct Case { std::int64_t po; int klatka; std::int64_t doZmiany; };
    // At 0 ms, frame 2 has 50 ms left; at 50, frame 3 starts; at 250, playback wraps to frame 0;
    // 350 is frame 1's single millisecond; 351 is frame 2 again. At 351 * 100 + 60, a hundred
    // whole cycles pass, 50 ms go to frame 2 and 10 go into frame 3, leaving 190.
    const Case cases[] = {
        {0, 2, 50}, {49, 2, 1}, {50, 3, 200}, {249, 3, 1}, {250, 0, 100}, {349, 0, 1}, {350, 1, 1},
        {351, 2, 50}, {351 + 351, 2, 50}, {351 * 100 + 60, 3, 190},
    };
    for (const Case& c : cases) {
        teraz = 1000 + c.po;
        EXPECT_EQ(p.KlatkaTeraz(), c.klatka) << c.po;
        EXPECT_EQ(p.DoZmiany(), c.doZmiany) << c.po;
    }
    // After Stop, both queries report -1.
    p.Stop();
    EXPECT_EQ(p.KlatkaTeraz(), -1);
    EXPECT_EQ(p.DoZmiany(), -1);
    // An empty list of times does not start playback.
    p.Start({}, 0);
    EXPECT_FALSE(p.trwa());
}

}  // namespace
