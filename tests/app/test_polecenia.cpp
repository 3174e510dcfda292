// SPDX-License-Identifier: GPL-3.0-or-later
// The commands over their services, with no main window: a message line, a dialog host and a
// workspace that only record what they are asked, over a real session holder, view state and
// settings. Each command changes what it should, says what it should, and every change to the
// document reaches the session's listeners.
#include "app/polecenia/panele.h"
#include "app/polecenia/rejestr.h"
#include "app/tdialogpliku.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "app/wyborjezyka.h"
#include "base/listanazw.h"
#include "text/jezykwbudowany.h"

#include <QApplication>
#include <QClipboard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

class KomunikatyNaNiby final : public Komunikaty {
public:
    void Komunikat(const QString& klucz, const QString& tekst, const QString& klucz2) override
    {
        pokazane << (klucz + tekst + klucz2);
    }
    // Commands that look a key up themselves get the built-in texts, which is why the flip row
    // expects a whole sentence and not a key.
    const ListaNazw& Teksty() const override { return teksty_; }
    // Colour names are "kolor" plus the number whatever the language, so colour 2 reads "kolor2"
    // in a message.
    QString NazwaKoloru(std::int32_t kolor) const override { return QStringLiteral("kolor%1").arg(kolor); }
    QStringList pokazane;

private:
    ListaNazw teksty_{TekstyWbudowane()};
};

class DialogiNaNiby final : public Dialogi {
public:
    QWidget* Rodzic() override { return nullptr; }
    void Przetlumacz() override {}
    void ZastosujJezyk() override { ++jezyk; }
    void Blad(const QString& tekst, const QString&) override { bledy << tekst; }
    // Both file dialogs are null, so no command run here can reach a real file dialog through this
    // host.
    TDialogPliku* DialogOtwarcia() override { return nullptr; }
    TDialogPliku* DialogZapisu() override { return nullptr; }
    QString& SciezkaEksportu() override { return sciezka_; }
    int Zapytaj(QDialog&) override { return 0; }
    int jezyk = 0;
    QStringList bledy;

private:
    QString sciezka_;
};

class PulpitNaNiby final : public Pulpit {
public:
    explicit PulpitNaNiby(UchwytSesji& s) : sesja_(s) {}
    void Fokus() override { ++fokus; }
    // The scene is built from the holder's current session on each call, so after a session is
    // replaced (as MNowy does) it points at the new document and frame.
    ScenaEkranu Scena() override
    {
        ScenaEkranu scena;
        scena.dokument = &sesja_.sesja().dokument();
        scena.aktualnaKlatka = sesja_.sesja().stan().aktualnaKlatka;
        return scena;
    }
    QPoint KomorkaWidoku() const override { return {}; }
    // A fixed 800 x 500 view size, so any command that sizes things from the view always gets the
    // same numbers.
    QSize RozmiarWidoku() const override { return {800, 500}; }
    void PrzelaczPanel(const QString& nazwa) override { panele << nazwa; }
    // The "-" prefix lets one list tell hiding a panel from toggling it.
    void UkryjPanel(const QString& nazwa) override { panele << QStringLiteral("-") + nazwa; }
    void PrzelaczPodglad() override { ++podglad; }
    void Zamknij() override { ++zamkniecia; }
    int fokus = 0, podglad = 0, zamkniecia = 0;
    QStringList panele;

private:
    UchwytSesji& sesja_;
};

// A 6 x 3 document with "ABC" at the top-left of layer 0.
std::unique_ptr<c64kvfile> Dokument()
{
    // The first argument is the width; the new-document row checks the width the same way.
    auto d = std::make_unique<c64kvfile>(6, 3);
    // Row 0, columns 0 to 2 of frame 0, layer 0 get colour 1 and codes 1, 2, 3. The rows rely on
    // these: reverse video turns code 3 into 131, the flip swaps codes 1 and 3, and undo restores
    // colour 1.
    for (int c = 0; c < 3; ++c)
        d->ustawZnak(0, 0, 0, c, kvznak{1, std::uint8_t(1 + c)});
    return d;
}

// The services of one command test, and every notice the session gave.
struct Stanowisko {
    // The settings are given the folder path with a trailing slash.
    explicit Stanowisko(const QString& folder) : ustawienia(folder + QLatin1Char('/'))
    {
        // The fixed document's session is put in before the two connections, so this replacement
        // is never counted in zamiany or zmiany.
        sesja.Zamien(std::make_unique<SesjaEdycji>(Dokument()));
        QObject::connect(&sesja, &UchwytSesji::zmieniono, [this](const ZmianySesji& z) { zmiany.push_back(z); });
        QObject::connect(&sesja, &UchwytSesji::zamieniona, [this] { ++zamiany; });
    }
    SesjaEdycji& s() { return sesja.sesja(); }
    // Looks the command up in the registry by name. A missing name fails the test and returns
    // before the call, so a null command is never run.
    void Uruchom(const char* nazwa)
    {
        const Polecenie* p = Polecenia().Znajdz(QString::fromLatin1(nazwa));
        QVERIFY2(p, nazwa);
        (*p)(u);
    }
    // Sets the selection anchor to (w1, k1) and the cursor to (w2, k2). It then drops the state
    // notice, so a row's preparation does not count as a change.
    void Zaznacz(int w1, int k1, int w2, int k2)
    {
        s().ZmienStan([&](StanEdycji& st) {
            st.zaznaczenieWiersz = w1;
            st.zaznaczenieKolumna = k1;
            st.kursorWiersz = w2;
            st.kursorKolumna = k2;
        });
        zmiany.clear();
    }
    // True if any recorded notice reports the document, as opposed to state alone.
    bool zmienionoDokument() const
    {
        return std::any_of(zmiany.begin(), zmiany.end(), [](const ZmianySesji& z) { return z.dokumentu(); });
    }

    UchwytSesji sesja;
    StanWidoku widok;
    UstawieniaEdytora ustawienia;
    KomunikatyNaNiby komunikaty;
    DialogiNaNiby dialogi;
    PulpitNaNiby pulpit{sesja};
    Uslugi u{sesja, widok, ustawienia, komunikaty, dialogi, pulpit};
    std::vector<ZmianySesji> zmiany;
    int zamiany = 0;
};

// What a row does before the command, and what it checks after: the same type, declared once.
using Przygotowanie = std::function<void(Stanowisko&)>;
using Sprawdzenie = Przygotowanie;

}  // namespace

// One declaration covers both table columns, since Sprawdzenie is the same std::function type.
Q_DECLARE_METATYPE(Przygotowanie)

class TestPolecenia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        static QTemporaryDir dom;
        // Settings are redirected into a folder that lives for the whole run, so no test writes
        // into the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
        ZapiszWybranyJezyk(QString());
    }

    void init()
    {
        // Each test function gets a new folder, so settings saved by one row's command never reach
        // another test function.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        // Cleared so the copy row's MIME check can only pass on what its own command put on the
        // system clipboard.
        QApplication::clipboard()->clear();
    }

    void polecenie_data()
    {
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<Przygotowanie>("przygotuj");
        QTest::addColumn<QStringList>("komunikaty");
        QTest::addColumn<int>("fokus");
        QTest::addColumn<bool>("dokument");  // the document changed and the session told it
        QTest::addColumn<Sprawdzenie>("sprawdz");
        const Przygotowanie nic = [](Stanowisko&) {};
        // Selects row 0 from column 0 to column 2, which are exactly the "ABC" cells.
        const Przygotowanie wiersz = [](Stanowisko& t) { t.Zaznacz(0, 0, 0, 2); };
        // Puts a floating block at 2,2, for the rows that check a command is refused while a block
        // is being placed. The notice of this is then dropped.
        const Przygotowanie plywa = [](Stanowisko& t) {
            t.s().ZmienStan([](StanEdycji& s) { s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0)); });
            t.zmiany.clear();
        };
        // Both read frame 0, layer 0 at row w, column k, and dereference the cell without checking
        // it.
        const auto kod = [](Stanowisko& t, int w, int k) { return int(t.s().dokument().pobierzZnak(0, 0, w, k)->kod); };
        const auto kolor = [](Stanowisko& t, int w, int k) { return int(t.s().dokument().pobierzZnak(0, 0, w, k)->kolor); };

        // The preparation recolours columns 0 and 1 of row 0 with colour 5, then drops its
        // notices. Undo must report both keys and bring column 0 back to colour 1.
        QTest::newRow("undo of a recolouring")
            << "MCofnij" << Przygotowanie([](Stanowisko& t) {
                   t.Zaznacz(0, 0, 0, 1);
                   t.s().PokolorujZaznaczenie(5);
                   t.zmiany.clear();
               })
            << QStringList{"krok_cofnietokrok_kolor"} << 0 << true
            << Sprawdzenie([kolor](Stanowisko& t) { QCOMPARE(kolor(t, 0, 0), 1); });
        QTest::newRow("undo while a block floats")
            << "MCofnij" << plywa << QStringList{"trwa_ustawianie_obiektu"} << 1 << false
            << Sprawdzenie([](Stanowisko&) {});
        QTest::newRow("reverse video") << "MNegatyw" << wiersz << QStringList{"negatyw_on"} << 1 << true
                                       << Sprawdzenie([kod](Stanowisko& t) {
                                              QVERIFY(t.s().stan().negatyw);
                                              QCOMPARE(kod(t, 0, 2), 3 + 128);
                                          });
        // The preparation puts a layer change through the history. After it, the command only
        // reports the locked layer and leaves the negative mode off.
        QTest::newRow("reverse video on a locked layer")
            << "MNegatyw" << Przygotowanie([](Stanowisko& t) {
                   t.s().Wykonaj(std::make_unique<ZmianaWarstwy>(t.s().dokument(), "krok_warstwa", 0, 0, QString(), true, false));
                   t.zmiany.clear();
               })
            << QStringList{"warstwa_jest_zablokowana"} << 0 << false
            << Sprawdzenie([](Stanowisko& t) { QVERIFY(!t.s().stan().negatyw); });
        QTest::newRow("edge crossing") << "MKrawedzie" << nic << QStringList{"multiline_on"} << 1 << false
                                       << Sprawdzenie([](Stanowisko& t) { QVERIFY(t.s().stan().przechodzenie); });
        QTest::newRow("the mode button advances") << "GZmienTryb" << nic << QStringList{"tryb_znakow_shift"} << 1 << false
                                                  << Sprawdzenie([](Stanowisko& t) { QCOMPARE(t.s().stan().trybKlawiatury, 1); });
        QTest::newRow("the Commodore item") << "MTrybC" << nic << QStringList{"tryb_znakow_commodore"} << 1 << false
                                            << Sprawdzenie([](Stanowisko& t) { QCOMPARE(t.s().stan().trybKlawiatury, 2); });
        // The pen colour becomes 2 and is applied to the selected row only. Row 1, outside the
        // selection, keeps the colour of an empty cell.
        QTest::newRow("colour over a selection")
            << "MKolor2" << wiersz << QStringList{"zmieniono_kolor_pisakakolor2"} << 0 << true
            << Sprawdzenie([kolor](Stanowisko& t) {
                   QCOMPARE(t.widok.kolorKursora(), 2);
                   QCOMPARE(kolor(t, 0, 1), 2);
                   QCOMPARE(kolor(t, 1, 1), int(ZNAK_PUSTY));
               });
        // With no preparation, anchor and cursor mark one cell, and the copy is refused with
        // nothing put in the session clipboard.
        QTest::newRow("copy of one cell") << "MKopiuj" << nic << QStringList{"schowek_puste_zaznaczenie"} << 0 << false
                                          << Sprawdzenie([](Stanowisko& t) { QVERIFY(!t.sesja.schowek().najnowsza()); });
        // Copying the three selected cells gives a block 3 wide in the session clipboard. It also
        // puts the program's own MIME format on the system clipboard, without changing the
        // document.
        QTest::newRow("copy") << "MKopiuj" << wiersz << QStringList{"zaznaczenie_skopiowane_do_schowka"} << 1 << false
                              << Sprawdzenie([](Stanowisko& t) {
                                     QCOMPARE(t.sesja.schowek().najnowsza()->szerokosc(), 3);
                                     QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("Kaleidra Format"));
                                 });
        // The cut empties the selected cells and adds one history step whose undo key is
        // "krok_wytnij".
        QTest::newRow("cut") << "MWytnij" << wiersz << QStringList{"zaznaczenie_skopiowane_do_schowka"} << 1 << true
                             << Sprawdzenie([kolor](Stanowisko& t) {
                                    QCOMPARE(kolor(t, 0, 1), int(ZNAK_PUSTY));
                                    QCOMPARE(t.s().historia().KluczCofniecia(), QStringLiteral("krok_wytnij"));
                                });
        QTest::newRow("paste of nothing") << "MWklej" << nic << QStringList{"schowek_jest_pusty"} << 1 << false
                                          << Sprawdzenie([](Stanowisko& t) { QVERIFY(!t.s().stan().wklejanie()); });
        // B and C have no mirror image in the set: they move, unmirrored, and the message counts them.
        QTest::newRow("flip") << "MOdbijWPoziomie" << wiersz
                              << QStringList{"Znaki bez lustrzanego odbicia w tym zestawie (zostały jak były): 2"} << 1 << true
                              << Sprawdzenie([kod](Stanowisko& t) {
                                     // After the flip, codes 1 and 3 have swapped columns 0 and 2.
                                     QCOMPARE(kod(t, 0, 0), 3);
                                     QCOMPARE(kod(t, 0, 2), 1);
                                 });
        QTest::newRow("flip while a block floats") << "MOdbijWPionie" << plywa << QStringList{"trwa_ustawianie_obiektu"} << 1
                                                   << false << Sprawdzenie([](Stanowisko&) {});
        // Filling is only armed here: no message, no document change and no history step.
        QTest::newRow("fill armed") << "MFloodFill" << nic << QStringList{} << 1 << false
                                    << Sprawdzenie([](Stanowisko& t) { QVERIFY(t.s().stan().wypelnianie); });
        // The selection runs from row 0, column 0 to row 2, column 3, and the frame puts the
        // expected code in its top-left cell.
        QTest::newRow("rounded frame") << "MRamkaOkragla" << Przygotowanie([](Stanowisko& t) { t.Zaznacz(0, 0, 2, 3); })
                                       << QStringList{} << 1 << true
                                       << Sprawdzenie([kod](Stanowisko& t) { QCOMPARE(kod(t, 0, 0), 85); });
        // A second layer is added to frame 0 and becomes the current one; this command does not
        // return focus.
        QTest::newRow("new layer above") << "MDodajWarstweWyzej" << nic << QStringList{} << 0 << true
                                         << Sprawdzenie([](Stanowisko& t) {
                                                QCOMPARE(t.s().dokument().klatka(0)->liczbaWarstw(), 2);
                                                QCOMPARE(t.s().stan().aktualnaWarstwa, 1);
                                            });
        QTest::newRow("new frame after") << "MKlatkiDodajPustaPo" << nic << QStringList{} << 1 << true
                                         << Sprawdzenie([](Stanowisko& t) {
                                                QCOMPARE(t.s().dokument().liczbaKlatek(), 2);
                                                QCOMPARE(t.s().stan().aktualnaKlatka, 1);
                                            });
        // Border, zoom, character set and keyboard map change only the view state. So none of
        // these rows expects a document notice or a history step.
        QTest::newRow("border") << "MRamka" << nic << QStringList{"ramka_off"} << 0 << false
                                << Sprawdzenie([](Stanowisko& t) { QVERIFY(!t.widok.widok().ramka); });
        QTest::newRow("zoom 1x") << "MWielkosc1" << nic << QStringList{"zmieniono_wielkosc_komorki"} << 0 << false
                                 << Sprawdzenie([](Stanowisko& t) { QCOMPARE(t.widok.widok().wielkoscZnaku, 8); });
        // The zoom button starts from the default size and also gives focus back, unlike the menu
        // item MWielkosc1.
        QTest::newRow("zoom button") << "GZoomPlus" << nic << QStringList{"zmieniono_wielkosc_komorki"} << 1 << false
                                     << Sprawdzenie([](Stanowisko& t) { QCOMPARE(t.widok.widok().wielkoscZnaku, 24); });
        QTest::newRow("character set") << "MZestawZnakow" << nic << QStringList{"shifted_on"} << 0 << false
                                       << Sprawdzenie([](Stanowisko& t) { QVERIFY(t.widok.zestawShifted()); });
        QTest::newRow("keyboard map") << "MMapa" << nic << QStringList{} << 0 << false
                                      << Sprawdzenie([](Stanowisko& t) { QVERIFY(!t.widok.paski().mapa); });
        QTest::newRow("size panel") << "MWlasciwosciWymiary" << nic << QStringList{} << 0 << false
                                    << Sprawdzenie([](Stanowisko& t) { QCOMPARE(t.pulpit.panele, QStringList{"PanelWymiary"}); });
        QTest::newRow("preview") << "MPodgladAnimacji" << nic << QStringList{} << 0 << false
                                 << Sprawdzenie([](Stanowisko& t) { QCOMPARE(t.pulpit.podglad, 1); });
        QTest::newRow("exit") << "MZakoncz" << nic << QStringList{} << 0 << false
                              << Sprawdzenie([](Stanowisko& t) { QCOMPARE(t.pulpit.zamkniecia, 1); });
        // The replacement arrives through zamieniona and not zmieniono. So zamiany goes from 0 to
        // 1 while the document column stays false, and the new document is 40 wide.
        QTest::newRow("new document") << "MNowy" << nic << QStringList{} << 1 << false
                                      << Sprawdzenie([](Stanowisko& t) {
                                             QCOMPARE(t.zamiany, 1);
                                             QCOMPARE(t.s().dokument().szerokosc(), 40);
                                         });
    }

    void polecenie()
    {
        QFETCH(QString, nazwa);
        QFETCH(Przygotowanie, przygotuj);
        QFETCH(QStringList, komunikaty);
        QFETCH(int, fokus);
        QFETCH(bool, dokument);
        QFETCH(Sprawdzenie, sprawdz);
        // Each row gets new services over the per-test folder, so no row sees another's session,
        // clipboard or counters.
        Stanowisko t(folder_->path());
        przygotuj(t);
        // Dropping what the preparation caused means only the command's own notices and
        // replacements are checked.
        t.zmiany.clear();
        t.zamiany = 0;
        // The step count is taken after the preparation. The undo row is left out of the step
        // check below, because it expects a document change and the rule would then demand one
        // more step.
        const int kroki = t.s().historia().liczbaKrokow();
        t.Uruchom(nazwa.toLatin1().constData());
        QCOMPARE(t.komunikaty.pokazane, komunikaty);
        QCOMPARE(t.pulpit.fokus, fokus);
        QCOMPARE(t.zmienionoDokument(), dokument);
        // A change to the document is a step of the history; a command that changes nothing adds none.
        if (nazwa != QLatin1String("MCofnij"))
            QCOMPARE(t.s().historia().liczbaKrokow() - kroki, dokument ? 1 : 0);
        sprawdz(t);
    }

    // The panels' "Gotowe!" as the panel passes what its fields hold.
    void panele()
    {
        Stanowisko t(folder_->path());
        // "abc" is not a number, so the rows stay at 3 while the columns become 10. With the last
        // argument true, the width is also stored as the default, as def_szerokosc shows.
        Wymiary w = ZmienWymiary(t.u, QStringLiteral("10"), QStringLiteral("abc"), true);
        QCOMPARE(w.kolumny, 10);
        QCOMPARE(w.wiersze, 3);
        QCOMPARE(t.s().dokument().szerokosc(), 10);
        QCOMPARE(t.komunikaty.pokazane, QStringList{"zmieniono_wielkosc_ekranu10x3"});
        QCOMPARE(t.ustawienia.lista().wartosc("def_szerokosc"), QStringLiteral("10"));
        // The last notice must name the size field, so listeners can tell a resize from other
        // document changes.
        QVERIFY(t.zmiany.back().pola & PoleDokumentu::Rozmiar);
        // Refused while a block floats: the size stays and says so.
        t.s().ZmienStan([](StanEdycji& s) { s.wklejany.reset(new BlokPlywajacy(kvschowekpozycja(2, 2), 0)); });
        // Cleared so the refusal message is the only one compared.
        t.komunikaty.pokazane.clear();
        w = ZmienWymiary(t.u, QStringLiteral("20"), QStringLiteral("20"), false);
        // The refused call returns the current size, still 10 columns, and not the 20 asked for.
        QCOMPARE(w.kolumny, 10);
        QCOMPARE(t.komunikaty.pokazane, QStringList{"trwa_ustawianie_obiektu"});

        ZmienKoloryEkranu(t.u, 3, 4, false);
        QCOMPARE(int(t.s().dokument().kolorRamki), 3);
        QCOMPARE(int(t.s().dokument().kolorTla), 4);
        QVERIFY(t.zmiany.back().pola & PoleDokumentu::Kolory);
        // With true, the author is also stored as the default author, as def_autor shows.
        ZmienWlasciwosci(t.u, QStringLiteral("Ala"), QStringLiteral("Kot"), true);
        QCOMPARE(t.s().dokument().autor, QStringLiteral("Ala"));
        QCOMPARE(t.ustawienia.lista().wartosc("def_autor"), QStringLiteral("Ala"));
        QVERIFY(t.zmiany.back().pola & PoleDokumentu::Teksty);
        // Three steps: size, colours and properties. The refused resize added none.
        QCOMPARE(t.s().historia().liczbaKrokow(), 3);
    }

private:
    // Re-created by init before every test function.
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(TestPolecenia)
#include "test_polecenia.moc"
