// SPDX-License-Identifier: GPL-3.0-or-later
// Frames in the main window: the frame commands and their keys, the frame panel's time, the timing
// tool, each change undone and redone to the same file bytes, and the Play preview on a fake clock.
#include "app/kontrolki.h"
#include "oknotestowe.h"
#include "app/tozmianaczasu.h"
#include "app/warstwyklatki.h"
#include "files/plikqlm.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// `n` frames of two layers; frame i is told by the code i + 1 at the top-left of its layer 0 and
// has the time 100 * (i + 1).
std::unique_ptr<c64kvfile> Dokument(int n)
{
    // Frame 0 gets a second layer here, and every later frame is added with dodajKlatke(2). The
    // loop below writes to layer 1 of every frame.
    auto d = std::make_unique<c64kvfile>(5, 3);
    d->klatka(0)->dodajWarstwe();
    for (int i = 1; i < n; ++i)
        d->dodajKlatke(2);
    for (int i = 0; i < n; ++i) {
        // Cell (0,0) of layer 0 holds i + 1, the mark Klatki reads: frame 0 holds 1, frame 2 holds
        // 3.
        d->ustawZnak(i, 0, 0, 0, kvznak{1, std::uint8_t(i + 1)});
        // Layer 1 holds i + 50 at another cell, so a copy can be traced to its source: a copy of
        // frame 1 holds 51.
        d->ustawZnak(i, 1, 1, 1, kvznak{2, std::uint8_t(i + 50)});
        // Times are 100, 200, 300 and so on, so every frame has a different time.
        d->klatka(i)->czas = 100 * (i + 1);
        // A name on layer 0 and a lock on layer 1 let the copy checks see that a copy drops both.
        d->klatka(i)->warstwa(0)->nazwa = QStringLiteral("L%1").arg(i);
        d->klatka(i)->warstwa(1)->zablokowana = true;
    }
    return d;
}

// The frames in order, each by its mark (0 for a frame without one).
QList<int> Klatki(OknoTestowe& o)
{
    QList<int> s;
    for (int i = 0; i < o.Dokument().liczbaKlatek(); ++i) {
        const kvznak* z = o.Dokument().pobierzZnak(i, 0, 0, 0);
        // A frame counts as 0 when the cell is missing or holds no character, as in frames added
        // empty.
        s << (z && z->maZnak() ? int(z->kod) : 0);
    }
    return s;
}

QString Tekst(OknoTestowe& o, const QString& klucz) { return o.Tekst(klucz); }

// Created in init and deleted in cleanup, so each case passes its own object to Odpowiedz.
QObject* odpowiedzi = nullptr;

}  // namespace

// Each case builds a window through Nowe with a document from Dokument(n) and checks the frames by
// their marks, the saved bytes and the history. cleanup destroys the window before the next case.
class TestKlatkiOkno : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dane_;
    // Holds at most one window. Nowe replaces it and cleanup drops it.
    std::unique_ptr<OknoTestowe> okno_;

    OknoTestowe& Nowe(std::unique_ptr<c64kvfile> d, bool tylkoDoOdczytu = false)
    {
        // The old window is destroyed before the new one is built, so the two never exist at the
        // same time.
        okno_.reset();
        okno_ = std::make_unique<OknoTestowe>();
        // The first-start hint is not what these cases look at.
        QCoreApplication::processEvents();
        // With field 0 cleared, a command that reports nothing can be compared against an empty
        // string.
        okno_->Status2->ustawTekst(0, QString());
        // The session takes ownership of the document. The read-only flag is set for the odczyt
        // rows.
        okno_->UstawSesje(std::make_unique<SesjaEdycji>(std::move(d), QString(), tylkoDoOdczytu));
        // The frame panel is shown, so its buttons can be clicked and checked.
        okno_->PokazPanel(okno_->PanelKlatki);
        return *okno_;
    }

    void Polecenie(OknoTestowe& o, const char* nazwa) { o.Akcja(QString::fromLatin1(nazwa))->trigger(); }

    // The panel, the buttons and the layer list show the current frame.
    void SprawdzPanel(OknoTestowe& o)
    {
        const int a = o.Stan().aktualnaKlatka;
        const int n = o.Dokument().liczbaKlatek();
        // The numbering starts at 1: index 1 of 3 shows "2 / 3".
        QCOMPARE(o.PanelKlatkiNumer->text(), QStringLiteral("%1 / %2").arg(a + 1).arg(n));
        QCOMPARE(o.PanelKlatkiCzas->text(), QString::number(o.Dokument().klatka(a)->czas));
        // These four buttons need a frame before the current one, so at index 0 all four are off.
        for (QToolButton* b : {o.GKlatkaPierwsza, o.GKlatkaWczesniej, o.GKlatkaNaPrzod, o.GKlatkaDoPrzodu})
            QCOMPARE(b->isEnabled(), a > 0);
        // These four need a frame after the current one. With a single frame all eight buttons are
        // off.
        for (QToolButton* b : {o.GKlatkaOstatnia, o.GKlatkaDalej, o.GKlatkaNaSpod, o.GKlatkaDoTylu})
            QCOMPARE(b->isEnabled(), a < n - 1);
        QCOMPARE(o.warstwyKlatki().model().klatka(), a);
        // The layer model follows the current frame. The current layer index must stay in range
        // even after moving to a frame with fewer layers.
        QCOMPARE(o.warstwyKlatki().model().rowCount(), o.Dokument().klatka(a)->liczbaWarstw());
        QVERIFY(o.Stan().aktualnaWarstwa < o.Dokument().klatka(a)->liczbaWarstw());
        QCOMPARE(o.Scena().aktualnaKlatka, a);
    }

private slots:
    void initTestCase()
    {
        // The folder is static, so the settings path stays valid for the whole run.
        static QTemporaryDir rejestr;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, rejestr.path());
    }

    void init()
    {
        // No language is chosen, so the built-in texts are used. Messages are still compared
        // through Tekst.
        ZapiszWybranyJezyk(QString());
        dane_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dane_->isValid());
        qputenv("XDG_DATA_HOME", dane_->path().toUtf8());
        odpowiedzi = new QObject(this);
    }

    void cleanup()
    {
        delete odpowiedzi;
        odpowiedzi = nullptr;
        okno_.reset();
    }

    // Columns: the frame count, the starting frame, the condition, the expected marks, the
    // expected current frame, the message key, and whether one undo step is recorded.
    void polecenia_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("a");
        QTest::addColumn<QString>("warunek");  // "odczyt", "wklejanie" or empty
        QTest::addColumn<QList<int>>("klatki");
        QTest::addColumn<int>("aktualna");
        QTest::addColumn<QString>("komunikat");
        QTest::addColumn<bool>("krok");
        using L = QList<int>;
        // Examples: F9 on frame 1 of 3 puts an empty frame (mark 0) before it, giving 1,0,2,3, and
        // the current index stays 1, now the new frame. To the front from index 3 gives 4,1,2,3
        // and follows the moved frame to 0. One earlier from 1 gives 2,1,3 with the current frame
        // at 0.
        QTest::newRow("F12 on the only") << "MKlatkiDodajPustaPo" << 1 << 0 << "" << L{1, 0} << 1 << "" << true;
        QTest::newRow("F9") << "MKlatkiDodajPustaPrzed" << 3 << 1 << "" << L{1, 0, 2, 3} << 1 << "" << true;
        QTest::newRow("F12") << "MKlatkiDodajPustaPo" << 3 << 1 << "" << L{1, 2, 0, 3} << 2 << "" << true;
        QTest::newRow("Ctrl+F9") << "MKlatkiSkopiujPrzed" << 3 << 1 << "" << L{1, 2, 2, 3} << 1 << "" << true;
        QTest::newRow("Ctrl+F12") << "MKlatkiSkopiujPo" << 3 << 1 << "" << L{1, 2, 2, 3} << 2 << "" << true;
        QTest::newRow("delete middle") << "MKlatkiUsun" << 3 << 1 << "" << L{1, 3} << 1 << "" << true;
        QTest::newRow("delete last") << "MKlatkiUsun" << 4 << 3 << "" << L{1, 2, 3} << 2 << "" << true;
        // Deleting the only frame is refused with a message and records no step.
        QTest::newRow("delete the only") << "MKlatkiUsun" << 1 << 0 << "" << L{1} << 0 << "nie_mozna_usunac_ostatniej_klatki" << false;
        QTest::newRow("to the front") << "MKlatkiNaPrzod" << 4 << 3 << "" << L{4, 1, 2, 3} << 0 << "" << true;
        QTest::newRow("to the end") << "MKlatkiNaSpod" << 3 << 0 << "" << L{2, 3, 1} << 2 << "" << true;
        QTest::newRow("one earlier") << "MKlatkiDoPrzodu" << 3 << 1 << "" << L{2, 1, 3} << 0 << "" << true;
        QTest::newRow("one later") << "MKlatkiDoTylu" << 3 << 1 << "" << L{1, 3, 2} << 2 << "" << true;
        QTest::newRow("earlier at the front") << "MKlatkiDoPrzodu" << 3 << 0 << "" << L{1, 2, 3} << 0 << "" << false;
        QTest::newRow("first") << "MKlatkiPierwsza" << 3 << 2 << "" << L{1, 2, 3} << 0 << "" << false;
        QTest::newRow("previous at the first") << "MKlatkiPoprzednia" << 3 << 0 << "" << L{1, 2, 3} << 0 << "" << false;
        QTest::newRow("next at the last") << "MKlatkiNastepna" << 3 << 2 << "" << L{1, 2, 3} << 2 << "" << false;
        QTest::newRow("last") << "MKlatkiOstatnia" << 3 << 0 << "" << L{1, 2, 3} << 2 << "" << false;
        // Moving between frames works on a read-only file with no message, while adding a frame is
        // refused.
        QTest::newRow("next read-only") << "MKlatkiNastepna" << 3 << 0 << "odczyt" << L{1, 2, 3} << 1 << "" << false;
        QTest::newRow("F12 read-only") << "MKlatkiDodajPustaPo" << 3 << 0 << "odczyt" << L{1, 2, 3} << 0 << "plik_tylko_do_odczytu" << false;
        // A floating block stops even plain navigation.
        QTest::newRow("next while floating") << "MKlatkiNastepna" << 3 << 0 << "wklejanie" << L{1, 2, 3} << 0 << "trwa_ustawianie_obiektu" << false;
        QTest::newRow("copy while floating") << "MKlatkiSkopiujPo" << 3 << 0 << "wklejanie" << L{1, 2, 3} << 0 << "trwa_ustawianie_obiektu" << false;
    }

    void polecenia()
    {
        QFETCH(QString, polecenie);
        QFETCH(int, n);
        QFETCH(int, a);
        QFETCH(QString, warunek);
        QFETCH(QList<int>, klatki);
        QFETCH(int, aktualna);
        QFETCH(QString, komunikat);
        QFETCH(bool, krok);
        OknoTestowe& o = Nowe(Dokument(n), warunek == QLatin1String("odczyt"));
        // Checks the layer model's signals and consistency while the command runs, and reports
        // problems as test failures.
        QAbstractItemModelTester tester(&o.warstwyKlatki().model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        o.PrzejdzDoKlatki(a, 1);
        o.Plywajacy(warunek == QLatin1String("wklejanie"));
        // Marks and saved bytes from before the command, used later by the undo check and the
        // no-change check.
        const QList<int> przedKlatki = Klatki(o);
        const QByteArray przed = ZapiszDokument(o.Sesja().dokumentDoZapisu());

        Polecenie(o, polecenie.toLatin1().constData());
        QCOMPARE(Klatki(o), klatki);
        QCOMPARE(o.Stan().aktualnaKlatka, aktualna);
        // An empty key means field 0 must still be empty, as Nowe left it.
        QCOMPARE(o.Status2->tekst(0), komunikat.isEmpty() ? QString() : Tekst(o, komunikat));
        // A command that changes the document adds exactly one history step and sets the modified
        // flag. Refused commands and navigation add none.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), krok ? 1 : 0);
        QCOMPARE(o.Sesja().zmodyfikowany(), krok);
        SprawdzPanel(o);
        // In the copy rows the source is frame 1: time 200 and code 51 on layer 1.
        if (krok && polecenie.contains(QLatin1String("Skopiuj"))) {
            // Only the cells are copied: unnamed, unlocked layers, 200 ms, the layer index kept.
            const kvklatka* kopia = o.Dokument().klatka(aktualna);
            QCOMPARE(kopia->liczbaWarstw(), 2);
            QCOMPARE(kopia->czas, 200);
            QVERIFY(kopia->warstwa(0)->nazwa.isEmpty());
            QVERIFY(!kopia->warstwa(1)->zablokowana);
            QCOMPARE(o.Dokument().pobierzZnak(aktualna, 1, 1, 1)->kod, std::uint8_t(51));
            QCOMPARE(o.Stan().aktualnaWarstwa, 1);
        }
        if (krok && polecenie.contains(QLatin1String("DodajPusta"))) {
            QCOMPARE(o.Dokument().klatka(aktualna)->liczbaWarstw(), 1);
            // The row "F12 on the only" adds after a 100 ms frame and still expects 200, so a new
            // empty frame does not take the current frame's time.
            QCOMPARE(o.Dokument().klatka(aktualna)->czas, 200);
            QCOMPARE(o.Stan().aktualnaWarstwa, 0);
        }
        if (!krok) {
            // A command that adds no step must leave the saved bytes unchanged.
            QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
            return;
        }
        const QByteArray po = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        Polecenie(o, "MCofnij");
        // Undo must give back the exact bytes and marks. The panel is checked again because undo
        // changes the frame count or the current frame.
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
        QCOMPARE(Klatki(o), przedKlatki);
        SprawdzPanel(o);
        Polecenie(o, "MPowtorz");
        // Redo must give back the bytes saved after the command.
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), po);
        SprawdzPanel(o);
    }

    void skroty_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QKeySequence>("skrot");
        QTest::newRow("F9") << "MKlatkiDodajPustaPrzed" << QKeySequence(Qt::Key_F9);
        QTest::newRow("Ctrl+F9") << "MKlatkiSkopiujPrzed" << QKeySequence(Qt::CTRL | Qt::Key_F9);
        QTest::newRow("F12") << "MKlatkiDodajPustaPo" << QKeySequence(Qt::Key_F12);
        QTest::newRow("Ctrl+F12") << "MKlatkiSkopiujPo" << QKeySequence(Qt::CTRL | Qt::Key_F12);
        QTest::newRow("F5") << "MKlatkiPierwsza" << QKeySequence(Qt::Key_F5);
        QTest::newRow("F6") << "MKlatkiPoprzednia" << QKeySequence(Qt::Key_F6);
        QTest::newRow("F7") << "MKlatkiNastepna" << QKeySequence(Qt::Key_F7);
        QTest::newRow("F8") << "MKlatkiOstatnia" << QKeySequence(Qt::Key_F8);
        QTest::newRow("Ctrl+F5") << "MKlatkiNaPrzod" << QKeySequence(Qt::CTRL | Qt::Key_F5);
        QTest::newRow("Ctrl+F6") << "MKlatkiDoPrzodu" << QKeySequence(Qt::CTRL | Qt::Key_F6);
        QTest::newRow("Ctrl+F7") << "MKlatkiDoTylu" << QKeySequence(Qt::CTRL | Qt::Key_F7);
        QTest::newRow("Ctrl+F8") << "MKlatkiNaSpod" << QKeySequence(Qt::CTRL | Qt::Key_F8);
        // Play uses Ctrl+Return.
        QTest::newRow("Play") << "MPodgladAnimacji" << QKeySequence(Qt::CTRL | Qt::Key_Return);
    }

    void skroty()
    {
        QFETCH(QString, polecenie);
        QFETCH(QKeySequence, skrot);
        OknoTestowe& o = Nowe(Dokument(2));
        QCOMPARE(o.Akcja(polecenie)->shortcut(), skrot);
        // The actions stay enabled on frame 0 of 2, even where the matching panel buttons are off.
        QVERIFY(o.Akcja(polecenie)->isEnabled());
    }

    // F7 typed on the workspace goes to the next frame; the panel's buttons do the same.
    void klawiszIPrzyciski()
    {
        OknoTestowe& o = Nowe(Dokument(3));
        o.Edit1->setFocus();
        // The key is typed on the focused workspace, not sent to the action.
        QTest::keyClick(o.Edit1, Qt::Key_F7);
        QCOMPARE(o.Stan().aktualnaKlatka, 1);
        QTest::mouseClick(o.GKlatkaOstatnia, Qt::LeftButton);
        QCOMPARE(o.Stan().aktualnaKlatka, 2);
        SprawdzPanel(o);
        // From the last frame, to the front turns 1,2,3 into 3,1,2.
        QTest::mouseClick(o.GKlatkaNaPrzod, Qt::LeftButton);
        QCOMPARE(Klatki(o), (QList<int>{3, 1, 2}));
        SprawdzPanel(o);
    }

    void czasKlatki_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("czas");
        QTest::addColumn<QString>("komunikat");
        // The rows edit frame 1, whose time is 200. An empty field gives 300, and zero is refused,
        // which keeps 200.
        QTest::newRow("number") << "150" << 150 << "";
        QTest::newRow("empty") << "" << 300 << "";
        QTest::newRow("zero") << "0" << 200 << "czas_klatki_za_maly";
    }

    void czasKlatki()
    {
        QFETCH(QString, tekst);
        QFETCH(int, czas);
        QFETCH(QString, komunikat);
        OknoTestowe& o = Nowe(Dokument(2));
        o.PrzejdzDoKlatki(1, 0);
        const QByteArray przed = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        o.PanelKlatkiCzas->setText(tekst);
        QTest::mouseClick(o.PanelKlatkiCzasOK, Qt::LeftButton);
        QCOMPARE(o.Dokument().klatka(1)->czas, czas);
        QCOMPARE(o.Status2->tekst(0), komunikat.isEmpty() ? QString() : Tekst(o, komunikat));
        if (!komunikat.isEmpty()) {
            // A refused value records no step.
            QCOMPARE(o.Sesja().historia().liczbaKrokow(), 0);
            return;
        }
        // After OK the field shows the stored number.
        QCOMPARE(o.PanelKlatkiCzas->text(), QString::number(czas));
        QVERIFY(o.Sesja().zmodyfikowany());
        Polecenie(o, "MCofnij");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
        // Undo refreshes the field to frame 1's earlier 200.
        QCOMPARE(o.PanelKlatkiCzas->text(), QStringLiteral("200"));
        // Read-only: refused with the message.
        OknoTestowe& r = Nowe(Dokument(2), true);
        r.PanelKlatkiCzas->setText(QStringLiteral("77"));
        QTest::mouseClick(r.PanelKlatkiCzasOK, Qt::LeftButton);
        // Frame 0 keeps its 100.
        QCOMPARE(r.Dokument().klatka(0)->czas, 100);
        QCOMPARE(r.Status2->tekst(0), Tekst(r, "plik_tylko_do_odczytu"));
    }

    // The timing tool: a total spread over three of four frames, one step; Cancel changes nothing.
    void narzedzieCzasu()
    {
        OknoTestowe& o = Nowe(Dokument(4));
        const QByteArray przed = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        // The handler fills in the dialog and presses OK once the panel button opens it.
        Odpowiedz<TOZmianaCzasu>(odpowiedzi, [](TOZmianaCzasu* d) {
            d->sComboBox1->setCurrentIndex(2);
            d->sComboBox2->setCurrentIndex(0);
            d->RadioButton2->setChecked(true);
            d->sEdit2->setText(QStringLiteral("1000"));
            d->sBitBtn2->click();
        });
        QTest::mouseClick(o.GKlatkiZmianaCzasu, Qt::LeftButton);
        // 1000 split over three frames gives 333 each, 999 in all. Frame 3 keeps its 400.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(o.Dokument().klatka(i)->czas, 333);
        QCOMPARE(o.Dokument().klatka(3)->czas, 400);
        // The panel shows the new time of the current frame 0.
        QCOMPARE(o.PanelKlatkiCzas->text(), QStringLiteral("333"));
        // The three frames change as one step.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 1);
        const QByteArray po = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        Polecenie(o, "MCofnij");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
        // Undo puts frame 0 back to 100.
        QCOMPARE(o.PanelKlatkiCzas->text(), QStringLiteral("100"));
        Polecenie(o, "MPowtorz");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), po);

        // The dialog is opened again from the menu action. Cancel with 5 typed in leaves the bytes
        // and the single step as they were.
        Odpowiedz<TOZmianaCzasu>(odpowiedzi, [](TOZmianaCzasu* d) {
            d->sEdit1->setText(QStringLiteral("5"));
            d->sBitBtn1->click();
        });
        Polecenie(o, "MKlatkiZmianaCzasu");
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), po);
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 1);
    }

    // Play from frame 2 of 3 (100, 200, 300 ms) on a fake clock: each frame for its own time, in a
    // loop; the document and the current frame stay; a key or a command stops it.
    void podglad()
    {
        OknoTestowe& o = Nowe(Dokument(3));
        std::int64_t teraz = 1000;
        // Tik reads only the time the test sets. The test calls Tik itself instead of waiting for
        // the timer.
        o.warstwyKlatki().zegar = [&teraz] { return teraz; };
        // Playback starts on frame 1, which lasts 200 ms.
        o.PrzejdzDoKlatki(1, 0);
        const QByteArray przed = ZapiszDokument(o.Sesja().dokumentDoZapisu());
        QAction* play = o.Akcja(QStringLiteral("MPodgladAnimacji"));
        QCOMPARE(play->text(), Tekst(o, "podglad_start"));
        QTest::mouseClick(o->findChild<QToolButton*>(QStringLiteral("GPodgladAnimacji")), Qt::LeftButton);
        QVERIFY(o.warstwyKlatki().podgladTrwa());
        QCOMPARE(play->text(), Tekst(o, "podglad_stop"));
        QVERIFY(o->findChild<QTimer*>(QStringLiteral("TimerPodgladu"))->isActive());
        const struct {
            int krok;
            int klatka;
        } przebieg[] = {{0, 1}, {199, 1}, {1, 2}, {299, 2}, {1, 0}, {100, 1}, {600, 1}};
        for (const auto& p : przebieg) {
            teraz += p.krok;
            o.warstwyKlatki().Tik();
            QCOMPARE(o.warstwyKlatki().KlatkaNaEkranie(), p.klatka);
            QCOMPARE(o.Scena().aktualnaKlatka, p.klatka);
            QCOMPARE(o.PanelKlatkiNumer->text(), QStringLiteral("%1 / 3").arg(p.klatka + 1));
            // Only the frame on the screen moves. The edited current frame stays 1.
            QCOMPARE(o.Stan().aktualnaKlatka, 1);
        }
        // Playback writes nothing to the document and adds no step.
        QCOMPARE(ZapiszDokument(o.Sesja().dokumentDoZapisu()), przed);
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 0);
        // A key on the workspace stops it and shows the current frame again.
        teraz += 200;
        o.warstwyKlatki().Tik();
        QCOMPARE(o.warstwyKlatki().KlatkaNaEkranie(), 2);
        // The key stops playback, and the screen goes back to the current frame 1.
        QTest::keyClick(o.Edit1, Qt::Key_Right);
        QVERIFY(!o.warstwyKlatki().podgladTrwa());
        QVERIFY(!o->findChild<QTimer*>(QStringLiteral("TimerPodgladu"))->isActive());
        QCOMPARE(o.Scena().aktualnaKlatka, 1);
        QCOMPARE(o.PanelKlatkiNumer->text(), QStringLiteral("2 / 3"));
        QCOMPARE(play->text(), Tekst(o, "podglad_start"));
        // The menu item starts it; any command stops it first.
        play->trigger();
        QVERIFY(o.warstwyKlatki().podgladTrwa());
        // The command first stops playback and then runs, moving from frame 1 to 2.
        Polecenie(o, "MKlatkiNastepna");
        QVERIFY(!o.warstwyKlatki().podgladTrwa());
        QCOMPARE(o.Stan().aktualnaKlatka, 2);
        SprawdzPanel(o);
        // A second Play stops it; while a block floats it does not start.
        play->trigger();
        // The first trigger starts playback and the second stops it.
        play->trigger();
        QVERIFY(!o.warstwyKlatki().podgladTrwa());
        // With a floating block, Play is refused with the message.
        o.Plywajacy(true);
        play->trigger();
        QVERIFY(!o.warstwyKlatki().podgladTrwa());
        QCOMPARE(o.Status2->tekst(0), Tekst(o, "trwa_ustawianie_obiektu"));
    }

    // Ctrl+Return on the workspace starts the preview and stops it: a modifier pressed on its own,
    // as the keyboard sends it before the key, is no key on the workspace.
    void podgladCtrlEnter()
    {
        OknoTestowe& o = Nowe(Dokument(3));
        std::int64_t teraz = 1000;
        o.warstwyKlatki().zegar = [&teraz] { return teraz; };
        o.Edit1->setFocus();
        // The focus is on the workspace, and the key goes there with Ctrl held.
        QTest::keyClick(o.Edit1, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(o.warstwyKlatki().podgladTrwa());
        teraz += 150;
        o.warstwyKlatki().Tik();
        // Playback starts on frame 0 of 100 ms, so after 150 ms frame 1 is shown.
        QCOMPARE(o.warstwyKlatki().KlatkaNaEkranie(), 1);
        for (Qt::Key k : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta}) {
            // Each modifier is sent alone, as a key press and release with no modifier state.
            QTest::sendKeyEvent(QTest::Click, o.Edit1, k, QString(), Qt::NoModifier);
            QVERIFY2(o.warstwyKlatki().podgladTrwa(), qPrintable(QKeySequence(k).toString()));
        }
        QTest::keyClick(o.Edit1, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!o.warstwyKlatki().podgladTrwa());
        // Stopping shows the current frame 0 again.
        QCOMPARE(o.warstwyKlatki().KlatkaNaEkranie(), 0);
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 0);
    }
};

// Creates the application object and runs every case with init and cleanup around it.
QTEST_MAIN(TestKlatkiOkno)
#include "test_klatki_okno.moc"
