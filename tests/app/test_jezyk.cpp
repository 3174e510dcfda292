// SPDX-License-Identifier: GPL-3.0-or-later
// Languages: language files in the data folder, the component entries, the chooser.
#include "app/kontrolki.h"
#include "app/tojezyki.h"
#include "oknotestowe.h"
#include "files/spakowany.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Each case gets a fresh data home from NowyDomDanych, and init clears the stored language before
// every case, so neither files nor the language choice carry over from one case to the next.
class TestJezyk : public QObject {
    Q_OBJECT
    QTemporaryDir dom;
    // Suffix for the data homes: the first call gives dane1, the next dane2. It is never reset, so
    // no two calls in a run share a folder.
    int numer = 0;

    // A fresh data home for each case, so the user's files start over.
    QString NowyDomDanych()
    {
        // The counter is incremented before use, so even two calls in one case give separate,
        // empty folders.
        const QString d = dom.filePath(QStringLiteral("dane%1").arg(++numer));
        // The variable is changed before any window is built, so a window looks for language files
        // under the folder made below.
        qputenv("XDG_DATA_HOME", d.toUtf8());
        // The user's language files go straight into this folder. lang_def.cdf is written one
        // level above it through "../".
        QDir().mkpath(d + "/Varnholt/Glyphworks/Kaleidra");
        return d + "/Varnholt/Glyphworks/Kaleidra/";
    }
    // An empty code means no language is chosen, which the tests treat as the built-in Polish
    // texts.
    static void UstawJezyk(const QString& kod) { ZapiszWybranyJezyk(kod); }

    // A test language file. The message entries run up to koniec=koniec, then the
    // Window.Component.Property entries follow. The component group mixes entries that must apply
    // (one of them written in lower case, and a BoundLabel path) with entries naming a missing
    // component or property, a non-text property, a nested property, a line without '=', and
    // entries for another window or for a window that does not exist.
    static const QStringList& PlikTestowy()
    {
        static const QStringList linie{
            "ramka_on=Border on",
            "nowy_dokument_caption=[New]",
            "kolor3=Cyan",
            "status5=Selection size",
            "koniec=koniec",
            "",
            "OGlowne.MRamka.Caption=Border",
            "OGlowne.GNowy.Caption=Two\\r\\nlines",
            "OGlowne.GNowy.Hint=Start a new picture",
            "OGlowne.PanelWymiary.Caption=Workspace size",
            "OGlowne.PanelWymiaryKolumn.BoundLabel.Caption=Columns:",
            "oglowne.mplik.caption=File",
            "OGlowne.Caption=Window title",
            "OGlowne.NieMaTakiego.Caption=x",
            "OGlowne.MRamka.NieMaTakiej=x",
            "OGlowne.MUruchomPomoc.Visible=True",
            "OGlowne.GNowy.Font.Name=Arial",
            "OGlowne.MRamka",
            "DialogPotwierdzenie.Caption=Confirm",
            "DialogPotwierdzenie.NieMa.Caption=y",
            "NieMaOkna.Caption=z",
        };
        // The list is built once and shared by every case. join("\r\n") turns it into CR LF lines.
        return linie;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dom.isValid());
        qputenv("XDG_CONFIG_HOME", dom.filePath("config").toUtf8());
        // The environment variable and QSettings both point at the temporary folder, so the chosen
        // language is stored there for the whole run.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    }

    // Runs before every case and resets the choice to none.
    void init() { UstawJezyk(QString()); }

    // Even with lang_pl.lng present, neither no choice nor the explicit code pl reads the file:
    // the built-in Polish captions and messages stay.
    void bezWyboruWbudowanyPolski()
    {
        const QString dane = NowyDomDanych();
        QVERIFY(ZapiszSpakowany(dane + "lang_pl.lng", PlikTestowy().join("\r\n")));
        for (const QString& kod : {QString(), QStringLiteral("pl")}) {
            UstawJezyk(kod);
            OknoTestowe okno(false);
            QCOMPARE(okno.Akcja("MRamka")->text(), QStringLiteral("Ramka"));
            okno.Komunikat("ramka_on");
            QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Ramka włączona"));
            // An empty queue shows that no component entries were read for later windows.
            QVERIFY(TDostepDoOkna::tekstyKomponentow(okno.okno()).isEmpty());
        }
    }

    void plikJezykaZmieniaTekstyIKontrolki()
    {
        const QString dane = NowyDomDanych();
        // The file must exist before the window is built, because the texts below are checked
        // straight after construction.
        QVERIFY(ZapiszSpakowany(dane + "lang_en.lng", PlikTestowy().join("\r\n")));
        UstawJezyk("en");
        OknoTestowe okno(false);
        // The user's file is never replaced by the shipped one.
        QCOMPARE(okno.Tekst("ramka_on"), QStringLiteral("Border on"));
        QCOMPARE(okno.Akcja("MRamka")->text(), QStringLiteral("Border"));
        // The MPlik entry is written all in lower case, so window, component and property names
        // are matched without regard to case.
        QCOMPARE(okno.Akcja("MPlik")->text(), QStringLiteral("File"));
        // The file holds the escape \r\n as four characters, and the caption gets a real CR LF.
        QCOMPARE(okno.GNowy->text(), QStringLiteral("Two\r\nlines"));
        // One Hint entry sets both the tool tip and the status tip.
        QCOMPARE(okno.GNowy->toolTip(), QStringLiteral("Start a new picture"));
        QCOMPARE(okno.GNowy->statusTip(), QStringLiteral("Start a new picture"));
        QCOMPARE(okno.PanelWymiary->tytul(), QStringLiteral("Workspace size"));
        // The PanelWymiaryKolumn.BoundLabel path reaches the label child named
        // PanelWymiaryKolumnLabel.
        QCOMPARE(okno->findChild<QLabel*>("PanelWymiaryKolumnLabel")->text(), QStringLiteral("Columns:"));
        // Only text-like properties are set.
        QVERIFY(!okno.Akcja("MUruchomPomoc")->isVisible());
        // The window title comes from the document: the language's placeholder.
        QCOMPARE(okno.windowTitle(), QStringLiteral("[New] - Kaleidra"));

        // Messages: the file's text, else the key itself.
        okno.Komunikat("ramka_on");
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Border on"));
        // ramka_off has no entry in the file, so the key itself is shown rather than the built-in
        // Polish text.
        okno.Komunikat("ramka_off");
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("ramka_off"));

        // Colour names and status hints are taken out of the message table once used.
        QCOMPARE(TDostepDoOkna::nazwyKolorow(okno.okno()).value(3), QStringLiteral("Cyan"));
        // Both combo boxes and the menu item take index 3 from the colour list filled from kolor3.
        QCOMPARE(okno.ComboKolorRamki->itemText(3), QStringLiteral("Cyan"));
        QCOMPARE(okno.ComboKolory->itemText(3), QStringLiteral("Cyan"));
        QCOMPARE(okno.Akcja("MKolor3")->text(), QStringLiteral("Cyan"));
        // kolor4 has no entry, so index 4 keeps its built-in name.
        QCOMPARE(okno.Akcja("MKolor4")->text(), QStringLiteral("Fioletowy"));
        QCOMPARE(okno.Status->podpowiedz(5), QStringLiteral("Selection size"));
        // status6 has no entry, so hint 6 stays in Polish.
        QCOMPARE(okno.Status->podpowiedz(6), QStringLiteral("Nazwa aktualnej warstwy"));
        // Keys that were used up are removed, so Tekst now returns an empty string for them.
        QVERIFY(okno.Tekst("kolor3").isEmpty());
        QVERIFY(okno.Tekst("status5").isEmpty());

        // Main-window entries are used up; entries of other windows wait for them.
        QCOMPARE(TDostepDoOkna::tekstyKomponentow(okno.okno()), (QStringList{"DialogPotwierdzenie.Caption=Confirm",
                                                      "DialogPotwierdzenie.NieMa.Caption=y", "NieMaOkna.Caption=z"}));
        // The dialog is created after the window, so it receives its entries only when
        // ZastosujJezyk runs again. The DialogPotwierdzenie entry matches its object name.
        QDialog pytanie(&okno.okno());
        pytanie.setObjectName("DialogPotwierdzenie");
        pytanie.setWindowTitle(QStringLiteral("Potwierdź"));
        TDostepDoOkna::ZastosujJezyk(okno.okno());
        QCOMPARE(pytanie.windowTitle(), QStringLiteral("Confirm"));
        // Applying again re-reads the file without queueing the waiting entries twice.
        QCOMPARE(TDostepDoOkna::tekstyKomponentow(okno.okno()).size(), 3);
        // The second pass reads the file again, so index 3 is still Cyan even though kolor3 was
        // taken out of the message table after the first pass.
        QCOMPARE(TDostepDoOkna::nazwyKolorow(okno.okno()).value(3), QStringLiteral("Cyan"));
    }

    void kolorKursoraWPaneluStatusu()
    {
        const QString dane = NowyDomDanych();
        // The file has only a message block. kolor14 renames colour 14.
        QVERIFY(ZapiszSpakowany(dane + "lang_en.lng", "kolor14=Light blue\r\nkoniec=koniec\r\n"));
        UstawJezyk("en");
        OknoTestowe okno(false);
        // Field 7 shows the name of the current colour, index 14 in ComboKolory, with two spaces
        // on each side.
        QCOMPARE(okno.Status->tekst(7), QStringLiteral("  Light blue  "));
        QCOMPARE(okno.ComboKolory->currentIndex(), 14);
    }

    // Each row is the raw bytes of lang_en.lng, all of which must be refused: plain uncompressed
    // text, the first half of a valid packed file, an empty file, bytes that do not unpack, and a
    // valid packed file that lacks the koniec=koniec line.
    void uszkodzonyPlikZostawiaWbudowaneTeksty_data()
    {
        QTest::addColumn<QByteArray>("zawartosc");
        // A complete packed file, cut in half for the truncated row.
        QByteArray dobry = SpakujBzip2("ramka_on=Border on\r\nkoniec=koniec\r\nOGlowne.MRamka.Caption=Border\r\n");
        QTest::newRow("nie bzip2") << QByteArray("ramka_on=Border on\r\nkoniec=koniec\r\n");
        QTest::newRow("uciety") << dobry.left(dobry.size() / 2);
        QTest::newRow("pusty") << QByteArray();
        QTest::newRow("smieci") << QByteArray("BZh9\x31\x41\x59\x26\x53\x59garbage");
        // This row unpacks cleanly, yet it is still refused as a whole because the koniec line is
        // missing.
        QTest::newRow("bez znacznika") << SpakujBzip2("ramka_on=Border on\r\nOGlowne.MRamka.Caption=Border\r\n");
    }

    void uszkodzonyPlikZostawiaWbudowaneTeksty()
    {
        QFETCH(QByteArray, zawartosc);
        const QString dane = NowyDomDanych();
        // The file is written with QFile, so the bytes reach the disk exactly as they are in the
        // row.
        QFile f(dane + "lang_en.lng");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(zawartosc);
        f.close();
        UstawJezyk("en");
        OknoTestowe okno(false);
        // Whatever the fault, nothing from the file is used: the Polish caption and message stay
        // and nothing is queued.
        QCOMPARE(okno.Akcja("MRamka")->text(), QStringLiteral("Ramka"));
        okno.Komunikat("ramka_on");
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Ramka włączona"));
        QVERIFY(TDostepDoOkna::tekstyKomponentow(okno.okno()).isEmpty());
    }

    void dostarczonyAngielskiTlumaczyCaleOkno()
    {
        // The new home is used only so that no user file exists. The English texts then come from
        // the shipped translation.
        NowyDomDanych();
        UstawJezyk(QString());
        // The language is read when each window is built, so the Polish and English windows can
        // exist side by side.
        OknoTestowe polskie(false);
        UstawJezyk("en");
        OknoTestowe angielskie(false);
        // Only the entries of windows that do not exist yet wait.
        QVERIFY(TDostepDoOkna::tekstyKomponentow(angielskie.okno()).contains("OJezyki.Caption=Language"));
        for (const QString& wpis : std::as_const(TDostepDoOkna::tekstyKomponentow(angielskie.okno())))
            QVERIFY2(!wpis.startsWith("OGlowne."), qPrintable(wpis));
        // Every named caption and hint of the window differs from the Polish one, except the few
        // that are the same words in both.
        const QStringList takieSame{"GPayPal", "GJezyk", "PanelKlatkiNumer"};
        // Counts the compared pairs. The final check of more than 200 makes sure the loops really
        // found components and did not pass on empty lists.
        int sprawdzone = 0;
        const auto porownaj = [&](const QString& nazwa, const QString& pl, const QString& en, const char* co) {
            // A pair is skipped when the Polish text is empty or only whitespace, so components
            // without a caption or hint neither fail nor count.
            if (pl.trimmed().isEmpty() || takieSame.contains(nazwa))
                return;
            ++sprawdzone;
            QVERIFY2(pl != en, qPrintable(nazwa + " " + co + " untranslated: " + pl));
        };
        for (QAction* a : polskie->findChildren<QAction*>()) {
            if (a->objectName().isEmpty())
                continue;
            QAction* b = angielskie.Akcja(a->objectName());
            QVERIFY2(b, qPrintable(a->objectName()));
            porownaj(a->objectName(), a->text(), b->text(), "caption");
            // A tool tip equal to the action's text is passed as empty, so it is skipped instead
            // of being checked a second time.
            porownaj(a->objectName(), a->toolTip() == a->text() ? QString() : a->toolTip(), b->toolTip(), "hint");
        }
        // findChildren searches all descendants. Only named widgets can be looked up in the other
        // window.
        for (QWidget* w : polskie->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty())
                continue;
            QWidget* v = angielskie->findChild<QWidget*>(w->objectName());
            QVERIFY2(v, qPrintable(w->objectName()));
            porownaj(w->objectName(), w->toolTip(), v->toolTip(), "hint");
            // A widget can pass more than one cast, and each match compares the text property that
            // entries set for that kind of widget.
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                porownaj(w->objectName(), b->text(), qobject_cast<QAbstractButton*>(v)->text(), "caption");
            if (auto* l = qobject_cast<QLabel*>(w))
                porownaj(w->objectName(), l->text(), qobject_cast<QLabel*>(v)->text(), "caption");
            if (auto* p = qobject_cast<TPanelNarzedzi*>(w))
                porownaj(w->objectName(), p->tytul(), qobject_cast<TPanelNarzedzi*>(v)->tytul(), "title");
        }
        // Hints 0 to 8 of the status panel.
        for (int i = 0; i < 9; ++i)
            porownaj(QStringLiteral("status%1").arg(i), polskie.Status->podpowiedz(i), angielskie.Status->podpowiedz(i), "hint");
        QVERIFY(sprawdzone > 200);
        QCOMPARE(angielskie.windowTitle(), QStringLiteral("[New document] - Kaleidra"));
        QCOMPARE(angielskie.Status->tekst(8), QStringLiteral("No character  "));
    }

    // A language chosen while the window runs: the status panels' own texts follow at once, not at
    // the next cursor move.
    void panelStatusuPoZmianieJezyka()
    {
        NowyDomDanych();
        UstawJezyk(QString());
        OknoTestowe okno(false);
        const QString polski = okno.Status->tekst(8);
        QVERIFY(!polski.isEmpty());
        QVERIFY(polski != QStringLiteral("No character  "));
        // Going from Polish to English takes effect in the running window. In
        // powrotDoPolskiegoPoPonownymUruchomieniu, the reverse waits for the next window.
        UstawJezyk("en");
        TDostepDoOkna::ZastosujJezyk(okno.okno());
        QCOMPARE(okno.Status->tekst(8), QStringLiteral("No character  "));
    }

    // The chooser is as wide as its longest entry: no entry is cut behind a scroll bar.
    void listaJezykowMiesciWpisy()
    {
        const QString dane = NowyDomDanych();
        const QString dluga = QStringLiteral("English (United Kingdom, with the long description of a translator)");
        // lang_def.cdf sits one level above the language folder and maps a code to its display
        // name. Here en gets a long name.
        QVERIFY(ZapiszSpakowany(dane + "../lang_def.cdf", "en=" + dluga + "\r\n"));
        TOJezyki okno(dane + "../lang_def.cdf", nullptr);
        // plikiJezykow is set directly, so the list does not depend on the files on disk.
        okno.plikiJezykow = QStringList{"lang_en.lng", "lang_de.lng"};
        okno.WypelnijJezyki();
        okno.show();
        // The window must be exposed before measuring, so its layout and scroll bars are settled.
        QVERIFY(QTest::qWaitForWindowExposed(&okno));
        QCOMPARE(okno.lista->item(1)->text(), dluga);
        // Checks that the name really is long in the list's font, so the width checks below test
        // something.
        QVERIFY(okno.lista->fontMetrics().horizontalAdvance(dluga) > 275);
        QVERIFY(!okno.lista->horizontalScrollBar()->isVisible());
        // The right edge of each item must lie inside the viewport.
        for (int i = 0; i < okno.lista->count(); ++i)
            QVERIFY2(okno.lista->visualItemRect(okno.lista->item(i)).right() < okno.lista->viewport()->width(),
                     qPrintable(okno.lista->item(i)->text()));
    }

    void powrotDoPolskiegoPoPonownymUruchomieniu()
    {
        NowyDomDanych();
        UstawJezyk("en");
        {
            OknoTestowe okno(false);
            QCOMPARE(okno.Akcja("MRamka")->text(), QStringLiteral("Border"));
            // Choosing no language and applying it again leaves the English captions in place: the
            // running window does not get its Polish texts back.
            UstawJezyk(QString());
            TDostepDoOkna::ZastosujJezyk(okno.okno());
            // Polish takes effect at the next start.
            QCOMPARE(okno.Akcja("MRamka")->text(), QStringLiteral("Border"));
        }
        // The first window was destroyed at the closing brace. This new one reads the empty choice
        // and shows Polish.
        OknoTestowe okno(false);
        QCOMPARE(okno.Akcja("MRamka")->text(), QStringLiteral("Ramka"));
    }

    void wyborJezyka()
    {
        const QString dane = NowyDomDanych();
        // Only en has a display name here.
        QVERIFY(ZapiszSpakowany(dane + "../lang_def.cdf", "en=English\r\n"));
        TOJezyki okno(dane + "../lang_def.cdf", nullptr);
        okno.plikiJezykow = QStringList{"lang_en.lng", "lang_de.lng"};
        // The stored code is set before WypelnijJezyki, which selects the row of the stored code.
        UstawJezyk("de");
        okno.WypelnijJezyki();
        // Row 0 is Polish, followed by one row per entry of plikiJezykow in order. de has no name
        // in lang_def.cdf, so its code is shown.
        QCOMPARE(okno.lista->count(), 3);
        QCOMPARE(okno.lista->item(0)->text(), QStringLiteral("Polski (wymaga ponownego uruchomienia)"));
        QCOMPARE(okno.lista->item(1)->text(), QStringLiteral("English"));
        QCOMPARE(okno.lista->item(2)->text(), QStringLiteral("de"));
        QCOMPARE(okno.lista->currentRow(), 2);

        okno.lista->setCurrentRow(1);
        // OK stores the code of the selected row and accepts the dialog.
        okno.sBitBtn2Click();
        QCOMPARE(WybranyJezyk(), QStringLiteral("en"));
        QCOMPARE(okno.result(), int(QDialog::Accepted));
        // Row 0 stores no code: the lang key is removed from the settings instead.
        okno.lista->setCurrentRow(0);
        okno.sBitBtn2Click();
        QVERIFY(!QSettings("Varnholt", "Tessellon").contains("lang"));

        // A stored code without its file selects nothing; OK then changes nothing.
        UstawJezyk("xx");
        // brak.cdf does not exist, so en is shown by its code. The stored xx has no file in the
        // list, so no row is selected, and OK with no row leaves xx as it was.
        TOJezyki drugie(dane + "../brak.cdf", nullptr);
        drugie.plikiJezykow = QStringList{"lang_en.lng"};
        drugie.WypelnijJezyki();
        QCOMPARE(drugie.lista->item(1)->text(), QStringLiteral("en"));
        QCOMPARE(drugie.lista->currentRow(), -1);
        drugie.sBitBtn2Click();
        QCOMPARE(WybranyJezyk(), QStringLiteral("xx"));
        QCOMPARE(drugie.windowTitle(), QStringLiteral("Language"));
    }
};

// Creates the application object and runs the private slots in order, calling init before each
// case.
QTEST_MAIN(TestJezyk)
#include "test_jezyk.moc"
