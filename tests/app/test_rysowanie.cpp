// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing with the mouse through the real window: strokes played as lists of mouse events on the
// workspace picture, the palette's pick, lines and rectangles, and each drawing undone as one step.
#include "app/paletaznakow.h"
#include "app/wyborjezyka.h"
#include "display/mapaklawiatury.h"
#include "editing/klawisze.h"
#include "editing/mysz.h"
#include "files/plikqlm.h"
#include "oknotestowe.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// One recorded mouse event over the picture, at the middle of a cell or at a picture point.
struct Mysz {
    QEvent::Type typ;
    QPoint punkt;
    Qt::MouseButton przycisk = Qt::NoButton;
    Qt::MouseButtons wcisniete = Qt::NoButton;
    Qt::KeyboardModifiers modyfikatory = Qt::NoModifier;
};

QByteArray Bajty(OknoTestowe& o)
{
    return ZapiszDokument(o.Sesja().dokumentDoZapisu());
}

}  // namespace

class TestRysowanie : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dane_;
    std::unique_ptr<OknoTestowe> okno_;

    OknoTestowe& Okno()
    {
        okno_.reset();
        okno_ = std::make_unique<OknoTestowe>();
        [&] { QVERIFY(okno_->aktywne()); }();
        return *okno_;
    }

    kvznak Znak(int wiersz, int kolumna) { return *okno_->Dokument().pobierzZnak(0, 0, wiersz, kolumna); }

    // The middle of cell (wiersz, kolumna) on the picture.
    QPoint Srodek(int wiersz, int kolumna) { return okno_->Geometria().komorka(wiersz, kolumna).center(); }

    void Odtworz(const std::vector<Mysz>& zdarzenia)
    {
        for (const Mysz& m : zdarzenia) {
            QMouseEvent z(m.typ, QPointF(m.punkt), QPointF(okno_->Image1->mapToGlobal(m.punkt)), m.przycisk,
                          m.wcisniete, m.modyfikatory);
            QApplication::sendEvent(okno_->Image1, &z);
        }
        QCoreApplication::processEvents();
    }

    // A drag with one button from cell to cell through the cells given, in one event each.
    void Przeciagnij(const std::vector<QPoint>& komorki, Qt::MouseButton przycisk = Qt::LeftButton,
                     Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        std::vector<Mysz> z;
        for (std::size_t i = 0; i < komorki.size(); ++i) {
            const QPoint p = Srodek(komorki[i].y(), komorki[i].x());
            if (i == 0)
                z.push_back({QEvent::MouseButtonPress, p, przycisk, przycisk, m});
            else
                z.push_back({QEvent::MouseMove, p, Qt::NoButton, przycisk, m});
        }
        const QPoint koniec = Srodek(komorki.back().y(), komorki.back().x());
        z.push_back({QEvent::MouseButtonRelease, koniec, przycisk, Qt::NoButton, m});
        Odtworz(z);
    }

    // The cells of the first layer that hold a character.
    std::set<std::pair<int, int>> Malowane()
    {
        std::set<std::pair<int, int>> m;
        for (int w = 0; w < okno_->Dokument().wysokosc(); ++w)
            for (int k = 0; k < okno_->Dokument().szerokosc(); ++k)
                if (Znak(w, k).maZnak())
                    m.insert({w, k});
        return m;
    }

private slots:
    void initTestCase()
    {
        static QTemporaryDir rejestr;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, rejestr.path());
    }

    void init() { dane_ = NoweDane(); }
    void cleanup() { okno_.reset(); }

    // A fast drag: a few motion events far apart, at slopes no event lands between; every cell
    // the pointer crossed is painted, so each row and column between the ends has a cell, and the
    // painted cells are one chain of neighbours. Undo takes the whole stroke back at once.
    void pioroBezPrzerw()
    {
        OknoTestowe& o = Okno();
        o.Widok().UstawKolorKursora(7);
        o.Polecenie("MMyszP");
        QCOMPARE(o.Widok().narzedzie(), NarzedzieMyszy::Pioro);
        const QByteArray przed = Bajty(o);
        const std::vector<QPoint> droga = {{1, 2}, {30, 9}, {33, 22}, {3, 24}};
        Przeciagnij(droga);

        const std::set<std::pair<int, int>> m = Malowane();
        for (const auto& [w, k] : m)
            QCOMPARE(Znak(w, k), (kvznak{7, o.Widok().znakPedzla()}));
        for (std::size_t i = 1; i < droga.size(); ++i) {
            const QPoint a = droga[i - 1], b = droga[i];
            // Along the longer side of each leg, every row (or column) between the ends has a cell.
            const bool poziomo = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
            for (int t = std::min(poziomo ? a.x() : a.y(), poziomo ? b.x() : b.y());
                 t <= std::max(poziomo ? a.x() : a.y(), poziomo ? b.x() : b.y()); ++t) {
                bool jest = false;
                for (const auto& [w, k] : m)
                    jest = jest || (poziomo ? k == t : w == t);
                QVERIFY2(jest, qPrintable(QStringLiteral("leg %1, %2 %3").arg(i).arg(poziomo ? "column" : "row").arg(t)));
            }
        }
        // One chain: from the first cell, neighbours (sides or corners) reach every painted cell.
        std::set<std::pair<int, int>> osiagniete{{2, 1}}, kolejka{{2, 1}};
        QVERIFY(m.count({2, 1}));
        while (!kolejka.empty()) {
            const auto [w, k] = *kolejka.begin();
            kolejka.erase(kolejka.begin());
            for (int dw = -1; dw <= 1; ++dw)
                for (int dk = -1; dk <= 1; ++dk)
                    if (m.count({w + dw, k + dk}) && osiagniete.insert({w + dw, k + dk}).second)
                        kolejka.insert({w + dw, k + dk});
        }
        QCOMPARE(osiagniete.size(), m.size());
        QVERIFY(m.count({24, 3}));

        QVERIFY(o.Sesja().zmodyfikowany());
        o.Polecenie("MCofnij");
        QCOMPARE(Bajty(o), przed);
        o.Polecenie("MPowtorz");
        QCOMPARE(Malowane(), m);
        // The picture shows what the document holds after every step.
        QCOMPARE(o.RozniceObrazu(), QString());
    }

    // What a press paints over a cell holding character 1 in colour 3, by button and modifier.
    void pioroModyfikatory_data()
    {
        QTest::addColumn<int>("przycisk");
        QTest::addColumn<int>("modyfikatory");
        QTest::addColumn<int>("kolor");
        QTest::addColumn<int>("kod");
        QTest::newRow("paint") << int(Qt::LeftButton) << int(Qt::NoModifier) << 14 << 81;
        QTest::newRow("colour only") << int(Qt::LeftButton) << int(Qt::ShiftModifier) << 14 << 1;
        QTest::newRow("character only") << int(Qt::LeftButton) << int(Qt::AltModifier) << 3 << 81;
        QTest::newRow("erase") << int(Qt::RightButton) << int(Qt::NoModifier) << int(ZNAK_PUSTY) << 1;
        QTest::newRow("eyedropper writes nothing") << int(Qt::LeftButton) << int(Qt::ControlModifier) << 3 << 1;
    }

    void pioroModyfikatory()
    {
        QFETCH(int, przycisk);
        QFETCH(int, modyfikatory);
        QFETCH(int, kolor);
        QFETCH(int, kod);
        OknoTestowe& o = Okno();
        o.Przygotuj([](c64kvfile& d) {
            for (int k = 0; k < 4; ++k)
                *d.pobierzZnak(0, 0, 5, k) = {3, 1};
        });
        o.Widok().UstawKolorKursora(14);
        o.Widok().UstawZnakPedzla(81);
        o.Polecenie("MMyszP");
        const auto p = Qt::MouseButton(przycisk);
        Przeciagnij({{0, 5}, {3, 5}}, p, Qt::KeyboardModifiers(modyfikatory));
        for (int k = 0; k < 4; ++k)
            QCOMPARE(Znak(5, k), (kvznak{std::uint8_t(kolor), std::uint8_t(kod)}));
        // Empty cells next to the stroke stay empty, whatever the modifier.
        QVERIFY(!Znak(5, 4).maZnak());
    }

    // Ctrl+click takes the character and colour the cell shows, through the visible layers.
    void pipeta()
    {
        OknoTestowe& o = Okno();
        o.Przygotuj([](c64kvfile& d) { *d.pobierzZnak(0, 0, 2, 3) = {5, 42}; });
        o.Polecenie("MMyszP");
        Przeciagnij({{3, 2}}, Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(int(o.Widok().znakPedzla()), 42);
        QCOMPARE(o.Widok().kolorKursora(), 5);
        QVERIFY(!o.Sesja().zmodyfikowany());
    }

    void pioroOdmowa_data()
    {
        QTest::addColumn<bool>("ukryta");
        QTest::addColumn<QString>("klucz");
        QTest::newRow("locked") << false << "warstwa_jest_zablokowana";
        QTest::newRow("hidden") << true << "warstwa_jest_niewidoczna";
    }

    void pioroOdmowa()
    {
        QFETCH(bool, ukryta);
        QFETCH(QString, klucz);
        OknoTestowe& o = Okno();
        o.Przygotuj([&](c64kvfile& d) {
            d.warstwa(0, 0)->niewidoczna = ukryta;
            d.warstwa(0, 0)->zablokowana = !ukryta;
        });
        for (const char* narzedzie : {"MMyszP", "MMyszL", "MMyszW"}) {
            o.Polecenie(narzedzie);
            Przeciagnij({{1, 1}, {6, 4}});
            QVERIFY(Malowane().empty());
            QCOMPARE(o.Status2->tekst(0), o.Tekst(klucz));
            QVERIFY(!o.Sesja().zmodyfikowany());
        }
    }

    // Lines and rectangles: previewed while dragged (the document untouched), written on release
    // as one step each.
    void ksztalty_data()
    {
        QTest::addColumn<QString>("narzedzie");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPoint>("koniec");
        QTest::addColumn<QString>("komorki");  // rows of the 8 x 6 area from (0, 0), '#' painted
        QTest::newRow("line") << "MMyszL" << false << QPoint(4, 2)
                              << "......\n.##...\n...##.\n......";
        QTest::newRow("line 45") << "MMyszL" << true << QPoint(5, 3)
                                 << "......\n.#....\n..#...\n...#..";
        QTest::newRow("rectangle") << "MMyszR" << false << QPoint(4, 3)
                                   << "......\n.####.\n.#..#.\n.####.";
        QTest::newRow("square") << "MMyszR" << true << QPoint(5, 3)
                                << "......\n.###..\n.#.#..\n.###..";
        QTest::newRow("filled") << "MMyszW" << false << QPoint(4, 3)
                                << "......\n.####.\n.####.\n.####.";
    }

    void ksztalty()
    {
        QFETCH(QString, narzedzie);
        QFETCH(bool, shift);
        QFETCH(QPoint, koniec);
        QFETCH(QString, komorki);
        OknoTestowe& o = Okno();
        o.Polecenie(narzedzie.toLatin1().constData());
        const QByteArray przed = Bajty(o);
        const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
        Odtworz({{QEvent::MouseButtonPress, Srodek(1, 1), Qt::LeftButton, Qt::LeftButton, m},
                 {QEvent::MouseMove, Srodek(koniec.y(), koniec.x()), Qt::NoButton, Qt::LeftButton, m}});
        auto* podglad = o.K<QWidget>(QStringLiteral("PodgladRysunku"));
        QVERIFY(podglad && podglad->isVisible());
        QCOMPARE(Bajty(o), przed);
        Odtworz({{QEvent::MouseButtonRelease, Srodek(koniec.y(), koniec.x()), Qt::LeftButton, Qt::NoButton, m}});
        QVERIFY(!podglad->isVisible());

        const QStringList wiersze = komorki.split(u'\n');
        for (int w = 0; w < wiersze.size(); ++w)
            for (int k = 0; k < wiersze[w].size(); ++k)
                QVERIFY2(Znak(w, k).maZnak() == (wiersze[w][k] == u'#'), qPrintable(QStringLiteral("%1,%2").arg(w).arg(k)));
        QCOMPARE(int(Malowane().size()), int(komorki.count(u'#')));
        o.Polecenie("MCofnij");
        QCOMPARE(Bajty(o), przed);
    }

    // A pasted block follows a drag with the mouse, whatever tool is chosen, and stays floating;
    // a click places it as Enter does, in one step.
    void blokMysza_data()
    {
        QTest::addColumn<QString>("narzedzie");
        QTest::newRow("select") << "MMyszZ";
        QTest::newRow("pen") << "MMyszP";
    }

    void blokMysza()
    {
        QFETCH(QString, narzedzie);
        OknoTestowe& o = Okno();
        o.Przygotuj([](c64kvfile& d) {
            *d.pobierzZnak(0, 0, 0, 0) = {2, 1};
            *d.pobierzZnak(0, 0, 0, 1) = {2, 2};
        });
        Przeciagnij({{0, 0}, {1, 0}});
        o.Polecenie("MKopiuj");
        o.Polecenie("MWklej");
        QVERIFY(o.Stan().wklejanie());
        o.Polecenie(narzedzie.toLatin1().constData());
        const QByteArray przed = Bajty(o);
        // Held by its second cell, dragged three rows down and four columns right.
        Przeciagnij({{1, 0}, {3, 2}, {5, 3}});
        QVERIFY(o.Stan().wklejanie());
        QCOMPARE(o.Stan().wklejany->obszar().topLeft(), QPoint(4, 3));
        QCOMPARE(Bajty(o), przed);
        QCOMPARE(o.RozniceObrazu(), QString());

        Przeciagnij({{9, 9}});
        QVERIFY(!o.Stan().wklejanie());
        QCOMPARE(Znak(3, 4), (kvznak{2, 1}));
        QCOMPARE(Znak(3, 5), (kvznak{2, 2}));
        QVERIFY(!Znak(9, 9).maZnak());
        o.Polecenie("MCofnij");
        QCOMPARE(Bajty(o), przed);
    }

    // Ctrl+wheel zooms one step, between 1x and 8x, keeping the cell under the mouse where it was;
    // the wheel alone leaves the zoom to the scroll box.
    void powiekszenieKolkiem_data()
    {
        QTest::addColumn<int>("od");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("na");
        QTest::newRow("2x in") << 2 << 120 << true << 3;
        QTest::newRow("5x out") << 5 << -120 << true << 4;
        QTest::newRow("7x in") << 7 << 120 << true << 8;
        QTest::newRow("8x is the largest") << 8 << 120 << true << 8;
        QTest::newRow("1x is the smallest") << 1 << -120 << true << 1;
        QTest::newRow("no Ctrl") << 3 << 120 << false << 3;
    }

    void powiekszenieKolkiem()
    {
        QFETCH(int, od);
        QFETCH(int, delta);
        QFETCH(bool, ctrl);
        QFETCH(int, na);
        OknoTestowe& o = Okno();
        o.Polecenie(QStringLiteral("MWielkosc%1").arg(od).toLatin1().constData());
        QCOMPARE(o.Widok().widok().powiekszenie(), od);
        // The view in the middle of the picture (centred by the box when smaller), and a point a
        // little off the middle of the view, over a cell.
        for (QScrollBar* pasek : {o.box->horizontalScrollBar(), o.box->verticalScrollBar()})
            pasek->setValue(pasek->maximum() / 2);
        QWidget* widok = o.box->viewport();
        const QPoint punktWidoku = widok->rect().center() + QPoint(7, -5);
        const auto komorkaPod = [&] {
            return KomorkaMyszy(o.Geometria(), o.Image1->mapFrom(widok, punktWidoku), ZdarzenieMyszy::Ruch);
        };
        const std::optional<QPoint> przed = komorkaPod();
        QVERIFY(przed);
        const QPoint p = o.Image1->mapFrom(widok, punktWidoku);
        QWheelEvent z(QPointF(p), QPointF(o.Image1->mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(o.Image1, &z);
        QCoreApplication::processEvents();
        QCOMPARE(o.Widok().widok().powiekszenie(), na);
        QVERIFY(o.Akcja(QStringLiteral("MWielkosc%1").arg(na))->isChecked());
        if (ctrl)
            QCOMPARE(komorkaPod(), przed);
        QCOMPARE(o.RozniceObrazu(), QString());
    }

    // A stroke leaves the view where the artist scrolled it, even with the cursor out of sight, and
    // the status bar follows the cells it painted once the queued events are handled.
    void pioroNiePrzewijaWidoku()
    {
        OknoTestowe& o = Okno();
        o.Polecenie("MWielkosc8");
        o.Polecenie("MMyszP");
        o.Widok().UstawZnakPedzla(1);
        QScrollBar* poziomy = o.box->horizontalScrollBar();
        QScrollBar* pionowy = o.box->verticalScrollBar();
        QVERIFY(poziomy->maximum() > 0 && pionowy->maximum() > 0);
        poziomy->setValue(poziomy->maximum());
        pionowy->setValue(pionowy->maximum());
        const QPoint widok(poziomy->value(), pionowy->value());
        const int w = o.Dokument().wysokosc() - 2, k = o.Dokument().szerokosc() - 2;
        QVERIFY(!o.Geometria().komorka(0, 0).intersects(o.Image1->widoczny()));
        Przeciagnij({{k - 3, w}, {k, w}});
        QCOMPARE(Znak(w, k).kod, std::uint8_t(1));
        QCOMPARE(QPoint(poziomy->value(), pionowy->value()), widok);

        // Over the cursor's cell: the status names the key that types the character now there.
        poziomy->setValue(0);
        pionowy->setValue(0);
        QCOMPARE(o.Stan().kursorWiersz, 0);
        QCOMPARE(o.Stan().kursorKolumna, 0);
        Przeciagnij({{0, 0}});
        QCOMPARE(Znak(0, 0).kod, std::uint8_t(1));
        QCOMPARE(o.Status->tekst(8), QStringLiteral("A  "));
        QCOMPARE(o.RozniceObrazu(), QString());
    }

    // "Fit to window": the largest zoom whose whole picture fits the view.
    void dopasujDoOkna_data()
    {
        QTest::addColumn<QSize>("wymiary");
        QTest::newRow("40 x 25") << QSize(40, 25);
        QTest::newRow("10 x 6") << QSize(10, 6);
        QTest::newRow("200 x 100") << QSize(200, 100);
    }

    void dopasujDoOkna()
    {
        QFETCH(QSize, wymiary);
        OknoTestowe& o = Okno();
        o.Przygotuj([&](c64kvfile& d) { d.zmienRozmiar(wymiary.width(), wymiary.height()); });
        const QSize okno = o.box->viewport()->size();
        o.Polecenie("MWielkoscOkno");
        const WidokEkranu w = o.Widok().widok();
        const auto rozmiar = [&](int zoom) {
            WidokEkranu v = w;
            v.ustawPowiekszenie(zoom);
            return GeometriaEkranu(wymiary.width(), wymiary.height(), v).rozmiar();
        };
        const int z = w.powiekszenie();
        if (z > 1) {
            QVERIFY(rozmiar(z).width() <= okno.width() && rozmiar(z).height() <= okno.height());
        }
        if (z < MAKS_POWIEKSZENIE) {
            QVERIFY(rozmiar(z + 1).width() > okno.width() || rozmiar(z + 1).height() > okno.height());
        }
    }

    // A click on the palette picks the brush character; the status bar names the key that types it,
    // and reverse typing picks the reverse form at the same place.
    void paleta_data()
    {
        QTest::addColumn<bool>("negatyw");
        QTest::addColumn<int>("miejsce");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("klawisz");
        QTest::newRow("A") << false << 1 << 1 << "A  ";
        QTest::newRow("Shift+A") << false << 65 << 65 << "Shift + A  ";
        QTest::newRow("C=+A") << false << 112 << 112 << "C= + A  ";
        QTest::newRow("reverse A") << true << 1 << 129 << "A + (N)  ";
        QTest::newRow("reverse place of 129") << true << 129 << 1 << "A  ";
    }

    void paleta()
    {
        QFETCH(bool, negatyw);
        QFETCH(int, miejsce);
        QFETCH(int, kod);
        QFETCH(QString, klawisz);
        OknoTestowe& o = Okno();
        if (negatyw)
            o.Polecenie("MNegatyw");
        o.Polecenie("MPaletaZnakow");
        auto* panel = o.K<QWidget>(QStringLiteral("PanelPaletaZnakow"));
        QVERIFY(panel && panel->isVisible());
        auto* paleta = o.K<TPaletaZnakow>(QStringLiteral("PaletaZnakow"));
        QVERIFY(paleta);
        QVERIFY(!paleta->obraz().isNull());
        const int pole = TPaletaZnakow::POLE;
        QTest::mouseClick(paleta, Qt::LeftButton, Qt::NoModifier,
                          QPoint((miejsce % 16) * pole + pole / 2, (miejsce / 16) * pole + pole / 2));
        QCOMPARE(int(o.Widok().znakPedzla()), kod);
        QCOMPARE(o.Status->tekst(8), klawisz);
        // The keyboard is back on the workspace: typing works as before.
        QVERIFY(o.Edit1->hasFocus());

        // The pen paints what was picked.
        o.Polecenie("MMyszP");
        Przeciagnij({{4, 4}});
        QCOMPARE(int(Znak(4, 4).kod), kod);
        o.Polecenie("MPaletaZnakow");
        QVERIFY(!panel->isVisible());
    }

    // The keyboard map marks the key that types the picked character: solid in the keyboard mode
    // that types it, dashed in the others until the mode is switched, with the modifier and
    // reverse video named in the map's tip.
    void mapaPokazujePedzel_data()
    {
        QTest::addColumn<bool>("negatyw");
        QTest::addColumn<int>("miejsce");
        QTest::addColumn<QString>("etykieta");
        // Bit t: the key types the character in keyboard mode t.
        QTest::addColumn<int>("tryby");
        QTest::addColumn<QString>("opis");
        QTest::newRow("A") << false << 1 << "A" << 0b001 << "A";
        QTest::newRow("Shift+Q, the ball") << false << 81 << "Q" << 0b010 << "Shift + Q";
        QTest::newRow("C=+A") << false << 112 << "A" << 0b100 << "C= + A";
        QTest::newRow("reverse Shift+W") << true << 87 << "W" << 0b010 << "Shift + W + (N)";
        QTest::newRow("digit 1, also with C=") << false << 49 << "1" << 0b101 << "1";
        QTest::newRow("reverse pound on Ins") << true << 28 << "Ins" << 0b001 << "Ins + (N)";
        QTest::newRow("backslash key, every mode") << false << 61 << "\\|" << 0b111 << "\\|";
    }

    void mapaPokazujePedzel()
    {
        QFETCH(bool, negatyw);
        QFETCH(int, miejsce);
        QFETCH(QString, etykieta);
        QFETCH(int, tryby);
        QFETCH(QString, opis);
        OknoTestowe& o = Okno();
        if (negatyw)
            o.Polecenie("MNegatyw");
        o.Polecenie("MPaletaZnakow");
        auto* paleta = o.K<TPaletaZnakow>(QStringLiteral("PaletaZnakow"));
        QVERIFY(paleta);
        const int pole = TPaletaZnakow::POLE;
        QTest::mouseClick(paleta, Qt::LeftButton, Qt::NoModifier,
                          QPoint((miejsce % 16) * pole + pole / 2, (miejsce / 16) * pole + pole / 2));
        QCOMPARE(int(o.Widok().znakPedzla()), negatyw ? miejsce + 128 : miejsce);
        const int oczekiwany = int(std::find(etykietyKlawiszy.begin(), etykietyKlawiszy.end(), etykieta) - etykietyKlawiszy.begin());
        QVERIFY(oczekiwany < LICZBA_KLAWISZY);

        // Opaque pixels on the ring 2 px wide around each key's 16 x 16 character area, of the 144.
        const auto ramki = [&] {
            const QImage mapa = o.ImageMapaLayer->pixmap().toImage();
            std::vector<int> ile(LICZBA_KLAWISZY, 0);
            for (int k = 0; k < LICZBA_KLAWISZY; ++k) {
                const QPoint p = pozycjeKlawiszy[std::size_t(k)];
                for (int y = p.y() - 2; y < p.y() + 18; ++y)
                    for (int x = p.x() - 2; x < p.x() + 18; ++x)
                        if (!QRect(p, QSize(16, 16)).contains(x, y) && qAlpha(mapa.pixel(x, y)) == 255)
                            ++ile[std::size_t(k)];
            }
            return ile;
        };
        const auto sprawdz = [&](bool pelna) {
            const std::vector<int> ile = ramki();
            for (int k = 0; k < LICZBA_KLAWISZY; ++k) {
                if (k != oczekiwany)
                    QCOMPARE(ile[std::size_t(k)], 0);
                else if (pelna)
                    QCOMPARE(ile[std::size_t(k)], 144);
                else
                    QVERIFY(ile[std::size_t(k)] > 0 && ile[std::size_t(k)] < 144);
            }
        };
        QCOMPARE(o.Stan().trybKlawiatury, 0);
        sprawdz(tryby & 1);
        QCOMPARE(o.ImageMapaLayer->toolTip(), o.Tekst("mapa_pedzel") + opis);
        // Caps Lock walks the modes; the marker is solid exactly in those that type the character.
        for (int t : {1, 2, 0}) {
            QTest::keyClick(o.Edit1, Qt::Key_CapsLock);
            QCOMPARE(o.Stan().trybKlawiatury, t);
            sprawdz((tryby >> t) & 1);
        }
    }
};

QTEST_MAIN(TestRysowanie)
#include "test_rysowanie.moc"
