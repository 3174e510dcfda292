// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: start-up state, the whole main menu, messages, the modified mark, view toggles.
#include "app/dotacja.h"
#include "app/kontrolki.h"
#include "oknotestowe.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Qt Test case for the main window. QtTest runs initTestCase first, then each private slot in
// turn, then cleanupTestCase. Most slots build their own OknoTestowe with the false argument. Only
// menu reuses one window across all rows of its data table.
class TestOknoGlowne : public QObject {
    Q_OBJECT
    QTemporaryDir dom;
    // Window shared by every row of menu. It is created lazily on the first row and destroyed in
    // cleanupTestCase, so it never outlives the temporary folder.
    std::unique_ptr<OknoTestowe> wspolne;

private slots:
    // Runs once before any test. Every window built later therefore finds an empty data folder and
    // no stored settings, as on a first run.
    void initTestCase()
    {
        // Data folder and settings of a first run, inside the test's own folder.
        QVERIFY(dom.isValid());
        // QStandardPaths reads these variables on Linux, so the data folder resolves under the
        // temporary folder. startBezUstawien checks this path.
        qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", dom.filePath("config").toUtf8());
        // QSettings in the native format and user scope is redirected to the same temporary config
        // folder, so no real user settings are read or overwritten.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
        // Dropping the stored language key makes the window start with the language chosen when no
        // setting exists. Every Polish text compared below depends on this.
        QSettings(QStringLiteral("Varnholt"), QStringLiteral("Tessellon")).remove(QStringLiteral("lang"));
    }

    void cleanupTestCase() { wspolne.reset(); }

    // Checks what a window shows when it starts with no settings and no user files: paths, the
    // default document, the default view and the status panels.
    void startBezUstawien()
    {
        OknoTestowe okno(false);
        // The data folder is XDG_DATA_HOME followed by the organisation and application
        // subfolders, with a trailing slash. Other tests append file names directly to it.
        QCOMPARE(okno.folderDanych(), dom.filePath("data") + "/Varnholt/Glyphworks/Kaleidra/");
        QVERIFY(QDir(okno.folderDanych()).exists());
        // The shipped data is read where it lies; nothing of it is copied into the user's folder.
        QCOMPARE(okno.dane().folderUzytkownika(), okno.folderDanych());
        // A file missing from the user folder is found in the build-time data directory named by
        // KALEIDRA_DATA_DIR.
        QCOMPARE(okno.dane().Znajdz("tablica_znakow.cbf"), QStringLiteral(KALEIDRA_DATA_DIR "/tablica_znakow.cbf"));
        // Both the data folder and its parent must hold no files, which proves that start-up
        // created folders but copied nothing.
        QCOMPARE(QDir(okno.folderDanych()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(dom.filePath("data") + "/Varnholt/Glyphworks").entryList(QDir::Files), QStringList());

        QCOMPARE(okno.windowTitle(), QStringLiteral("[Nowy dokument] - Kaleidra"));
        // The default document is 40 columns by 25 rows. The image sizes below are these counts
        // times the character size.
        QCOMPARE(okno.Dokument().szerokosc(), 40);
        QCOMPARE(okno.Dokument().wysokosc(), 25);
        QCOMPARE(okno.Dokument().szerokosc(), 40);
        QCOMPARE(okno.Dokument().wysokosc(), 25);
        QCOMPARE(okno.Dokument().kolorRamki, 14);
        QCOMPARE(okno.Dokument().kolorTla, 6);
        QCOMPARE(int(okno.Dokument().kolorRamki), 14);
        QVERIFY(!okno.Sesja().zmodyfikowany());
        QCOMPARE(okno.Stan().kursorWiersz, 0);
        QCOMPARE(okno.Stan().kursorKolumna, 0);
        // First run: zoom 2x, no grid, no border.
        QCOMPARE(okno.Widok().widok().wielkoscZnaku, 16);
        QVERIFY(!okno.Widok().widok().siatka);
        QVERIFY(!okno.Widok().widok().ramka);
        QVERIFY(!okno.Akcja("MRamka")->isChecked());
        // 40 columns times 16 gives 640, and 25 rows times 16 gives 400. With no border, nothing
        // is added.
        QCOMPARE(okno.Image1->size(), QSize(640, 400));
        QVERIFY(TDostepDoOkna::glify(okno.okno()).zbudowane());
        // A settings value that was never stored still returns its built-in default.
        QCOMPARE(okno.Ustawienia().wartosc("kolor_mapy"), QStringLiteral("0xFF0000"));
        QCOMPARE(okno.Tekst("ramka_on"), QStringLiteral("Ramka włączona"));

        // isVisible is only true for widgets inside a shown window, so the window must be exposed
        // before the panel checks.
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno.okno()));
        // The first shown size is at least 750 by 600 pixels.
        QVERIFY(okno->width() >= 750 && okno->height() >= 600);
        // The tool window and every TPanelNarzedzi start hidden, while the left panel, the bottom
        // panel and the status bar start shown.
        QVERIFY(okno.Tools->isHidden());
        for (TPanelNarzedzi* p : okno->findChildren<TPanelNarzedzi*>())
            QVERIFY(p->isHidden());
        QVERIFY(okno.PanelLewy->isVisible());
        QVERIFY(okno.PanelDol->isVisible());
        QVERIFY(okno.Status2->isVisible());
        // Panel 7 holds the name that the colour menu gives to index 14, padded with two spaces on
        // each side.
        QCOMPARE(okno.Status->tekst(7), QStringLiteral("  Jasny niebieski  "));
        QCOMPARE(okno.Status->tekst(8), QStringLiteral("Brak znaku  "));
        // Panel 6 names the current layer. A new document's layer has no name, so the placeholder
        // is shown.
        QCOMPARE(okno.Status->tekst(6), QStringLiteral("(bez nazwy)"));
        QCOMPARE(okno.Status->podpowiedz(8), QStringLiteral("Klawisz do uzyskania danego znaku. W nawiasie podany tryb."));
        QCOMPARE(okno.PanelKlatkiNumer->text(), QStringLiteral("1 / 1"));
        // Both line edits sit above the top edge, at negative y, so they are out of view but still
        // exist as widgets.
        QCOMPARE(okno.Edit1->y(), -100);
        QCOMPARE(okno.EditZawijanie->y(), -120);
    }

    // One row per menu action. The row's tag is the action's object name. The columns give the
    // parent menu's action name, the text, the portable shortcut and the kind.
    void menu_data()
    {
        QTest::addColumn<QString>("rodzic");
        QTest::addColumn<QString>("tytul");
        QTest::addColumn<QString>("skrot");
        QTest::addColumn<QString>("rodzaj");  // "", "check", "check+" (ticked), "radio", "radio+", "hidden"

        // r turns its C strings into QStrings at once. The title uses fromUtf8 because of the
        // Polish letters; the other columns are plain ASCII.
        const auto r = [](const char* nazwa, const char* rodzic, const char* tytul, const char* skrot = "",
                          const char* rodzaj = "") {
            QTest::newRow(nazwa) << QString(rodzic) << QString::fromUtf8(tytul) << QString(skrot) << QString(rodzaj);
        };
        r("MNowy", "MPlik", "Nowy");
        r("MWczytaj", "MPlik", "Wczytaj", "Ctrl+O");
        r("MOstatnie", "MPlik", "Ostatnio otwierane");
        r("MOstatni1", "MOstatnie", "", "", "hidden");  // until a file is opened or saved
        r("MOstatni8", "MOstatnie", "", "", "hidden");
        r("MZapisz", "MPlik", "Zapisz", "Ctrl+S");
        r("MZapiszJako", "MPlik", "Zapisz jako...", "Ctrl+Shift+S");
        r("MEksportuj", "MPlik", "Eksportuj", "Ctrl+Shift+E");
        r("MWlasciwosci", "MPlik", "Właściwości");
        r("MWlasciwosciWszystkie", "MWlasciwosci", "Otwórz wszystkie");
        r("MWlasciwosciWymiary", "MWlasciwosci", "Wymiary pola edycyjnego");
        r("MWlasciwosciKolory", "MWlasciwosci", "Kolory ramki i tła");
        r("MWlasciwosciInfo", "MWlasciwosci", "Informacje o autorze");
        r("MZakoncz", "MPlik", "Zakończ", "Alt+F4");
        r("MKopiuj", "MEdycja", "Kopiuj", "Ctrl+C");
        r("MWytnij", "MEdycja", "Wytnij", "Ctrl+X");
        r("MWklej", "MEdycja", "Wklej", "Ctrl+V");
        r("MCofnij", "MEdycja", "Cofnij", "Ctrl+Z");
        r("MPowtorz", "MEdycja", "Powtórz", "Ctrl+Y");
        r("MNegatyw", "MEdycja", "Litery w negatywie", "Ctrl+I", "check");
        r("MKrawedzie", "MEdycja", "Przechodzenie na krawędziach", "Ctrl+N", "check");
        r("MTrybN", "MEdycja", "Tryb: normalny", "", "radio+");
        r("MTrybS", "MEdycja", "Tryb: klawisz Shift", "CapsLock", "radio");
        r("MTrybC", "MEdycja", "Tryb: klawisz Commodore", "", "radio");
        r("MZestawZnakow", "MEdycja", "Zmiana zestawu znaków", "Ctrl+CapsLock", "check");
        r("MRamka", "MWidok", "Ramka", "Ctrl+B", "check");  // unticked by the first run's settings
        r("MSiatka", "MWidok", "Siatka", "Ctrl+G", "check");
        r("MWielkosc1", "MWidok", "Wielkość 1x", "Ctrl+F1", "radio");
        r("MWielkosc2", "MWidok", "Wielkość 2x", "Ctrl+F2", "radio+");
        r("MWielkosc3", "MWidok", "Wielkość 3x", "Ctrl+F3", "radio");
        r("MMapa", "MWidok", "Mapa klawiatury", "Ctrl+M", "check+");
        r("MPrzybornik", "MWidok", "Przybornik", "Ctrl+T", "check+");
        r("MStatus", "MWidok", "Pasek statusu i podpowiedzi", "", "check+");
        r("MPrzedefiniujKolory", "MKolory", "Przedefiniuj kolory", "Ctrl+K");
        const char* kolory[16] = {"Czarny", "Biały", "Czerwony", "Turkusowy", "Fioletowy", "Ciemny zielony",
                                  "Ciemny niebieski", "Żółty", "Jasny brązowy", "Ciemny brązowy", "Różowy",
                                  "Ciemny szary", "Średni szary", "Jasny zielony", "Jasny niebieski", "Jasny szary"};
        // These lists are static so the generated names and shortcuts stay alive after each loop
        // step. This keeps valid the pointers that r and QTest::newRow receive.
        static QList<QByteArray> nazwy;
        static QList<QByteArray> skroty;
        for (int i = 0; i < 16; ++i) {
            nazwy.append(QByteArray("MKolor") + QByteArray::number(i));
            // Colours 0 to 7 take Ctrl+1 to Ctrl+8, and colours 8 to 15 take Ctrl+Shift+1 to
            // Ctrl+Shift+8. For example, i = 10 gives Ctrl+Shift+3.
            skroty.append((i < 8 ? QByteArray("Ctrl+") : QByteArray("Ctrl+Shift+")) + QByteArray::number(i % 8 + 1));
            r(nazwy.last().constData(), "MKolory", kolory[i], skroty.last().constData());
        }
        r("MManadzerWarstw", "MWarstwy", "Menadżer warst", "Ctrl+L");
        r("MDodajWarstweWyzej", "MWarstwy", "Dodaj warstwę powyżej", "Ctrl+Ins");
        r("MDodajWarstweNizej", "MWarstwy", "Dodaj warstwę poniżej", "Ctrl+Shift+Ins");
        r("MUsunWarstwe", "MWarstwy", "Usuń warstwę", "Ctrl+Del");
        r("MWarstwaToTop", "MWarstwy", "Przenieś warstwę na górę", "Shift+Alt+PgUp");
        r("MWarstwaToUp", "MWarstwy", "Przenieś warstwę wyżej", "Shift+PgUp");
        r("MWarstwaToDown", "MWarstwy", "Przenieś warstwę niżej", "Shift+PgDown");
        r("MWarstwaToBottom", "MWarstwy", "Przenieś warstwę na dół", "Shift+Alt+PgDown");
        r("MGoUp", "MWarstwy", "Przejdź do warstwy wyżej", "PgUp");
        r("MGoDown", "MWarstwy", "Przejdź do warstwy niżej", "PgDown");
        r("MBlokadaWarstwy", "MWarstwy", "Zablokuj / odblokuj warstwę", "Ctrl+Shift+L");
        r("MWidocznoscWarstwy", "MWarstwy", "Pokaż / Schowaj warstwę", "Ctrl+Shift+V");
        r("MMenadzerKlatek", "MAnimacja", "Menadżer klatek animacji", "Ctrl+A");
        r("MKlatkiDodajPustaPrzed", "MAnimacja", "Dodaj pustą klatkę przed obecną", "F9");
        r("MKlatkiSkopiujPrzed", "MAnimacja", "Skopiuj obecną klatkę przed obecną", "Ctrl+F9");
        r("MKlatkiDodajPustaPo", "MAnimacja", "Dodaj pustą klatkę po obecnej", "F12");
        r("MKlatkiSkopiujPo", "MAnimacja", "Skopiuj obecną klatkę po obecnej", "Ctrl+F12");
        r("MKlatkiUsun", "MAnimacja", "Usuń aktualną klatkę");
        r("MKlatkiPierwsza", "MAnimacja", "Przejdź do pierwszej klatki", "F5");
        r("MKlatkiPoprzednia", "MAnimacja", "Przejdź do poprzedniej klatki", "F6");
        r("MKlatkiNastepna", "MAnimacja", "Przejdź do następnej klatki", "F7");
        r("MKlatkiOstatnia", "MAnimacja", "Przejdź do ostatniej klatki", "F8");
        r("MKlatkiNaPrzod", "MAnimacja", "Przesuń klatkę na sam przód", "Ctrl+F5");
        r("MKlatkiDoPrzodu", "MAnimacja", "Przesuń klatkę o jedną klatkę wcześniej", "Ctrl+F6");
        r("MKlatkiDoTylu", "MAnimacja", "Przesuń klatkę o jedną klatkę później", "Ctrl+F7");
        r("MKlatkiNaSpod", "MAnimacja", "Przesuń klatkę na sam koniec", "Ctrl+F8");
        r("MKlatkiZmianaCzasu", "MAnimacja", "Narzędzie zmiany czasu klatek");
        r("MObrocWPrawo", "MNarzedzia", "Obróć w prawo 90º", "", "hidden");
        r("MObrocWLewo", "MNarzedzia", "Obróć w lewo 90º", "", "hidden");
        r("MOdbijWPoziomie", "MNarzedzia", "Odbij w poziomie");
        r("MOdbijWPionie", "MNarzedzia", "Odbij w pionie");
        r("MRamkaScieta", "MNarzedzia", "Kreator ściętych ramek");
        r("MRamkaKwadratowa", "MNarzedzia", "Kreator ostrych ramek");
        r("MRamkaOkragla", "MNarzedzia", "Kreator zaokrąglonych ramek");
        r("MZawijanie", "MNarzedzia", "Zawijanie", "Ctrl+R");
        r("MFloodFill", "MNarzedzia", "Wypełnij", "Ctrl+F");
        r("MSkrotyKlawiszowe", "MPomoc", "Pokaż skróty klawiszowe", "F1");
        r("MPodrecznik", "MPomoc", "Podręcznik programu");
        r("MUruchomPomoc", "MPomoc", "Uruchom pomoc do programu", "", "hidden");
        r("MDotacja", "MPomoc", "Wspomóż dotacją PayPal");
    }

    // Checks a single action against its row: its text, shortcut, parent menu, check state, group
    // and visibility.
    void menu()
    {
        QFETCH(QString, rodzic);
        QFETCH(QString, tytul);
        QFETCH(QString, skrot);
        QFETCH(QString, rodzaj);
        if (!wspolne)
            wspolne = std::make_unique<OknoTestowe>();  // one window for the whole table
        OknoTestowe* okno = wspolne.get();
        // Actions are looked up by object name, and the data tag is that name.
        QAction* a = okno->Akcja(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(a);
        QCOMPARE(a->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(a->text(), tytul);
        // PortableText parses names such as "Ctrl+Shift+S" the same way on every platform. An
        // empty string yields an empty sequence, meaning no shortcut.
        QCOMPARE(a->shortcut(), QKeySequence::fromString(skrot, QKeySequence::PortableText));
        QMenu* menu = nullptr;
        // The action may be attached to several menus. The check skips a menu whose own title
        // action is a, so an item that opens a submenu, such as MOstatnie, resolves to the menu
        // listing it rather than to its submenu. The last matching menu wins.
        for (QObject* o : a->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && m->menuAction() != a)
                menu = m;
        QVERIFY(menu);
        QCOMPARE(menu->menuAction()->objectName(), rodzic);
        QVERIFY(menu->actions().contains(a));
        // The kind column decides three things. "check" and "radio" mean checkable, a trailing '+'
        // means ticked, and only "radio" means grouped. For example, "radio+" requires checkable,
        // checked and grouped, while "hidden" requires none of them.
        QCOMPARE(a->isCheckable(), rodzaj.startsWith("check") || rodzaj.startsWith("radio"));
        QCOMPARE(a->isChecked(), rodzaj.endsWith('+'));
        QCOMPARE(a->actionGroup() != nullptr, rodzaj.startsWith("radio"));
        // The donation item exists only in a build with a donation page.
        QCOMPARE(a->isVisible(), rodzaj != "hidden" && (a->objectName() != "MDotacja" || DotacjaDostepna()));
        // Radio items must belong to an exclusive group, so ticking one item unticks the others.
        if (rodzaj.startsWith("radio"))
            QVERIFY(a->actionGroup()->isExclusive());
    }

    // Compares the visible order of items and separators in five menus, and then the titles on the
    // menu bar.
    void menuKolejnoscISeparatory()
    {
        OknoTestowe okno(false);
        // Finds each menu by its action's object name plus "Menu", for example "MPlikMenu". It
        // lists only visible actions, writing separators as "-" and the rest by object name, all
        // joined with single spaces.
        const auto uklad = [&](const char* nazwa) {
            QStringList s;
            for (QAction* a : okno->findChild<QMenu*>(QString(nazwa) + "Menu")->actions())
                if (a->isVisible())
                    s << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            return s.join(' ');
        };
        // Hidden items such as MOstatni1 or MObrocWPrawo drop out of these strings. Items absent
        // from the menu table, such as MImportuj or MPodklad, still have to appear in their place.
        QCOMPARE(uklad("MPlik"), "MNowy - MWczytaj MOstatnie MImportuj MZapisz MZapiszJako MEksportuj - MWlasciwosci - MZakoncz");
        QCOMPARE(uklad("MEdycja"), "MKopiuj MWytnij MWklej - MCofnij MPowtorz - MNegatyw MKrawedzie - MTrybN MTrybS MTrybC - MZestawZnakow");
        QCOMPARE(uklad("MWidok"), "MRamka MSiatka MPodklad - MWielkosc1 MWielkosc2 MWielkosc3 MWielkosc4 MWielkosc5 MWielkosc6 "
                                   "MWielkosc7 MWielkosc8 MWielkoscOkno - MMapa - MPrzybornik - MStatus");
        QCOMPARE(uklad("MNarzedzia"), "MOdbijWPoziomie MOdbijWPionie MOdbicieZnakow - MRamkaScieta MRamkaKwadratowa MRamkaOkragla - "
                                       "MZawijanie - MFloodFill - MPaletaZnakow MMyszZ MMyszP MMyszL MMyszR MMyszW");
        // Without a donation page, the separator before MDotacja must be hidden along with
        // MDotacja, or a trailing "-" would appear.
        QCOMPARE(uklad("MPomoc"), DotacjaDostepna() ? "MSkrotyKlawiszowe MPodrecznik - MDotacja" : "MSkrotyKlawiszowe MPodrecznik");
        QStringList pasek;
        // Top-level menu bar actions are written as object name, "=", and text, in bar order.
        for (QAction* a : okno->menuBar()->actions())
            pasek << a->objectName() + "=" + a->text();
        QCOMPARE(pasek.join(' '), QString::fromUtf8("MPlik=Plik MEdycja=Edycja MWidok=Widok MKolory=Kolory MWarstwy=Warstwy "
                                                    "MAnimacja=Animacja MNarzedzia=Narzędzia MPomoc=Pomoc"));
        // Undo and redo never work; items without a handler yet stay disabled.
        QVERIFY(!okno.Akcja("MCofnij")->isEnabled());
        QVERIFY(!okno.Akcja("MPowtorz")->isEnabled());
        // MRamka serves as the enabled contrast to the two disabled undo and redo items.
        QVERIFY(okno.Akcja("MRamka")->isEnabled());
    }

    // Timer1 ticks every 500 ms, so a message lasts six ticks, or three seconds. The timer is
    // stopped so that the test drives each tick itself through Timer1Timer.
    void komunikatyZnikajaPoSzesciuTaktach()
    {
        OknoTestowe okno(false);
        okno.Timer1->stop();
        QCOMPARE(okno.Timer1->interval(), 500);
        // The start-up hint clears itself too: the age starts at 0.
        okno.Status2->ustawTekst(0, "podpowiedz");
        for (int i = 0; i < 6; ++i)
            okno.Timer1Timer();
        QCOMPARE(okno.Status2->tekst(0), QString());
        QCOMPARE(okno.wiekKomunikatu(), -1);

        // Komunikat looks up the key's text, shows it in panel 0 and resets the age to 0.
        okno.Komunikat("ramka_on");
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Ramka włączona"));
        QCOMPARE(okno.wiekKomunikatu(), 0);
        for (int i = 0; i < 4; ++i)
            okno.Timer1Timer();
        // A second message gets its own full time.
        okno.Komunikat("zmieniono_kolor_pisaka", QString::fromUtf8("Biały"));
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Kolor kursora został zmieniony na Biały"));
        // Five ticks after the second message, it is still shown, even though this makes nine
        // ticks since the first message. The sixth tick clears it.
        for (int i = 0; i < 5; ++i)
            okno.Timer1Timer();
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Kolor kursora został zmieniony na Biały"));
        okno.Timer1Timer();
        QCOMPARE(okno.Status2->tekst(0), QString());
        okno.Timer1Timer();
        QCOMPARE(okno.wiekKomunikatu(), -1);

        // A key with no text is shown as the key itself.
        okno.Komunikat("klucz_ktorego_nie_ma");
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("klucz_ktorego_nie_ma"));
    }

    // While a floating paste or a fill is active, a banner over the editor blinks on alternate
    // Timer1 ticks. Its Tag property records which banner is showing.
    void banerMigaPodczasWklejania()
    {
        OknoTestowe okno(false);
        okno.Timer1->stop();
        // The window is shown because isVisible on the overlay is only true inside an exposed
        // window.
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno.okno()));
        okno.Plywajacy(true);
        okno.Timer1Timer();
        QVERIFY(okno.ImageOverlay->isVisible());
        // Tag 1 is the banner for the floating mode alone. The banner sits at the top edge, with y
        // equal to 0.
        QCOMPARE(okno.ImageOverlay->property("Tag").toInt(), 1);
        QCOMPARE(okno.ImageOverlay->y(), 0);
        okno.Timer1Timer();
        QVERIFY(!okno.ImageOverlay->isVisible());
        okno.Timer1Timer();
        QVERIFY(okno.ImageOverlay->isVisible());
        // Turning on wypelnianie while the floating mode is still on switches the next shown
        // banner to Tag 2.
        okno.ZmienStan([&](StanEdycji& s) { s.wypelnianie = true; });
        okno.Timer1Timer();
        QCOMPARE(okno.ImageOverlay->property("Tag").toInt(), 2);
        // The modes over: the banner goes at once, and the next tick shows none.
        okno.Plywajacy(false);
        okno.ZmienStan([](StanEdycji& s) { s.wypelnianie = false; });
        QVERIFY(!okno.ImageOverlay->isVisible());
        QCOMPARE(okno.ImageOverlay->property("Tag").toInt(), 0);
        okno.Timer1Timer();
        QVERIFY(!okno.ImageOverlay->isVisible());
    }

    // The title gains a single "* " prefix however many changes are made, and loses it when the
    // modified flag clears.
    void oznaczZmianyDodajeJednaGwiazdke()
    {
        OknoTestowe okno(false);
        QVERIFY(!okno.Sesja().zmodyfikowany());
        okno.Sesja().ZmienKolory(2, 3);
        okno.Sesja().ZmienKolory(4, 5);
        QVERIFY(okno.Sesja().zmodyfikowany());
        QCOMPARE(okno.windowTitle(), QStringLiteral("* [Nowy dokument] - Kaleidra"));
        // The expected titles are still marked after one MCofnij and plain after a second,
        // matching the two ZmienKolory calls.
        okno.Akcja("MCofnij")->trigger();
        QCOMPARE(okno.windowTitle(), QStringLiteral("* [Nowy dokument] - Kaleidra"));
        okno.Akcja("MCofnij")->trigger();
        QCOMPARE(okno.windowTitle(), QStringLiteral("[Nowy dokument] - Kaleidra"));
    }

    // Sets the cursor and selection anchor, then reads the column, the row and the selection size,
    // in width:height order, from the status panels.
    void statusZaznaczeniaIKlawisza()
    {
        OknoTestowe okno(false);
        struct Case {
            int kursorKolumna, kursorWiersz, kotwicaKolumna, kotwicaWiersz;
            QString panel5;
            bool ramki;
        };
        // Size counts both ends. From column 2 to 5 and row 3 to 7 gives 4:5. A single cell gives
        // 1:1. Columns 1 to 10 on one row give 10:1. Only the 4 by 5 area enables the frame
        // builder button.
        const QList<Case> cases = {
            {5, 3, 2, 7, "4:5  ", true},
            {5, 3, 5, 3, "1:1  ", false},
            {10, 4, 1, 4, "10:1  ", false},
        };
        for (const Case& c : cases) {
            okno.ZmienStan([&](StanEdycji& s) {
                s.kursorKolumna = c.kursorKolumna;
                s.kursorWiersz = c.kursorWiersz;
                s.zaznaczenieKolumna = c.kotwicaKolumna;
                s.zaznaczenieWiersz = c.kotwicaWiersz;
            });
            QCOMPARE(okno.Status->tekst(0), QString::number(c.kursorKolumna) + "  ");
            QCOMPARE(okno.Status->tekst(1), QString::number(c.kursorWiersz) + "  ");
            QCOMPARE(okno.Status->tekst(5), c.panel5);
            // The button is checked only while its menu item is enabled.
            if (okno.Akcja("MRamkaScieta")->isEnabled())
                QCOMPARE(okno.GRamkaScieta->isEnabled(), c.ramki);
        }
        // A document with a reverse space under the cursor, then the layer named.
        okno.Przygotuj([](c64kvfile& d) { d.ustawZnak(0, 0, 0, 0, kvznak{1, 160}); });
        QCOMPARE(okno.Status->tekst(8), QStringLiteral("Shift + Spacja + (N)  "));
        // Naming the layer replaces the "(bez nazwy)" placeholder in panel 6.
        okno.Przygotuj([](c64kvfile& d) { d.klatka(0)->warstwa(0)->nazwa = "Tlo"; });
        QCOMPARE(okno.Status->tekst(6), QStringLiteral("Tlo"));
    }

    void przelacznikiWidoku()
    {
        OknoTestowe okno(false);
        okno.Timer1->stop();
        QAction* ramka = okno.Akcja("MRamka");
        // A border adds 64 pixels on each axis at 2x: 640 + 128 = 768 and 400 + 128 = 528.
        ramka->trigger();
        QVERIFY(okno.Widok().widok().ramka);
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Ramka włączona"));
        QCOMPARE(okno.Image1->size(), QSize(768, 528));
        okno.Akcja("MSiatka")->trigger();
        QCOMPARE(okno.Image1->size(), QSize(807, 552));
        QVERIFY(okno.GSiatka->isChecked());
        // The vertical scroll step of 17 is one more than the 16-pixel character at 2x.
        QCOMPARE(okno.box->verticalScrollBar()->singleStep(), 17);
        // The toolbar button and the menu item share one state, so clicking GSiatka also unticks
        // MSiatka.
        okno.GSiatka->click();
        QVERIFY(!okno.Widok().widok().siatka);
        QVERIFY(!okno.Akcja("MSiatka")->isChecked());

        // Zooming out from 2x reaches 1x, the smallest size. This disables GZoomMinus and leaves
        // GZoomPlus enabled.
        okno.GZoomMinus->click();
        QVERIFY(okno.Akcja("MWielkosc1")->isChecked());
        QCOMPARE(okno.Widok().widok().wielkoscZnaku, 8);
        QVERIFY(!okno.GZoomMinus->isEnabled());
        QVERIFY(okno.GZoomPlus->isEnabled());
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Zmieniono wielkość znaków edytora"));
        ramka->trigger();
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Ramka wyłączona"));
        // At 1x with no border, 40 times 8 gives 320 and 25 times 8 gives 200.
        QCOMPARE(okno.Image1->size(), QSize(320, 200));
        // Two steps up from 1x reach 3x, where 40 times 24 gives 960 and 25 times 24 gives 600.
        // Larger sizes exist, so GZoomPlus stays enabled.
        okno.GZoomPlus->click();
        okno.GZoomPlus->click();
        QVERIFY(okno.Akcja("MWielkosc3")->isChecked());
        QCOMPARE(okno.Widok().widok().wielkoscZnaku, 24);
        QVERIFY(okno.GZoomPlus->isEnabled());
        QCOMPARE(okno.Image1->size(), QSize(960, 600));

        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno.okno()));
        // MPrzybornik hides the left panel, MMapa the bottom panel and MStatus the status bar.
        // Each toggles from its ticked start.
        for (const char* n : {"MPrzybornik", "MMapa", "MStatus"})
            okno.Akcja(n)->trigger();
        QVERIFY(!okno.PanelLewy->isVisible());
        QVERIFY(!okno.PanelDol->isVisible());
        QVERIFY(!okno.Status2->isVisible());
        // The scroll area grows only after the layout reacts to the hidden panels, so QTRY_VERIFY
        // polls until its height passes 400.
        QTRY_VERIFY(okno.box->height() > 400);
        okno.Akcja("MMapa")->trigger();
        QVERIFY(okno.PanelDol->isVisible());
    }

    // Changing the zoom rereads the character table. A table that fails to read is reported in
    // panel 0 with the path that was tried.
    void brakTablicyZnakowMowiCoSieStalo()
    {
        OknoTestowe okno(false);
        // The user's own table wins over the shipped one, and a broken one is named.
        const QString wlasna = okno.folderDanych() + "tablica_znakow.cbf";
        {
            QFile f(wlasna);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a compressed table");
        }
        okno.Akcja("MWielkosc1")->trigger();
        // The message has already been set by the trigger, so removing the file before the check
        // does not change it.
        QVERIFY(QFile::remove(wlasna));
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Nie można odczytać tablicy znaków: character table ") + wlasna
                                             + QStringLiteral(" is missing or not a compressed text file"));
        // None anywhere: every place looked in is named.
        okno.U().ustawienia.UstawDane(MiejscaDanych(okno.folderDanych(), {dom.filePath("nie_ma")}));
        okno.Akcja("MWielkosc2")->trigger();
        QCOMPARE(okno.Status2->tekst(0), QStringLiteral("Nie można odczytać tablicy znaków: ") + wlasna + QStringLiteral(", ")
                                             + dom.filePath("nie_ma/tablica_znakow.cbf"));
    }

    // close must return true and set the closing state reported by TDostepDoOkna::zamykanie.
    void zamykaniePrzechodziPrzezDwaEtapy()
    {
        OknoTestowe okno(false);
        okno->show();
        QVERIFY(QTest::qWaitForWindowExposed(&okno.okno()));
        QVERIFY(okno->close());
        QVERIFY(TDostepDoOkna::zamykanie(okno.okno()));
        // Drawing does nothing once the window closes.
        const QSize przed = okno.Image1->size();
        // After closing, a zoom change leaves the image at its earlier size.
        okno.Akcja("MWielkosc1")->trigger();
        QCOMPARE(okno.Image1->size(), przed);
    }
};

// QTEST_MAIN supplies main. The .moc include compiles the Q_OBJECT code generated for this class,
// which lives in this .cpp file.
QTEST_MAIN(TestOknoGlowne)
#include "test_oknoglowne.moc"
