// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo from the menu and the keys: every edit a user can make comes back byte for byte,
// and the title's "* " follows the history's clean mark.
#include "oknotestowe.h"

#include "app/polecenia/pliki.h"
#include "files/dokumentpliki.h"
#include "files/plikqlm.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Edycja = std::function<void(OknoTestowe&)>;

void Klawisze(OknoTestowe& o, std::initializer_list<int> klawisze, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    o.Klawisze(klawisze, m);
}

QByteArray Bajty(OknoTestowe& o) { return ZapiszDokument(o.Sesja().dokumentDoZapisu()); }

}  // namespace

// Registers the std::function alias with Qt's meta-type system so that QTest data columns can hold
// one lambda per row.
Q_DECLARE_METATYPE(Edycja)

class TestHistoria : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dane_;
    std::unique_ptr<OknoTestowe> okno_;

    // Each call builds a new window and drops the one held before, then pins the document's date
    // so that saving leaves its bytes unchanged.
    OknoTestowe& Okno()
    {
        okno_ = std::make_unique<OknoTestowe>();
        // QVERIFY returns from the function it sits in, and this method returns a reference, so
        // the check runs inside a lambda that is called at once.
        [&] { QVERIFY(okno_->aktywne()); }();
        // A fixed date, so saving never changes the document.
        okno_->Sesja().dokumentDoZapisu().data = QStringLiteral("20240102030405");
        return *okno_;
    }

private slots:
    void initTestCase()
    {
        // The directory is static so it lasts for the whole run and is given to DomTestu once,
        // before any test.
        static QTemporaryDir dom;
        DomTestu(dom);
    }

    void init()
    {
        dane_ = NoweDane();
        QVERIFY(dane_->isValid());
    }

    // The window is destroyed after each test, before the data folder is replaced in init.
    void cleanup() { okno_.reset(); }

    // Each row gives an edit, the number of history steps it must add, and the Undo status tip
    // expected after it.
    void cofnijIPowtorz_data()
    {
        QTest::addColumn<Edycja>("edycja");
        QTest::addColumn<int>("kroki");
        QTest::addColumn<QString>("podpowiedz");
        // Four letters typed in a row must merge into a single step.
        QTest::newRow("typing a word") << Edycja([](OknoTestowe& o) { Klawisze(o, {Qt::Key_W, Qt::Key_O, Qt::Key_R, Qt::Key_D}); })
                                       << 1 << "Cofnij: pisanie";
        QTest::newRow("erasing") << Edycja([](OknoTestowe& o) {
            Klawisze(o, {Qt::Key_Left, Qt::Key_Left});
            // The cursor first moves two cells left, so the two Backspaces have text to erase;
            // they are expected to count as one step.
            Klawisze(o, {Qt::Key_Backspace, Qt::Key_Backspace});
        }) << 1 << "Cofnij: wymazywanie";
        QTest::newRow("recolouring a selection") << Edycja([](OknoTestowe& o) {
            Klawisze(o, {Qt::Key_Home});
            Klawisze(o, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, Qt::ShiftModifier);
            o.Akcja("MKolor2")->trigger();
        }) << 1 << "Cofnij: zmiana koloru znaków";
        QTest::newRow("reverse video of a selection") << Edycja([](OknoTestowe& o) {
            Klawisze(o, {Qt::Key_Home});
            Klawisze(o, {Qt::Key_Right, Qt::Key_Right}, Qt::ShiftModifier);
            o.Akcja("MNegatyw")->trigger();
        }) << 1 << "Cofnij: negatyw zaznaczenia";
        // Each OK click is its own step, so this row expects two steps and needs both Ctrl+Z and
        // one menu undo to return.
        QTest::newRow("smaller, then larger") << Edycja([](OknoTestowe& o) {
            for (auto [k, w] : {std::pair{"3", "2"}, std::pair{"50", "30"}}) {
                o.PanelWymiaryKolumn->setText(k);
                o.PanelWymiaryWierszy->setText(w);
                o.PanelWymiaryOK->click();
            }
        }) << 2 << "Cofnij: zmiana wymiarów";
        QTest::newRow("border colour") << Edycja([](OknoTestowe& o) {
            o.ComboKolorRamki->setCurrentIndex(2);
            o.PanelKoloryOK->click();
        }) << 1 << "Cofnij: kolory ramki i tła";
    }

    void cofnijIPowtorz()
    {
        QFETCH(Edycja, edycja);
        QFETCH(int, kroki);
        QFETCH(QString, podpowiedz);
        OknoTestowe& o = Okno();
        // Nothing has changed yet, so the title carries no "* ".
        QCOMPARE(o.windowTitle(), QStringLiteral("[Nowy dokument] - Kaleidra"));
        // Something on the workspace to erase, recolour and cut off.
        Klawisze(o, {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_Return, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_Right});
        const QByteArray przed = Bajty(o);
        const int krokiPrzed = o.Sesja().historia().liczbaKrokow();

        edycja(o);
        const QByteArray po = Bajty(o);
        QVERIFY(po != przed);
        // The edit must add exactly the row's number of steps, merged or not.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), krokiPrzed + kroki);
        QCOMPARE(o.Akcja("MCofnij")->statusTip(), podpowiedz);
        // A fresh edit leaves nothing to redo.
        QVERIFY(!o.Akcja("MPowtorz")->isEnabled());

        // Ctrl+Z through the menu's shortcut, then the menu item.
        QTest::keyClick(o.Edit1, Qt::Key_Z, Qt::ControlModifier);
        // The shortcut has already undone one step, so the loop starts at 1 and triggers the rest.
        // For the dimensions row that is one trigger.
        for (int i = 1; i < kroki; ++i)
            o.Akcja("MCofnij")->trigger();
        QCOMPARE(Bajty(o), przed);
        QVERIFY(o.Akcja("MPowtorz")->isEnabled());
        // The redo tip is the undo tip with its verb swapped, for example "Powtórz: pisanie".
        QCOMPARE(o.Akcja("MPowtorz")->statusTip(), QString(podpowiedz).replace("Cofnij", "Powtórz"));
        QVERIFY(o.Status2->tekst(0).startsWith(QStringLiteral("Cofnięto: ")));
        // The panels show the document as it is again.
        QCOMPARE(o.PanelWymiaryKolumn->text(), QString::number(o.Dokument().szerokosc()));
        // After undo, the dimension and colour panels must be refreshed from the document, not
        // left showing the values of the edit.
        QCOMPARE(o.ComboKolorRamki->currentIndex(), int(o.Dokument().kolorRamki));

        // Redo with Ctrl+Shift+Z and Ctrl+Y.
        QTest::keyClick(o.Edit1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        for (int i = 1; i < kroki; ++i)
            QTest::keyClick(o.Edit1, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Bajty(o), po);
        QVERIFY(!o.Akcja("MPowtorz")->isEnabled());
        // After redo the document differs from the never-saved start, so the title is marked
        // again.
        QVERIFY(o.windowTitle().startsWith(QLatin1String("* ")));
    }

    void gwiazdkaIdzieZaZapisanymStanem()
    {
        OknoTestowe& o = Okno();
        const QString plik = dane_->filePath("a.qlm");
        Klawisze(o, {Qt::Key_A});
        QVERIFY(o.windowTitle().startsWith(QLatin1String("* ")));
        o.Sesja().UstawNazwePliku(plik);
        // The date fixed in Okno() keeps the saved bytes equal to what Bajty reads just after.
        QVERIFY(::ZapiszDoPliku(o.U()));
        const QByteArray zapisane = Bajty(o);
        QCOMPARE(o.windowTitle(), plik + " - Kaleidra");
        Klawisze(o, {Qt::Key_B});
        QCOMPARE(o.windowTitle(), "* " + plik + " - Kaleidra");
        o.Akcja("MCofnij")->trigger();
        // Undoing back to the saved step clears the mark.
        QCOMPARE(o.windowTitle(), plik + " - Kaleidra");
        QCOMPARE(Bajty(o), zapisane);
        // Undoing past the save is a change again.
        o.Akcja("MCofnij")->trigger();
        QCOMPARE(o.windowTitle(), "* " + plik + " - Kaleidra");
        // New starts an empty history.
        o.Akcja("MPowtorz")->trigger();
        QVERIFY(!o.Sesja().zmodyfikowany());
        o.Akcja("MNowy")->trigger();
        QVERIFY(!o.Akcja("MCofnij")->isEnabled());
        QVERIFY(!o.Akcja("MPowtorz")->isEnabled());
    }

    void odmowaJakPrzyEdycji_data()
    {
        // The flag picks which pending mode is set up, and the message is the text key expected
        // for the refusal.
        QTest::addColumn<bool>("wklejanie");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("floating block") << true << "trwa_ustawianie_obiektu";
        QTest::newRow("flood fill armed") << false << "trwa_floodfill";
    }

    void odmowaJakPrzyEdycji()
    {
        QFETCH(bool, wklejanie);
        QFETCH(QString, komunikat);
        OknoTestowe& o = Okno();
        Klawisze(o, {Qt::Key_A});
        const QByteArray po = Bajty(o);
        if (wklejanie) {
            // A one-character selection is copied and pasted, which leaves a floating block still
            // being placed.
            o.Klawisze({Qt::Key_Right}, Qt::ShiftModifier);
            o.Polecenie("MKopiuj");
            o.Polecenie("MWklej");
        } else {
            o.Polecenie("MFloodFill");
        }
        // One of the two modes must really be active, or the refusal below would prove nothing.
        QVERIFY(o.Stan().wklejanie() || o.Stan().wypelnianie);
        o.Akcja("MCofnij")->trigger();
        // Undo is refused. The bytes stay as they were, and the status shows the same message an
        // edit gets in that mode.
        QCOMPARE(Bajty(o), po);
        QCOMPARE(o.Status2->tekst(0), o.Tekst(komunikat));
    }

    void podpowiedzPoAngielsku()
    {
        // The language is saved before Okno() builds the window, and the English tips below depend
        // on that order.
        ZapiszWybranyJezyk("en");
        OknoTestowe& o = Okno();
        Klawisze(o, {Qt::Key_A});
        QCOMPARE(o.Akcja("MCofnij")->statusTip(), QStringLiteral("Undo: typing"));
        o.Akcja("MCofnij")->trigger();
        QCOMPARE(o.Akcja("MPowtorz")->statusTip(), QStringLiteral("Redo: typing"));
        QCOMPARE(o.Status2->tekst(0), QStringLiteral("Undone: typing"));
    }
};

// QTEST_MAIN supplies main(). The moc include supplies the meta-object code for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TestHistoria)
#include "test_historia.moc"
