// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user drives it: typing, refusals, the document commands and the
// settings across a restart.
#include "app/kontrolki.h"
#include "app/polecenia/pliki.h"
#include "app/tdialogloadsaveerror.h"
#include "app/tdialogpotwierdzenie.h"
#include "oknotestowe.h"
#include "files/dokumentpliki.h"
#include "base/listanazw.h"
#include "files/spakowany.h"
#include "settings/ustawienia.h"
#include "text/jezykwbudowany.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// Owner of the pending answers of one test, so none outlives it.
QObject* odpowiedzi = nullptr;

// Looks a text up by its Latin-1 key in the window's current language, so the expected strings
// follow whichever language a test has chosen.
QString Tekst(OknoTestowe& okno, const char* klucz)
{
    return okno.Tekst(QString::fromLatin1(klucz));
}

}  // namespace

// Every test gets a fresh window over a fresh data folder; dialogs a test expects are answered
// through odpowiedzi, which is created in init and deleted in cleanup.
class TestEdycja : public QObject {
    Q_OBJECT

private:
    // Per-test folder that XDG_DATA_HOME points to; the settings, colour and language files the
    // window reads and writes live under it.
    std::unique_ptr<QTemporaryDir> dane_;
    std::unique_ptr<OknoTestowe> okno_;

    // The old window is destroyed before the new one is built, so two windows never share the
    // settings files.
    OknoTestowe& Okno()
    {
        okno_.reset();
        okno_ = std::make_unique<OknoTestowe>();
        // QVERIFY returns from the function it is in, so it is wrapped in a lambda here; a failure
        // is recorded, but the window reference is still returned.
        [&] { QVERIFY(okno_->aktywne()); }();
        return *okno_;
    }

    // The result is dereferenced without a check, so the cell must lie inside the document.
    kvznak Znak(int wiersz, int kolumna) { return *okno_->Dokument().pobierzZnak(0, 0, wiersz, kolumna); }

private slots:
    void initTestCase()
    {
        // The language choice lives in the user's settings store; keep it to this run.
        static QTemporaryDir rejestr;
        // The directory is static so it outlives this function and stays in place for the whole
        // run.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, rejestr.path());
    }

    void init()
    {
        // The language choice is cleared before any window reads it, so each test starts with the
        // built-in Polish texts unless it picks another.
        ZapiszWybranyJezyk(QString());
        // Every test starts from an empty data folder: first run, no settings.
        dane_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dane_->isValid());
        // XDG_DATA_HOME must be set before Okno() builds the window, since the window reads its
        // files from there.
        qputenv("XDG_DATA_HOME", dane_->path().toUtf8());
        odpowiedzi = new QObject(this);
    }

    void cleanup()
    {
        // The window goes first, and then any answers still waiting, so nothing a test queued can
        // act during the next test.
        okno_.reset();
        delete odpowiedzi;
        odpowiedzi = nullptr;
    }

    // The modes are 0, 1 and 2, as the row names show; the codes are worked examples: Shift mode
    // adds 64 to S's 19 to give 83, and reverse adds 128, so S becomes 147 and Space (32) becomes
    // 160.
    void pisanie_data()
    {
        QTest::addColumn<int>("tryb");
        QTest::addColumn<bool>("negatyw");
        QTest::addColumn<int>("klawisz");
        QTest::addColumn<int>("modyfikatory");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("opis");  // status panel 8 on the typed character
        QTest::newRow("normal S") << 0 << false << int(Qt::Key_S) << 0 << 19 << "S  ";
        QTest::newRow("Shift mode S") << 1 << false << int(Qt::Key_S) << 0 << 83 << "Shift + S  ";
        QTest::newRow("Commodore S") << 2 << false << int(Qt::Key_S) << 0 << 110 << "C= + S  ";
        QTest::newRow("Commodore Shift+A") << 2 << false << int(Qt::Key_A) << int(Qt::ShiftModifier) << 65
                                           << "Shift + A  ";
        QTest::newRow("Shift mode 1") << 1 << false << int(Qt::Key_1) << 0 << 33 << "Shift + 1  ";
        QTest::newRow("normal Shift+1 as !") << 0 << false << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << 33
                                             << "Shift + 1  ";
        QTest::newRow("grave with Shift") << 1 << false << int(Qt::Key_QuoteLeft) << int(Qt::ShiftModifier) << 31
                                          << "'~'  ";
        QTest::newRow("reverse S") << 0 << true << int(Qt::Key_S) << 0 << 147 << "S + (N)  ";
        QTest::newRow("reverse Shift+Space") << 0 << true << int(Qt::Key_Space) << int(Qt::ShiftModifier) << 160
                                             << "Shift + Spacja + (N)  ";
        QTest::newRow("Insert is the pound key") << 0 << false << int(Qt::Key_Insert) << 0 << 28 << "Ins  ";
    }

    void pisanie()
    {
        QFETCH(int, tryb);
        QFETCH(bool, negatyw);
        QFETCH(int, klawisz);
        QFETCH(int, modyfikatory);
        QFETCH(int, kod);
        QFETCH(QString, opis);
        OknoTestowe& o = Okno();
        // The cursor colour is set to 1, so the typed cell must come out in colour 1.
        o.Widok().UstawKolorKursora(1);
        o.ZmienStan([&](StanEdycji& s) {
            s.trybKlawiatury = tryb;
            s.negatyw = negatyw;
            // The cursor and the selection end are set together, so the selection is the single
            // cell (2, 5).
            s.kursorWiersz = s.zaznaczenieWiersz = 2;
            s.kursorKolumna = s.zaznaczenieKolumna = 5;
        });
        QTest::keyClick(o.Edit1, Qt::Key(klawisz), Qt::KeyboardModifiers(modyfikatory));
        QCOMPARE(Znak(2, 5), (kvznak{1, std::uint8_t(kod)}));
        // Typing moves the cursor and the selection one column right, from 5 to 6.
        QCOMPARE(o.Stan().kursorKolumna, 6);
        QCOMPARE(o.Stan().zaznaczenieKolumna, 6);
        QVERIFY(o.Sesja().zmodyfikowany());
        QVERIFY(o.windowTitle().startsWith(QLatin1String("* ")));
        QVERIFY(o.Edit1->text().isEmpty());
        // The status bar follows once the key has been handled.
        QTRY_COMPARE(o.Status->tekst(0), QStringLiteral("6  "));
        // The cursor now rests on the empty cell (2, 6), so panel 8 reports that there is no
        // character under it.
        QCOMPARE(o.Status->tekst(8), Tekst(o, "brak_znaku_pod_kursorem") + "  ");
        // Moving back onto the typed cell lets panel 8 describe the keystroke that produces it.
        QTest::keyClick(o.Edit1, Qt::Key_Left);
        QTRY_COMPARE(o.Status->tekst(8), opis);
    }

    // When a layer is both hidden and locked, the hidden message is shown.
    void odmowa_data()
    {
        QTest::addColumn<bool>("ukryta");
        QTest::addColumn<bool>("zablokowana");
        QTest::addColumn<QString>("klucz");
        QTest::newRow("locked") << false << true << "warstwa_jest_zablokowana";
        QTest::newRow("hidden") << true << false << "warstwa_jest_niewidoczna";
        QTest::newRow("both") << true << true << "warstwa_jest_niewidoczna";
    }

    void odmowa()
    {
        QFETCH(bool, ukryta);
        QFETCH(bool, zablokowana);
        QFETCH(QString, klucz);
        OknoTestowe& o = Okno();
        // Przygotuj changes the document before editing starts, so the layer flags do not mark it
        // as modified.
        o.Przygotuj([&](c64kvfile& d) {
            d.warstwa(0, 0)->niewidoczna = ukryta;
            d.warstwa(0, 0)->zablokowana = zablokowana;
        });
        QTest::keyClick(o.Edit1, Qt::Key_S);
        // The key is refused, so the cell stays empty, the status shows the reason and the
        // document stays unmodified.
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);
        QCOMPARE(o.Status2->tekst(0), o.Tekst(klucz));
        QVERIFY(!o.Sesja().zmodyfikowany());
        // Navigation still moves the cursor.
        QTest::keyClick(o.Edit1, Qt::Key_Right);
        QCOMPARE(o.Stan().kursorKolumna, 1);
    }

    void trybyKlawiatury()
    {
        OknoTestowe& o = Okno();
        // Caps Lock advances the mode; choosing an item selects its own.
        for (int oczekiwany : {1, 2, 0}) {
            // Caps Lock cycles the mode 0 → 1 → 2 → 0.
            QTest::keyClick(o.Edit1, Qt::Key_CapsLock);
            QCOMPARE(o.Stan().trybKlawiatury, oczekiwany);
        }
        // The menu item sets mode 2 directly and checks itself, and Caps Lock then wraps the mode
        // to 0.
        o.Akcja(QStringLiteral("MTrybC"))->trigger();
        QCOMPARE(o.Stan().trybKlawiatury, 2);
        QVERIFY(o.Akcja(QStringLiteral("MTrybC"))->isChecked());
        QTest::keyClick(o.Edit1, Qt::Key_CapsLock);
        QCOMPARE(o.Stan().trybKlawiatury, 0);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "tryb_znakow_normalny"));

        // Ctrl+I reverses the character under the cursor and turns reverse typing on.
        o.Przygotuj([](c64kvfile& d) {
            d.ustawZnak(0, 0, 0, 0, {3, 1});
            d.ustawZnak(0, 0, 0, 1, {3, 2});
        });
        QTest::keyClick(o.Edit1, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(o.Stan().negatyw);
        QCOMPARE(Znak(0, 0), (kvznak{3, 129}));
        QTest::keyClick(o.Edit1, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(!o.Stan().negatyw);
        QCOMPARE(Znak(0, 0), (kvznak{3, 1}));

        // Ctrl+2 is colour 1, and a three-cell selection takes it.
        QTest::keyClick(o.Edit1, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(o.Edit1, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(o.Edit1, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(o.ComboKolory->currentIndex(), 1);
        QCOMPARE(Znak(0, 0).kolor, 1);
        QCOMPARE(Znak(0, 1).kolor, 1);
        // Column 2 is selected but holds no character, so it stays empty rather than taking the
        // colour.
        QCOMPARE(Znak(0, 2).kolor, ZNAK_PUSTY);
    }

    void zapisIOdczyt()
    {
        QTemporaryDir pliki;
        OknoTestowe& o = Okno();
        // H, E and J go into columns 0 to 2, so column 1 holds E, code 5.
        for (Qt::Key k : {Qt::Key_H, Qt::Key_E, Qt::Key_J})
            QTest::keyClick(o.Edit1, k);
        const QString sciezka = pliki.filePath("obraz.qlm");
        // The file dialog's answer is queued before the action that opens it.
        WybierzPlik(odpowiedzi, sciezka);
        o.Akcja("MZapiszJako")->trigger();
        QVERIFY(!o.Sesja().zmodyfikowany());
        QCOMPARE(o.Sesja().nazwaPliku(), sciezka);
        QCOMPARE(o.windowTitle(), sciezka + " - Kaleidra");
        // The folder of the save is remembered with a trailing slash.
        QCOMPARE(o.Ustawienia().wartosc("savedir"), pliki.path() + '/');
        // The saved file is read straight from disk into a separate document, independent of the
        // window.
        const c64kvfile zapisany = [&] {
            c64kvfile kopia(1, 1);
            QFile f(sciezka);
            f.open(QIODevice::ReadOnly);
            WczytajDokument(kopia, f);
            return kopia;
        }();
        QCOMPARE(zapisany.pobierzZnak(0, 0, 0, 1)->kod, 5);

        // The document was just saved, so starting a new one asks no question and clears cell (0,
        // 0).
        o.Akcja("MNowy")->trigger();
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);
        WybierzPlik(odpowiedzi, sciezka);
        o.Akcja("MWczytaj")->trigger();
        QCOMPARE(o.Sesja().nazwaPliku(), sciezka);
        QVERIFY(RowneDokumenty(o.Dokument(), zapisany));
        QCOMPARE(o.Ustawienia().wartosc("opendir"), pliki.path() + '/');
    }

    void nieudanyZapisZostawiaZmiany()
    {
        QTemporaryDir pliki;
        OknoTestowe& o = Okno();
        QTest::keyClick(o.Edit1, Qt::Key_A);
        // The name points into a folder that does not exist, so the write fails.
        o.Sesja().UstawNazwePliku(pliki.filePath("nie_ma_folderu/obraz.qlm"));
        QString blad;
        ZapamietajBlad(odpowiedzi, &blad);
        o.Akcja("MZapisz")->trigger();
        QVERIFY(blad.startsWith(Tekst(o, "save_error_a") + o.Sesja().nazwaPliku() + " ("));
        // Longer than the same text with empty parentheses, so a reason follows the file name.
        QVERIFY(blad.size() > (Tekst(o, "save_error_a") + o.Sesja().nazwaPliku() + " ()").size());
        // A failed save keeps the document marked as modified, and the title keeps its star.
        QVERIFY(o.Sesja().zmodyfikowany());
        QVERIFY(o.windowTitle().startsWith(QLatin1String("* ")));
    }

    void bledyOdczytu_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QString>("klucz");
        QTest::newRow("text file") << QByteArray("hello, not a picture") << "E001";
        QTest::newRow("empty") << QByteArray() << "E001";
        // A valid 4 x 4 save cut to 40 bytes is a different failure from text or an empty file,
        // and gets E003.
        QTest::newRow("cut short") << ZapiszDokument(*std::make_unique<c64kvfile>(4, 4)).left(40) << "E003";
    }

    void bledyOdczytu()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(QString, klucz);
        QTemporaryDir pliki;
        const QString sciezka = pliki.filePath("zly.qlm");
        QFile f(sciezka);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bajty);
        f.close();
        OknoTestowe& o = Okno();
        // A default border colour of 3 is stored, to show that the failed load applies no
        // defaults.
        o.Ustawienia().ustawWartosc("def_kolor_ramki", "3");
        o.UstawSesje(std::make_unique<SesjaEdycji>(std::make_unique<c64kvfile>(7, 9)));
        QString blad;
        ZapamietajBlad(odpowiedzi, &blad);
        WybierzPlik(odpowiedzi, sciezka);
        o.Akcja("MWczytaj")->trigger();
        QCOMPARE(blad, o.Tekst(klucz));
        QVERIFY(o.Sesja().nazwaPliku().isEmpty());
        QVERIFY(!o.Sesja().zmodyfikowany());
        QCOMPARE(o.Dokument().szerokosc(), 7);
        QCOMPARE(o.Dokument().wysokosc(), 9);
        // The 7 x 9 document keeps its own border of 14 rather than the default 3, so the failed
        // load neither replaced it nor built a new one.
        QCOMPARE(o.Dokument().kolorRamki, 14);
        QCOMPARE(o.windowTitle(), Tekst(o, "nowy_dokument_caption") + " - Kaleidra");
    }

    void plikNieDoOdczytania_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("klucz");
        // The built-in Polish table is the empty choice.
        for (const auto& [jezyk, nazwa] : {std::pair{"", "pl"}, std::pair{"en", "en"}}) {
            // Four cases per language: a missing file, the folder itself (empty name), a named
            // pipe and a file too large to load.
            QTest::addRow("%s missing", nazwa) << jezyk << "nie_ma.qlm" << "plik_nie_istnieje";
            QTest::addRow("%s folder", nazwa) << jezyk << "" << "plik_nie_zwykly";
            QTest::addRow("%s pipe", nazwa) << jezyk << "potok.qlm" << "plik_nie_zwykly";
            QTest::addRow("%s too large", nazwa) << jezyk << "duzy.qlm" << "plik_za_duzy";
        }
        // A language file from before these reasons: the built-in text, never the core's English.
        QTest::addRow("old language file") << "en-stary" << "nie_ma.qlm" << "plik_nie_istnieje";
    }

    // The reason is worded in the chosen language and names the file; the core's own English
    // sentence never reaches the message.
    void plikNieDoOdczytania()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, plik);
        QFETCH(QString, klucz);
        QTemporaryDir pliki;
        // An empty name gives the temporary folder's own path, which is not a regular file.
        const QString sciezka = plik.isEmpty() ? pliki.path() : pliki.filePath(plik);
        if (plik == "potok.qlm")
            QCOMPARE(mkfifo(QFile::encodeName(sciezka).constData(), 0600), 0);
        if (plik == "duzy.qlm") {
            // A project whose one frame asks for more layers than this machine's memory could
            // hold, then a hole past that memory where they would lie.
            QFile f(sciezka);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray b = ZapiszDokument(*std::make_unique<c64kvfile>(4, 4));
            // Four bytes 30 from the end of a saved 4 x 4 project are overwritten, and the file is
            // then grown to PamiecDlaDokumentu() + 4096 bytes.
            b.replace(b.size() - 30, 4, QByteArray("\377\377\377\177", 4));
            f.write(b);
            QVERIFY(f.resize(qint64(PamiecDlaDokumentu() + 4096)));
        }
        // The reason worded by the file layer itself is kept, to show later that it never reaches
        // the message.
        const QString zRdzenia = WczytajPlikDokumentu(sciezka).bladSystemu;
        QVERIFY(!zRdzenia.isEmpty());

        const bool stary = jezyk == "en-stary";
        // A language file holding only load_error_a and the end marker has none of the reason
        // keys; the row then runs as English.
        if (stary) {
            const QString folder = dane_->path() + "/Varnholt/Glyphworks/Kaleidra/";
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(ZapiszSpakowany(folder + "lang_en.lng", "load_error_a=The file cannot be read: \r\nkoniec=koniec\r\n"));
            jezyk = "en";
        }
        ZapiszWybranyJezyk(jezyk);
        OknoTestowe& o = Okno();
        QString blad;
        ZapamietajBlad(odpowiedzi, &blad);
        ::OtworzPlik(o.U(), sciezka, false);
        QCOMPARE(Tekst(o, "load_error_a").startsWith(QLatin1String("The file")), jezyk == "en");
        // With that file the reason key has no text, so an empty lookup marks the old file.
        QCOMPARE(o.Tekst(klucz).isEmpty(), stary);
        // For the old file the expected reason is the built-in text for the key.
        const QString powod = stary ? ListaNazw(TekstyWbudowane()).wartosc(klucz) : o.Tekst(klucz);
        QVERIFY(!powod.isEmpty());
        // Expected message form: the load prefix, the path, then the reason in parentheses.
        QCOMPARE(blad, Tekst(o, "load_error_a") + sciezka + " (" + powod + ")");
        QVERIFY2(!blad.contains(zRdzenia), qPrintable(blad));
        QVERIFY(o.Sesja().nazwaPliku().isEmpty());
    }

    void plikTylkoDoOdczytu()
    {
        QTemporaryDir pliki;
        const QString sciezka = pliki.filePath("ro.qlm");
        c64kvfile d(10, 4);
        // The file is saved first and then made read-only for its owner and group.
        QVERIFY(ZapiszPlikDokumentu(d, sciezka).zapisano);
        QVERIFY(QFile::setPermissions(sciezka, QFile::ReadOwner | QFile::ReadGroup));
        OknoTestowe& o = Okno();
        QString informacja;
        ZapamietajBlad(odpowiedzi, &informacja);
        ::OtworzPlik(o.U(), sciezka, false);
        QCOMPARE(informacja, Tekst(o, "readonly_info_label"));
        // The file opens but is marked read-only, so the following key is refused with the
        // read-only status.
        QVERIFY(o.Stan().tylkoDoOdczytu);
        QTest::keyClick(o.Edit1, Qt::Key_A);
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "plik_tylko_do_odczytu"));
        QVERIFY(!o.Sesja().zmodyfikowany());
        // Closing asks nothing.
        bool zapytano = false;
        // Anuluj is queued so that, if a question did appear, closing would be stopped and
        // zapytano set.
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Anuluj, &zapytano);
        QVERIFY(o->close());
        QVERIFY(!zapytano);
    }

    void zamykanieZeZmianami()
    {
        QTemporaryDir pliki;
        OknoTestowe& o = Okno();
        QTest::keyClick(o.Edit1, Qt::Key_A);
        bool zapytano = false;
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Anuluj, &zapytano);
        // Answering Anuluj to the question keeps the window open with its changes.
        QVERIFY(!o->close());
        QVERIFY(zapytano);
        QVERIFY(o->isVisible());

        // Save, with a name that cannot be written first: the error, then a second name.
        const QString zablokowany = pliki.filePath("zablokowany.qlm");
        // An empty file made read-only for its owner cannot be written, so the first save fails.
        QFile(zablokowany).open(QIODevice::WriteOnly);
        QVERIFY(QFile::setPermissions(zablokowany, QFile::ReadOwner));
        // Overwrite confirmation is turned off so the save dialog asks nothing about the existing
        // file.
        o.U().dialogi.DialogZapisu()->setOption(QFileDialog::DontConfirmOverwrite);
        zapytano = false;
        // The answers run in order: Tak to save, the blocked name, the error dialog, and then,
        // queued from its OK, a second name.
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Tak, &zapytano);
        WybierzPlik(odpowiedzi, zablokowany);
        QString blad;
        Odpowiedz<TDialogLoadSaveError>(odpowiedzi, [&](TDialogLoadSaveError* d) {
            blad = d->LabelInfo->text();
            d->GOK->click();
            WybierzPlik(odpowiedzi, pliki.filePath("dobry.qlm"));
        });
        QVERIFY(o->close());
        QVERIFY(zapytano);
        QCOMPARE(blad, Tekst(o, "readonly_save_label"));
        // The failed save left the blocked file at 0 bytes.
        QCOMPARE(QFile(zablokowany).size(), 0);
        const WynikOdczytu odczyt = WczytajPlikDokumentu(pliki.filePath("dobry.qlm"));
        QVERIFY(odczyt.udany());
        // The A typed earlier is code 1 in the good file.
        QCOMPARE(odczyt.dokument->pobierzZnak(0, 0, 0, 0)->kod, 1);
    }

    void nowyPytaONiezapisane()
    {
        OknoTestowe& o = Okno();
        QTest::keyClick(o.Edit1, Qt::Key_A);
        bool zapytano = false;
        // Anuluj to the question keeps the typed A and the modified mark; Nie then discards them.
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Anuluj, &zapytano);
        o.Akcja("MNowy")->trigger();
        QVERIFY(zapytano);
        QCOMPARE(Znak(0, 0).kod, 1);
        QVERIFY(o.Sesja().zmodyfikowany());
        OdpowiedzNaPytanie(odpowiedzi, TDialogPotwierdzenie::Nie, &zapytano);
        o.Akcja("MNowy")->trigger();
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);
        QVERIFY(!o.Sesja().zmodyfikowany());
    }

    void wymiaryIKolory()
    {
        OknoTestowe& o = Okno();
        o.Akcja("MWlasciwosciWymiary")->trigger();
        QVERIFY(o.PanelWymiary->isVisible());
        o.PanelWymiaryKolumn->setText("80");
        // The rows field holds no number, so the height stays 25 and the field is rewritten to it.
        o.PanelWymiaryWierszy->setText("abc");
        // With the default box checked, the new width is also stored as the default width in the
        // settings.
        o.CWymiaryDomyslne->setChecked(true);
        o.PanelWymiaryOK->click();
        QCOMPARE(o.Dokument().szerokosc(), 80);
        QCOMPARE(o.Dokument().wysokosc(), 25);
        QCOMPARE(o.PanelWymiaryWierszy->text(), QString("25"));
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "zmieniono_wielkosc_ekranu") + "80x25");
        QCOMPARE(o.Ustawienia().wartosc("def_szerokosc"), QString("80"));
        QVERIFY(o.Sesja().zmodyfikowany());

        // A width of 5000 is refused with wymiary_za_duze and the width stays 80.
        o.PanelWymiaryKolumn->setText("5000");
        o.PanelWymiaryOK->click();
        QCOMPARE(o.Dokument().szerokosc(), 80);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "wymiary_za_duze"));

        o.Akcja("MWlasciwosciKolory")->trigger();
        o.ComboKolorRamki->setCurrentIndex(2);
        o.ComboKolorTla->setCurrentIndex(0);
        o.PanelKoloryOK->click();
        QCOMPARE(o.Dokument().kolorRamki, 2);
        QCOMPARE(o.Dokument().kolorTla, 0);
        QCOMPARE(o.Dokument().kolorTla, 0);
    }

    // Enter in a size field runs the panel's command, as its button does; one step undoes it.
    void enterWPoluWymiarow_data()
    {
        QTest::addColumn<QString>("pole");
        QTest::newRow("columns") << "PanelWymiaryKolumn";
        QTest::newRow("rows") << "PanelWymiaryWierszy";
    }

    void enterWPoluWymiarow()
    {
        QFETCH(QString, pole);
        OknoTestowe& o = Okno();
        o.Akcja("MWlasciwosciWymiary")->trigger();
        QLineEdit* edycja = o->findChild<QLineEdit*>(pole);
        QVERIFY(edycja);
        edycja->setText("30");
        // Return in either field resizes, as the panel's button would, and the status shows the
        // size message.
        QTest::keyClick(edycja, Qt::Key_Return);
        QCOMPARE(edycja == o.PanelWymiaryKolumn ? o.Dokument().szerokosc() : o.Dokument().wysokosc(), 30);
        QCOMPARE(o.Status2->tekst(0).left(Tekst(o, "zmieniono_wielkosc_ekranu").size()), Tekst(o, "zmieniono_wielkosc_ekranu"));
        // A single undo brings back the 40 x 25 start and clears the modified mark.
        o.Akcja("MCofnij")->trigger();
        QCOMPARE(o.Dokument().szerokosc(), 40);
        QCOMPARE(o.Dokument().wysokosc(), 25);
        QVERIFY(!o.Sesja().zmodyfikowany());
    }

    void zestawZnakow()
    {
        OknoTestowe& o = Okno();
        // The item toggles the shifted character set on and off, reporting each state in the
        // status bar.
        QAction* a = o.Akcja("MZestawZnakow");
        QVERIFY(a->isEnabled());
        a->trigger();
        QVERIFY(o.Widok().zestawShifted());
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "shifted_on"));
        a->trigger();
        QVERIFY(!o.Widok().zestawShifted());
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "shifted_off"));
    }

    // Settings changed in one window must come back in the next, which reads them from the same
    // data folder.
    void ustawieniaPrzetrwajaRestart()
    {
        {
            OknoTestowe& o = Okno();
            o.Akcja("MWielkosc3")->trigger();
            o.Akcja("MSiatka")->trigger();
            // On a first start the border is off, so triggering MRamka turns it on.
            QVERIFY(!o.Widok().widok().ramka);  // a first start shows no border
            o.Akcja("MRamka")->trigger();
            // The map is on at start, so this trigger turns it off; after the restart it is
            // unchecked.
            o.Akcja("MMapa")->trigger();
            o.Akcja("MManadzerWarstw")->trigger();
            o.Akcja("MWlasciwosciWymiary")->trigger();
            Paleta paleta = o.Widok().paleta();
            paleta[6] = 0x0000FF;
            o.Widok().UstawPalete(paleta);
            o.Ustawienia().ustawWartosc("def_autor", "Ala");
            o->showMaximized();
            // Closing writes the settings; okno_ is then reset so the next Okno() reads them from
            // the file.
            QVERIFY(o->close());
            okno_.reset();
        }
        QVERIFY(QFile::exists(dane_->filePath("Varnholt/Glyphworks/Kaleidra/ustawienia.cdf")));
        OknoTestowe& o = Okno();
        QVERIFY(o->isMaximized());
        QCOMPARE(o.Widok().widok().wielkoscZnaku, 24);
        QVERIFY(o.Akcja("MWielkosc3")->isChecked());
        QVERIFY(o.GZoomPlus->isEnabled());
        QVERIFY(o.Widok().widok().siatka);
        QVERIFY(o.Widok().widok().ramka);
        QVERIFY(o.Akcja("MRamka")->isChecked());
        QVERIFY(!o.Akcja("MMapa")->isChecked());
        QVERIFY(o.PanelWarstwy->isVisible());
        QVERIFY(o.PanelWymiary->isVisible());
        QVERIFY(!o.PanelKlatki->isVisible());
        QLayout* kolumna = o.Tools->widget()->layout();
        // After the restart the size panel sits above the layers panel in the tool column,
        // although the layers panel was opened first.
        QVERIFY(kolumna->indexOf(o.PanelWymiary) < kolumna->indexOf(o.PanelWarstwy));
        // The default author stored in the settings is given to the new document.
        QCOMPARE(o.Dokument().autor, QString("Ala"));
    }

    void kolorKursoraZPaskaStatusu()
    {
        OknoTestowe& o = Okno();
        // Clicking status panel 7 shows the colour combo.
        o.StatusPanels7Click(7);
        QVERIFY(o.ComboKolory->isVisible());
        o.ComboKolory->setCurrentIndex(5);
        // setCurrentIndex does not emit activated, so the user's choice is simulated by emitting
        // it.
        emit o.ComboKolory->activated(5);
        QVERIFY(!o.ComboKolory->isVisible());
        QCOMPARE(o.Status->tekst(7), "  " + o.NazwaKoloru(5) + "  ");
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "zmieniono_kolor_pisaka") + o.NazwaKoloru(5));
        // After the choice the focus returns to the edit box, so the B lands at (0, 0) as code 2
        // in colour 5.
        QTRY_VERIFY(o.Edit1->hasFocus());
        QTest::keyClick(o.Edit1, Qt::Key_B);
        QCOMPARE(Znak(0, 0), (kvznak{5, 2}));
    }

    void kolorKursoraNaZablokowanejWarstwie()
    {
        OknoTestowe& o = Okno();
        o.Przygotuj([](c64kvfile& d) { d.warstwa(0, 0)->zablokowana = true; });
        QTest::keyClick(o.Edit1, Qt::Key_2, Qt::ControlModifier);
        // On a locked layer Ctrl+2 leaves the combo at 14, its value before the key, and reports
        // the lock.
        QCOMPARE(o.ComboKolory->currentIndex(), 14);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "warstwa_jest_zablokowana"));
    }

    void przedefiniowanieKolorow()
    {
        OknoTestowe& o = Okno();
        // A custom colour set before the dialog opens must be saved to the user's colour file.
        QColorDialog::setCustomColor(3, QColor(1, 2, 3));
        Odpowiedz<QColorDialog>(odpowiedzi, [](QColorDialog* d) {
            d->setCurrentColor(QColor(255, 0, 0));
            d->accept();
        });
        o.PKolor[6]->click();
        // The chosen red (255, 0, 0) is stored in the palette as 0x0000FF, and the custom (1, 2,
        // 3) is written as 030201.
        QCOMPARE(o.Widok().paleta()[6], 0x0000FFu);
        QCOMPARE(o.Ustawienia().wartosc("kolor6"), QString::number(0x0000FF));
        const QRect widoczny = o.ekran().widoczny();
        QVERIFY(!widoczny.isEmpty());
        // The screen shows the new entry 6 as red in the middle of the visible area.
        QCOMPARE(o.ekran().Fragment(QRect(widoczny.center(), QSize(1, 1))).pixel(0, 0), qRgb(255, 0, 0));
        const QString folder = dane_->filePath("Varnholt/Glyphworks/Kaleidra");
        ListaNazw kolory;
        QVERIFY(CzytajPlikListy(folder, PLIK_KOLOROW_UZYTKOWNIKA, kolory));
        QCOMPARE(kolory.wartosc("ColorD"), QString("030201"));
        ListaNazw zapisane;
        QVERIFY(CzytajPlikListy(folder, PLIK_USTAWIEN, zapisane));
        QCOMPARE(zapisane.wartosc("kolor6"), QString::number(0x0000FF));

        // Restoring brings entry 6 back to 0xA2313E; the palette is not part of the document, so
        // it stays unmodified.
        o.GPrzywrocKolory->click();
        QCOMPARE(o.Widok().paleta()[6], 0xA2313Eu);
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "przywrocono_kolory"));
        QVERIFY(!o.Sesja().zmodyfikowany());
    }

    void oknaDialogowePoAngielsku()
    {
        ZapiszWybranyJezyk(QStringLiteral("en"));
        OknoTestowe& o = Okno();
        QTest::keyClick(o.Edit1, Qt::Key_A);
        QString tytul, przycisk;
        // The confirmation dialog is read while it is open and then dismissed with "don't save",
        // so the close goes through.
        Odpowiedz<TDialogPotwierdzenie>(odpowiedzi, [&](TDialogPotwierdzenie* d) {
            tytul = d->windowTitle();
            przycisk = d->GZapisz->text();
            d->GNieZapisuj->click();
        });
        QVERIFY(o->close());
        QCOMPARE(tytul, QStringLiteral("Confirm"));
        QCOMPARE(przycisk, QStringLiteral("&Save"));
    }

    void altSpacjaOddajeKlawiature()
    {
        OknoTestowe& o = Okno();
        QVERIFY(o.Edit1->hasFocus());
        // Alt+Space takes the focus away from the edit box, types nothing and leaves the cursor
        // where it was.
        QTest::keyClick(o.Edit1, Qt::Key_Space, Qt::AltModifier);
        QVERIFY(!o.Edit1->hasFocus());
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);
        QCOMPARE(o.Stan().kursorKolumna, 0);
    }

    void uszkodzoneUstawienia()
    {
        const QString folder = dane_->filePath("Varnholt/Glyphworks/Kaleidra");
        QVERIFY(QDir().mkpath(folder));
        // Every value here is unusable: words in place of numbers, a colour outside the palette
        // and sizes out of range.
        ListaNazw u({"wielkosc_znaku=x", "ramka=t", "kolor3=zielony", "PanelWarstwyv=t", "PanelWarstwyt=dużo",
                     "def_kolor_tla=77", "def_szerokosc=-5", "def_wysokosc=100000"});
        QVERIFY(ZapiszPlikListy(folder, PLIK_USTAWIEN, u));
        QFile kolory(folder + "/" + PLIK_KOLOROW_UZYTKOWNIKA);
        QVERIFY(kolory.open(QIODevice::WriteOnly));
        // The colour file is filled with bytes that do not form a valid file, and the window must
        // still open.
        kolory.write("BZh9 broken");
        kolory.close();
        OknoTestowe& o = Okno();
        // Each bad value falls back: size 16, background colour 6, 40 x 25, and the stock colour
        // for entry 3, while t reads as on for the border and the layers panel.
        QCOMPARE(o.Widok().widok().wielkoscZnaku, 16);
        QVERIFY(o.Widok().widok().ramka);
        QCOMPARE(o.Widok().paleta()[3], 0xC7BF7Au);
        QVERIFY(o.PanelWarstwy->isVisible());
        QCOMPARE(o.Dokument().kolorTla, 6);
        QCOMPARE(o.Dokument().szerokosc(), 40);
        QCOMPARE(o.Dokument().wysokosc(), 25);
    }
};

QTEST_MAIN(TestEdycja)
#include "test_edycja.moc"
