// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/historia.h"
#include "editing/klawisze.h"
#include "editing/sesja.h"
#include "editing/transakcja.h"
#include "editing/zawijanie.h"
#include "files/plikqlm.h"

#include <Qt>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds a key event from a Qt key code, with its index taken from IndeksZKlawisza, shift as given
// and the last flag false.
Klawisz K(int klawisz, bool shift = false) { return {klawisz, IndeksZKlawisza(klawisz), shift, false}; }

// A small document with something in two layers and two frames, its date fixed so saving it
// never changes it.
std::unique_ptr<c64kvfile> Dokument()
{
    // From the cursor clamp checked after a resize is undone, the document is 12 columns by 7
    // rows, so the last cell is row 6, column 11.
    auto d = std::make_unique<c64kvfile>(12, 7);
    d->data = QStringLiteral("20240102030405");
    // Frame 0 gets a second layer and a second frame is added, so frame 0 has layers 0 and 1 while
    // frame 1 has only layer 0; the clamping tests at the end rely on this difference.
    d->klatka(0)->dodajWarstwe();
    d->dodajKlatke(1);
    // Arguments run frame, layer, row, column, value. Every column of row 2 in frame 0 layer 0, of
    // row 5 in layer 1, and of row 6 in frame 1 is written.
    for (int i = 0; i < 12; ++i) {
        // For i below 12, i % 16 is just i and 200 + i % 50 runs from 200 to 211, so every written
        // cell in a row holds a different value.
        d->ustawZnak(0, 0, 2, i, {std::uint8_t(i % 16), std::uint8_t(i + 1)});
        d->ustawZnak(0, 1, 5, i, {3, std::uint8_t(200 + i % 50)});
        d->ustawZnak(1, 0, 6, i, {7, 65});
    }
    return d;
}

// Moves the selection anchor to (w1, k1) and the cursor to (w2, k2) in a single ZmienStan call, so
// a listener sees one state notice. Passing the same point twice puts anchor and cursor on one
// cell.
void Zaznacz(SesjaEdycji& s, int w1, int k1, int w2, int k2)
{
    s.ZmienStan([&](StanEdycji& st) {
        st.zaznaczenieWiersz = w1;
        st.zaznaczenieKolumna = k1;
        st.kursorWiersz = w2;
        st.kursorKolumna = k2;
    });
}

// Every notice a session gives while it lives.
struct Sluchacz {
    // Each zmieniono notice is stored in emission order. The lambda captures this, so the listener
    // must stay at its address while the session can emit. Tests therefore create it after the
    // session, so only notices from later calls are recorded.
    explicit Sluchacz(SesjaEdycji& s)
    {
        QObject::connect(&s, &SesjaEdycji::zmieniono, [this](const ZmianySesji& z) { zmiany.push_back(z); });
    }
    std::vector<ZmianySesji> zmiany;
    // Requires at least one recorded notice.
    const ZmianySesji& ostatnia() const { return zmiany.back(); }
};

// For each kind of change, undoing everything must restore the saved bytes and clear the modified
// flag. Redoing everything must reproduce the changed bytes.
TEST(Historia, KazdaZmianaCofaSieIPowtarzaBajtWBajt)
{
    struct Case {
        const char* nazwa;
        std::function<void(SesjaEdycji&)> zmiana;
    };
    const std::vector<Case> cases = {
        {"typing a word", [](SesjaEdycji& s) {
             for (int k : {Qt::Key_H, Qt::Key_E, Qt::Key_L, Qt::Key_L, Qt::Key_O})
                 s.Klawisz(K(k), 14);
         }},
        {"erasing", [](SesjaEdycji& s) {
             Zaznacz(s, 2, 5, 2, 5);
             s.Klawisz(K(Qt::Key_Backspace), 14);
             s.Klawisz(K(Qt::Key_Backspace), 14);
             s.Klawisz(K(Qt::Key_Space), 14);
         }},
        {"recolouring a selection", [](SesjaEdycji& s) {
             Zaznacz(s, 1, 1, 4, 9);
             ASSERT_TRUE(s.PokolorujZaznaczenie(9));
         }},
        {"reverse video of a selection", [](SesjaEdycji& s) {
             Zaznacz(s, 0, 3, 6, 7);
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
        // Comparing serialised bytes rather than objects makes every saved field count, including
        // layers, frames, times and texts.
        const QByteArray przed = ZapiszDokument(s.dokumentDoZapisu());
        c.zmiana(s);
        const QByteArray po = ZapiszDokument(s.dokumentDoZapisu());
        // Guards against a case that changes nothing, which would make the round trip pass
        // trivially.
        ASSERT_NE(przed, po);
        EXPECT_TRUE(s.zmodyfikowany());
        // Some cases push several steps, so undo runs until the history has nothing left.
        while (s.historia().MoznaCofnac())
            ASSERT_TRUE(s.Cofnij());
        EXPECT_EQ(ZapiszDokument(s.dokumentDoZapisu()), przed);
        EXPECT_FALSE(s.zmodyfikowany());
        while (s.historia().MoznaPowtorzyc())
            ASSERT_TRUE(s.Powtorz());
        EXPECT_EQ(ZapiszDokument(s.dokumentDoZapisu()), po);
        EXPECT_TRUE(s.zmodyfikowany());
    }
}

// Consecutive typing merges into one step. A cursor move, or switching to erasing, starts a new
// step.
TEST(Historia, PisanieLaczySieWSerieAzDoRuchuKursora)
{
    SesjaEdycji s(Dokument());
    for (int k : {Qt::Key_A, Qt::Key_B, Qt::Key_C})
        s.Klawisz(K(k), 14);
    EXPECT_EQ(s.historia().liczbaKrokow(), 1);
    EXPECT_EQ(s.historia().KluczCofniecia(), QStringLiteral("krok_pisanie"));
    s.Klawisz(K(Qt::Key_Backspace), 14);  // on an empty cell: no step
    EXPECT_EQ(s.historia().liczbaKrokow(), 1);
    s.Klawisz(K(Qt::Key_Backspace), 14);  // erasing is a step of its own
    EXPECT_EQ(s.historia().liczbaKrokow(), 2);
    EXPECT_EQ(s.historia().KluczCofniecia(), QStringLiteral("krok_wymazywanie"));
    // Moving down ends the typing burst, so D and E form a third step.
    s.Klawisz(K(Qt::Key_Down), 14);
    s.Klawisz(K(Qt::Key_D), 14);
    s.Klawisz(K(Qt::Key_E), 14);
    EXPECT_EQ(s.historia().liczbaKrokow(), 3);

    // Undo tells exactly the cells of the burst and leaves the earlier ones.
    Sluchacz sluchacz(s);
    ASSERT_TRUE(s.Cofnij());
    ASSERT_EQ(sluchacz.zmiany.size(), 1u);
    // A rectangle reads frame, layer, then first row, first column, last row, last column,
    // inclusive. Here that is row 1, columns 1 to 2 of frame 0 layer 0: the two cells of the last
    // burst only.
    EXPECT_EQ(sluchacz.ostatnia().komorki, (std::vector<ZmianySesji::Komorki>{{0, 0, {1, 1, 1, 2}}}));
    EXPECT_TRUE(sluchacz.ostatnia().historia);
    EXPECT_EQ(s.dokument().pobierzZnak(0, 0, 0, 0)->kod, 1);  // 'A' stays
}

// The clean flag follows the position saved in the history, not whether any steps exist.
TEST(Historia, CzystyZnakPoZapisie)
{
    SesjaEdycji s(Dokument());
    s.Klawisz(K(Qt::Key_A), 14);
    s.OznaczZapisany();
    EXPECT_FALSE(s.zmodyfikowany());
    s.Klawisz(K(Qt::Key_B), 14);  // never merges into the saved step
    EXPECT_EQ(s.historia().liczbaKrokow(), 2);
    EXPECT_TRUE(s.zmodyfikowany());
    // Undoing B returns to the saved step, so the document counts as clean.
    s.Cofnij();
    EXPECT_FALSE(s.zmodyfikowany());
    // Undoing A goes behind the saved point, so the document is modified again even though it now
    // matches what was loaded.
    s.Cofnij();
    EXPECT_TRUE(s.zmodyfikowany());
}

// Each editing mode that blocks undo yields its own refusal key.
TEST(Historia, OdmowyJakPrzyEdycji)
{
    // In the second case all three conditions hold, yet only the read-only key is expected, so
    // that reason replaces the others.
    struct Case { bool tylkoDoOdczytu, wklejanie, wypelnianie; QStringList odmowa; };
    const Case cases[] = {
        {false, false, false, {}},
        {true, true, true, {QStringLiteral("plik_tylko_do_odczytu")}},
        {false, true, false, {QStringLiteral("trwa_ustawianie_obiektu")}},
        {false, false, true, {QStringLiteral("trwa_floodfill")}},
    };
    for (const Case& c : cases) {
        SesjaEdycji s(Dokument(), QString(), c.tylkoDoOdczytu);
        s.ZmienStan([&](StanEdycji& st) {
            if (c.wklejanie)
                st.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0));
            st.wypelnianie = c.wypelnianie;
        });
        EXPECT_EQ(s.OdmowaCofniecia(), c.odmowa);
    }
}

// Undoing a step made on another frame switches the view back to that frame.
TEST(Historia, CofniecieInnejKlatkiJaPokazuje)
{
    SesjaEdycji s(Dokument());
    // PrzejdzDo takes frame, then layer.
    s.PrzejdzDo(1, 0);
    s.Klawisz(K(Qt::Key_A), 14);
    s.PrzejdzDo(0, 0);
    Sluchacz sluchacz(s);
    ASSERT_TRUE(s.Cofnij());
    EXPECT_EQ(s.stan().aktualnaKlatka, 1);
    ASSERT_EQ(sluchacz.zmiany.size(), 1u);
    // The frame shown changed: the whole picture is another one.
    EXPECT_TRUE(sluchacz.ostatnia().stan & CzescStanu::Klatka);
    // The rectangle is in frame 1, the frame where the letter was typed, not the frame shown when
    // undo was called.
    EXPECT_EQ(sluchacz.ostatnia().komorki, (std::vector<ZmianySesji::Komorki>{{1, 0, {0, 0, 0, 0}}}));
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
        s.PrzejdzDo(1, 0);
        ASSERT_TRUE(krok(s));
        ASSERT_TRUE(s.Cofnij());
        EXPECT_EQ(s.stan().aktualnaKlatka, 1);
        ASSERT_TRUE(s.Powtorz());
        EXPECT_EQ(s.stan().aktualnaKlatka, 1);
    }
}

TEST(Historia, CofniecieSprowadzaKursorDoDokumentu)
{
    SesjaEdycji s(Dokument());
    ASSERT_TRUE(s.ZmienRozmiar(30, 20));
    Zaznacz(s, 19, 29, 19, 29);
    s.Cofnij();
    EXPECT_EQ(s.stan().kursorWiersz, 6);
    EXPECT_EQ(s.stan().kursorKolumna, 11);
    s.Wykonaj(std::make_unique<WstawienieWarstwy>(s.dokument(), StosWarstw{0}, 2),
              [](StanEdycji& st) { st.aktualnaWarstwa = 2; });
    Sluchacz sluchacz(s);
    s.Cofnij();
    EXPECT_EQ(s.stan().aktualnaWarstwa, 1);
    // Told once the layer is back inside the stack.
    ASSERT_EQ(sluchacz.zmiany.size(), 1u);
    EXPECT_TRUE(sluchacz.ostatnia().stan & CzescStanu::Warstwa);
    EXPECT_EQ(sluchacz.ostatnia().warstwy,
              (std::vector<ZmianaWarstw>{{ZmianaWarstw::Rodzaj::Usunieta, 0, 2, -1}}));
}

// The document has 400 × 250 = 100000 cells. A 64-byte bound per keystroke means a step cannot
// hold a copy of the whole document; it must store roughly the cells it changed.
TEST(Historia, PamiecWProporcjiDoZmian)
{
    SesjaEdycji s(std::make_unique<c64kvfile>(400, 250));
    s.ZmienStan([](StanEdycji& st) { st.przechodzenie = true; });
    for (int i = 0; i < 1000; ++i)
        s.Klawisz(K(Qt::Key_A), 14);
    // Dividing the history's heap size by the 1000 keystrokes gives the cost per step.
    EXPECT_LE(s.historia().bajtyNaStercie() / 1000, 64u);
}

// Within a burst the same cells may be written many times; undo must go back through the writes in
// reverse order, or the cells end as the first write left them instead of as they were.
TEST(Historia, SeriaPiszacaTeSameKomorkiDwaRazyCofaSieDoPoczatku)
{
    // Each case writes the same cells twice within a single step. Undo must replay the stored old
    // values newest first, or it would end at the state after the first write.
    struct Case {
        const char* nazwa;
        std::function<void(SesjaEdycji&, int)> raz;
    };
    const std::vector<Case> cases = {
        {"typing into a selection", [](SesjaEdycji& s, int i) { s.Klawisz(K(i ? Qt::Key_Y : Qt::Key_X), 5 + i); }},
        {"wrapping the selection", [](SesjaEdycji& s, int) {
             // Both calls use the same step key, so the second wrap continues the first step
             // instead of opening a new one.
             s.Edytuj("krok_zawijanie", [&](PisarzKomorek& p) {
                 ObsluzKlawiszZawijania(p, s.stan(), K(Qt::Key_Left));
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        SesjaEdycji s(Dokument());
        Zaznacz(s, 2, 1, 2, 4);  // four written cells of row 2
        const QByteArray przed = ZapiszDokument(s.dokumentDoZapisu());
        c.raz(s, 0);
        const QByteArray raz = ZapiszDokument(s.dokumentDoZapisu());
        c.raz(s, 1);
        const QByteArray dwa = ZapiszDokument(s.dokumentDoZapisu());
        ASSERT_NE(raz, przed);
        ASSERT_NE(dwa, raz);
        ASSERT_EQ(s.historia().liczbaKrokow(), 1) << "the second write continues the burst";
        ASSERT_TRUE(s.Cofnij());
        // The target is the state before both writes, not the intermediate one in raz.
        EXPECT_EQ(ZapiszDokument(s.dokumentDoZapisu()), przed);
        ASSERT_TRUE(s.Powtorz());
        EXPECT_EQ(ZapiszDokument(s.dokumentDoZapisu()), dwa);
    }
}

// What each kind of change tells, done, undone and redone: the cells, the layer stacks, the frames
// and the document's fields, and always the history.
TEST(Historia, KazdaZmianaIJejCofniecieOglaszaCoZmienila)
{
    using Kom = std::vector<ZmianySesji::Komorki>;
    using W = ZmianaWarstw::Rodzaj;
    using Kl = ZmianaKlatek::Rodzaj;
    // Cells and document fields are expected to be the same on do, undo and redo. Layer and frame
    // notices have separate undo expectations because positions swap or the kind inverts.
    struct Case {
        const char* nazwa;
        std::function<void(SesjaEdycji&)> zmiana;
        Kom komorki;
        std::vector<ZmianaWarstw> warstwy, warstwyCofniete;
        std::vector<ZmianaKlatek> klatki, klatkiCofniete;
        PolaDokumentu pola;
    };
    const std::vector<Case> cases = {
        {"typing", [](SesjaEdycji& s) { s.Klawisz(K(Qt::Key_A), 3); }, {{0, 0, {0, 0, 0, 0}}}, {}, {}, {}, {}, {}},
        {"recolouring touches only the written cells", [](SesjaEdycji& s) {
             Zaznacz(s, 1, 0, 3, 5);
             s.PokolorujZaznaczenie(12);
         }, {{0, 0, {2, 0, 2, 5}}}, {}, {}, {}, {}, {}},
        {"new layer", [](SesjaEdycji& s) { s.Wykonaj(std::make_unique<WstawienieWarstwy>(s.dokument(), StosWarstw{0}, 1)); },
         {}, {{W::Dodana, 0, -1, 1}}, {{W::Usunieta, 0, 1, -1}}, {}, {}, {}},
        {"layer moved", [](SesjaEdycji& s) {
             s.Wykonaj(std::make_unique<PrzeniesienieWarstwy>(s.dokument(), StosWarstw{0}, 0, 1));
         }, {}, {{W::Przeniesiona, 0, 0, 1}}, {{W::Przeniesiona, 0, 1, 0}}, {}, {}, {}},
        {"layer renamed", [](SesjaEdycji& s) {
             s.Wykonaj(std::make_unique<ZmianaWarstwy>(s.dokument(), "krok_warstwa", 0, 1, QStringLiteral("x"), false, false));
         }, {}, {{W::Nazwa, 0, 1, -1}}, {{W::Nazwa, 0, 1, -1}}, {}, {}, {}},
        {"frame removed", [](SesjaEdycji& s) { s.Wykonaj(std::make_unique<UsuniecieKlatki>(s.dokument(), StosKlatek{}, 0)); },
         {}, {}, {}, {{Kl::Usunieta, 0, -1}}, {{Kl::Dodana, -1, 0}}, {}},
        {"frame times", [](SesjaEdycji& s) {
             s.Wykonaj(std::make_unique<ZmianaCzasowKlatek>(s.dokument(), 0, std::vector<std::int32_t>{40, 50}));
         }, {}, {}, {}, {{Kl::Czasy, 0, 1}}, {{Kl::Czasy, 0, 1}}, {}},
        {"size", [](SesjaEdycji& s) { s.ZmienRozmiar(3, 3); }, {}, {}, {}, {}, {}, PoleDokumentu::Rozmiar},
        {"colours", [](SesjaEdycji& s) { s.ZmienKolory(1, 2); }, {}, {}, {}, {}, {}, PoleDokumentu::Kolory},
        {"texts", [](SesjaEdycji& s) {
             s.Wykonaj(std::make_unique<ZmianaTekstow>(s.dokument(), QStringLiteral("A"), QStringLiteral("N")));
         }, {}, {}, {}, {}, {}, PoleDokumentu::Teksty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        SesjaEdycji s(Dokument());
        Sluchacz sluchacz(s);
        c.zmiana(s);
        // Copied because the list is cleared before undo.
        const ZmianySesji zrobione = sluchacz.ostatnia();
        EXPECT_EQ(zrobione.komorki, c.komorki);
        EXPECT_EQ(zrobione.warstwy, c.warstwy);
        EXPECT_EQ(zrobione.klatki, c.klatki);
        EXPECT_EQ(zrobione.pola, c.pola);
        EXPECT_TRUE(zrobione.historia);

        // Clearing ensures the count measures only the notices caused by undo.
        sluchacz.zmiany.clear();
        ASSERT_TRUE(s.Cofnij());
        ASSERT_EQ(sluchacz.zmiany.size(), 1u);
        EXPECT_EQ(sluchacz.ostatnia().komorki, c.komorki);
        EXPECT_EQ(sluchacz.ostatnia().warstwy, c.warstwyCofniete);
        EXPECT_EQ(sluchacz.ostatnia().klatki, c.klatkiCofniete);
        EXPECT_EQ(sluchacz.ostatnia().pola, c.pola);
        EXPECT_TRUE(sluchacz.ostatnia().historia);

        sluchacz.zmiany.clear();
        ASSERT_TRUE(s.Powtorz());
        ASSERT_EQ(sluchacz.zmiany.size(), 1u);
        EXPECT_EQ(sluchacz.ostatnia().komorki, c.komorki);
        EXPECT_EQ(sluchacz.ostatnia().warstwy, c.warstwy);
        EXPECT_EQ(sluchacz.ostatnia().klatki, c.klatki);
        EXPECT_EQ(sluchacz.ostatnia().pola, c.pola);
    }
}

// The state around the document is told as well, once per operation, and nothing when nothing changed.
TEST(Historia, StanOglaszanyRazNaOperacje)
{
    SesjaEdycji s(Dokument());
    Sluchacz sluchacz(s);
    s.Klawisz(K(Qt::Key_Right), 14);
    ASSERT_EQ(sluchacz.zmiany.size(), 1u);
    EXPECT_EQ(sluchacz.ostatnia().stan, CzesciStanu(CzescStanu::Kursor));
    EXPECT_FALSE(sluchacz.ostatnia().dokumentu());
    s.Klawisz(K(Qt::Key_Shift), 14);  // a modifier alone changes nothing
    EXPECT_EQ(sluchacz.zmiany.size(), 1u);
    // Changing a mode flag is reported as Tryby alone.
    s.ZmienStan([](StanEdycji& st) { st.negatyw = true; });
    EXPECT_EQ(sluchacz.ostatnia().stan, CzesciStanu(CzescStanu::Tryby));
    s.PrzejdzDo(0, 5);  // a layer past the top: the top one
    EXPECT_EQ(sluchacz.ostatnia().stan, CzesciStanu(CzescStanu::Warstwa));
    EXPECT_EQ(s.stan().aktualnaWarstwa, 1);
    // Frame 1 has only layer 0, so the current layer 1 is pulled to 0. Both frame and layer are
    // reported in the one notice.
    s.PrzejdzDo(1, 1);
    EXPECT_EQ(sluchacz.ostatnia().stan, CzescStanu::Klatka | CzescStanu::Warstwa);
    EXPECT_EQ(s.stan().aktualnaWarstwa, 0);
    s.UstawNazwePliku(QStringLiteral("a.qlm"));
    EXPECT_EQ(sluchacz.ostatnia().stan, CzesciStanu(CzescStanu::Plik));
    const auto ile = sluchacz.zmiany.size();
    // A state callback that changes nothing produces no notice, so a notice reflects an actual
    // difference in state, not just the call.
    s.ZmienStan([](StanEdycji&) {});
    EXPECT_EQ(sluchacz.zmiany.size(), ile);
}

}  // namespace
