// SPDX-License-Identifier: GPL-3.0-or-later
// Big canvases: the workspace holds only what is in view, so a 4096 x 4096 work opens, types and
// scrolls at 3x, and the typed cells are found on screen.
#include "app/kontrolki.h"
#include "oknotestowe.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestDuzePlotno : public QObject {
    Q_OBJECT
    QTemporaryDir dom;

    // The pixels of cell (wiersz, kolumna) as the scroll box shows them now, but for the outer
    // pixel ring, where the frame of a cursor in a neighbouring cell may lie.
    static QImage NaEkranie(OknoTestowe& o, int wiersz, int kolumna)
    {
        const QImage ekran = o.box->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return ekran.copy(o.Geometria().komorka(wiersz, kolumna).translated(o.Image1->pos()).adjusted(1, 1, -1, -1));
    }

    static QImage Blok(OknoTestowe& o, kvznak z)
    {
        const int s = o.Widok().widok().wielkoscZnaku;
        return TDostepDoOkna::glify(o.okno()).arkusz(o.Widok().zestawShifted()).copy(z.kolor * s + 1, z.kod * s + 1, s - 2, s - 2);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dom.isValid());
        qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", dom.filePath("config").toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    }

    void duzyDokumentPrzy3x()
    {
        OknoTestowe o(false);
        o.Timer1->stop();  // no blinking selection over the cells looked at
        o->resize(1000, 700);
        o->show();
        QVERIFY(QTest::qWaitForWindowActive(&o.okno()));

        o.PanelWymiaryKolumn->setText(QStringLiteral("4096"));
        o.PanelWymiaryWierszy->setText(QStringLiteral("4096"));
        o.PanelWymiaryOK->click();
        QCOMPARE(o.Dokument().szerokosc(), 4096);
        QCOMPARE(o.Dokument().wysokosc(), 4096);
        o.Akcja(QStringLiteral("MWielkosc3"))->trigger();
        QCOMPARE(o.Widok().widok().wielkoscZnaku, 24);
        QCOMPARE(o.Image1->size(), o.Geometria().rozmiar());
        QVERIFY(o.Image1->width() >= 4096 * 24);
        o.Edit1->setFocus();
        QTRY_VERIFY(o.box->viewport()->width() > 200);

        // Typed at the top-left corner: on screen at once.
        QTest::keyClick(o.Edit1, Qt::Key_S);
        QCoreApplication::processEvents();  // the shapes follow the cursor once per burst of keys
        const kvznak s = *o.Dokument().pobierzZnak(0, 0, 0, 0);
        QCOMPARE(int(s.kod), 19);
        QCOMPARE(NaEkranie(o, 0, 0), Blok(o, s));

        // Near the bottom-right corner: typing crosses the view's edge, the view follows the cursor.
        o.ZmienStan([&](StanEdycji& s) {
            s.kursorWiersz = s.zaznaczenieWiersz = 4095;
            s.kursorKolumna = s.zaznaczenieKolumna = 4090;
        });
        const Qt::Key klawisze[] = {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E};
        for (Qt::Key k : klawisze) {
            QTest::keyClick(o.Edit1, k);
            QCoreApplication::processEvents();
        }
        QCOMPARE(o.Stan().kursorKolumna, 4095);
        QCOMPARE(o.box->verticalScrollBar()->value(), o.box->verticalScrollBar()->maximum());
        QVERIFY(o.Geometria().obszarWidoku(4095, 4095).intersects(o.Image1->widoczny()));
        for (int c = 4090; c < 4095; ++c) {
            const kvznak z = *o.Dokument().pobierzZnak(0, 0, 4095, c);
            QVERIFY(z.kolor < 16);
            QCOMPARE(NaEkranie(o, 4095, c), Blok(o, z));
        }

        // Scrolled back to the top-left and again to the bottom-right corner: each time the cells
        // uncovered are drawn from the document.
        for (QScrollBar* b : {o.box->horizontalScrollBar(), o.box->verticalScrollBar()})
            b->setValue(0);
        QCOMPARE(NaEkranie(o, 0, 0), Blok(o, s));
        for (QScrollBar* b : {o.box->horizontalScrollBar(), o.box->verticalScrollBar()})
            b->setValue(b->maximum());
        for (int c = 4090; c < 4095; ++c)
            QCOMPARE(NaEkranie(o, 4095, c), Blok(o, *o.Dokument().pobierzZnak(0, 0, 4095, c)));

        // The display holds one picture the size of the view (at most the scroll box's, as it was
        // before its scroll bars came), whatever the document.
        const QSize widok = o.box->size();
        QVERIFY(o.ekran().zajetaPamiec() <= std::size_t(widok.width()) * std::size_t(widok.height()) * 4);

        // Every zoom shows the corner, and a redraw keeps it.
        for (const char* zoom : {"MWielkosc1", "MWielkosc2"}) {
            o.Akcja(QString::fromLatin1(zoom))->trigger();
            for (QScrollBar* b : {o.box->horizontalScrollBar(), o.box->verticalScrollBar()})
                b->setValue(b->maximum());
            QCOMPARE(NaEkranie(o, 4095, 4094), Blok(o, *o.Dokument().pobierzZnak(0, 0, 4095, 4094)));
        }
        o.Sesja().OznaczZapisany();
    }

    // Zooming by its shortcuts with the cursor at each corner of a 4096 x 4096 work, and in its
    // middle: the cursor's cell stays inside the view (centred when it would have left it) and the
    // view shows the document.
    void powiekszenieTrzymaKursorWWidoku()
    {
        OknoTestowe o(false);
        o.Timer1->stop();
        o->resize(1000, 700);
        o->show();
        QVERIFY(QTest::qWaitForWindowActive(&o.okno()));
        QVERIFY(o.Sesja().ZmienRozmiar(4096, 4096));
        o.Edit1->setFocus();
        QTRY_VERIFY(o.box->viewport()->width() > 200);
        const auto komorkaWWidoku = [&o](int w, int k) {
            const QRect komorka = o.Geometria().komorka(w, k).translated(o.Image1->pos());
            return o.box->viewport()->rect().contains(komorka);
        };
        // A character beside each cursor cell (the cursor's own is painted over by the selection), so
        // the screen can be checked against it; the cells around the cursor are kept in view too.
        const kvznak znak{5, 24};
        const Qt::Key zoomy[] = {Qt::Key_F1, Qt::Key_F3, Qt::Key_F2, Qt::Key_F3, Qt::Key_F1};
        const struct {
            int wiersz, kolumna;
            Qt::Key krok;  // the arrow that brings the cursor there, scrolling the view after it
        } miejsca[] = {{4095, 4095, Qt::Key_Right}, {0, 4095, Qt::Key_Right}, {4095, 0, Qt::Key_Down},
                       {0, 0, Qt::Key_Left}, {2000, 1500, Qt::Key_Down}};
        for (const auto& m : miejsca) {
            o.Akcja("MWielkosc2")->trigger();
            o.ZmienStan([&](StanEdycji& s) {
                s.kursorWiersz = s.zaznaczenieWiersz = m.wiersz - (m.krok == Qt::Key_Down ? 1 : 0);
                s.kursorKolumna = s.zaznaczenieKolumna =
                    m.kolumna - (m.krok == Qt::Key_Right ? 1 : 0) + (m.krok == Qt::Key_Left ? 1 : 0);
            });
            QTest::keyClick(o.Edit1, m.krok);
            QCoreApplication::processEvents();
            QCOMPARE(o.Stan().kursorWiersz, m.wiersz);
            QCOMPARE(o.Stan().kursorKolumna, m.kolumna);
            QVERIFY(komorkaWWidoku(m.wiersz, m.kolumna));
            const int obok = m.kolumna == 0 ? 1 : m.kolumna - 1;
            QVERIFY(o.Sesja().Edytuj("krok_pisanie", [&](PisarzKomorek& p) { p.Zapisz(m.wiersz, obok, znak); }));
            for (Qt::Key zoom : zoomy) {
                const QString opis = QStringLiteral("cell %1,%2 after Ctrl+F%3").arg(m.wiersz).arg(m.kolumna).arg(zoom - Qt::Key_F1 + 1);
                const bool wWidokuPrzed = komorkaWWidoku(m.wiersz, m.kolumna);
                QTest::keyClick(o.Edit1, zoom, Qt::ControlModifier);
                QCoreApplication::processEvents();
                QCOMPARE(o.Widok().widok().powiekszenie(), zoom - Qt::Key_F1 + 1);
                QVERIFY2(wWidokuPrzed && komorkaWWidoku(m.wiersz, m.kolumna), qPrintable(opis));
                // The view shows the document there (the whole frame is too large to render for
                // a comparison).
                QVERIFY2(NaEkranie(o, m.wiersz, obok) == Blok(o, znak), qPrintable(opis));
            }
        }
        // In the middle the view can centre the cursor: after zooming in from 1x its cell is there.
        o.Akcja("MWielkosc1")->trigger();
        QTest::keyClick(o.Edit1, Qt::Key_F3, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const QPoint srodek = o.Geometria().komorka(2000, 1500).translated(o.Image1->pos()).center();
        const QPoint widok = o.box->viewport()->rect().center();
        QVERIFY2((srodek - widok).manhattanLength() <= 2 * o.Geometria().krokPrzewijania(),
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(srodek.x()).arg(srodek.y()).arg(widok.x()).arg(widok.y())));
        o.Sesja().OznaczZapisany();
    }
};

QTEST_MAIN(TestDuzePlotno)
#include "test_duzeplotno.moc"
