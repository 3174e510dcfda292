// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools of the selection in the real window: flips, flood fill, the frame creators and
// the edge wrap tool, each one undoable step.
#include "app/kontrolki.h"
#include "app/tdialogramka.h"
#include "oknotestowe.h"
#include "editing/lustra.h"
#include "files/plikqlm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QObject* odpowiedzi = nullptr;

// Runs `odpowiedz` on the frame-style dialog once it is showing.
void OdpowiedzDialogowi(std::function<void(TDialogRamka*)> odpowiedz)
{
    Odpowiedz<TDialogRamka>(odpowiedzi, std::move(odpowiedz));
}

}  // namespace

class TestNarzedziaOkno : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dane_;
    std::unique_ptr<OknoTestowe> okno_;

    OknoTestowe& Okno()
    {
        okno_.reset();
        okno_ = std::make_unique<OknoTestowe>();
        [&] { QVERIFY(okno_->aktywne()); }();
        okno_->Widok().UstawKolorKursora(1);
        return *okno_;
    }

    QPoint Punkt(int wiersz, int kolumna) { return okno_->Geometria().komorka(wiersz, kolumna).center(); }
    kvznak Znak(int wiersz, int kolumna) { return *okno_->Dokument().pobierzZnak(0, 0, wiersz, kolumna); }
    // The test's document: a cell of layer 0 (a new session, as Open makes: the cursor goes home).
    void Ustaw(int wiersz, int kolumna, kvznak z)
    {
        okno_->Przygotuj([&](c64kvfile& d) { d.ustawZnak(0, 0, wiersz, kolumna, z); });
    }
    void Zablokuj(bool zablokowana)
    {
        okno_->Przygotuj([&](c64kvfile& d) { d.warstwa(0, 0)->zablokowana = zablokowana; });
    }
    QByteArray Bajty() { return ZapiszDokument(okno_->Sesja().dokumentDoZapisu()); }
    QString Tekst(const char* klucz) { return okno_->Tekst(QString::fromLatin1(klucz)); }
    void Wykonaj(const char* pozycja) { okno_->Akcja(QString::fromLatin1(pozycja))->trigger(); }

    void Zaznacz(int w1, int k1, int w2, int k2)
    {
        QTest::mousePress(okno_->Image1, Qt::LeftButton, {}, Punkt(w1, k1));
        // The offscreen platform makes no events of QTest::mouseMove's cursor move on a widget.
        QMouseEvent ruch(QEvent::MouseMove, Punkt(w2, k2), okno_->Image1->mapToGlobal(Punkt(w2, k2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(okno_->Image1, &ruch);
        QTest::mouseRelease(okno_->Image1, Qt::LeftButton, {}, Punkt(w2, k2));
    }

    void CofnijIPowtorz(const QByteArray& przed)
    {
        const QByteArray po = Bajty();
        QVERIFY(po != przed);
        Wykonaj("MCofnij");
        QCOMPARE(Bajty(), przed);
        Wykonaj("MPowtorz");
        QCOMPARE(Bajty(), po);
    }

    // Row `wiersz` of the layer from `kolumna`, as screen codes.
    QList<int> Kody(int wiersz, int kolumna, int ile)
    {
        QList<int> kody;
        for (int i = 0; i < ile; ++i)
            kody << Znak(wiersz, kolumna + i).kod;
        return kody;
    }

private slots:
    void initTestCase()
    {
        static QTemporaryDir rejestr;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, rejestr.path());
    }

    void init()
    {
        ZapiszWybranyJezyk(QString());
        dane_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dane_->isValid());
        qputenv("XDG_DATA_HOME", dane_->path().toUtf8());
        odpowiedzi = new QObject(this);
    }

    void cleanup()
    {
        okno_.reset();
        delete odpowiedzi;
        odpowiedzi = nullptr;
    }

    void odbicia_data()
    {
        QTest::addColumn<QString>("pozycja");
        QTest::addColumn<int>("szerokosc");
        QTest::addColumn<QList<int>>("wiersz0");  // codes of row 0, columns 0..4, after the flip
        QTest::addColumn<QList<int>>("wiersz1");
        QTest::newRow("5 columns left to right") << "MOdbijWPoziomie" << 5 << QList<int>{5, 4, 3, 2, 1}
                                                 << QList<int>{15, 14, 13, 12, 11};
        QTest::newRow("4 columns left to right") << "MOdbijWPoziomie" << 4 << QList<int>{4, 3, 2, 1, 5}
                                                 << QList<int>{14, 13, 12, 11, 15};
        QTest::newRow("top to bottom") << "MOdbijWPionie" << 5 << QList<int>{11, 12, 13, 14, 15}
                                       << QList<int>{1, 2, 3, 4, 5};
    }

    void odbicia()
    {
        QFETCH(QString, pozycja);
        QFETCH(int, szerokosc);
        QFETCH(QList<int>, wiersz0);
        QFETCH(QList<int>, wiersz1);
        OknoTestowe& o = Okno();
        for (int k = 0; k < 5; ++k) {
            Ustaw(0, k, {2, std::uint8_t(k + 1)});
            Ustaw(1, k, {3, std::uint8_t(k + 11)});
        }
        const QByteArray przed = Bajty();
        Zaznacz(0, 0, 1, szerokosc - 1);
        o.Akcja(pozycja)->trigger();
        QCOMPARE(Kody(0, 0, 5), wiersz0);
        QCOMPARE(Kody(1, 0, 5), wiersz1);
        // Both bytes travel together; the selection stays.
        QCOMPARE(Znak(0, 0).kolor, std::uint8_t(pozycja == QLatin1String("MOdbijWPionie") ? 3 : 2));
        QCOMPARE(o.Stan().kursorKolumna, szerokosc - 1);
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 1);
        CofnijIPowtorz(przed);
    }

    // Smart flip: each character also becomes its mirror image where the set has one; the others
    // stay and the message counts them. The check item turns it off, and the choice outlives the
    // window.
    void odbicieZnakow()
    {
        OknoTestowe& o = Okno();
        // '(' has ')' for its mirror; the precondition holds the second code to one without any.
        const int bezLustra = 2;
        QCOMPARE(LustroZnaku(bezLustra, false, Odbicie::WPoziomie), -1);
        Ustaw(0, 0, {2, 40});
        Ustaw(0, 1, {2, std::uint8_t(bezLustra)});
        QVERIFY(o.Akcja(QStringLiteral("MOdbicieZnakow"))->isChecked());
        const QByteArray przed = Bajty();
        Zaznacz(0, 0, 0, 1);
        Wykonaj("MOdbijWPoziomie");
        QCOMPARE(Kody(0, 0, 2), (QList<int>{bezLustra, 41}));
        QCOMPARE(o.Status2->tekst(0), Tekst("znaki_bez_lustra").arg(1));
        Wykonaj("MCofnij");
        QCOMPARE(Bajty(), przed);

        Wykonaj("MOdbicieZnakow");
        QVERIFY(!o.Akcja(QStringLiteral("MOdbicieZnakow"))->isChecked());
        Wykonaj("MOdbijWPoziomie");
        QCOMPARE(Kody(0, 0, 2), (QList<int>{bezLustra, 40}));

        // Closed and started again: still off.
        Okno();
        QVERIFY(!okno_->Akcja(QStringLiteral("MOdbicieZnakow"))->isChecked());
        Ustaw(0, 0, {2, 40});
        Zaznacz(0, 0, 0, 0);
        Wykonaj("MOdbijWPoziomie");
        QCOMPARE(Znak(0, 0).kod, std::uint8_t(40));
    }

    void wypelnianie()
    {
        OknoTestowe& o = Okno();
        // A ring of code 1 in colour 5 around (5, 5); a diagonal neighbour of the same value.
        Ustaw(5, 5, {5, 1});
        Ustaw(5, 6, {5, 1});
        Ustaw(6, 7, {5, 1});
        Ustaw(4, 5, {6, 1});
        const QByteArray przed = Bajty();
        Zaznacz(5, 5, 5, 5);
        QTest::keyClick(o.Edit1, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(o.Stan().wypelnianie);
        QCOMPARE(o.ShapeFocus->kolor(), QColor(135, 210, 255));
        QTRY_VERIFY_WITH_TIMEOUT(o.ImageOverlay->isVisible(), 3000);
        QTest::keyClick(o.Edit1, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(o.Status2->tekst(0), Tekst("trwa_floodfill"));
        // Navigation and the mouse still move the cursor; the next character key fills.
        QTest::keyClick(o.Edit1, Qt::Key_Right);
        QCOMPARE(o.Stan().kursorKolumna, 6);
        QTest::keyClick(o.Edit1, Qt::Key_A);
        QVERIFY(!o.Stan().wypelnianie);
        QCOMPARE(o.ShapeFocus->kolor(), QColor(255, 0, 0));
        QCOMPARE(Znak(5, 5), (kvznak{1, 1}));
        QCOMPARE(Znak(5, 6), (kvznak{1, 1}));
        QCOMPARE(Znak(6, 7), (kvznak{5, 1}));
        QCOMPARE(Znak(4, 5), (kvznak{6, 1}));
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 1);
        CofnijIPowtorz(przed);

        // From an empty cell: every connected empty cell, characters bound the area.
        QTest::keyClick(o.Edit1, Qt::Key_F, Qt::ControlModifier);
        QTest::mouseClick(o.Image1, Qt::LeftButton, {}, Punkt(0, 0));
        QTest::keyClick(o.Edit1, Qt::Key_Space);
        QCOMPARE(Znak(0, 0), (kvznak{1, 32}));
        QCOMPARE(Znak(24, 39), (kvznak{1, 32}));
        QCOMPARE(Znak(6, 7), (kvznak{5, 1}));

        // Esc disarms and fills nothing.
        const QByteArray przedEsc = Bajty();
        QTest::keyClick(o.Edit1, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(o.Edit1, Qt::Key_Escape);
        QVERIFY(!o.Stan().wypelnianie);
        QCOMPARE(Bajty(), przedEsc);
        QTRY_VERIFY_WITH_TIMEOUT(!o.ImageOverlay->isVisible(), 3000);
    }

    void wypelnianieNaZablokowanej()
    {
        OknoTestowe& o = Okno();
        Zablokuj(true);
        QTest::keyClick(o.Edit1, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!o.Stan().wypelnianie);
        QCOMPARE(o.Status2->tekst(0), Tekst("warstwa_jest_zablokowana"));
        // Armed, then the layer locked: the fill key refuses and the fill stays armed.
        Zablokuj(false);
        QTest::keyClick(o.Edit1, Qt::Key_F, Qt::ControlModifier);
        o.Polecenie("MBlokadaWarstwy");
        QVERIFY(o.Dokument().warstwa(0, 0)->zablokowana);
        QTest::keyClick(o.Edit1, Qt::Key_A);
        QVERIFY(o.Stan().wypelnianie);
        QCOMPARE(o.Status2->tekst(0), Tekst("warstwa_jest_zablokowana"));
        QCOMPARE(Znak(0, 0).kolor, ZNAK_PUSTY);
    }

    void ramki_data()
    {
        QTest::addColumn<QString>("przycisk");
        QTest::addColumn<QString>("wybor");  // control clicked in the dialog, empty: no dialog
        QTest::addColumn<bool>("negatyw");
        QTest::addColumn<QList<int>>("gora");  // codes of row 2, columns 3..5
        QTest::addColumn<QList<int>>("srodek");  // row 3
        QTest::addColumn<QList<int>>("dol");  // row 4
        QTest::newRow("rounded") << "GRamkaOkragla" << "" << false << QList<int>{85, 64, 73} << QList<int>{93, 7, 93}
                                 << QList<int>{74, 64, 75};
        QTest::newRow("rounded reverse") << "GRamkaOkragla" << "" << true << QList<int>{213, 192, 201}
                                         << QList<int>{221, 7, 221} << QList<int>{202, 192, 203};
        QTest::newRow("bevelled type 1") << "GRamkaScieta" << "DialogOK" << true << QList<int>{233, 160, 223}
                                         << QList<int>{160, 7, 160} << QList<int>{95, 160, 105};
        QTest::newRow("square type 3") << "GRamkaKwadratowa" << "RadioButton3" << false << QList<int>{108, 98, 123}
                                       << QList<int>{225, 7, 97} << QList<int>{124, 226, 126};
    }

    void ramki()
    {
        QFETCH(QString, przycisk);
        QFETCH(QString, wybor);
        QFETCH(bool, negatyw);
        QFETCH(QList<int>, gora);
        QFETCH(QList<int>, srodek);
        QFETCH(QList<int>, dol);
        OknoTestowe& o = Okno();
        Ustaw(3, 4, {9, 7});
        o.ZmienStan([&](StanEdycji& s) { s.negatyw = negatyw; });
        const QByteArray przed = Bajty();
        Zaznacz(2, 3, 4, 5);
        auto* b = o->findChild<QToolButton*>(przycisk);
        QVERIFY(b);
        QVERIFY(b->isEnabled());
        if (!wybor.isEmpty())
            OdpowiedzDialogowi([wybor](TDialogRamka* d) {
                if (auto* r = d->findChild<QRadioButton*>(wybor))
                    r->setChecked(true);
                d->DialogOK->click();
            });
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(Kody(2, 3, 3), gora);
        QCOMPARE(Kody(3, 3, 3), srodek);
        QCOMPARE(Kody(4, 3, 3), dol);
        QCOMPARE(Znak(2, 3).kolor, std::uint8_t(1));
        QCOMPARE(Znak(3, 4).kolor, std::uint8_t(9));
        // The window's keyboard goes back to the workspace (the offscreen platform does not give the
        // window itself the keyboard back after a dialog).
        QCOMPARE(o->focusWidget(), o.Edit1);
        CofnijIPowtorz(przed);
    }

    void ramkaAnulowanaIWaska()
    {
        OknoTestowe& o = Okno();
        const QByteArray przed = Bajty();
        Zaznacz(2, 3, 4, 5);
        OdpowiedzDialogowi([](TDialogRamka* d) { d->DialogAnuluj->click(); });
        Wykonaj("MRamkaScieta");
        QCOMPARE(Bajty(), przed);
        QVERIFY(!o.Sesja().zmodyfikowany());
        // One row: the buttons are off and the menu item does nothing.
        Zaznacz(1, 0, 1, 9);
        QVERIFY(!o.GRamkaOkragla->isEnabled());
        QVERIFY(!o.GRamkaKwadratowa->isEnabled());
        Wykonaj("MRamkaOkragla");
        QCOMPARE(Bajty(), przed);
        // Read-only: refused with the message.
        Zaznacz(2, 3, 4, 5);
        o.ZmienStan([&](StanEdycji& s) { s.tylkoDoOdczytu = true; });
        Wykonaj("MRamkaOkragla");
        QCOMPARE(Bajty(), przed);
        QVERIFY(!o.Status2->tekst(0).isEmpty());
    }

    void zawijanie()
    {
        OknoTestowe& o = Okno();
        // A B C / D E F / G H I
        for (int w = 0; w < 3; ++w)
            for (int k = 0; k < 3; ++k)
                Ustaw(w, k, {1, std::uint8_t(1 + w * 3 + k)});
        const QByteArray przed = Bajty();
        Zaznacz(0, 0, 2, 2);
        QTest::keyClick(o.Edit1, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(o.PanelZawijanie->isVisible());
        QCOMPARE(QApplication::focusWidget(), o.EditZawijanie);
        QVERIFY(o.ShapeZawijanie->isVisible());
        QTest::keyClick(o.EditZawijanie, Qt::Key_Left);
        QCOMPARE(Kody(0, 0, 3), (QList<int>{2, 3, 1}));
        QCOMPARE(Kody(2, 0, 3), (QList<int>{8, 9, 7}));
        CofnijIPowtorz(przed);
        QTest::keyClick(o.EditZawijanie, Qt::Key_Right);
        QCOMPARE(Bajty(), przed);
        QTest::keyClick(o.EditZawijanie, Qt::Key_Up);
        QCOMPARE(Kody(0, 0, 3), (QList<int>{4, 5, 6}));
        QCOMPARE(Kody(2, 0, 3), (QList<int>{1, 2, 3}));
        // A run of arrows is one step (Right and Up after the undone and redone Left); the tool
        // opened again starts another.
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 2);
        Wykonaj("MCofnij");
        QCOMPARE(Kody(0, 0, 3), (QList<int>{2, 3, 1}));
        QTRY_COMPARE(QApplication::focusWidget(), o.EditZawijanie);
        Wykonaj("MPowtorz");
        QCOMPARE(Kody(0, 0, 3), (QList<int>{4, 5, 6}));
        QTest::keyClick(o.EditZawijanie, Qt::Key_Return);
        QTest::keyClick(o.Edit1, Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(o.EditZawijanie, Qt::Key_Down);
        QTest::keyClick(o.EditZawijanie, Qt::Key_Left);
        QCOMPARE(o.Sesja().historia().liczbaKrokow(), 3);
        QTest::keyClick(o.EditZawijanie, Qt::Key_Right);
        QTest::keyClick(o.EditZawijanie, Qt::Key_Up);
        // Shift or Ctrl held: nothing.
        const QByteArray poGorze = Bajty();
        QTest::keyClick(o.EditZawijanie, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(o.EditZawijanie, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(Bajty(), poGorze);
        // Enter closes the tool; typing goes to the workspace again.
        QTest::keyClick(o.EditZawijanie, Qt::Key_Return);
        QVERIFY(o.PanelZawijanie->isHidden());
        QCOMPARE(QApplication::focusWidget(), o.Edit1);
        QVERIFY(!o.ShapeZawijanie->isVisible());
    }

    void zawijanieZamykanie()
    {
        OknoTestowe& o = Okno();
        Zaznacz(0, 0, 2, 2);
        // Ctrl+R again closes.
        Wykonaj("MZawijanie");
        QCOMPARE(QApplication::focusWidget(), o.EditZawijanie);
        QTest::keyClick(o.EditZawijanie, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(o.PanelZawijanie->isHidden());
        QCOMPARE(QApplication::focusWidget(), o.Edit1);
        // A click on the workspace takes the focus away and hides the panel.
        Wykonaj("MZawijanie");
        QTest::mouseClick(o.Image1, Qt::LeftButton, {}, Punkt(1, 1));
        QVERIFY(o.PanelZawijanie->isHidden());
        // On a locked layer the first arrow refuses and closes the tool.
        Zablokuj(true);
        Zaznacz(0, 0, 2, 2);
        Wykonaj("MZawijanie");
        QTest::keyClick(o.EditZawijanie, Qt::Key_Left);
        QCOMPARE(o.Status2->tekst(0), Tekst("warstwa_jest_zablokowana"));
        QVERIFY(o.PanelZawijanie->isHidden());
        QVERIFY(!o.Sesja().zmodyfikowany());
        QCOMPARE(QApplication::focusWidget(), o.Edit1);
    }

    // In English the frame-style chooser speaks English too; the square creator keeps its own two
    // captions over the bevelled ones.
    void ramkaPoAngielsku_data()
    {
        QTest::addColumn<QString>("polecenie");
        QTest::addColumn<QString>("pierwszy");
        QTest::newRow("bevelled") << "MRamkaScieta" << "Type 1 - wide frame across the whole character";
        QTest::newRow("square") << "MRamkaKwadratowa" << "Type 1 - narrow frame inside the character";
    }

    void ramkaPoAngielsku()
    {
        QFETCH(QString, polecenie);
        QFETCH(QString, pierwszy);
        ZapiszWybranyJezyk("en");
        Okno();
        Zaznacz(2, 3, 4, 5);
        QString tytul, typ1, anuluj;
        OdpowiedzDialogowi([&](TDialogRamka* d) {
            tytul = d->windowTitle();
            typ1 = d->RadioButton1->text();
            anuluj = d->DialogAnuluj->text();
            d->DialogAnuluj->click();
        });
        Wykonaj(polecenie.toLatin1().constData());
        QCOMPARE(tytul, QStringLiteral("Choose the frame type"));
        QCOMPARE(typ1, pierwszy);
        QCOMPARE(anuluj, QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(TestNarzedziaOkno)
#include "test_narzedzia_okno.moc"
