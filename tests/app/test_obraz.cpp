// SPDX-License-Identifier: GPL-3.0-or-later
// What the workspace shows is the document: after every kind of edit, its undo and its redo, the
// picture the workspace holds equals a fresh drawing of the document by the renderer, pixel for
// pixel. Undoing typing into empty cells once left the old characters on the screen.
#include "oknotestowe.h"

#include "app/tdialogramka.h"
#include "files/plikqlm.h"

#include <QRadioButton>

namespace {

using Edycja = std::function<void(OknoTestowe&)>;

// Something in two layers and two frames, so undoing shows what lies under and beside the edit.
std::unique_ptr<c64kvfile> Dokument()
{
    // Builds a three-layer scene across two frames. Frame 0 gets a second layer, and a second
    // frame is added at index 1. Row 6 of layer 0 holds codes 65..76 in colours 0..11. Row 7 of
    // layer 1 holds codes 1..12 in colours 3..14 (c=11 gives (11+3)%16 = 14). Row 2 of frame 1
    // holds code 81 in colour 7 across all twelve columns.
    auto d = std::make_unique<c64kvfile>(12, 8);
    d->klatka(0)->dodajWarstwe();
    d->dodajKlatke(1);
    for (int c = 0; c < 12; ++c) {
        d->ustawZnak(0, 0, 6, c, {std::uint8_t(c % 16), std::uint8_t(65 + c)});
        d->ustawZnak(0, 1, 7, c, {std::uint8_t((c + 3) % 16), std::uint8_t(1 + c)});
        d->ustawZnak(1, 0, 2, c, {7, 81});
    }
    return d;
}

// Sets the selection straight in the editing state rather than by mouse: the anchor is (w1, k1)
// and the cursor is (w2, k2). A single cell is selected when both pairs match.
void Zaznacz(OknoTestowe& o, int w1, int k1, int w2, int k2)
{
    o.ZmienStan([&](StanEdycji& s) {
        s.zaznaczenieWiersz = w1;
        s.zaznaczenieKolumna = k1;
        s.kursorWiersz = w2;
        s.kursorKolumna = k2;
    });
}

// The saved bytes of the whole document. Edits are compared by these, so a change anywhere, in any
// frame or layer, counts.
QByteArray Bajty(OknoTestowe& o) { return ZapiszDokument(o.Sesja().dokumentDoZapisu()); }

}  // namespace

// Needed so QTest can hold a std::function in a data column through addColumn<Edycja>.
Q_DECLARE_METATYPE(Edycja)

class TestObraz : public QObject {
    Q_OBJECT

private slots:
    // Static, so the directory outlives this call and stays for every test function after it.
    void initTestCase()
    {
        static QTemporaryDir dom;
        DomTestu(dom);
    }

    // Each test function gets a fresh data folder. The member keeps it until the next init
    // replaces it.
    void init() { dane_ = NoweDane(); }

    // Each row is one edit applied to a prepared window. It must change the saved bytes, or the
    // test fails at the "changed nothing" check.
    void edycjaCofniecieIPowtorzenie_data()
    {
        QTest::addColumn<Edycja>("edycja");
        QTest::newRow("typing into empty cells") << Edycja([](OknoTestowe& o) { o.Klawisze({Qt::Key_A, Qt::Key_B, Qt::Key_C}); });
        QTest::newRow("typing over a character of a layer below") << Edycja([](OknoTestowe& o) {
            // Works on layer 1 of frame 0 at row 6, column 2. Undo must bring back layer 0's code
            // 67 (65+2) showing through from below.
            o.Sesja().PrzejdzDo(0, 1);
            Zaznacz(o, 6, 2, 6, 2);
            o.Klawisze({Qt::Key_X, Qt::Key_Y});
        });
        QTest::newRow("erasing") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 6, 4, 6, 4);
            o.Klawisze({Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Space});
        });
        QTest::newRow("paste into empty cells") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 6, 0, 6, 3);
            o.Polecenie("MKopiuj");
            o.Polecenie("MWklej");
            o.Klawisze({Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
        });
        QTest::newRow("cut") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 6, 2, 6, 8);
            o.Polecenie("MWytnij");
        });
        // Cell (1, 1) of layer 0 is empty, so the fill spreads over the connected empty cells
        // around the characters of row 6.
        QTest::newRow("flood fill") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 1, 1, 1, 1);
            o.Polecenie("MFloodFill");
            o.Klawisze({Qt::Key_Q});
        });
        QTest::newRow("horizontal flip") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 5, 0, 6, 6);
            o.Polecenie("MOdbijWPoziomie");
        });
        QTest::newRow("vertical flip") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 3, 0, 6, 6);
            o.Polecenie("MOdbijWPionie");
        });
        QTest::newRow("rounded frame") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 1, 1, 4, 5);
            o.Polecenie("MRamkaOkragla");
        });
        QTest::newRow("square frame") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 0, 0, 7, 11);
            // Registered before the command because the dialog is modal. The answer then picks
            // type 2 and accepts once the dialog shows.
            Odpowiedz<TDialogRamka>(&o.okno(), [](TDialogRamka* d) {
                d->RadioButton2->setChecked(true);
                d->accept();
            });
            o.Polecenie("MRamkaKwadratowa");
        });
        // Two Left presses and one Up inside the tool, then Escape to leave it. Rows 5..7 include
        // the empty row 5 and both filled rows.
        QTest::newRow("edge wrap") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 5, 0, 7, 11);
            o.Polecenie("MZawijanie");
            for (int k : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Up})
                QTest::keyClick(o.EditZawijanie, Qt::Key(k));
            QTest::keyClick(o.EditZawijanie, Qt::Key_Escape);
        });
        QTest::newRow("recolouring the selection") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 0, 0, 7, 5);
            o.Polecenie("MKolor2");
        });
        QTest::newRow("reverse video of the selection") << Edycja([](OknoTestowe& o) {
            Zaznacz(o, 6, 0, 6, 11);
            o.Polecenie("MNegatyw");
        });
        QTest::newRow("new layer above, typed on") << Edycja([](OknoTestowe& o) {
            o.Polecenie("MDodajWarstweWyzej");
            Zaznacz(o, 7, 0, 7, 0);
            o.Klawisze({Qt::Key_W});
        });
        QTest::newRow("layer deleted") << Edycja([](OknoTestowe& o) {
            o.Sesja().PrzejdzDo(0, 1);
            o.Polecenie("MUsunWarstwe");
        });
        QTest::newRow("layer moved down") << Edycja([](OknoTestowe& o) {
            o.Sesja().PrzejdzDo(0, 1);
            o.Polecenie("MWarstwaToDown");
        });
        QTest::newRow("layer hidden") << Edycja([](OknoTestowe& o) { o.Polecenie("MWidocznoscWarstwy"); });
        QTest::newRow("frame copied after") << Edycja([](OknoTestowe& o) { o.Polecenie("MKlatkiSkopiujPo"); });
        QTest::newRow("empty frame before") << Edycja([](OknoTestowe& o) { o.Polecenie("MKlatkiDodajPustaPrzed"); });
        QTest::newRow("frame deleted") << Edycja([](OknoTestowe& o) { o.Polecenie("MKlatkiUsun"); });
        QTest::newRow("frame moved later") << Edycja([](OknoTestowe& o) { o.Polecenie("MKlatkiDoTylu"); });
        // At 5 columns and 7 rows, columns 5..11 and row 7 fall outside. Undo has to draw them
        // again.
        QTest::newRow("smaller size") << Edycja([](OknoTestowe& o) {
            o.PanelWymiaryKolumn->setText("5");
            o.PanelWymiaryWierszy->setText("7");
            o.PanelWymiaryOK->click();
        });
        QTest::newRow("larger size") << Edycja([](OknoTestowe& o) {
            o.PanelWymiaryKolumn->setText("30");
            o.PanelWymiaryWierszy->setText("20");
            o.PanelWymiaryOK->click();
        });
        QTest::newRow("screen colours") << Edycja([](OknoTestowe& o) {
            o.ComboKolorRamki->setCurrentIndex(2);
            o.ComboKolorTla->setCurrentIndex(5);
            o.PanelKoloryOK->click();
        });
    }

    void edycjaCofniecieIPowtorzenie()
    {
        QFETCH(Edycja, edycja);
        // Each edit runs under four views: zoom 1 and 2, each without and with the grid. Each view
        // gets a new window and a new copy of the document.
        for (const int zoom : {1, 2}) {
            for (const bool siatka : {false, true}) {
                OknoTestowe o;
                QVERIFY(o.aktywne());
                o.UstawSesje(std::make_unique<SesjaEdycji>(Dokument()));
                WidokEkranu w = o.Widok().widok();
                w.ustawPowiekszenie(zoom);
                w.siatka = siatka;
                o.Widok().UstawWidok(w);
                // An empty string means the workspace picture matches a fresh drawing. It is
                // checked before the edit so that a later mismatch belongs to the edit.
                QCOMPARE(o.RozniceObrazu(), QString());
                const QByteArray przed = Bajty(o);

                edycja(o);
                const QByteArray po = Bajty(o);
                // Without this, an edit that did nothing would pass every picture check trivially.
                QVERIFY2(po != przed, "the edit changed nothing");
                QCOMPARE(o.RozniceObrazu(), QString());

                // Undoes with Ctrl+Z until the history has nothing left, checking the picture
                // after each step. It counts the steps so redo replays exactly as many.
                int kroki = 0;
                while (o.Sesja().historia().MoznaCofnac()) {
                    QTest::keyClick(o.Edit1, Qt::Key_Z, Qt::ControlModifier);
                    QCOMPARE(o.RozniceObrazu(), QString());
                    ++kroki;
                }
                // Every undo step together must return the exact original bytes.
                QCOMPARE(Bajty(o), przed);
                for (int i = 0; i < kroki; ++i) {
                    QTest::keyClick(o.Edit1, Qt::Key_Y, Qt::ControlModifier);
                    QCOMPARE(o.RozniceObrazu(), QString());
                }
                QCOMPARE(Bajty(o), po);
            }
        }
    }

private:
    // Keeps the current test function's data folder alive until init replaces it.
    std::unique_ptr<QTemporaryDir> dane_;
};

QTEST_MAIN(TestObraz)
#include "test_obraz.moc"
