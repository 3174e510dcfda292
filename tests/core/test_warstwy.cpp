// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/klatki.h"
#include "editing/podgladanimacji.h"
#include "editing/schowek.h"
#include "editing/warstwy.h"
#include "base/listanazw.h"
#include "przezhistorie.h"
#include "model/c64kvfile.h"
#include "text/jezykwbudowany.h"

#include <gtest/gtest.h>

namespace {

using RW = ZmianaWarstw::Rodzaj;

// Frame 0 holds `n` layers named "0", "1", ...; frame 1 holds one layer.
c64kvfile Dokument(int n)
{
    // Starts with one layer in frame 0 and adds n - 1 more, then names every layer by its index.
    c64kvfile d(4, 3);
    for (int i = 1; i < n; ++i)
        d.klatka(0)->dodajWarstwe();
    for (int i = 0; i < n; ++i)
        d.klatka(0)->warstwa(i)->nazwa = QString::number(i);
    // The second frame checks that layer commands leave other frames alone.
    d.dodajKlatke(1);
    return d;
}

// Joins layer names bottom to top, with "_" for an empty name, so "0N12" shows order in one
// string.
QString Nazwy(const c64kvfile& d, int klatka = 0)
{
    QString s;
    for (int i = 0; i < d.klatka(klatka)->liczbaWarstw(); ++i)
        s += d.klatka(klatka)->warstwa(i)->nazwa.isEmpty() ? QStringLiteral("_") : d.klatka(klatka)->warstwa(i)->nazwa;
    return s;
}

StanEdycji Stan(int warstwa, bool wklejanie = false, bool tylkoDoOdczytu = false)
{
    StanEdycji s;
    s.aktualnaWarstwa = warstwa;
    // Gives the state a floating block, which layer commands treat as a paste in progress.
    if (wklejanie)
        s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0));
    s.tylkoDoOdczytu = tylkoDoOdczytu;
    return s;
}

// What the step tells the layer list when it is applied; Brak for no step.
ZmianaWarstw Ogloszenie(const std::unique_ptr<KrokHistorii>& krok)
{
    // Without a step the default ZmianaWarstw is returned; a step announcing zero or several layer
    // changes yields a sentinel of -9s that no case matches.
    if (!krok)
        return {};
    ZmianySesji z;
    krok->Opisz(false, z);
    return z.warstwy.size() == 1 ? z.warstwy.front() : ZmianaWarstw{RW::Brak, -9, -9, -9};
}

TEST(Warstwy, StackCommandsGiveLayerOrderAndCurrentIndex)
{
    enum class Komenda { Wyzej, Nizej, Usun, NaGore, WGore, WDol, NaDol };
    struct Case {
        const char* nazwa;
        int n, c;
        Komenda k;
        QString nazwy;  // bottom to top after; "N" the new layer
        int aktualna;
        RW rodzaj;
        int z, na;
    };
    // Fields after the command are expected names, current layer, change kind, from and to. For
    // example "to the top" on 4 layers from 1 turns 0123 into 0231, makes 3 current and reports a
    // move from 1 to 3. An added layer has from -1, a deleted one has to -1, and an edge move
    // reports equal from and to.
    const Case cases[] = {
        {"add above bottom", 3, 0, Komenda::Wyzej, "0N12", 1, RW::Dodana, -1, 1},
        {"add above top", 3, 2, Komenda::Wyzej, "012N", 3, RW::Dodana, -1, 3},
        {"add below bottom", 3, 0, Komenda::Nizej, "N012", 0, RW::Dodana, -1, 0},
        {"add below middle", 3, 1, Komenda::Nizej, "0N12", 1, RW::Dodana, -1, 1},
        {"delete bottom of two", 2, 0, Komenda::Usun, "1", 0, RW::Usunieta, 0, -1},
        {"delete top of two", 2, 1, Komenda::Usun, "0", 0, RW::Usunieta, 1, -1},
        {"delete middle", 3, 1, Komenda::Usun, "02", 0, RW::Usunieta, 1, -1},
        {"to the top", 4, 1, Komenda::NaGore, "0231", 3, RW::Przeniesiona, 1, 3},
        {"up", 4, 1, Komenda::WGore, "0213", 2, RW::Przeniesiona, 1, 2},
        {"up on the top", 3, 2, Komenda::WGore, "012", 2, RW::Przeniesiona, 2, 2},
        {"down", 4, 2, Komenda::WDol, "0213", 1, RW::Przeniesiona, 2, 1},
        {"down on the bottom", 3, 0, Komenda::WDol, "012", 0, RW::Przeniesiona, 0, 0},
        {"to the bottom from 3", 4, 3, Komenda::NaDol, "3012", 0, RW::Przeniesiona, 3, 0},
    };
    for (const Case& c : cases) {
        c64kvfile d = Dokument(c.n);
        // The bytes before the command go to PrzezHistorie with the step.
        const QByteArray przed = Bajty(d);
        const StanEdycji s = Stan(c.c);
        WynikWarstwy w;
        switch (c.k) {
        case Komenda::Wyzej: w = DodajWarstweWyzej(d, s, "N"); break;
        case Komenda::Nizej: w = DodajWarstweNizej(d, s, "N"); break;
        case Komenda::Usun: w = UsunWarstwe(d, s); break;
        case Komenda::NaGore: w = PrzeniesWarstwe(d, s, RuchWarstwy::NaGore); break;
        case Komenda::WGore: w = PrzeniesWarstwe(d, s, RuchWarstwy::Wyzej); break;
        case Komenda::WDol: w = PrzeniesWarstwe(d, s, RuchWarstwy::Nizej); break;
        case Komenda::NaDol: w = PrzeniesWarstwe(d, s, RuchWarstwy::NaDol); break;
        }
        EXPECT_FALSE(w.odmowa) << c.nazwa;
        // A move at the edge is a step too: the document is marked modified.
        EXPECT_TRUE(w.krok) << c.nazwa;
        // The announcement is read before the step is moved away, after which w.krok is empty.
        const ZmianaWarstw zmiana = Ogloszenie(w.krok);
        PrzezHistorie(d, przed, std::move(w.krok), c.nazwa);
        EXPECT_EQ(Nazwy(d), c.nazwy) << c.nazwa;
        EXPECT_EQ(w.aktualnaWarstwa, c.aktualna) << c.nazwa;
        // The change is reported for frame 0.
        EXPECT_EQ(zmiana, (ZmianaWarstw{c.rodzaj, 0, c.z, c.na})) << c.nazwa;
        EXPECT_EQ(d.klatka(1)->liczbaWarstw(), 1) << c.nazwa;  // other frames untouched
        // A new layer is unlocked, visible and holds only default cells.
        if (c.rodzaj == RW::Dodana) {
            const kvwarstwa* nowa = d.klatka(0)->warstwa(c.na);
            EXPECT_FALSE(nowa->zablokowana || nowa->niewidoczna) << c.nazwa;
            EXPECT_TRUE(std::ranges::all_of(nowa->znaki(), [](kvznak z) { return z == kvznak{}; })) << c.nazwa;
        }
    }
}

TEST(Warstwy, StackCommandRefusals)
{
    struct Case {
        const char* nazwa;
        int n;
        bool zablokowana, wklejanie, tylkoDoOdczytu;
        QStringList usun, dodaj, przenies;
    };
    const QStringList ok;
    // A read-only file or a floating block refuses every command; a single layer or a locked
    // current layer refuses only deletion.
    const Case cases[] = {
        {"read-only", 2, false, false, true, {"plik_tylko_do_odczytu"}, {"plik_tylko_do_odczytu"}, {"plik_tylko_do_odczytu"}},
        {"floating block", 2, false, true, false, {"trwa_ustawianie_obiektu"}, {"trwa_ustawianie_obiektu"}, {"trwa_ustawianie_obiektu"}},
        {"last layer", 1, false, false, false, {"nie_mozna_usunac_ostatniej_warstwy"}, ok, ok},
        {"locked", 2, true, false, false, {"warstwa_jest_zablokowana"}, ok, ok},
    };
    for (const Case& c : cases) {
        const StanEdycji s = Stan(0, c.wklejanie, c.tylkoDoOdczytu);
        auto sprawdz = [&](auto komenda, const QStringList& oczekiwane, const char* jaka) {
            // Every command runs on a fresh document; they take it as const, so its bytes must
            // match before and after and only the returned step can change it.
            c64kvfile d = Dokument(c.n);
            d.klatka(0)->warstwa(0)->zablokowana = c.zablokowana;
            const QByteArray przed = Bajty(d);
            const WynikWarstwy w = komenda(d);
            EXPECT_EQ(w.komunikaty, oczekiwane) << c.nazwa << " " << jaka;
            EXPECT_EQ(w.odmowa, !oczekiwane.isEmpty()) << c.nazwa << " " << jaka;
            EXPECT_EQ(Bajty(d), przed) << c.nazwa << " " << jaka;
            if (w.odmowa) {
                // A refusal leaves layer 0 current and returns no step.
                EXPECT_EQ(w.aktualnaWarstwa, 0);
                EXPECT_FALSE(w.krok) << c.nazwa << " " << jaka;
            } else {
                EXPECT_TRUE(w.krok) << c.nazwa << " " << jaka;
            }
        };
        sprawdz([&](const c64kvfile& d) { return UsunWarstwe(d, s); }, c.usun, "delete");
        sprawdz([&](const c64kvfile& d) { return DodajWarstweWyzej(d, s, "N"); }, c.dodaj, "add above");
        sprawdz([&](const c64kvfile& d) { return DodajWarstweNizej(d, s, "N"); }, c.dodaj, "add below");
        sprawdz([&](const c64kvfile& d) { return PrzeniesWarstwe(d, s, RuchWarstwy::NaGore); }, c.przenies, "move");
    }
}

TEST(Warstwy, GoAboveAndBelowAndTheFloatingBlock)
{
    struct Case {
        const char* nazwa;
        int c;
        bool wyzej, wklejanie, celZablokowany, celUkryty;
        int aktualna, warstwaWklejania;
        QStringList komunikaty;
    };
    // Moving to the next layer stops at the ends and works in read-only files. A floating block
    // follows to the new layer unless it is locked or hidden, and locked is reported first when
    // both apply; without a block a locked layer still becomes current.
    const Case cases[] = {
        {"above", 0, true, false, false, false, 1, 0, {}},
        {"above the top", 2, true, false, false, false, 2, 0, {}},
        {"below the bottom", 0, false, false, false, false, 0, 0, {}},
        {"below", 2, false, false, false, false, 1, 0, {}},
        {"locked target without a block", 0, true, false, true, false, 1, 0, {}},
        {"block follows", 0, true, true, false, false, 1, 1, {"wklej_warstwa_zmieniona"}},
        {"block stays off a locked layer", 0, true, true, true, false, 1, 0, {"wklej_warstwa_zablokowana"}},
        {"block stays off a hidden layer", 0, true, true, false, true, 1, 0, {"wklej_warstwa_niewidoczna"}},
        {"locked before hidden", 0, true, true, true, true, 1, 0, {"wklej_warstwa_zablokowana"}},
    };
    for (const Case& c : cases) {
        c64kvfile d = Dokument(3);
        // At the ends the target is -1 or 3, which has no layer, so the flags are not set.
        const int cel = c.c + (c.wyzej ? 1 : -1);
        if (kvwarstwa* w = d.warstwa(0, cel)) {
            w->zablokowana = c.celZablokowany;
            w->niewidoczna = c.celUkryty;
        }
        StanEdycji s = Stan(c.c, c.wklejanie, true);  // read-only files too
        const QByteArray przed = Bajty(d);
        const WynikWarstwy w = PrzejdzDoWarstwy(d, s, c.wyzej, 0);
        EXPECT_EQ(Bajty(d), przed) << c.nazwa;
        EXPECT_EQ(w.aktualnaWarstwa, c.aktualna) << c.nazwa;
        EXPECT_EQ(w.warstwaWklejania, c.warstwaWklejania) << c.nazwa;
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.nazwa;
        // Changing layers never makes a step or a refusal.
        EXPECT_FALSE(w.krok || w.odmowa) << c.nazwa;
    }
}

TEST(Warstwy, LockAndVisibilityToggles)
{
    struct Case {
        const char* nazwa;
        bool widocznosc, wklejanie, zablokowana, ukryta;
        bool poZablokowana, poUkryta;
        int warstwaWklejania;
        QStringList komunikaty;
        bool odmowa;
    };
    // The current layer is 1; the block (when floating) is on layer 0.
    const Case cases[] = {
        {"lock", false, false, false, false, true, false, 0, {"vt_warstwa_zablokowana_t"}, false},
        {"unlock", false, false, true, false, false, false, 0, {"vt_warstwa_zablokowana_n"}, false},
        {"hide", true, false, false, false, false, true, 0, {"vt_warstwa_niewidoczna_t"}, false},
        {"show", true, false, false, true, false, false, 0, {"vt_warstwa_niewidoczna_n"}, false},
        {"block: cannot lock", false, true, false, false, false, false, 0, {"wklej_nie_mozna_zablokowac"}, true},
        {"block: unlock moves it", false, true, true, false, false, false, 1, {"wklej_warstwa_odblokowana"}, false},
        {"block: unlock hidden", false, true, true, true, false, true, 0, {"vt_warstwa_zablokowana_n"}, false},
        {"block: cannot hide", true, true, false, false, false, false, 0, {"wklej_nie_mozna_schowac"}, true},
        {"block: show moves it", true, true, false, true, false, false, 1, {"wklej_warstwa_widoczna"}, false},
        {"block: show locked", true, true, true, true, true, false, 0, {"vt_warstwa_niewidoczna_n"}, false},
    };
    // While a block floats, locking or hiding is refused; unlocking or showing moves the block to
    // layer 1 only if the layer then is neither locked nor hidden. Toggles still make steps in
    // read-only files.
    for (const Case& c : cases) {
        c64kvfile d = Dokument(2);
        const kvwarstwa* L = d.warstwa(0, 1);
        d.warstwa(0, 1)->zablokowana = c.zablokowana;
        d.warstwa(0, 1)->niewidoczna = c.ukryta;
        const QByteArray przed = Bajty(d);
        const StanEdycji s = Stan(1, c.wklejanie, true);
        WynikWarstwy w = c.widocznosc ? PrzelaczWidocznosc(d, s, 0) : PrzelaczBlokade(d, s, 0);
        EXPECT_EQ(bool(w.krok), !c.odmowa) << c.nazwa;
        const ZmianaWarstw zmiana = Ogloszenie(w.krok);
        PrzezHistorie(d, przed, std::move(w.krok), c.nazwa);
        EXPECT_EQ(L->zablokowana, c.poZablokowana) << c.nazwa;
        EXPECT_EQ(L->niewidoczna, c.poUkryta) << c.nazwa;
        EXPECT_EQ(w.warstwaWklejania, c.warstwaWklejania) << c.nazwa;
        EXPECT_EQ(w.komunikaty, c.komunikaty) << c.nazwa;
        EXPECT_EQ(w.odmowa, c.odmowa) << c.nazwa;
        // A toggle announces a flag change on frame 0, layer 1, with -1 as the target.
        EXPECT_EQ(zmiana, (c.odmowa ? ZmianaWarstw{} : ZmianaWarstw{RW::Flagi, 0, 1, -1})) << c.nazwa;
    }
}

TEST(Warstwy, NamesOfNewAndRenamedLayers)
{
    const ListaNazw jezyk(TekstyWbudowane());
    // The built-in text for a new layer is followed by the time as two-digit hours, minutes and
    // seconds.
    EXPECT_EQ(NazwaNowejWarstwy(jezyk, QTime(9, 5, 3)), "Nowa warstwa (09:05:03)");
    EXPECT_EQ(NazwaNowejWarstwy(jezyk, QTime(14, 5, 9)), "Nowa warstwa (14:05:09)");
    // Without language texts only " (HH:MM:SS)" remains.
    EXPECT_EQ(NazwaNowejWarstwy(ListaNazw(), QTime(23, 0, 0)), " (23:00:00)");

    // "(bez nazwy)" and an empty text both clear the name, and spaces are kept; renaming layer 1
    // to "1" makes no step.
    struct Case { QString tekst, nazwa; };
    // Layer 1 is named "1"; the same name again is no step.
    const Case cases[] = {{"Tlo", "Tlo"}, {"  spacje ", "  spacje "}, {"(bez nazwy)", ""}, {"", ""}, {"1", "1"}};
    for (const Case& c : cases) {
        c64kvfile d = Dokument(2);
        const QByteArray przed = Bajty(d);
        WynikWarstwy w = ZmienNazweWarstwy(d, Stan(0), 1, c.tekst, jezyk);
        EXPECT_EQ(bool(w.krok), c.nazwa != "1") << c.tekst.toStdString();
        EXPECT_EQ(Ogloszenie(w.krok).rodzaj, w.krok ? RW::Nazwa : RW::Brak) << c.tekst.toStdString();
        PrzezHistorie(d, przed, std::move(w.krok), c.tekst.toStdString());
        EXPECT_EQ(d.klatka(0)->warstwa(1)->nazwa, c.nazwa);
    }
    c64kvfile d = Dokument(2);
    // A read-only file refuses a rename with a message and keeps the old name.
    const WynikWarstwy w = ZmienNazweWarstwy(d, Stan(0, false, true), 1, "x", jezyk);
    EXPECT_EQ(w.komunikaty, QStringList{"plik_tylko_do_odczytu"});
    EXPECT_FALSE(w.krok);
    EXPECT_EQ(d.klatka(0)->warstwa(1)->nazwa, "1");
}

TEST(Warstwy, GoToFrameClampsTheLayer)
{
    c64kvfile d(4, 3);
    d.dodajKlatke(1);
    d.dodajKlatke(3);
    struct Case { int klatka, warstwa; CelKlatki cel; };
    // The layer index is clamped to the last layer of the target frame: 5 becomes 2 in frame 2,
    // and 2 becomes 0 in frame 1.
    const Case cases[] = {
        {2, 5, {2, 2, false, true}},
        {2, 1, {2, 1, false, true}},
        {1, 2, {1, 0, false, false}},
        {0, 0, {0, 0, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrzejdzDoKlatki(d, c.klatka, c.warstwa), c.cel) << c.klatka << "/" << c.warstwa;
}

}  // namespace
