// SPDX-License-Identifier: GPL-3.0-or-later
// The frame-style chooser and the frame timing tool, each driven alone.
#include "app/tdialogramka.h"
#include "app/tozmianaczasu.h"
#include "display/zestawglifow.h"
#include "editing/historia.h"
#include "editing/klatki.h"
#include "files/tablicaznakow.h"
#include "base/listanazw.h"
#include "model/c64kvfile.h"
#include "text/jezykwbudowany.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// Each test builds and drives its own dialog, while the glyph set, the palette and the built-in
// texts are set up once and shared by all of them.
class TestDialogiNarzedzi : public QObject {
    Q_OBJECT
    ZestawGlifow glify;
    const Paleta paleta = DOMYSLNA_PALETA;
    // Built-in language list, passed to the dialogs whose labels and refusal messages are compared
    // against its Polish wording.
    ListaNazw jezyk{TekstyWbudowane()};

    // Builds a 4 x 3 document with n frames whose times are 100, 101, … in frame order, so any
    // changed frame shows up: n = 3 gives {100, 101, 102}.
    static c64kvfile Dokument(int n)
    {
        c64kvfile d(4, 3);
        // The loop starts at 1 because the document already has one frame, so n - 1 frames are
        // added.
        for (int i = 1; i < n; ++i)
            d.dodajKlatke(1);
        for (int i = 0; i < n; ++i)
            d.klatka(i)->czas = 100 + i;
        return d;
    }
    // Reads every frame's time in order, so a whole document's timing can be compared before and
    // after in one check.
    static QList<int> Czasy(const c64kvfile& d)
    {
        QList<int> c;
        for (int i = 0; i < d.liczbaKlatek(); ++i)
            c << d.klatka(i)->czas;
        return c;
    }

private slots:
    // Every later test draws from glify; if the sheet fails to load here, the whole run fails at
    // its start.
    void initTestCase()
    {
        TablicaZnakow tablica;
        QVERIFY(bool(WczytajTablice(QStringLiteral(KALEIDRA_DATA_DIR "/tablica_znakow.cbf"), tablica)));
        // Glyphs are built at 16 pixels per cell, the S used by the preview checks.
        QVERIFY(glify.BudujZnaki(tablica, 16, paleta, 6));
    }

    void podgladRysujeZnakiZArkusza()
    {
        const int S = 16;
        // At 16 pixels the preview is six cells by four, 96 x 64 pixels.
        const QImage obraz = TDialogRamka::Podglad(StylRamki::ScietaTyp1, glify, paleta, 6, 5);
        QCOMPARE(obraz.size(), QSize(6 * S, 4 * S));
        // Corner, edge and inside cells are the sheet's blocks: code 233 and 160 in colour 5, and
        // the background.
        QCOMPARE(obraz.copy(0, 0, S, S), glify.glifyUnshifted().copy(5 * S, 233 * S, S, S));
        // The cell right of the corner is the top edge, drawn from code 160 in colour 5.
        QCOMPARE(obraz.copy(S, 0, S, S), glify.glifyUnshifted().copy(5 * S, 160 * S, S, S));
        // Pixel (35, 35) lies inside cell (2, 2), away from the frame, so it must be palette entry
        // 6.
        QCOMPARE(obraz.pixel(2 * S + 3, 2 * S + 3), KolorPiksela(paleta[6]));
        // An empty glyph set has nothing to draw from, and the round style then yields a null
        // image.
        QVERIFY(TDialogRamka::Podglad(StylRamki::Okragla, ZestawGlifow(), paleta, 6, 5).isNull());
    }

    // Each row names the widget clicked, the dialog's expected result code and the style that
    // result maps to.
    void scietaDwaStyle_data()
    {
        QTest::addColumn<QString>("klik");
        QTest::addColumn<int>("wynik");
        QTest::addColumn<int>("styl");  // -1: none
        QTest::newRow("OK as opened") << "DialogOK" << int(TDialogRamka::Typ1) << int(StylRamki::ScietaTyp1);
        QTest::newRow("second picture") << "Image2" << int(TDialogRamka::Typ2) << int(StylRamki::ScietaTyp2);
        QTest::newRow("second button") << "RadioButton2" << int(TDialogRamka::Typ2) << int(StylRamki::ScietaTyp2);
        QTest::newRow("cancel") << "DialogAnuluj" << int(TDialogRamka::Anuluj) << -1;
    }
    void scietaDwaStyle()
    {
        QFETCH(QString, klik);
        QFETCH(int, wynik);
        QFETCH(int, styl);
        // With false the dialog offers only the two cut styles, so the third button and pictures 3
        // and 4 stay hidden.
        TDialogRamka d(nullptr, false, &glify, &paleta, 6, 1);
        d.open();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The first choice is checked on opening, which is why pressing OK alone gives Typ1.
        QVERIFY(d.RadioButton1->isChecked());
        QVERIFY(d.Image1->isVisible() && d.Image2->isVisible());
        QVERIFY(!d.RadioButton3->isVisible() && !d.Image3->isVisible() && !d.Image4->isVisible());
        QVERIFY(!d.Image1->pixmap().isNull());
        auto* cel = d.findChild<QWidget*>(klik);
        QVERIFY(cel);
        QTest::mouseClick(cel, Qt::LeftButton, {}, QPoint(5, 5));
        // A picture or radio button only changes the choice; OK must still be clicked to close the
        // dialog, while OK and Cancel close it themselves.
        if (klik.startsWith("Image") || klik.startsWith("Radio"))
            QTest::mouseClick(d.DialogOK, Qt::LeftButton);
        QCOMPARE(d.result(), wynik);
        // Styl gives a style only for a chosen type, so Anuluj maps to an empty optional.
        QCOMPARE(d.Styl(d.result()).has_value(), styl >= 0);
        if (styl >= 0)
            QCOMPARE(int(*d.Styl(d.result())), styl);
    }

    void kwadratowaTrzyStyle()
    {
        // With true the three square styles are offered: pictures 3 to 5 are shown and 1 and 2 are
        // hidden.
        TDialogRamka d(nullptr, true, &glify, &paleta, 6, 1, &jezyk);
        d.open();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.RadioButton1->text(), QStringLiteral("Typ 1 - wąska ramka w środku znaku"));
        QCOMPARE(d.RadioButton2->text(), QStringLiteral("Typ 2 - wąska ramka zewnętrzna"));
        QVERIFY(d.RadioButton3->isVisible() && d.Image3->isVisible() && d.Image4->isVisible() && d.Image5->isVisible());
        QVERIFY(!d.Image1->isVisible() && !d.Image2->isVisible());
        // Clicking a picture checks the button it belongs to: Image3 checks RadioButton3, and
        // Image5 checks RadioButton2.
        QTest::mouseClick(d.Image3, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(d.RadioButton3->isChecked());
        QTest::mouseClick(d.Image5, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(d.RadioButton2->isChecked());
        QTest::mouseClick(d.Image3, Qt::LeftButton, {}, QPoint(3, 3));
        // Return accepts the dialog with the choice last made, Image3, so the result is Typ3.
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(d.result(), int(TDialogRamka::Typ3));
        QCOMPARE(d.Styl(d.result()), StylRamki::KwadratowaTyp3);

        // Even without a glyph set, a palette or texts the dialog opens, and Escape cancels it
        // with no style.
        TDialogRamka e(nullptr, true, nullptr, nullptr, 6, 1);
        e.open();
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(e.result(), int(TDialogRamka::Anuluj));
        QVERIFY(!e.Styl(e.result()));
    }

    // Each row gives the frame count, the two range indices, whether the second (whole-range
    // total) mode is used, the texts typed into both fields, the times expected after the history
    // step and the refusal message, which is empty when nothing is refused.
    void czasy_data()
    {
        QTest::addColumn<int>("klatek");
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("do_");
        QTest::addColumn<bool>("calosc");
        QTest::addColumn<QString>("czas");
        QTest::addColumn<QString>("suma");
        QTest::addColumn<QList<int>>("po");
        QTest::addColumn<QString>("komunikat");
        QTest::newRow("defaults") << 7 << 0 << 6 << false << "300" << "3000"
                                  << QList<int>{300, 300, 300, 300, 300, 300, 300} << "";
        // The range 4..1 is taken as frames 1 to 4, which get 50, while frames 0 and 5 keep 100
        // and 105.
        QTest::newRow("reversed range") << 6 << 4 << 1 << false << "50" << "3000"
                                        << QList<int>{100, 50, 50, 50, 50, 105} << "";
        // 1000 ms over frames 0 to 2 gives 333 each, because the remainder of 1 is dropped, and
        // frame 3 keeps 103.
        QTest::newRow("spread 1000 over 3") << 4 << 0 << 2 << true << "300" << "1000"
                                            << QList<int>{333, 333, 333, 103} << "";
        // With both fields left empty, the two frames still end at 300 each.
        QTest::newRow("empty time") << 2 << 0 << 1 << false << "" << "" << QList<int>{300, 300} << "";
        // In the total mode the empty per-frame field does not matter: 70 ms over one frame is 70.
        QTest::newRow("one frame") << 1 << 0 << 0 << true << "" << "70" << QList<int>{70} << "";
        QTest::newRow("zero time refused") << 3 << 0 << 2 << false << "0" << "3000" << QList<int>{100, 101, 102}
                                           << "Czas klatki musi wynosić co najmniej 1 ms.";
        // A total of 2 ms over 5 frames would give less than 1 ms per frame, so it is refused and
        // every time stays as it was.
        QTest::newRow("total below frames refused")
            << 5 << 0 << 4 << true << "300" << "2" << QList<int>{100, 101, 102, 103, 104}
            << "Czas całości musi dawać co najmniej 1 ms na każdą klatkę zakresu.";
    }
    void czasy()
    {
        QFETCH(int, klatek);
        QFETCH(int, od);
        QFETCH(int, do_);
        QFETCH(bool, calosc);
        QFETCH(QString, czas);
        QFETCH(QString, suma);
        QFETCH(QList<int>, po);
        QFETCH(QString, komunikat);
        c64kvfile d = Dokument(klatek);
        const QList<int> przed = Czasy(d);
        TOZmianaCzasu o(nullptr, d, &jezyk);
        o.open();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        // The dialog opens with one combo entry per frame, the range covering the whole document,
        // the fields at 300 and 3000, and the per-frame mode.
        QCOMPARE(o.sComboBox1->count(), klatek);
        QCOMPARE(o.sComboBox1->currentIndex(), 0);
        QCOMPARE(o.sComboBox2->currentIndex(), klatek - 1);
        QCOMPARE(o.sEdit1->text(), QStringLiteral("300"));
        QCOMPARE(o.sEdit2->text(), QStringLiteral("3000"));
        QVERIFY(o.RadioButton1->isChecked());
        o.sComboBox1->setCurrentIndex(od);
        o.sComboBox2->setCurrentIndex(do_);
        if (calosc)
            QTest::mouseClick(o.RadioButton2, Qt::LeftButton, {}, QPoint(5, 5));
        // Each field is emptied before typing, so the row's text replaces the default instead of
        // being appended to it.
        for (auto [pole, tekst] : {std::pair{o.sEdit1, czas}, {o.sEdit2, suma}}) {
            pole->selectAll();
            QTest::keyClick(pole, Qt::Key_Delete);
            QTest::keyClicks(pole, tekst);
        }
        // sBitBtn2 submits the dialog; on a refusal the dialog stays open and shows its message.
        QTest::mouseClick(o.sBitBtn2, Qt::LeftButton);
        // The dialog only answers; its times are set as one step of the history.
        QCOMPARE(Czasy(d), przed);
        QCOMPARE(o.LabelKomunikat->text(), komunikat);
        QCOMPARE(o.isVisible(), !komunikat.isEmpty());
        QCOMPARE(o.wynik().odmowa, !komunikat.isEmpty());
        if (komunikat.isEmpty())
            QCOMPARE(o.result(), int(QDialog::Accepted));
        // The dialog's answer becomes a history step here; a refused answer is flagged in odmowa.
        WynikKlatki w = ZmienCzasyKlatek(d, StanEdycji{}, o.wynik());
        QCOMPARE(w.odmowa, !komunikat.isEmpty());
        Historia h;
        ZmianySesji zmiany;
        // A step is added only when one was produced, so on refusal the history stays empty and po
        // equals przed.
        if (w.krok)
            h.Dodaj(std::move(w.krok), zmiany);
        QCOMPARE(Czasy(d), po);
        // Undoing the single step must bring back the original times exactly.
        h.Cofnij(zmiany);
        QCOMPARE(Czasy(d), przed);
    }

    void anulujNicNieZmienia()
    {
        c64kvfile d = Dokument(3);
        // This dialog is built without a language list.
        TOZmianaCzasu o(nullptr, d);
        o.open();
        QVERIFY(QTest::qWaitForWindowExposed(&o));
        // The field accepts digits only, so the x is dropped and the 7 lands after the default
        // 300, giving 3007.
        QTest::keyClicks(o.sEdit1, "x7");  // digits only
        QCOMPARE(o.sEdit1->text(), QStringLiteral("3007"));
        // sBitBtn1 rejects the dialog, which leaves the document untouched and the answer's list
        // of times empty.
        QTest::mouseClick(o.sBitBtn1, Qt::LeftButton);
        QCOMPARE(o.result(), int(QDialog::Rejected));
        QCOMPARE(Czasy(d), (QList<int>{100, 101, 102}));
        QVERIFY(o.wynik().czasy.empty());
    }
};

QTEST_MAIN(TestDialogiNarzedzi)
#include "test_dialogi_narzedzi.moc"
