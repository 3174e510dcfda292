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
};

QTEST_MAIN(TestDuzePlotno)
#include "test_duzeplotno.moc"
