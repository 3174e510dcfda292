// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse over the workspace and the clipboard commands, driven through the real window.
#include "oknotestowe.h"
#include "files/plikqlm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A pointer move over the picture. QTest::mouseMove on a widget moves the platform cursor, which
// the offscreen platform does not turn into events, so the event is sent as the platform would.
void Ruch(QWidget* obraz, QPoint punkt, Qt::MouseButtons przyciski = Qt::LeftButton)
{
    // The event reports no button as the one that changed and `przyciski` as the buttons held, as
    // a real move does. The default, LeftButton, makes it a drag step; callers pass NoButton for a
    // plain hover. The global position is mapped from the same point, so a handler reading either
    // coordinate sees the same place.
    QMouseEvent z(QEvent::MouseMove, punkt, obraz->mapToGlobal(punkt), Qt::NoButton, przyciski, Qt::NoModifier);
    QApplication::sendEvent(obraz, &z);
}

}  // namespace

// Drives the workspace's mouse handling, the wheel and the copy, cut and paste commands through a
// real OknoTestowe. It checks the results in the edit state, the status panels, the clipboard
// store and the saved bytes of the document.
class TestSchowek : public QObject {
    Q_OBJECT

private:
    // A fresh folder for each test, made in init and set as XDG_DATA_HOME. Replacing it deletes
    // the previous test's folder, so no data carries over between tests.
    std::unique_ptr<QTemporaryDir> dane_;
    // Destroyed in cleanup and in Okno, so two windows never exist at once.
    std::unique_ptr<OknoTestowe> okno_;

    // The old window is destroyed before the new one is built. QVERIFY may only appear in a
    // function returning void, so it sits in a lambda that is called at once. A failure there is
    // recorded and marks the test failed, but the window is still returned.
    OknoTestowe& Okno()
    {
        okno_.reset();
        okno_ = std::make_unique<OknoTestowe>();
        [&] { QVERIFY(okno_->aktywne()); }();
        return *okno_;
    }

    // Picture point in the middle of a cell.
    QPoint Punkt(int wiersz, int kolumna) { return okno_->Geometria().komorka(wiersz, kolumna).center(); }

    // The result is dereferenced, so the cell must lie inside the document. The second index
    // selects the layer, as the calls in warstwy show, so this reads layer 0.
    kvznak Znak(int wiersz, int kolumna) { return *okno_->Dokument().pobierzZnak(0, 0, wiersz, kolumna); }
    // The test's document: cells of layer 0 (a new session, as Open makes: the cursor goes home).
    void Ustaw(std::initializer_list<std::tuple<int, int, kvznak>> komorki)
    {
        // Every listed cell is written inside one Przygotuj call, so the whole list becomes a
        // single prepared document.
        okno_->Przygotuj([&](c64kvfile& d) {
            for (const auto& [wiersz, kolumna, z] : komorki)
                d.ustawZnak(0, 0, wiersz, kolumna, z);
        });
    }
    // Wraps one cell in the list form; each call is its own Przygotuj.
    void Ustaw(int wiersz, int kolumna, kvznak z) { Ustaw({{wiersz, kolumna, z}}); }
    // The document's save bytes. Comparing them checks the whole document at once, for undo, redo
    // and "nothing written".
    QByteArray Bajty() { return ZapiszDokument(okno_->Sesja().dokumentDoZapisu()); }
    // Messages are compared in the window's current language rather than as fixed English text.
    QString Tekst(const char* klucz) { return okno_->Tekst(QString::fromLatin1(klucz)); }

    // The pressed cell becomes the anchor (zaznaczenie) and the released cell the cursor. The
    // single Ruch between them is needed because the offscreen platform turns no press or release
    // position into a move.
    void Zaznacz(int w1, int k1, int w2, int k2)
    {
        QTest::mousePress(okno_->Image1, Qt::LeftButton, {}, Punkt(w1, k1));
        Ruch(okno_->Image1, Punkt(w2, k2));
        QTest::mouseRelease(okno_->Image1, Qt::LeftButton, {}, Punkt(w2, k2));
    }

    // The last step undone gives `przed` back, redone gives the state after it again.
    void CofnijIPowtorz(const QByteArray& przed)
    {
        // If the step changed nothing, the undo check below would pass without testing anything,
        // so a change is required first.
        const QByteArray po = Bajty();
        QVERIFY(po != przed);
        okno_->Akcja(QStringLiteral("MCofnij"))->trigger();
        QCOMPARE(Bajty(), przed);
        okno_->Akcja(QStringLiteral("MPowtorz"))->trigger();
        QCOMPARE(Bajty(), po);
    }

private slots:
    // The folder is static so it outlives this function and lasts the whole run. Every QSettings
    // write from all tests goes into it.
    void initTestCase()
    {
        static QTemporaryDir rejestr;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, rejestr.path());
    }

    // Each test starts with a new data folder and an empty system clipboard. Without clearing it,
    // a block copied by one test could be pasted by the next, and "paste empty store" in odmowy
    // would not refuse.
    void init()
    {
        ZapiszWybranyJezyk(QString());
        dane_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dane_->isValid());
        // The variable is set before Okno builds the window, so the window's data paths resolve
        // into this test's folder.
        qputenv("XDG_DATA_HOME", dane_->path().toUtf8());
        QApplication::clipboard()->clear();
    }

    // The window goes before the next init replaces dane_, so it never outlives its data folder.
    void cleanup()
    {
        okno_.reset();
    }

    // The points are picture pixels. With the border, column 0 starts at x 64 and x 704 still
    // belongs to column 39: 640 pixels for 40 columns. Without a border the same spacing puts y
    // 399 in row 24. With the grid, the line at x 16 counts as cell 0.
    void wcisniecie_data()
    {
        QTest::addColumn<bool>("ramka");
        QTest::addColumn<bool>("siatka");
        QTest::addColumn<QPoint>("punkt");
        QTest::addColumn<QPoint>("komorka");  // x column, y row; (-1, -1): ignored
        QTest::newRow("first cell") << true << false << QPoint(64, 64) << QPoint(0, 0);
        QTest::newRow("on the border") << true << false << QPoint(63, 100) << QPoint(-1, -1);
        QTest::newRow("last column") << true << false << QPoint(703, 64) << QPoint(39, 0);
        QTest::newRow("line past the last column") << true << false << QPoint(704, 64) << QPoint(39, 0);
        QTest::newRow("right border") << true << false << QPoint(705, 64) << QPoint(-1, -1);
        QTest::newRow("bottom right") << true << false << QPoint(703, 463) << QPoint(39, 24);
        QTest::newRow("grid line is the cell before") << false << true << QPoint(16, 5) << QPoint(0, 0);
        QTest::newRow("after the grid line") << false << true << QPoint(17, 5) << QPoint(1, 0);
        QTest::newRow("no border, last row") << false << false << QPoint(5, 399) << QPoint(0, 24);
    }

    // A right-button press is used. A press on a cell moves both ends of the selection there. A
    // press on the border only clears the zaznaczanie flag set beforehand.
    void wcisniecie()
    {
        QFETCH(bool, ramka);
        QFETCH(bool, siatka);
        QFETCH(QPoint, punkt);
        QFETCH(QPoint, komorka);
        OknoTestowe& o = Okno();
        {
            // The view is read again before each change, so the second update does not write back
            // an old value of ramka.
            WidokEkranu w = o.Widok().widok();
            w.ramka = ramka;
            o.Widok().UstawWidok(w);
        }
        {
            WidokEkranu w = o.Widok().widok();
            w.siatka = siatka;
            o.Widok().UstawWidok(w);
        }
        // The cursor at row 5, column 6 with zaznaczanie on lets each case be told apart. A move
        // shows up in the coordinates; a border press leaves 5 and 6 and only clears the flag.
        o.ZmienStan([&](StanEdycji& s) {
            s.kursorWiersz = s.zaznaczenieWiersz = 5;
            s.kursorKolumna = s.zaznaczenieKolumna = 6;
            s.zaznaczanie = true;
        });
        // Focus starts elsewhere, so the check below proves that the press itself moved the
        // keyboard to Edit1.
        o.ComboKolory->setFocus();
        QTest::mousePress(o.Image1, Qt::RightButton, {}, punkt);
        // Any press gives the keyboard to the workspace.
        QCOMPARE(QApplication::focusWidget(), o.Edit1);
        if (komorka.x() < 0) {
            QVERIFY(!o.Stan().zaznaczanie);
            QCOMPARE(o.Stan().kursorKolumna, 6);
            QCOMPARE(o.Stan().kursorWiersz, 5);
        } else {
            QVERIFY(o.Stan().zaznaczanie);
            QCOMPARE(QPoint(o.Stan().kursorKolumna, o.Stan().kursorWiersz), komorka);
            QCOMPARE(QPoint(o.Stan().zaznaczenieKolumna, o.Stan().zaznaczenieWiersz), komorka);
            // Panel 0 shows the column followed by two spaces; for example, x 703 with the border
            // gives "39  ".
            QCOMPARE(o.Status->tekst(0), QString::number(komorka.x()) + "  ");
        }
        // The release ends the selecting mode whatever the press did.
        QTest::mouseRelease(o.Image1, Qt::RightButton, {}, punkt);
        QVERIFY(!o.Stan().zaznaczanie);
    }

    void przeciaganie()
    {
        OknoTestowe& o = Okno();
        {
            WidokEkranu w = o.Widok().widok();
            w.ramka = true;
            o.Widok().UstawWidok(w);
        }
        // Anchor at row 3, column 2, cursor at row 7, column 5.
        Zaznacz(3, 2, 7, 5);
        QCOMPARE(o.Stan().zaznaczenieWiersz, 3);
        QCOMPARE(o.Stan().zaznaczenieKolumna, 2);
        QCOMPARE(o.Stan().kursorWiersz, 7);
        QCOMPARE(o.Stan().kursorKolumna, 5);
        // Panel 5 gives width:height of the selection. Columns 2 to 5 make 4 and rows 3 to 7 make
        // 5, hence "4:5".
        QCOMPARE(o.Status->tekst(5), QStringLiteral("4:5  "));
        QVERIFY(!o.Stan().zaznaczanie);

        // Up and left of the pressed cell: the cursor is the top-left.
        QTest::mousePress(o.Image1, Qt::LeftButton, {}, Punkt(6, 6));
        Ruch(o.Image1, Punkt(2, 1));
        QCOMPARE(o.Stan().kursorWiersz, 2);
        QCOMPARE(o.Stan().kursorKolumna, 1);
        // Back over the pressed cell: one cell.
        Ruch(o.Image1, Punkt(6, 6));
        // Returning over the pressed cell shrinks the selection to that single cell.
        QCOMPARE(o.Status->tekst(5), QStringLiteral("1:1  "));
        // Released over the border: the drag ends on the last cell reached.
        Ruch(o.Image1, Punkt(8, 9));
        // QPoint(10, 10) lies in the border left of x 64, so the release position is ignored and
        // the cursor stays at row 8, column 9.
        QTest::mouseRelease(o.Image1, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(o.Stan().kursorWiersz, 8);
        QCOMPARE(o.Stan().kursorKolumna, 9);
        // After the release, a move that still reports the left button does not resume the drag.
        // The panels still follow the pointer, so panel 3 shows column 12.
        Ruch(o.Image1, Punkt(12, 12));
        QCOMPARE(o.Stan().kursorWiersz, 8);
        QCOMPARE(o.Status->tekst(3), QStringLiteral("12  "));
    }

    // A key pressed during a drag ends it. Later moves with the button held only update the
    // panels: panel 3 shows the column (7) and panel 4 the row (4).
    void klawiszKonczyPrzeciaganie()
    {
        OknoTestowe& o = Okno();
        QTest::mousePress(o.Image1, Qt::LeftButton, {}, Punkt(1, 1));
        QTest::keyClick(o.Edit1, Qt::Key_Control);
        Ruch(o.Image1, Punkt(4, 7));
        QCOMPARE(o.Stan().kursorWiersz, 1);
        QCOMPARE(o.Stan().kursorKolumna, 1);
        QCOMPARE(o.Status->tekst(3), QStringLiteral("7  "));
        QCOMPARE(o.Status->tekst(4), QStringLiteral("4  "));
        QTest::mouseRelease(o.Image1, Qt::LeftButton, {}, Punkt(4, 7));
        QCOMPARE(o.Stan().kursorWiersz, 1);
    }

    // Hover moves with no button rewrite panels 3 and 4 only when the pointer enters a different
    // cell.
    void panelePodMysza()
    {
        OknoTestowe& o = Okno();
        {
            WidokEkranu w = o.Widok().widok();
            w.ramka = true;
            o.Widok().UstawWidok(w);
        }
        Ruch(o.Image1, Punkt(2, 3), Qt::NoButton);
        QCOMPARE(o.Status->tekst(3), QStringLiteral("3  "));
        // Within the same cell the panels are not rewritten.
        o.Status->ustawTekst(3, QStringLiteral("x"));
        // Five pixels from the centre keeps the pointer inside the same cell.
        Ruch(o.Image1, Punkt(2, 3) + QPoint(5, 5), Qt::NoButton);
        QCOMPARE(o.Status->tekst(3), QStringLiteral("x"));
        Ruch(o.Image1, Punkt(2, 4), Qt::NoButton);
        QCOMPARE(o.Status->tekst(3), QStringLiteral("4  "));
        QCOMPARE(o.Status->tekst(4), QStringLiteral("2  "));
        // A move onto the right border is ignored.
        Ruch(o.Image1, QPoint(705, 70), Qt::NoButton);
        QCOMPARE(o.Status->tekst(3), QStringLiteral("4  "));
    }

    // After this action and the resize, the picture is larger than the scroll box. QTRY waits for
    // the layout to give the scroll bar a range.
    void kolkoPrzewija()
    {
        OknoTestowe& o = Okno();
        o.Akcja(QStringLiteral("MWielkosc3"))->trigger();
        o->resize(400, 300);
        QScrollBar* pasek = o.box->verticalScrollBar();
        QTRY_VERIFY(pasek->maximum() > 0);
        QCOMPARE(pasek->value(), 0);
        // The picture leaves the wheel unaccepted, so the platform's wheel goes on to the scroll box
        // (an event sent by hand is not passed on, so the box gets it as the platform would give it).
        QWheelEvent kolko(QPointF(50, 50), o.Image1->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(o.Image1, &kolko);
        // The picture leaves the event unaccepted, so the platform would pass the wheel on to its
        // parent.
        QVERIFY(!kolko.isAccepted());
        // A delta of -120 is one notch toward the bottom, so the value rises. The cursor row stays
        // 0, because the wheel scrolls without moving the cursor.
        QApplication::sendEvent(o.box->viewport(), &kolko);
        QVERIFY(pasek->value() > 0);
        QCOMPARE(o.Stan().kursorWiersz, 0);
    }

    void kopiujWklejUstawZatwierdz()
    {
        OknoTestowe& o = Okno();
        // A 3 x 2 block with one empty cell; the layer holds a character under it at the target.
        Ustaw({{0, 0, {1, 1}}, {0, 1, {2, 2}}, {0, 2, {3, 3}}, {1, 0, {4, 4}}, {1, 2, {5, 5}}, {2, 3, {7, 9}}});
        // The selection covers rows 0 to 1 and columns 0 to 2: the 3 × 2 block with (1,1) empty.
        Zaznacz(0, 0, 1, 2);
        QTest::keyClick(o.Edit1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(o.Status2->tekst(0), Tekst("zaznaczenie_skopiowane_do_schowka"));
        QVERIFY(!o.Sesja().zmodyfikowany());
        // Copy also puts the block on the system clipboard under its own format, which
        // blokZInnegoOkna reads back.
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("Kaleidra Format")));

        const QByteArray przed = Bajty();
        // The cursor is moved to row 10 first, to show that a paste ignores it and starts the
        // block at row 0.
        o.ZmienStan([&](StanEdycji& s) { s.kursorWiersz = s.zaznaczenieWiersz = 10; });
        QTest::keyClick(o.Edit1, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(o.Stan().wklejanie());
        QVERIFY(o.Sesja().wklejany());
        // The focus shape turns green while a block floats and back to red once it is placed.
        QCOMPARE(o.ShapeFocus->kolor(), QColor(0, 255, 0));
        QCOMPARE(o.Stan().kursorWiersz, 0);
        // The banner blinks while the block floats.
        QTRY_VERIFY_WITH_TIMEOUT(o.ImageOverlay->isVisible(), 3000);
        // Every editing command refuses meanwhile, typing too.
        o.Akcja(QStringLiteral("MOdbijWPoziomie"))->trigger();
        QCOMPARE(o.Status2->tekst(0), Tekst("trwa_ustawianie_obiektu"));
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_A})
            QTest::keyClick(o.Edit1, k);
        // Two Right presses and one Down move the block to column 2, row 1; the A key does
        // nothing.
        QCOMPARE(o.Sesja().wklejany()->blok.kolumna, 2);
        QCOMPARE(o.Sesja().wklejany()->blok.wiersz, 1);
        QCOMPARE(Bajty(), przed);
        // The floating block is drawn over its layer.
        const auto piksel = [&o](int wiersz, int kolumna) {
            return o.ekran().Fragment(o.Geometria().komorka(wiersz, kolumna));
        };
        // Cell (1,2) is under the floating block and (1,8) is empty, so differing pixels prove the
        // block is drawn. The save bytes are still unchanged at this point.
        QVERIFY(piksel(1, 2) != piksel(1, 8));
        QTest::keyClick(o.Edit1, Qt::Key_Return);
        QVERIFY(!o.Stan().wklejanie());
        QVERIFY(!o.Sesja().wklejany());
        QCOMPARE(o.ShapeFocus->kolor(), QColor(255, 0, 0));
        // With the block at row 1, column 2, each block cell (r,c) lands at (r+1, c+2). So (0,0)
        // goes to (1,2), (0,2) to (1,4), (1,0) to (2,2) and (1,2) to (2,4).
        QCOMPARE(Znak(1, 2), (kvznak{1, 1}));
        QCOMPARE(Znak(1, 4), (kvznak{3, 3}));
        QCOMPARE(Znak(2, 2), (kvznak{4, 4}));
        // The block's empty cell (1,1) falls on (2,3) and leaves the {7,9} already there.
        QCOMPARE(Znak(2, 3), (kvznak{7, 9}));  // under the block's empty cell
        QCOMPARE(Znak(2, 4), (kvznak{5, 5}));
        QVERIFY(o.Sesja().zmodyfikowany());
        CofnijIPowtorz(przed);
        QTRY_VERIFY_WITH_TIMEOUT(!o.ImageOverlay->isVisible(), 3000);
    }

    void warstwy()
    {
        OknoTestowe& o = Okno();
        o.Przygotuj([](c64kvfile& d) {
            // Layer 1 gets {2,2} at (0,0); layer 0 gets {3,3} at (0,1).
            d.klatka(0)->dodajWarstwe();
            d.ustawZnak(0, 1, 0, 0, {2, 2});
            d.ustawZnak(0, 0, 0, 1, {3, 3});
        });
        // Only the current layer is copied.
        Zaznacz(0, 0, 0, 1);
        o.Akcja(QStringLiteral("MKopiuj"))->trigger();
        // Layer 0 is current, so (0,0) copies as empty even though layer 1 has a character there.
        QCOMPARE(o.U().sesja.schowek().najnowsza()->znak(0, 0)->kolor, ZNAK_PUSTY);
        QCOMPARE(*o.U().sesja.schowek().najnowsza()->znak(0, 1), (kvznak{3, 3}));
        // Pasted over layer 1, committed while layer 0 is current: the block's layer receives it.
        o.ZmienStan([&](StanEdycji& s) { s.aktualnaWarstwa = 1; });
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QCOMPARE(o.Sesja().wklejany()->warstwaWklejania, 1);
        o.ZmienStan([&](StanEdycji& s) { s.aktualnaWarstwa = 0; });
        QTest::keyClick(o.Edit1, Qt::Key_Down);
        const QByteArray przed = Bajty();
        QTest::keyClick(o.Edit1, Qt::Key_Return);
        // Moved one row down and committed while layer 0 is current, block cell (0,1) lands at row
        // 1, column 1 of layer 1. Layer 0 there stays empty.
        QCOMPARE(*o.Dokument().pobierzZnak(0, 1, 1, 1), (kvznak{3, 3}));
        QCOMPARE(Znak(1, 1).kolor, ZNAK_PUSTY);
        CofnijIPowtorz(przed);
    }

    // The copied block is 5 columns by 2 rows. Sixty presses push it to the limit, where one
    // column or one row still lies on the 40 × 25 workspace. Left stops at -4, covering columns -4
    // to 0; up stops at -1; right at 39; down at 24.
    void granicePrzesuwania_data()
    {
        QTest::addColumn<int>("klawisz");
        QTest::addColumn<int>("kolumna");
        QTest::addColumn<int>("wiersz");
        QTest::newRow("left") << int(Qt::Key_Left) << -4 << 0;
        QTest::newRow("right") << int(Qt::Key_Right) << 39 << 0;
        QTest::newRow("up") << int(Qt::Key_Up) << 0 << -1;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 24;
    }

    void granicePrzesuwania()
    {
        QFETCH(int, klawisz);
        QFETCH(int, kolumna);
        QFETCH(int, wiersz);
        OknoTestowe& o = Okno();
        Ustaw(0, 0, {1, 1});
        Ustaw(1, 4, {2, 2});
        Zaznacz(0, 0, 1, 4);
        o.Akcja(QStringLiteral("MKopiuj"))->trigger();
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        for (int i = 0; i < 60; ++i)
            QTest::keyClick(o.Edit1, Qt::Key(klawisz));
        QCOMPARE(o.Sesja().wklejany()->blok.kolumna, kolumna);
        QCOMPARE(o.Sesja().wklejany()->blok.wiersz, wiersz);
        // The selection frames the part over the workspace.
        QVERIFY(o.Stan().kursorKolumna >= 0 && o.Stan().zaznaczenieKolumna <= 39);
        // A commit hanging over the edge writes only the part inside.
        const QByteArray przed = Bajty();
        // Keypad Enter commits like Return.
        QTest::keyClick(o.Edit1, Qt::Key_Enter);
        QVERIFY(!o.Stan().wklejanie());
        // At column -4, block column 4 lands on column 0, so the {2,2} from block cell (1,4)
        // appears at (1,0). At column 39 only block column 0 remains, putting {1,1} at (0,39).
        if (klawisz == Qt::Key_Left)
            QCOMPARE(Znak(1, 0), (kvznak{2, 2}));
        if (klawisz == Qt::Key_Right)
            QCOMPARE(Znak(0, 39), (kvznak{1, 1}));
        // CofnijIPowtorz requires a change, so undo and redo are checked only when the commit
        // wrote something.
        if (Bajty() != przed)
            CofnijIPowtorz(przed);
    }

    void anulowanie()
    {
        OknoTestowe& o = Okno();
        Ustaw(0, 0, {1, 1});
        Zaznacz(0, 0, 0, 1);
        o.Akcja(QStringLiteral("MKopiuj"))->trigger();
        const QByteArray przed = Bajty();
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QTest::keyClick(o.Edit1, Qt::Key_Down);
        // Escape drops the block after it was moved, and nothing is written or marked as modified.
        QTest::keyClick(o.Edit1, Qt::Key_Escape);
        QVERIFY(!o.Stan().wklejanie());
        QCOMPARE(Bajty(), przed);
        QVERIFY(!o.Sesja().zmodyfikowany());
        // The block stays in the store and comes back at the top-left corner.
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QCOMPARE(o.Sesja().wklejany()->blok.wiersz, 0);
        QCOMPARE(o.Sesja().wklejany()->blok.kolumna, 0);
        // A new document drops the floating block unwritten; the store survives.
        QTest::keyClick(o.Edit1, Qt::Key_Escape);
        // After Escape and a new document, the store still holds the block. Paste starts again and
        // its commit writes {1,1} at (0,0) of the new document.
        o.Akcja(QStringLiteral("MNowy"))->trigger();
        QVERIFY(!o.Stan().wklejanie());
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QVERIFY(o.Stan().wklejanie());
        QTest::keyClick(o.Edit1, Qt::Key_Return);
        QCOMPARE(Znak(0, 0), (kvznak{1, 1}));
    }

    void wytnij()
    {
        OknoTestowe& o = Okno();
        // Four cells with colour 3 and codes 22, 23, 32 and 33, from w*10+k.
        for (int w = 2; w < 4; ++w)
            for (int k = 2; k < 4; ++k)
                Ustaw(w, k, {3, std::uint8_t(w * 10 + k)});
        const QByteArray przed = Bajty();
        Zaznacz(2, 2, 3, 3);
        QTest::keyClick(o.Edit1, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(o.Status2->tekst(0), Tekst("zaznaczenie_skopiowane_do_schowka"));
        for (int w = 2; w < 4; ++w)
            for (int k = 2; k < 4; ++k)
                QVERIFY(Znak(w, k).kolor == ZNAK_WYMAZANY || Znak(w, k).kolor == ZNAK_PUSTY);
        // The selection stays on the cut area: anchor row 2, cursor column 3.
        QCOMPARE(o.Stan().zaznaczenieWiersz, 2);
        QCOMPARE(o.Stan().kursorKolumna, 3);
        // The whole cut is one history step, so a single undo restores all four cells.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 1);
        CofnijIPowtorz(przed);
        // The cut block pastes back.
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QTest::keyClick(o.Edit1, Qt::Key_Return);
        // The stored block starts at (2,2), so pasted at the top-left, (2,2) goes to (0,0) and
        // (3,3) to (1,1).
        QCOMPARE(Znak(0, 0), (kvznak{3, 22}));
        QCOMPARE(Znak(1, 1), (kvznak{3, 33}));
    }

    // With jedenZnak the selection is left as the single cursor cell, which copy refuses. The
    // paste row with an empty store relies on the clipboard cleared in init.
    void odmowy_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<bool>("ukryta");
        QTest::addColumn<bool>("zablokowana");
        QTest::addColumn<bool>("jedenZnak");
        QTest::addColumn<QString>("klucz");
        QTest::newRow("copy one cell") << "MKopiuj" << false << false << true << "schowek_puste_zaznaczenie";
        QTest::newRow("copy hidden") << "MKopiuj" << true << false << false << "warstwa_jest_niewidoczna";
        QTest::newRow("cut locked") << "MWytnij" << false << true << false << "warstwa_jest_zablokowana";
        QTest::newRow("paste empty store") << "MWklej" << false << false << false << "schowek_jest_pusty";
        QTest::newRow("paste locked") << "MWklej" << false << true << false << "warstwa_jest_zablokowana";
    }

    void odmowy()
    {
        QFETCH(QString, polecenie);
        QFETCH(bool, ukryta);
        QFETCH(bool, zablokowana);
        QFETCH(bool, jedenZnak);
        QFETCH(QString, klucz);
        OknoTestowe& o = Okno();
        o.Przygotuj([&](c64kvfile& d) {
            d.ustawZnak(0, 0, 0, 0, {1, 1});
            d.warstwa(0, 0)->niewidoczna = ukryta;
            d.warstwa(0, 0)->zablokowana = zablokowana;
        });
        // The other cases select rows 0 to 2 and columns 0 to 2.
        if (!jedenZnak)
            Zaznacz(0, 0, 2, 2);
        const QByteArray przed = Bajty();
        o.Akcja(polecenie)->trigger();
        QCOMPARE(o.Status2->tekst(0), o.Tekst(klucz));
        // A refused command adds nothing to the store, starts no paste and leaves the document
        // untouched.
        QCOMPARE(o.U().sesja.schowek().liczbaPozycji(), 0);
        QVERIFY(!o.Stan().wklejanie());
        QCOMPARE(Bajty(), przed);
        QVERIFY(!o.Sesja().zmodyfikowany());
        // Copy works on a locked layer.
        if (zablokowana && polecenie == QLatin1String("MWytnij")) {
            // On the locked layer the same selection can still be copied, and it adds one entry to
            // the store.
            o.Akcja(QStringLiteral("MKopiuj"))->trigger();
            QCOMPARE(o.U().sesja.schowek().liczbaPozycji(), 1);
        }
    }

    void polaTekstowe()
    {
        OknoTestowe& o = Okno();
        // The action shows the properties panel; QTRY waits for the author field to appear.
        o.Akcja(QStringLiteral("MWlasciwosciInfo"))->trigger();
        QLineEdit* pole = o.PanelWlasciwosciAutor;
        QTRY_VERIFY(pole->isVisible());
        pole->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), pole);
        pole->setText(QStringLiteral("autor"));
        pole->selectAll();
        // With a text field focused, copy puts the selected text on the system clipboard as plain
        // text and leaves the block store empty.
        o.Akcja(QStringLiteral("MKopiuj"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("autor"));
        QCOMPARE(o.U().sesja.schowek().liczbaPozycji(), 0);
        pole->deselect();
        o.Akcja(QStringLiteral("MKopiuj"))->trigger();
        QCOMPARE(o.Status2->tekst(0), Tekst("schowek_puste_zaznaczenie"));
        pole->clear();
        // Paste puts the clipboard text back into the cleared field and starts no floating block.
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QCOMPARE(pole->text(), QStringLiteral("autor"));
        QVERIFY(!o.Stan().wklejanie());

        // The edge wrap tool's receiver: the commands do nothing.
        o.U().sesja.schowek().dodajPozycje(2, 2);
        o.Akcja(QStringLiteral("MZawijanie"))->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), o.EditZawijanie);
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QVERIFY(!o.Stan().wklejanie());
    }

    void blokZInnegoOkna()
    {
        OknoTestowe& o = Okno();
        // A block another window of the program put on the system clipboard.
        kvschowekpozycja blok(2, 1);
        *blok.znak(0, 1) = kvznak{6, 42};
        auto dane = std::make_unique<QMimeData>();
        dane->setData(QStringLiteral("Kaleidra Format"), ZapiszBlok(blok));
        // The clipboard takes ownership of the mime data, so the pointer is released, not deleted.
        QApplication::clipboard()->setMimeData(dane.release());
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QVERIFY(o.Stan().wklejanie());
        QTest::keyClick(o.Edit1, Qt::Key_Return);
        // The paste starts at the top-left, so the block's cell (0,1) lands at row 0, column 1.
        // Its unset cell leaves (0,0) empty.
        QCOMPARE(Znak(0, 1), (kvznak{6, 42}));
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);

        // Damaged data is said to be so; the store's older block is not pasted in its place.
        auto zle = std::make_unique<QMimeData>();
        // Bytes under the block format that do not read back as a block.
        zle->setData(QStringLiteral("Kaleidra Format"), QByteArray("KLDBxx"));
        QApplication::clipboard()->setMimeData(zle.release());
        o.Akcja(QStringLiteral("MWklej"))->trigger();
        QVERIFY(!o.Stan().wklejanie());
        QCOMPARE(o.Status2->tekst(0), Tekst("schowek_uszkodzony"));
    }

    // A floating block goes with the layer commands: PageUp moves it to the layer above, and
    // Enter places it there, leaving the layer it came from as it was.
    void blokIdzieZWarstwa()
    {
        OknoTestowe& o = Okno();
        Ustaw(1, 1, {5, 81});
        // A layer is added above, and the next action returns to layer 0, which the check confirms
        // before copying.
        o.Akcja("MDodajWarstweWyzej")->trigger();
        o.Akcja("MGoDown")->trigger();
        QCOMPARE(o.Stan().aktualnaWarstwa, 0);
        Zaznacz(1, 1, 1, 2);
        QTest::keyClick(o.Edit1, Qt::Key_C, Qt::ControlModifier);
        // The paste floats on layer 0, the current one, at the top-left.
        QTest::keyClick(o.Edit1, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(o.Sesja().wklejany());
        QCOMPARE(o.Sesja().wklejany()->warstwaWklejania, 0);
        // PageUp changes the current layer to 1, and the floating block's target layer follows it.
        QTest::keyClick(o.Edit1, Qt::Key_PageUp);
        QCOMPARE(o.Stan().aktualnaWarstwa, 1);
        QCOMPARE(o.Sesja().wklejany()->warstwaWklejania, 1);
        QTest::keyClick(o.Edit1, Qt::Key_Return);
        QVERIFY(!o.Sesja().wklejany());
        // Placed at the top-left of the layer above; the bottom layer keeps its own cells.
        QCOMPARE(o.Dokument().pobierzZnak(0, 1, 0, 0)->kod, std::uint8_t(81));
        QCOMPARE(o.Dokument().pobierzZnak(0, 0, 0, 0)->kolor, ZNAK_PUSTY);
        QCOMPARE(o.Dokument().pobierzZnak(0, 0, 1, 1)->kod, std::uint8_t(81));
    }
};

// The window needs widgets, so QTEST_MAIN here builds a QApplication. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestSchowek)
#include "test_schowek.moc"
