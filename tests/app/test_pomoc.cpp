// SPDX-License-Identifier: GPL-3.0-or-later
// Help: the shortcuts window and its pages, the help files, the donation address, Qt's own
// translations and the keyboard-map overlay shown over the keyboard picture.
#include "app/dotacja.h"
#include "app/mapaklawiatury.h"
#include "app/menuglowne.h"
#include "app/tlumaczeniaqt.h"
#include "app/toskroty.h"
#include "display/mapaklawiatury.h"
#include "display/paleta.h"
#include "base/listanazw.h"
#include "files/spakowany.h"
#include "text/plikjezyka.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

namespace {

// Writes the bytes to the path. If opening fails, QVERIFY2 marks the test failed but returns only
// from this helper.
void Zapisz(const QString& sciezka, const QByteArray& dane)
{
    QFile f(sciezka);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(sciezka));
    f.write(dane);
}

// Returns an empty string for a file that cannot be opened, so callers treat an empty page as
// missing.
QString Czytaj(const QString& sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

// Tests for the help pages, help-file lookup, donation address, Qt translations and keyboard-map
// overlay, each run against files in the data folder or in temporary folders.
class TestPomoc : public QObject {
    Q_OBJECT

private slots:
    // Every shortcut of the menu table is on both pages, in menu order, and shortcuts of two
    // different menus are parted by a heading.
    void StronySkrotowMajaKazdySkrot_data()
    {
        QTest::addColumn<QString>("plik");
        // Both pages are read from the shipped data folder, so the test checks the files that are
        // installed.
        QTest::newRow("pl") << QStringLiteral(KALEIDRA_DATA_DIR "/shortcuts_pl.htm");
        QTest::newRow("en") << QStringLiteral(KALEIDRA_DATA_DIR "/shortcuts_en.htm");
    }
    void StronySkrotowMajaKazdySkrot()
    {
        QFETCH(QString, plik);
        const QString strona = Czytaj(plik);
        QVERIFY2(!strona.isEmpty(), qPrintable(plik));
        // The top menu of every item, following submenus up.
        QHash<QString, QString> menuGlowne;
        int skroty = 0;
        qsizetype poprzednia = -1;
        QString poprzednieMenu;
        for (const PozycjaMenu& p : PozycjeMenu()) {
            const QString menu = QString::fromUtf8(p.menu);
            // An item with no menu is itself a top menu. Otherwise it takes the top menu recorded
            // for its parent, or the parent's own name if the parent has not been seen. For
            // example, File (no menu) maps to File, Recent (menu File) to File, and an item under
            // Recent to File.
            const QString glowne = menu.isEmpty() ? QString::fromUtf8(p.nazwa) : menuGlowne.value(menu, menu);
            menuGlowne.insert(QString::fromUtf8(p.nazwa), glowne);
            // Items without a shortcut are skipped only after being recorded, so their children
            // still resolve to the right top menu.
            if (!*p.skrot)
                continue;
            ++skroty;
            const QString znacznik = QStringLiteral("<kbd>%1</kbd>").arg(QString::fromLatin1(p.skrot));
            // The search starts just past the previous hit, so each shortcut must appear after the
            // one before it in menu order. A shortcut text that occurs twice matches its next
            // occurrence.
            const qsizetype gdzie = strona.indexOf(znacznik, poprzednia + 1);
            QVERIFY2(gdzie > poprzednia, qPrintable(QString::fromLatin1(p.skrot) + " (" + p.nazwa + ") missing or out of order"));
            // When the top menu changes, the text between the two shortcuts must hold a heading.
            // Within the same menu it must not. The first shortcut is exempt, because its span
            // starts at the top of the page.
            if (!poprzednieMenu.isEmpty() && poprzednieMenu != glowne)
                QVERIFY2(strona.mid(poprzednia, gdzie - poprzednia).contains(QStringLiteral("<h2>")),
                         qPrintable(QString::fromLatin1(p.skrot) + " is not under its own menu"));
            else
                QVERIFY2(!strona.mid(poprzednia, gdzie - poprzednia).contains(QStringLiteral("<h2>")) || poprzednia < 0,
                         qPrintable(QString::fromLatin1(p.skrot) + " is parted from its menu"));
            poprzednia = gdzie;
            poprzednieMenu = glowne;
        }
        // More than 40 shortcuts, so an empty or truncated table cannot pass by checking nothing.
        QVERIFY(skroty > 40);
        // The page declares its toggleable pictures and has the link that toggles them.
        QVERIFY(strona.contains(QStringLiteral("<!--#maximgid num=3-->")));
        QVERIFY(strona.contains(QStringLiteral("href=\"pstrykobrazki\"")));
        // Ids obrazek1 to obrazek3 match the declared count of 3.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(strona.contains(QStringLiteral("id=\"obrazek%1\"").arg(i)));
    }

    // The colour shortcuts of each page carry the colour names of its language: the built-in Polish
    // ones, and those of the shipped English language file.
    void StronySkrotowWJezykuKolorow()
    {
        QStringList linie;
        // English colour names come from the shipped packed language file, split into its
        // messages. The Polish names are built in.
        QVERIFY(WczytajSpakowany(QStringLiteral(KALEIDRA_DATA_DIR "/lang_en.lng"), linie));
        const ListaNazw angielski(PodzielPlikJezyka(linie).komunikaty);
        const auto polskie = NazwyKolorowWbudowane();
        for (const char* kod : {"pl", "en"}) {
            const QString strona = Czytaj(QStringLiteral(KALEIDRA_DATA_DIR "/shortcuts_") + kod + ".htm");
            QVERIFY2(!strona.isEmpty(), kod);
            for (int i = 0; i < 16; ++i) {
                const QString nazwa = QLatin1String(kod) == "pl" ? polskie[std::size_t(i)]
                                                                 : angielski.wartosc(QStringLiteral("kolor%1").arg(i));
                QVERIFY(!nazwa.isEmpty());
                // Colours 0 to 7 are Ctrl+1 to Ctrl+8, and 8 to 15 are Ctrl+Shift+1 to
                // Ctrl+Shift+8. For example, colour 10 gives Ctrl+Shift+3.
                const QString skrot = i < 8 ? QStringLiteral("Ctrl+%1").arg(i + 1) : QStringLiteral("Ctrl+Shift+%1").arg(i - 7);
                // The exact row markup is required, so a name that is right but in other markup
                // still fails.
                const QString wiersz = QStringLiteral("<tr><td><kbd>%1</kbd></td><td>%2</td></tr>").arg(skrot, nazwa);
                QVERIFY2(strona.contains(wiersz), qPrintable(QString::fromLatin1(kod) + ": " + wiersz));
            }
        }
    }

    // Every picture the pages and manuals name is shipped beside them.
    void ObrazkiStronIstnieja()
    {
        for (const char* plik : {"shortcuts_pl.htm", "shortcuts_en.htm", "help_pl.html", "help_en.html"}) {
            const QString strona = Czytaj(QStringLiteral(KALEIDRA_DATA_DIR "/") + plik);
            QVERIFY2(!strona.isEmpty(), plik);
            // The capture stops at a quote or a '?', so "znak.png?rgb=255:0:0" checks that
            // znak.png exists.
            static const QRegularExpression obrazek(QStringLiteral("<img[^>]*src=\"([^\"?]+)"));
            for (auto it = obrazek.globalMatch(strona); it.hasNext();) {
                const QString nazwa = it.next().captured(1);
                QVERIFY2(QFile::exists(QStringLiteral(KALEIDRA_DATA_DIR "/") + nazwa), qPrintable(nazwa));
            }
        }
    }

    void PlikiPomocyZZapasowymi_data()
    {
        QTest::addColumn<QStringList>("pliki");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("wybrany");
        // Lookup order: the asked language, then English, then Polish. With no code, Polish comes
        // before English. If nothing matches, both results are empty.
        QTest::newRow("own language") << QStringList{"de", "en", "pl"} << "de" << "de";
        QTest::newRow("missing: English") << QStringList{"en", "pl"} << "de" << "en";
        QTest::newRow("no English either: Polish") << QStringList{"pl"} << "de" << "pl";
        QTest::newRow("no code: Polish") << QStringList{"en", "pl"} << "" << "pl";
        QTest::newRow("no code, no Polish: English") << QStringList{"en"} << "" << "en";
        QTest::newRow("none") << QStringList{"de"} << "es" << "";
    }
    void PlikiPomocyZZapasowymi()
    {
        QFETCH(QStringList, pliki);
        QFETCH(QString, kod);
        QFETCH(QString, wybrany);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Both pages are written for each code, so the shortcuts page and the help file must fall
        // back the same way.
        for (const QString& k : pliki) {
            Zapisz(folder.filePath("shortcuts_" + k + ".htm"), "<p>" + k.toUtf8() + "</p>");
            Zapisz(folder.filePath("help_" + k + ".html"), "<p>" + k.toUtf8() + "</p>");
        }
        const MiejscaDanych dane(folder.path(), {});
        const QString strona = StronaSkrotow(dane, kod);
        const QString pomoc = PlikPomocy(dane, kod);
        if (wybrany.isEmpty()) {
            QVERIFY(strona.isEmpty());
            QVERIFY(pomoc.isEmpty());
        } else {
            QCOMPARE(strona, folder.filePath("shortcuts_" + wybrany + ".htm"));
            QCOMPARE(pomoc, folder.filePath("help_" + wybrany + ".html"));
        }
    }

    // One window at most; without pages no window, and the bilingual message.
    void JednoOknoIKomunikatOBraku()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList komunikaty;
        auto brak = [&](const QString& k) { komunikaty << k; };
        // The second folder is never created. The message must still list it, after the first,
        // each path ending with a slash.
        const MiejscaDanych dane(folder.path(), {folder.filePath("zainstalowane")});
        // With no pages, Pokaz returns null, leaves no window open and calls the message callback
        // once.
        QVERIFY(!TOSkroty::Pokaz(dane, "pl", nullptr, brak));
        QVERIFY(!TOSkroty::Otwarte());
        QCOMPARE(komunikaty.size(), 1);
        // The fixed bilingual text, then every folder looked in.
        QCOMPARE(komunikaty[0], QStringLiteral("The help files are missing! Please reinstall Kaleidra or search for help online!\n\n"
                                               "Na dysku brakuje plików pomocy do programu! Przeinstaluj program lub poszukaj "
                                               "pomocy online!\n\n")
                                    + folder.path() + "/\n" + folder.filePath("zainstalowane/"));

        Zapisz(folder.filePath("shortcuts_en.htm"), "<p>English page</p>");
        // Only the English page exists, so German falls back to it.
        TOSkroty* okno = TOSkroty::Pokaz(dane, "de", nullptr, brak);
        QVERIFY(okno);
        QCOMPARE(TOSkroty::Otwarte(), okno);
        QVERIFY(okno->isVisible());
        QVERIFY(okno->html->toPlainText().contains("English page"));
        // While a window is open, a second call returns null, keeps the same window and does not
        // call the message callback.
        QVERIFY(!TOSkroty::Pokaz(dane, "de", nullptr, brak));
        QCOMPARE(TOSkroty::Otwarte(), okno);
        QCOMPARE(komunikaty.size(), 1);

        okno->close();
        // QTRY lets events run until no window is registered after the close.
        QTRY_VERIFY(!TOSkroty::Otwarte());
        TOSkroty* drugie = TOSkroty::Pokaz(dane, "de", nullptr, brak);
        QVERIFY(drugie);
        // A new window starts with its toggleable pictures hidden.
        QVERIFY(!drugie->html->obrazkiWidoczne());
        drugie->close();
        QTRY_VERIFY(!TOSkroty::Otwarte());
    }

    // A PNG is shown over the colour of its name; other files are handed over as they are.
    void ObrazkiNaKolorze()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // One transparent and one white pixel. The background colour should show only through the
        // transparent one.
        QImage png(2, 1, QImage::Format_ARGB32);
        png.setPixel(0, 0, 0x00000000u);  // transparent
        png.setPixel(1, 0, 0xFFFFFFFFu);  // white
        QVERIFY(png.save(folder.filePath("znak.png")));
        Zapisz(folder.filePath("zepsuty.png"), "not a picture");
        Zapisz(folder.filePath("inny.gif"), "GIF89a-bytes");
        Zapisz(folder.filePath("strona.htm"), "<p>page</p>");
        PrzegladarkaSkrotow html;
        QVERIFY(html.WczytajStrone(folder.filePath("strona.htm")));

        struct Case {
            const char* zrodlo;
            QRgb tlo;
        };
        // Red and blue come from the query. No query gives black. 300 gives red 0x2C, since 300 -
        // 256 = 44, so the component wraps rather than clamps.
        for (const Case& c : {Case{"znak.png?rgb=255:0:0", 0xFFFF0000u}, Case{"znak.png?rgb=0:0:255", 0xFF0000FFu},
                              Case{"znak.png", 0xFF000000u}, Case{"znak.png?rgb=300:0:0", 0xFF2C0000u}}) {
            const QVariant v = html.loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(c.zrodlo)));
            QVERIFY2(v.canConvert<QImage>(), c.zrodlo);
            const QImage obraz = v.value<QImage>();
            QCOMPARE(obraz.size(), QSize(2, 1));
            QCOMPARE(obraz.pixel(0, 0), c.tlo);
            QCOMPARE(obraz.pixel(1, 0), 0xFFFFFFFFu);
        }
        // A file named .png that is not a picture gives no result at all. A GIF is returned as its
        // raw bytes, untouched by the colour query.
        QVERIFY(!html.loadResource(QTextDocument::ImageResource, QUrl("zepsuty.png?rgb=1:2:3")).isValid());
        QCOMPARE(html.loadResource(QTextDocument::ImageResource, QUrl("inny.gif?rgb=1:2:3")).toByteArray(),
                 QByteArray("GIF89a-bytes"));
        const QVariant brak = html.loadResource(QTextDocument::ImageResource, QUrl("brak.png?rgb=1:2:3"));
        // A missing file may come back either as no image or as a null one; both pass.
        QVERIFY(!brak.canConvert<QImage>() || brak.value<QImage>().isNull());
    }

    // The link "pstrykobrazki" shows the blocks the page declares, then hides them again.
    void PrzelacznikObrazkow()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The declaration quotes its count. Block 2 nests a div, and block 3 has an unquoted id on
        // a paragraph. Block 4 lies beyond the declared count of 3.
        Zapisz(folder.filePath("strona.htm"),
               "<html><body><!--#maximgid num=\"3\" -->"
               "<p><a href=\"pstrykobrazki\">toggle</a></p>"
               "<div id=\"obrazek1\"><p>PIC-ONE</p></div>"
               "<div id=\"obrazek2\"><div><p>PIC-TWO</p></div><p>PIC-TWO-TAIL</p></div>"
               "<p id=obrazek3>PIC-THREE</p>"
               "<div id=\"obrazek4\"><p>PIC-FOUR</p></div>"
               "<p>AFTER</p></body></html>");
        PrzegladarkaSkrotow html;
        QVERIFY(html.WczytajStrone(folder.filePath("strona.htm")));
        QCOMPARE(html.liczbaObrazkow(), 3);
        const QStringList zadeklarowane{"PIC-ONE", "PIC-TWO", "PIC-TWO-TAIL", "PIC-THREE"};
        // True only when every declared block is shown or hidden as asked, while block 4, the text
        // after it and the link stay visible in both states.
        auto widac = [&](bool tak) {
            const QString tekst = html.toPlainText();
            for (const QString& t : zadeklarowane)
                if (tekst.contains(t) != tak)
                    return false;
            return tekst.contains("PIC-FOUR") && tekst.contains("AFTER") && tekst.contains("toggle");
        };
        QVERIFY(!html.obrazkiWidoczne());
        QVERIFY(widac(false));
        // Emitting the signal stands for a click on the link, without needing the widget on
        // screen.
        emit html.anchorClicked(QUrl("pstrykobrazki"));
        QVERIFY(html.obrazkiWidoczne());
        QVERIFY(widac(true));
        emit html.anchorClicked(QUrl("pstrykobrazki"));
        QVERIFY(widac(false));

        // A page without the declaration toggles nothing.
        Zapisz(folder.filePath("bez.htm"), "<div id=\"obrazek1\"><p>PIC-ONE</p></div>");
        QVERIFY(html.WczytajStrone(folder.filePath("bez.htm")));
        // With no declaration the count is 0 and the block is never hidden.
        QCOMPARE(html.liczbaObrazkow(), 0);
        QVERIFY(html.toPlainText().contains("PIC-ONE"));
    }

    // Pictures declared below the part in view: showing them scrolls to the first one, so the
    // click visibly does something.
    void PrzelacznikPokazujeObrazki()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // 80 lines come before the pictures, so in a 300 x 200 viewer they start below the part in
        // view.
        QString strona = "<html><body><!--#maximgid num=2--><p><a href=\"pstrykobrazki\">toggle</a></p>";
        for (int i = 0; i < 80; ++i)
            strona += QStringLiteral("<p>line %1</p>").arg(i);
        strona += "<div id=\"obrazek1\"><p>PIC-ONE</p></div><div id=\"obrazek2\"><p>PIC-TWO</p></div>";
        for (int i = 80; i < 90; ++i)
            strona += QStringLiteral("<p>line %1</p>").arg(i);
        Zapisz(folder.filePath("strona.htm"), strona.toUtf8() + "</body></html>");
        PrzegladarkaSkrotow html;
        html.resize(300, 200);
        QVERIFY(html.WczytajStrone(folder.filePath("strona.htm")));
        html.show();
        QVERIFY(QTest::qWaitForWindowExposed(&html));
        // Visible means found in the document, with its cursor rectangle inside the viewport.
        const auto widac = [&html](const QString& tekst) {
            const QTextCursor c = html.document()->find(tekst);
            return !c.isNull() && html.viewport()->rect().contains(html.cursorRect(c));
        };
        QVERIFY(widac("toggle"));
        emit html.anchorClicked(QUrl("pstrykobrazki"));
        QVERIFY(html.obrazkiWidoczne());
        QVERIFY(widac("PIC-ONE"));
        // The link has scrolled out of view, which shows the viewer moved to the first picture.
        QVERIFY(!widac("toggle"));
        // Hidden again, the view stays where it was, within the page that is left.
        emit html.anchorClicked(QUrl("pstrykobrazki"));
        QVERIFY(!html.obrazkiWidoczne());
        // The hidden block is gone from the document itself, not merely scrolled out of view.
        QVERIFY(html.document()->find("PIC-ONE").isNull());
    }

    // As the user sees it: the page's picture drawn over its colour, and a real click on the link.
    void StronaNaEkranie()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QImage png(8, 8, QImage::Format_ARGB32);
        png.fill(Qt::transparent);
        QVERIFY(png.save(folder.filePath("znak.png")));
        Zapisz(folder.filePath("strona.htm"),
               "<html><body><!--#maximgid num=1--><p><a href=\"pstrykobrazki\">toggle pictures</a></p>"
               "<p><img src=\"znak.png?rgb=255:0:0\" width=\"8\" height=\"8\"></p>"
               "<div id=\"obrazek1\"><p>PIC-ONE</p></div></body></html>");
        PrzegladarkaSkrotow html;
        html.resize(300, 200);
        QVERIFY(html.WczytajStrone(folder.filePath("strona.htm")));
        html.show();
        QVERIFY(QTest::qWaitForWindowExposed(&html));
        const QImage ekran = html.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int czerwone = 0;
        for (int y = 0; y < ekran.height(); ++y)
            for (int x = 0; x < ekran.width(); ++x)
                czerwone += ekran.pixel(x, y) == 0xFFFF0000u;
        // The 8 x 8 transparent picture drawn over red gives exactly 64 pure-red pixels, and
        // nothing else on screen is pure red.
        QCOMPARE(czerwone, 64);

        QPoint link(-1, -1);
        // Scans the top-left 150 x 60 area in steps of 2 until a point over the link is found.
        for (int y = 0; y < 60 && link.x() < 0; y += 2)
            for (int x = 0; x < 150 && link.x() < 0; x += 2)
                if (html.anchorAt(QPoint(x, y)) == QStringLiteral("pstrykobrazki"))
                    link = QPoint(x, y);
        QVERIFY(link.x() >= 0);
        QVERIFY(!html.toPlainText().contains("PIC-ONE"));
        QTest::mouseClick(html.viewport(), Qt::LeftButton, {}, link);
        // QTRY lets the click be processed before the blocks are checked.
        QTRY_VERIFY(html.toPlainText().contains("PIC-ONE"));
    }

    void AdresDotacji_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("kodStrony");
        // No code gives the Polish page, and a language without its own page, such as German,
        // gives English.
        QTest::newRow("none") << "" << "pl";
        QTest::newRow("pl") << "pl" << "pl";
        QTest::newRow("en") << "en" << "en";
        QTest::newRow("es") << "es" << "es";
        QTest::newRow("de") << "de" << "en";
    }
    void AdresDotacji()
    {
        QFETCH(QString, kod);
        QFETCH(QString, kodStrony);
        QCOMPARE(KodDotacji(kod), kodStrony);
        // Qualified with :: because this test slot has the same name.
        const QString adres = ::AdresDotacji(kod);
        // The address is empty exactly when donations are not available, and otherwise ends with
        // the page code.
        QCOMPARE(adres.isEmpty(), !DotacjaDostepna());
        if (DotacjaDostepna())
            QVERIFY(adres.endsWith("/" + kodStrony + "/paypal/kaleidra_app/"));
    }

    void TlumaczeniaQt()
    {
        auto anuluj = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        // An empty code loads Polish, so Qt's Cancel reads "Anuluj".
        QVERIFY(ZaladujTlumaczeniaQt(""));
        QCOMPARE(anuluj(), QStringLiteral("Anuluj"));
        QVERIFY(ZaladujTlumaczeniaQt("en"));
        QCOMPARE(anuluj(), QStringLiteral("Cancel"));
        QVERIFY(ZaladujTlumaczeniaQt("pl"));
        // The failed load leaves the untranslated "Cancel", even though Polish was loaded just
        // before, so a failure does not keep the previous translation.
        QVERIFY(ZaladujTlumaczeniaQt("xx") == false);
        QCOMPARE(anuluj(), QStringLiteral("Cancel"));
    }

    // The overlay of the mode and set lies exactly over the keyboard picture.
    void PokazMapeNadKlawiatura()
    {
        TablicaZnakow t;
        // Character n gets the value n in its first byte and zeros in the other seven.
        for (int n = 0; n < 256; ++n)
            t.znaki[std::size_t(n)] = {std::uint8_t(n), 0, 0, 0, 0, 0, 0, 0};
        MapyKlawiatury mapy;
        mapy.Buduj(t, 255);
        QLabel ImageMapa;
        ImageMapa.setFixedSize(535, 120);
        auto* ImageMapaLayer = new QLabel(&ImageMapa);
        // The overlay starts at a wrong place and size, so the check shows PokazMape both moves it
        // and resizes it to the picture.
        ImageMapaLayer->setGeometry(3, 4, 10, 10);
        // All three modes with both sets: six overlays, each compared with the map built for it.
        for (int tryb = 0; tryb < 3; ++tryb)
            for (bool shifted : {false, true}) {
                PokazMape(ImageMapaLayer, mapy, tryb, shifted);
                QCOMPARE(ImageMapaLayer->geometry(), QRect(0, 0, 535, 120));
                // Compared premultiplied: a pixmap keeps no colour under zero alpha.
                QCOMPARE(ImageMapaLayer->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                         mapy.mapa(tryb, shifted).convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
    }
};

QTEST_MAIN(TestPomoc)
#include "test_pomoc.moc"
