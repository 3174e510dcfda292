// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard map, help and author panel as bound into the main window, and the window's own
// behaviour: a replaced session drawn at once, dialogs that leave nothing behind, the status bar's
// room, the window place across runs, check marks, the first-start hint.
#include "app/dotacja.h"
#include "app/etykietapaska.h"
#include "app/kontrolki.h"
#include "app/menuglowne.h"
#include "app/tdialogloadsaveerror.h"
#include "app/tdialogpotwierdzenie.h"
#include "oknotestowe.h"
#include "app/toskroty.h"
#include "files/plikqlm.h"
#include "settings/ustawienia.h"
#include "text/jezykwbudowany.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

QObject* odpowiedzi = nullptr;

// Runs `odpowiedz` on the next modal dialog of type T once it is showing.
template <class T>
void Odpowiedz(std::function<void(T*)> odpowiedz, int prob = 300)
{
    QTimer::singleShot(10, odpowiedzi, [odpowiedz, prob] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            odpowiedz(d);
        else if (prob > 0)
            Odpowiedz<T>(odpowiedz, prob - 1);
    });
}

QImage JakPiksele(const QImage& obraz)
{
    return obraz.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The document as it would be saved.
QByteArray Bajty(OknoTestowe& okno)
{
    return ZapiszDokument(okno.Sesja().dokumentDoZapisu());
}

TEtykietaPaska* TekstPanelu(TPasekStatusu* pasek, int i)
{
    return pasek->panel(i)->findChild<TEtykietaPaska*>();
}

// Takes the addresses the program hands to the desktop instead of the desktop's browser.
class LapaczAdresow : public QObject {
    Q_OBJECT
public:
    QList<QUrl> adresy;
public slots:
    void otworz(const QUrl& adres) { adresy << adres; }
};

}  // namespace

class TestMapaPomoc : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dom;

    // A data folder and settings of a first run, for the test that follows.
    void NowyDom(const QString& jezyk = QString())
    {
        dom = std::make_unique<QTemporaryDir>();
        QVERIFY(dom->isValid());
        qputenv("XDG_DATA_HOME", dom->filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", dom->filePath("config").toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom->filePath("config"));
        QSettings rejestr(QStringLiteral("Varnholt"), QStringLiteral("Tessellon"));
        if (jezyk.isEmpty())
            rejestr.remove(QStringLiteral("lang"));
        else
            rejestr.setValue(QStringLiteral("lang"), jezyk);
    }

    static void Pokaz(OknoTestowe& okno)
    {
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno.okno()));
        QApplication::setActiveWindow(&okno.okno());
        okno.Edit1->setFocus();
    }

private slots:
    void init()
    {
        odpowiedzi = new QObject;
        NowyDom();
    }
    void cleanup()
    {
        delete odpowiedzi;
        odpowiedzi = nullptr;
        if (TOSkroty* o = TOSkroty::Otwarte())
            o->close();
        QTest::qWait(0);
    }

    // After every way the mode or the set changes, the overlay shown is the one of the mode and set.
    void MapaPoZmianieTrybu_data()
    {
        QTest::addColumn<QStringList>("kroki");
        QTest::addColumn<int>("tryb");
        QTest::addColumn<bool>("shifted");
        QTest::newRow("start") << QStringList{} << 0 << false;
        QTest::newRow("Shift item") << QStringList{"MTrybS"} << 1 << false;
        QTest::newRow("Commodore item") << QStringList{"MTrybC"} << 2 << false;
        QTest::newRow("mode button") << QStringList{"GZmienTryb"} << 1 << false;
        QTest::newRow("mode button twice") << QStringList{"GZmienTryb", "GZmienTryb"} << 2 << false;
        QTest::newRow("Caps Lock") << QStringList{"CapsLock"} << 1 << false;
        QTest::newRow("character set") << QStringList{"MZestawZnakow"} << 0 << true;
        QTest::newRow("Ctrl+Caps Lock") << QStringList{"Ctrl+CapsLock"} << 0 << true;
        QTest::newRow("Commodore, then set") << QStringList{"MTrybC", "MZestawZnakow"} << 2 << true;
        QTest::newRow("set there and back, Shift") << QStringList{"MZestawZnakow", "MTrybS", "MZestawZnakow"} << 1 << false;
    }
    void MapaPoZmianieTrybu()
    {
        QFETCH(QStringList, kroki);
        QFETCH(int, tryb);
        QFETCH(bool, shifted);
        OknoTestowe okno(false);
        Pokaz(okno);
        QVERIFY(TDostepDoOkna::mapy(okno.okno()).zbudowane());
        // The six overlays differ, so showing the wrong one cannot pass.
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b)
                QVERIFY(TDostepDoOkna::mapy(okno.okno()).mapa(a / 2, a % 2) != TDostepDoOkna::mapy(okno.okno()).mapa(b / 2, b % 2));
        for (const QString& krok : kroki) {
            if (krok == QLatin1String("GZmienTryb"))
                QTest::mouseClick(okno.GZmienTryb, Qt::LeftButton);
            else if (krok == QLatin1String("CapsLock"))
                QTest::keyClick(okno.Edit1, Qt::Key_CapsLock);
            else if (krok == QLatin1String("Ctrl+CapsLock"))
                QTest::keyClick(okno.Edit1, Qt::Key_CapsLock, Qt::ControlModifier);
            else
                okno.Akcja(krok)->trigger();
        }
        QCOMPARE(okno.Stan().trybKlawiatury, tryb);
        QCOMPARE(okno.Widok().zestawShifted(), shifted);
        QCOMPARE(okno.ImageMapaLayer->geometry(), okno.ImageMapa->rect());
        // The overlay with the key of the brush marked: Q, which types the ball in Shift mode.
        const MapyKlawiatury& mapy = TDostepDoOkna::mapy(okno.okno());
        QImage oczekiwana = mapy.mapa(tryb, shifted);
        OznaczKlawisz(oczekiwana, 15, tryb == 1, mapy.kolorMapy());
        QCOMPARE(int(okno.Widok().znakPedzla()), 81);
        QCOMPARE(JakPiksele(okno.ImageMapaLayer->pixmap().toImage()), JakPiksele(oczekiwana));
        // Key Q at (70, 41) carries a character in the map colour (blue by default).
        const QImage pokazana = okno.ImageMapaLayer->pixmap().toImage();
        bool niebieski = false;
        for (int y = 41; y < 57; ++y)
            for (int x = 70; x < 86; ++x)
                niebieski |= pokazana.pixelColor(x, y) == QColor(0, 0, 255);
        QVERIFY(niebieski);
    }

    // F1 twice: one shortcuts window; it goes with the main window.
    void SkrotyOtwieraneRaz()
    {
        OknoTestowe okno(false);
        Pokaz(okno);
        QCOMPARE(okno.dane().Znajdz("shortcuts_pl.htm"), QStringLiteral(KALEIDRA_DATA_DIR "/shortcuts_pl.htm"));
        QVERIFY(!TOSkroty::Otwarte());
        QTest::keyClick(okno.Edit1, Qt::Key_F1);
        TOSkroty* pierwsze = TOSkroty::Otwarte();
        QVERIFY(pierwsze);
        QVERIFY(pierwsze->isVisible());
        QApplication::setActiveWindow(&okno.okno());
        okno.Edit1->setFocus();
        QTest::keyClick(okno.Edit1, Qt::Key_F1);
        okno.Akcja("MSkrotyKlawiszowe")->trigger();
        QCOMPARE(TOSkroty::Otwarte(), pierwsze);
        int okna = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            okna += qobject_cast<TOSkroty*>(w) && w->isVisible();
        QCOMPARE(okna, 1);
        QVERIFY(okno->close());
        QTest::qWait(0);
        QVERIFY(!TOSkroty::Otwarte());
    }

    // Help → the manual opens the page of the chosen language, the user's own before the shipped
    // one; with none anywhere the bilingual message names the folders looked in.
    void PodrecznikWJezyku_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<bool>("wlasny");         // the user put a help_pl.html in the data folder
        QTest::addColumn<bool>("bezDostarczonych");  // no shipped data to be found
        QTest::addColumn<QString>("otwarty");     // "" for none; else the name, in the shipped folder or the user's
        QTest::newRow("Polish") << "" << false << false << "help_pl.html";
        QTest::newRow("English") << "en" << false << false << "help_en.html";
        QTest::newRow("no German manual: English") << "de" << false << false << "help_en.html";
        QTest::newRow("the user's own") << "" << true << false << "help_pl.html";
        QTest::newRow("none anywhere") << "" << false << true << "";
    }
    void PodrecznikWJezyku()
    {
        QFETCH(QString, jezyk);
        QFETCH(bool, wlasny);
        QFETCH(bool, bezDostarczonych);
        QFETCH(QString, otwarty);
        NowyDom(jezyk);
        OknoTestowe okno(false);
        Pokaz(okno);
        if (wlasny) {
            QFile f(okno.folderDanych() + "help_pl.html");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<p>mine</p>");
        }
        if (bezDostarczonych)
            okno.U().ustawienia.UstawDane(MiejscaDanych(okno.folderDanych(), {dom->filePath("nie_ma")}));
        LapaczAdresow lapacz;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &lapacz, "otworz");
        QString blad;
        Odpowiedz<TDialogLoadSaveError>([&blad](TDialogLoadSaveError* d) {
            blad = d->LabelInfo->text();
            d->GOK->click();
        });
        QAction* pozycja = okno.Akcja("MPodrecznik");
        QVERIFY(pozycja->isVisible() && pozycja->isEnabled());
        // There is no German language file: the texts stay Polish.
        QCOMPARE(pozycja->text(), jezyk == "en" ? QStringLiteral("User manual") : QStringLiteral("Podręcznik programu"));
        pozycja->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        if (otwarty.isEmpty()) {
            QVERIFY(lapacz.adresy.isEmpty());
            QVERIFY(blad.startsWith(QStringLiteral("The help files are missing!")));
            QVERIFY(blad.endsWith(okno.folderDanych() + '\n' + dom->filePath("nie_ma/")));
            return;
        }
        QVERIFY(blad.isEmpty());
        const QString folder = wlasny ? okno.folderDanych() : QStringLiteral(KALEIDRA_DATA_DIR "/");
        QCOMPARE(lapacz.adresy, QList<QUrl>{QUrl::fromLocalFile(folder + otwarty)});
    }

    // The donation item and button exist only where the build has a donation page.
    void DotacjaTylkoZeStrona()
    {
        OknoTestowe okno(false);
        Pokaz(okno);
        QCOMPARE(okno.Akcja("MDotacja")->isVisible(), DotacjaDostepna());
        QCOMPARE(okno.GPayPal->isVisible(), DotacjaDostepna());
        // A hidden item cannot be run by its shortcut either.
        QCOMPARE(okno.Akcja("MDotacja")->isEnabled(), DotacjaDostepna());
        QVERIFY(okno.Akcja("MSkrotyKlawiszowe")->isEnabled());
    }

    // "Gotowe!" is one undoable step; undo and redo give back the saved bytes; the default
    // author is set only when asked.
    void WlasciwosciJednymKrokiem_data()
    {
        QTest::addColumn<QString>("autor");
        QTest::addColumn<QString>("nazwa");
        QTest::addColumn<bool>("domyslny");
        QTest::newRow("both, as default") << "Ola K" << "Zachod slonca" << true;
        QTest::newRow("name only") << "" << "Kot" << false;
        QTest::newRow("nothing edited") << "" << "" << false;
    }
    void WlasciwosciJednymKrokiem()
    {
        QFETCH(QString, autor);
        QFETCH(QString, nazwa);
        QFETCH(bool, domyslny);
        OknoTestowe okno(false);
        Pokaz(okno);
        okno.Sesja().dokumentDoZapisu().data = QStringLiteral("20121224183005");
        const QByteArray przed = Bajty(okno);
        const int kroki = okno.Sesja().historia().liczbaKrokow();

        okno.Akcja("MWlasciwosciInfo")->trigger();
        QVERIFY(okno.PanelWlasciwosciInfo->isVisible());
        QCOMPARE(okno.PanelWlasciwosciData->text(),
                 QLocale::system().toString(QDate(2012, 12, 24), QLocale::LongFormat) + " "
                     + QLocale::system().toString(QTime(18, 30, 5), QLocale::LongFormat));
        okno.PanelWlasciwosciAutor->setFocus();
        QTest::keyClicks(okno.PanelWlasciwosciAutor, autor);
        okno.PanelWlasciwosciNazwa->setFocus();
        QTest::keyClicks(okno.PanelWlasciwosciNazwa, nazwa);
        okno.CPanelWlasciwosciDefault->setChecked(domyslny);
        QTest::mouseClick(okno.PanelWlasciwosciOK, Qt::LeftButton);

        QCOMPARE(okno.Dokument().autor, autor);
        QCOMPARE(okno.Dokument().nazwa, nazwa);
        QCOMPARE(okno.Sesja().historia().liczbaKrokow(), kroki + 1);
        QVERIFY(okno.Sesja().zmodyfikowany());
        QVERIFY(okno.windowTitle().startsWith("* "));
        QCOMPARE(okno.Ustawienia().wartosc("def_autor"), domyslny ? autor : QString());
        const QByteArray po = Bajty(okno);

        okno.Akcja("MCofnij")->trigger();
        QCOMPARE(Bajty(okno), przed);
        QVERIFY(!okno.Sesja().zmodyfikowany());
        QCOMPARE(okno.PanelWlasciwosciNazwa->text(), QString());
        okno.Akcja("MPowtorz")->trigger();
        QCOMPARE(Bajty(okno), po);
        QCOMPARE(okno.PanelWlasciwosciNazwa->text(), nazwa);
        okno.Sesja().OznaczZapisany();
    }

    // Open, "Nie zapisuj", then Cancel in the file dialog: the empty document is on screen at once.
    void OtworzNieZapisujAnulujRysuje()
    {
        OknoTestowe okno(false);
        Pokaz(okno);
        const QImage pusty = okno.ekran().obraz().copy();
        QTest::keyClick(okno.Edit1, Qt::Key_Q);
        QVERIFY(okno.Sesja().zmodyfikowany());
        QVERIFY(okno.ekran().obraz() != pusty);

        bool zapytano = false;
        Odpowiedz<TDialogPotwierdzenie>([&zapytano](TDialogPotwierdzenie* d) {
            zapytano = true;
            d->GNieZapisuj->click();
        });
        bool anulowano = false;
        Odpowiedz<QFileDialog>([&anulowano](QFileDialog* d) {
            anulowano = true;
            d->reject();
        });
        okno.Akcja("MWczytaj")->trigger();
        QVERIFY(zapytano);
        QVERIFY(anulowano);
        QVERIFY(!okno.Sesja().zmodyfikowany());
        QCOMPARE(okno.Dokument().pobierzZnak(0, 0, 0, 0)->kolor, kvznak{}.kolor);
        QCOMPARE(okno.ekran().obraz(), pusty);
    }

    // New and Open bring the cursor (home) into view.
    void NowyPrzewijaDoKursora()
    {
        OknoTestowe okno(false);
        Pokaz(okno);
        okno->resize(okno->minimumSize());
        okno.Akcja("MWielkosc3")->trigger();
        QTest::qWait(0);
        QScrollBar* poziomy = okno.box->horizontalScrollBar();
        QScrollBar* pionowy = okno.box->verticalScrollBar();
        QVERIFY(poziomy->maximum() > 0 && pionowy->maximum() > 0);
        poziomy->setValue(poziomy->maximum());
        pionowy->setValue(pionowy->maximum());
        okno.Akcja("MNowy")->trigger();
        QCOMPARE(poziomy->value(), 0);
        QCOMPARE(pionowy->value(), 0);
    }

    // A completer list left open by the Open dialog closes with it, and the workspace gets the keys.
    void DialogNieZostawiaListy()
    {
        OknoTestowe okno(false);
        Pokaz(okno);
        QPointer<QAbstractItemView> lista;
        Odpowiedz<QFileDialog>([&lista](QFileDialog* d) {
            auto* nazwa = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nazwa && nazwa->completer());
            // A list over the dialog, as typing a name leaves it.
            lista = nazwa->completer()->popup();
            lista->show();
            QVERIFY(lista->isVisible());
            d->reject();
        });
        okno.Akcja("MWczytaj")->trigger();
        QVERIFY(lista);
        QVERIFY(!lista->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(okno.Edit1));
        // The keys draw again.
        QTest::keyClick(okno.Edit1, Qt::Key_W);
        QVERIFY(okno.Sesja().zmodyfikowany());
        okno.Sesja().OznaczZapisany();
    }

    // Default size with one panel open: the whole 40 x 25 picture at 2x (with its border) and the
    // status panels' texts unshortened, the reverse marker too.
    void RozmiarDomyslnyMiesciObrazIStatus()
    {
        OknoTestowe okno(false);
        Pokaz(okno);
        // The offscreen screen is smaller than the default size, which start-up keeps on the screen.
        okno->resize(TDostepDoOkna::DomyslnyRozmiarOkna(okno.okno()));
        okno.Akcja("MRamka")->trigger();
        QVERIFY(okno.Widok().widok().ramka);
        okno.Akcja("MWlasciwosciInfo")->trigger();
        QVERIFY(okno.Tools->isVisible());
        okno.Akcja("MNegatyw")->trigger();
        QTest::keyClick(okno.Edit1, Qt::Key_Q);
        QTest::keyClick(okno.Edit1, Qt::Key_Left);
        QTest::qWait(0);
        QApplication::processEvents();
        QVERIFY(okno.Status->tekst(8).contains(" + (N)"));
        QCOMPARE(okno.Status->tekst(6), okno.Tekst("vt_beznazwy"));
        QVERIFY(!okno.box->horizontalScrollBar()->isVisible());
        QVERIFY(!okno.box->verticalScrollBar()->isVisible());
        QVERIFY(okno.box->viewport()->width() >= okno.Image1->width());
        QVERIFY(okno.box->viewport()->height() >= okno.Image1->height());
        for (int i = 0; i < okno.Status->liczbaPaneli(); ++i)
            QVERIFY2(!TekstPanelu(okno.Status, i)->skrocona(), qPrintable(okno.Status->tekst(i)));
        okno.Sesja().OznaczZapisany();
    }

    // A narrow status panel shortens its text and offers the whole of it as the tool tip.
    void PanelSkracaZPodpowiedzia()
    {
        TPasekStatusu pasek(2, nullptr);
        pasek.ustawTekst(0, QStringLiteral("Bardzo długi tekst, który się nie zmieści"));
        pasek.ustawRozciagany(1);
        pasek.resize(90, 30);
        pasek.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pasek));
        TEtykietaPaska* tekst = TekstPanelu(&pasek, 0);
        QVERIFY(tekst->skrocona());
        QCOMPARE(pasek.tekst(0), QStringLiteral("Bardzo długi tekst, który się nie zmieści"));
        QHelpEvent pomoc(QEvent::ToolTip, QPoint(2, 2), tekst->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(tekst, &pomoc);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), pasek.tekst(0));
        QToolTip::hideText();
    }

    // The window's place and size come back at the next run; a settings file without them gives
    // the default size, and one that asks for more than the screen gives a window on the screen.
    void PolozenieOknaZapamietane()
    {
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect nowe(ekran.left() + 40, ekran.top() + 50, ekran.width() - 100, ekran.height() - 90);
        QRect zapamietane;
        {
            OknoTestowe okno(false);
            Pokaz(okno);
            QVERIFY(okno->geometry() != nowe);
            okno->setGeometry(nowe);
            QTest::qWait(0);
            zapamietane = okno->geometry();
            QVERIFY(okno->close());
        }
        QString folder;
        {
            OknoTestowe drugie(false);
            QCOMPARE(drugie->geometry(), zapamietane);
            QVERIFY(drugie.Ustawienia()
                        .wartosc("okno_polozenie")
                        .startsWith(QStringLiteral("%1,%2,").arg(nowe.left()).arg(nowe.top())));
            folder = drugie.folderDanych();
        }
        // A hand-edited file of a few bytes asking for a window of 100000 x 100000.
        ListaNazw u;
        QVERIFY(CzytajPlikListy(folder, PLIK_USTAWIEN, u));
        u.ustawWartosc("okno_polozenie", "0,0,100000,100000");
        QVERIFY(ZapiszPlikListy(folder, PLIK_USTAWIEN, u));
        OknoTestowe trzecie(false);
        Pokaz(trzecie);
        // The size the screen's, the corner on it (the window's frame lies around that).
        const QRect r = trzecie->geometry();
        QVERIFY2(r.width() <= ekran.width() && r.height() <= ekran.height() && ekran.contains(r.topLeft()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    }

    // Checked items with a picture show the check mark, not a framed picture.
    void ZaznaczonePozycjeBezObrazka()
    {
        OknoTestowe okno(false);
        int zObrazkiem = 0;
        for (const PozycjaMenu& p : PozycjeMenu()) {
            QAction* a = okno.Akcja(QString::fromUtf8(p.nazwa));
            if (!a || !a->isCheckable())
                continue;
            zObrazkiem += !a->icon().isNull();
            QVERIFY2(a->icon().isNull() || !a->isIconVisibleInMenu(), p.nazwa);
        }
        QVERIFY(zObrazkiem > 0);
    }

    // Qt's own texts (standard buttons, file dialog) speak the chosen language from the start and
    // follow the language switch.
    void TekstyQtWJezykuProgramu()
    {
        const auto anuluj = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        OknoTestowe okno(false);
        QCOMPARE(anuluj(), QStringLiteral("Anuluj"));
        ZapiszWybranyJezyk(QStringLiteral("en"));
        TDostepDoOkna::ZastosujJezyk(okno.okno());
        QCOMPARE(anuluj(), QStringLiteral("Cancel"));
        ZapiszWybranyJezyk(QString());
        TDostepDoOkna::ZastosujJezyk(okno.okno());
        QCOMPARE(anuluj(), QStringLiteral("Anuluj"));
    }

    // At the first start the hint says that typing draws, in the language chosen; not afterwards.
    void WskazowkaPierwszegoStartu_data()
    {
        QTest::addColumn<QString>("jezyk");
        QTest::addColumn<QString>("poczatek");
        QTest::newRow("pl") << "" << "Pisz na klawiaturze";
        QTest::newRow("en") << "en" << "Type on the keyboard";
    }
    void WskazowkaPierwszegoStartu()
    {
        QFETCH(QString, jezyk);
        QFETCH(QString, poczatek);
        NowyDom(jezyk);
        {
            OknoTestowe okno(false);
            Pokaz(okno);
            okno.Timer1->stop();
            QTRY_VERIFY2(okno.Status2->tekst(0).startsWith(poczatek), qPrintable(okno.Status2->tekst(0)));
            // It stays for as long as the user reads, well past a message's three seconds, and a
            // modifier alone is no key yet.
            for (int i = 0; i < 20; ++i)
                okno.Timer1Timer();
            QTest::keyClick(okno.Edit1, Qt::Key_Shift);
            QVERIFY(okno.Status2->tekst(0).startsWith(poczatek));
            // The first key takes it away, and draws.
            okno.Edit1->setFocus();
            QTest::keyClick(okno.Edit1, Qt::Key_Q);
            QCOMPARE(okno.Status2->tekst(0), QString());
            QCOMPARE(int(okno.Dokument().pobierzZnak(0, 0, 0, 0)->kod), 17);
            // Later messages age as always.
            okno.Komunikat(QStringLiteral("ramka_on"));
            for (int i = 0; i < 6; ++i)
                okno.Timer1Timer();
            QCOMPARE(okno.Status2->tekst(0), QString());
            okno.Sesja().OznaczZapisany();
            QVERIFY(okno->close());
        }
        OknoTestowe drugie(false);
        Pokaz(drugie);
        QTest::qWait(20);
        QVERIFY(!drugie.Status2->tekst(0).startsWith(poczatek));
    }
};

QTEST_MAIN(TestMapaPomoc)
#include "test_mapa_pomoc.moc"
