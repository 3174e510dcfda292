// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: every item with its caption, shortcut, mark and radio group, and the table of
// buttons that share a menu item's handler.
#include "app/kontrolki.h"
#include "app/menuglowne.h"
#include "app/toglowne.h"
#include "editing/klawiatura.h"
#include "settings/ustawienia.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

// Pairs of menu item name and mouse tool; PokazZaznaczenia checks the item whose tool is the
// current one.
extern const std::pair<const char*, NarzedzieMyszy> POZYCJE_NARZEDZI[5];

// The whole main menu as a table built once on first call. Each row gives its parent menu's name,
// its own name, caption, shortcut, kind, initial check and tooltip; an empty parent means the menu
// bar. BudujMenu adds rows in this order and finds a parent by name among menus it has already
// made, so a Menu row must come before any row that names it as parent. Radio rows form one group
// when they share a parent and differ only in their last character, as MTrybN/S/C or MWielkosc1–8.
const std::vector<PozycjaMenu>& PozycjeMenu()
{
    using R = PozycjaMenu::Rodzaj;
    // Function-local static: built on first call and shared by every caller.
    static const std::vector<PozycjaMenu> pozycje = {
        {"", "MPlik", "Plik", "", R::Menu},
        {"MPlik", "MNowy", "Nowy", "", R::Zwykla, false, "Wyczyść wszystko i rozpocznij pracę nad nowym PETSCII Artem"},
        {"MPlik", "", "", "", R::Separator},
        {"MPlik", "MWczytaj", "Wczytaj", "Ctrl+O", R::Zwykla, false, "Wczytaj plik"},
        {"MPlik", "MOstatnie", "Ostatnio otwierane", "", R::Menu},
        {"MOstatnie", "MOstatni1", "", "", R::Ukryta},
        {"MOstatnie", "MOstatni2", "", "", R::Ukryta},
        {"MOstatnie", "MOstatni3", "", "", R::Ukryta},
        {"MOstatnie", "MOstatni4", "", "", R::Ukryta},
        {"MOstatnie", "MOstatni5", "", "", R::Ukryta},
        {"MOstatnie", "MOstatni6", "", "", R::Ukryta},
        {"MOstatnie", "MOstatni7", "", "", R::Ukryta},
        {"MOstatnie", "MOstatni8", "", "", R::Ukryta},
        {"MPlik", "MImportuj", "Importuj obraz…", "", R::Zwykla, false, "Zamień obraz, animację lub plik innego edytora na PETSCII"},
        {"MPlik", "MZapisz", "Zapisz", "Ctrl+S", R::Zwykla, false, "Zapisz plik pod bieżącą nazwą"},
        {"MPlik", "MZapiszJako", "Zapisz jako...", "Ctrl+Shift+S", R::Zwykla, false, "Zapisz plik pod nową nazwą"},
        {"MPlik", "MEksportuj", "Eksportuj", "Ctrl+Shift+E", R::Zwykla, false, "Eksportuj plik do jednego z dostępnych formatów"},
        {"MPlik", "", "", "", R::Separator},
        {"MPlik", "MWlasciwosci", "Właściwości", "", R::Menu},
        {"MWlasciwosci", "MWlasciwosciWszystkie", "Otwórz wszystkie", "", R::Zwykla},
        {"MWlasciwosci", "", "", "", R::Separator},
        {"MWlasciwosci", "MWlasciwosciWymiary", "Wymiary pola edycyjnego", "", R::Zwykla},
        {"MWlasciwosci", "MWlasciwosciKolory", "Kolory ramki i tła", "", R::Zwykla},
        {"MWlasciwosci", "MWlasciwosciInfo", "Informacje o autorze", "", R::Zwykla},
        {"MPlik", "", "", "", R::Separator},
        {"MPlik", "MZakoncz", "Zakończ", "Alt+F4", R::Zwykla},

        {"", "MEdycja", "Edycja", "", R::Menu},
        {"MEdycja", "MKopiuj", "Kopiuj", "Ctrl+C", R::Zwykla, false, "Kopiuj zaznaczenie do schowka"},
        {"MEdycja", "MWytnij", "Wytnij", "Ctrl+X", R::Zwykla, false, "Wytnij zaznaczenie do schowka"},
        {"MEdycja", "MWklej", "Wklej", "Ctrl+V", R::Zwykla, false, "Wklej ze schowka"},
        {"MEdycja", "", "", "", R::Separator},
        {"MEdycja", "MCofnij", "Cofnij", "Ctrl+Z", R::Zwykla},
        {"MEdycja", "MPowtorz", "Powtórz", "Ctrl+Y", R::Zwykla},
        {"MEdycja", "", "", "", R::Separator},
        {"MEdycja", "MNegatyw", "Litery w negatywie", "Ctrl+I", R::Znacznik, false, "Przełącza pomiędzy trybem normalnym a negatywem"},
        {"MEdycja", "MKrawedzie", "Przechodzenie na krawędziach", "Ctrl+N", R::Znacznik, false,
         "Przełącza pomiędzy trybem przechodzenia do następnego / poprzedniego wiersza na krawędziach"},
        {"MEdycja", "", "", "", R::Separator},
        {"MEdycja", "MTrybN", "Tryb: normalny", "", R::Radio, true},
        {"MEdycja", "MTrybS", "Tryb: klawisz Shift", "", R::Radio},
        {"MEdycja", "MTrybC", "Tryb: klawisz Commodore", "", R::Radio},
        {"MEdycja", "", "", "", R::Separator},
        {"MEdycja", "MZestawZnakow", "Zmiana zestawu znaków", "", R::Znacznik},

        {"", "MWidok", "Widok", "", R::Menu},
        {"MWidok", "MRamka", "Ramka", "Ctrl+B", R::Znacznik, true},
        {"MWidok", "MSiatka", "Siatka", "Ctrl+G", R::Znacznik, false, "Włącza / wyłącza siatkę na ekranie"},
        {"MWidok", "MPodklad", "Obraz podkładu…", "", R::Zwykla, false, "Obraz pod polem edycji, do odrysowywania"},
        {"MWidok", "", "", "", R::Separator},
        {"MWidok", "MWielkosc1", "Wielkość 1x", "Ctrl+F1", R::Radio},
        {"MWidok", "MWielkosc2", "Wielkość 2x", "Ctrl+F2", R::Radio, true},
        {"MWidok", "MWielkosc3", "Wielkość 3x", "Ctrl+F3", R::Radio},
        {"MWidok", "MWielkosc4", "Wielkość 4x", "", R::Radio},
        {"MWidok", "MWielkosc5", "Wielkość 5x", "", R::Radio},
        {"MWidok", "MWielkosc6", "Wielkość 6x", "", R::Radio},
        {"MWidok", "MWielkosc7", "Wielkość 7x", "", R::Radio},
        {"MWidok", "MWielkosc8", "Wielkość 8x", "", R::Radio},
        {"MWidok", "MWielkoscOkno", "Dopasuj do okna", "", R::Zwykla, false,
         "Największa wielkość, przy której cały obrazek mieści się w oknie (Ctrl+kółko myszy: powiększa wokół myszy)"},
        {"MWidok", "", "", "", R::Separator},
        {"MWidok", "MMapa", "Mapa klawiatury", "Ctrl+M", R::Znacznik, true},
        {"MWidok", "", "", "", R::Separator},
        {"MWidok", "MPrzybornik", "Przybornik", "Ctrl+T", R::Znacznik, true},
        {"MWidok", "", "", "", R::Separator},
        {"MWidok", "MStatus", "Pasek statusu i podpowiedzi", "", R::Znacznik, true},

        {"", "MKolory", "Kolory", "", R::Menu},
        {"MKolory", "MPrzedefiniujKolory", "Przedefiniuj kolory", "Ctrl+K", R::Zwykla},
        {"MKolory", "", "", "", R::Separator},
        {"MKolory", "MKolor0", "Czarny", "Ctrl+1", R::Kolor},
        {"MKolory", "MKolor1", "Biały", "Ctrl+2", R::Kolor},
        {"MKolory", "MKolor2", "Czerwony", "Ctrl+3", R::Kolor},
        {"MKolory", "MKolor3", "Turkusowy", "Ctrl+4", R::Kolor},
        {"MKolory", "MKolor4", "Fioletowy", "Ctrl+5", R::Kolor},
        {"MKolory", "MKolor5", "Ciemny zielony", "Ctrl+6", R::Kolor},
        {"MKolory", "MKolor6", "Ciemny niebieski", "Ctrl+7", R::Kolor},
        {"MKolory", "MKolor7", "Żółty", "Ctrl+8", R::Kolor},
        {"MKolory", "", "", "", R::Separator},
        {"MKolory", "MKolor8", "Jasny brązowy", "Ctrl+Shift+1", R::Kolor},
        {"MKolory", "MKolor9", "Ciemny brązowy", "Ctrl+Shift+2", R::Kolor},
        {"MKolory", "MKolor10", "Różowy", "Ctrl+Shift+3", R::Kolor},
        {"MKolory", "MKolor11", "Ciemny szary", "Ctrl+Shift+4", R::Kolor},
        {"MKolory", "MKolor12", "Średni szary", "Ctrl+Shift+5", R::Kolor},
        {"MKolory", "MKolor13", "Jasny zielony", "Ctrl+Shift+6", R::Kolor},
        {"MKolory", "MKolor14", "Jasny niebieski", "Ctrl+Shift+7", R::Kolor},
        {"MKolory", "MKolor15", "Jasny szary", "Ctrl+Shift+8", R::Kolor},

        {"", "MWarstwy", "Warstwy", "", R::Menu},
        {"MWarstwy", "MManadzerWarstw", "Menadżer warst", "Ctrl+L", R::Zwykla},
        {"MWarstwy", "", "", "", R::Separator},
        {"MWarstwy", "MDodajWarstweWyzej", "Dodaj warstwę powyżej", "Ctrl+Ins", R::Zwykla, false, "Dodaje warstwę powyżej aktualnej warstwy"},
        {"MWarstwy", "MDodajWarstweNizej", "Dodaj warstwę poniżej", "", R::Zwykla, false, "Dodaje warstwę poniżej aktualnej warstwy"},
        {"MWarstwy", "", "", "", R::Separator},
        {"MWarstwy", "MUsunWarstwe", "Usuń warstwę", "Ctrl+Del", R::Zwykla, false, "Usuwa aktualną warstwę"},
        {"MWarstwy", "", "", "", R::Separator},
        {"MWarstwy", "MWarstwaToTop", "Przenieś warstwę na górę", "", R::Zwykla, false, "Przenosi warstwę ponad wszystkie warstwy"},
        {"MWarstwy", "MWarstwaToUp", "Przenieś warstwę wyżej", "", R::Zwykla, false, "Przenosi warstwę o jeden poziom wyżej"},
        {"MWarstwy", "MWarstwaToDown", "Przenieś warstwę niżej", "", R::Zwykla, false, "Przenosi warstwę o jeden poziom niżej"},
        {"MWarstwy", "MWarstwaToBottom", "Przenieś warstwę na dół", "", R::Zwykla, false, "Przenosi warstwę na sam spód"},
        {"MWarstwy", "", "", "", R::Separator},
        {"MWarstwy", "MGoUp", "Przejdź do warstwy wyżej", "", R::Zwykla, false, "Zmienia aktualną warstwę na warstwę powyżej"},
        {"MWarstwy", "MGoDown", "Przejdź do warstwy niżej", "", R::Zwykla, false, "Zmienia aktualną warstwę na warstwę poniżej"},
        {"MWarstwy", "", "", "", R::Separator},
        {"MWarstwy", "MBlokadaWarstwy", "Zablokuj / odblokuj warstwę", "Ctrl+Shift+L", R::Zwykla, false, "Przełącza blokadę edycji aktualnej warstwy"},
        {"MWarstwy", "MWidocznoscWarstwy", "Pokaż / Schowaj warstwę", "Ctrl+Shift+V", R::Zwykla, false, "Przełącza widoczność aktualnej warstwy"},

        {"", "MAnimacja", "Animacja", "", R::Menu},
        {"MAnimacja", "MMenadzerKlatek", "Menadżer klatek animacji", "Ctrl+A", R::Zwykla},
        {"MAnimacja", "", "", "", R::Separator},
        {"MAnimacja", "MKlatkiDodajPustaPrzed", "Dodaj pustą klatkę przed obecną", "F9", R::Zwykla},
        {"MAnimacja", "MKlatkiSkopiujPrzed", "Skopiuj obecną klatkę przed obecną", "Ctrl+F9", R::Zwykla},
        {"MAnimacja", "MKlatkiDodajPustaPo", "Dodaj pustą klatkę po obecnej", "F12", R::Zwykla},
        {"MAnimacja", "MKlatkiSkopiujPo", "Skopiuj obecną klatkę po obecnej", "Ctrl+F12", R::Zwykla},
        {"MAnimacja", "", "", "", R::Separator},
        {"MAnimacja", "MKlatkiUsun", "Usuń aktualną klatkę", "", R::Zwykla},
        {"MAnimacja", "", "", "", R::Separator},
        {"MAnimacja", "MKlatkiPierwsza", "Przejdź do pierwszej klatki", "F5", R::Zwykla},
        {"MAnimacja", "MKlatkiPoprzednia", "Przejdź do poprzedniej klatki", "F6", R::Zwykla},
        {"MAnimacja", "MKlatkiNastepna", "Przejdź do następnej klatki", "F7", R::Zwykla},
        {"MAnimacja", "MKlatkiOstatnia", "Przejdź do ostatniej klatki", "F8", R::Zwykla},
        {"MAnimacja", "", "", "", R::Separator},
        {"MAnimacja", "MKlatkiNaPrzod", "Przesuń klatkę na sam przód", "Ctrl+F5", R::Zwykla},
        {"MAnimacja", "MKlatkiDoPrzodu", "Przesuń klatkę o jedną klatkę wcześniej", "Ctrl+F6", R::Zwykla},
        {"MAnimacja", "MKlatkiDoTylu", "Przesuń klatkę o jedną klatkę później", "Ctrl+F7", R::Zwykla},
        {"MAnimacja", "MKlatkiNaSpod", "Przesuń klatkę na sam koniec", "Ctrl+F8", R::Zwykla},
        {"MAnimacja", "", "", "", R::Separator},
        {"MAnimacja", "MKlatkiZmianaCzasu", "Narzędzie zmiany czasu klatek", "", R::Zwykla},
        {"MAnimacja", "", "", "", R::Separator},
        {"MAnimacja", "MPodgladAnimacji", "Odtwórz animację", "Ctrl+Return", R::Zwykla, false,
         "Odtwarza klatki w pętli, każdą przez jej czas, od obecnej klatki; każde polecenie zatrzymuje odtwarzanie"},

        {"", "MNarzedzia", "Narzędzia", "", R::Menu},
        {"MNarzedzia", "MObrocWPrawo", "Obróć w prawo 90º", "", R::Ukryta},
        {"MNarzedzia", "MObrocWLewo", "Obróć w lewo 90º", "", R::Ukryta},
        {"MNarzedzia", "NObrot", "", "", R::UkrytySeparator},
        {"MNarzedzia", "MOdbijWPoziomie", "Odbij w poziomie", "", R::Zwykla},
        {"MNarzedzia", "MOdbijWPionie", "Odbij w pionie", "", R::Zwykla},
        {"MNarzedzia", "MOdbicieZnakow", "Odbijaj też znaki", "", R::Znacznik, true,
         "Odbicia zamieniają też każdy znak na jego lustrzane odbicie, gdy zestaw je ma"},
        {"MNarzedzia", "", "", "", R::Separator},
        {"MNarzedzia", "MRamkaScieta", "Kreator ściętych ramek", "", R::Zwykla, false, "Kreator ramek o ściętych narożnikach"},
        {"MNarzedzia", "MRamkaKwadratowa", "Kreator ostrych ramek", "", R::Zwykla, false, "Kreator ramek o ostrych narożnikach"},
        {"MNarzedzia", "MRamkaOkragla", "Kreator zaokrąglonych ramek", "", R::Zwykla, false, "Ramka z zaokrąglonymi narożnikami"},
        {"MNarzedzia", "", "", "", R::Separator},
        {"MNarzedzia", "MZawijanie", "Zawijanie", "Ctrl+R", R::Zwykla},
        {"MNarzedzia", "", "", "", R::Separator},
        {"MNarzedzia", "MFloodFill", "Wypełnij", "Ctrl+F", R::Zwykla},
        {"MNarzedzia", "", "", "", R::Separator},
        {"MNarzedzia", "MPaletaZnakow", "Paleta znaków", "Ctrl+P", R::Zwykla, false, "Pokazuje / ukrywa paletę znaków do rysowania myszą"},
        {"MNarzedzia", "MMyszZ", "Mysz: zaznaczanie", "F11", R::Radio, true},
        {"MNarzedzia", "MMyszP", "Mysz: pióro", "F3", R::Radio, false, "Lewy przycisk maluje znakiem pędzla, prawy wymazuje, Ctrl+klik pobiera znak i kolor"},
        {"MNarzedzia", "MMyszL", "Mysz: linia", "F4", R::Radio, false, "Linia od wciśnięcia do puszczenia; Shift: co 45°"},
        {"MNarzedzia", "MMyszR", "Mysz: prostokąt", "F10", R::Radio, false, "Obrys prostokąta; Shift: kwadrat"},
        {"MNarzedzia", "MMyszW", "Mysz: wypełniony prostokąt", "Shift+F10", R::Radio, false, "Wypełniony prostokąt; Shift: kwadrat"},

        {"", "MPomoc", "Pomoc", "", R::Menu},
        {"MPomoc", "MSkrotyKlawiszowe", "Pokaż skróty klawiszowe", "F1", R::Zwykla},
        {"MPomoc", "MPodrecznik", "Podręcznik programu", "", R::Zwykla, false, "Otwórz podręcznik programu w przeglądarce"},
        {"MPomoc", "MUruchomPomoc", "Uruchom pomoc do programu", "", R::Ukryta},
        {"MPomoc", "", "", "", R::Separator},
        {"MPomoc", "MDotacja", "Wspomóż dotacją PayPal", "", R::Zwykla, false, "Wspomóż rozwój, wpłać dotację!"},
    };
    // A reference to the static table, valid for the rest of the program.
    return pozycje;
}

// Pairs of button object name and menu item name. Podlacz connects each button to the same command
// as its item, and BudujMenu copies the button's icon to the item.
const std::vector<std::pair<const char*, const char*>>& PrzyciskiMenu()
{
    // Buttons that run the handler of a menu item.
    static const std::vector<std::pair<const char*, const char*>> pary = {
        {"GNowy", "MNowy"}, {"GWczytaj", "MWczytaj"}, {"GZapisz", "MZapisz"}, {"GZapiszJako", "MZapiszJako"},
        {"GEksport", "MEksportuj"}, {"GPayPal", "MDotacja"}, {"GKopiuj", "MKopiuj"}, {"GWytnij", "MWytnij"},
        {"GWklej", "MWklej"}, {"GMyszP", "MMyszP"}, {"GMyszL", "MMyszL"}, {"GMyszR", "MMyszR"},
        {"GPaletaZnakow", "MPaletaZnakow"}, {"GNegatyw", "MNegatyw"}, {"GKrawedzie", "MKrawedzie"},
        {"GRamkaScieta", "MRamkaScieta"}, {"GRamkaKwadratowa", "MRamkaKwadratowa"}, {"GRamkaOkragla", "MRamkaOkragla"},
        {"GWarstwaWyzejNowa", "MDodajWarstweWyzej"}, {"GWarstwaNizejNowa", "MDodajWarstweNizej"},
        {"GWarstwaUsun", "MUsunWarstwe"}, {"GWarstwaTop", "MWarstwaToTop"}, {"GWarstwaUp", "MWarstwaToUp"},
        {"GWarstwaDown", "MWarstwaToDown"}, {"GWarstwaBottom", "MWarstwaToBottom"},
        {"GKlatkaNowaPrzed", "MKlatkiDodajPustaPrzed"}, {"GKlatkaNowaPrzedKopia", "MKlatkiSkopiujPrzed"},
        {"GKlatkaNowaPo", "MKlatkiDodajPustaPo"}, {"GKlatkaNowaPoKopia", "MKlatkiSkopiujPo"},
        {"GKlatkaUsun", "MKlatkiUsun"}, {"GKlatkaPierwsza", "MKlatkiPierwsza"},
        {"GKlatkaWczesniej", "MKlatkiPoprzednia"}, {"GKlatkaDalej", "MKlatkiNastepna"},
        {"GKlatkaOstatnia", "MKlatkiOstatnia"}, {"GKlatkaNaPrzod", "MKlatkiNaPrzod"},
        {"GKlatkaDoPrzodu", "MKlatkiDoPrzodu"}, {"GKlatkaDoTylu", "MKlatkiDoTylu"},
        {"GKlatkaNaSpod", "MKlatkiNaSpod"}, {"GKlatkiZmianaCzasu", "MKlatkiZmianaCzasu"},
    };
    // A reference to the static table, shared by every caller.
    return pary;
}

// Both hashes live only for this call: menu maps a Menu row's name to its QMenu, and grupy maps a
// radio group's key to its QActionGroup. Everything later callers need is kept in akcje_.
void TOGlowne::BudujMenu()
{
    using R = PozycjaMenu::Rodzaj;
    QHash<QString, QMenu*> menu;
    QHash<QString, QActionGroup*> grupy;
    for (const PozycjaMenu& p : PozycjeMenu()) {
        const QString nazwa = QString::fromUtf8(p.nazwa);
        const QString rodzic = QString::fromUtf8(p.menu);
        QMenu* wMenu = menu.value(rodzic);
        if (p.rodzaj == R::Menu) {
            // A Menu row without a known parent goes onto the menu bar; one with a parent becomes
            // a submenu.
            QMenu* m = wMenu ? wMenu->addMenu(QString::fromUtf8(p.tytul)) : menuBar()->addMenu(QString::fromUtf8(p.tytul));
            m->setObjectName(nazwa + QStringLiteral("Menu"));
            // The QMenu is named with a "Menu" suffix and its menu action with the plain name, and
            // the action is what Akcja returns, so Akcja("MPomoc")->menu() reaches the QMenu.
            m->menuAction()->setObjectName(nazwa);
            m->setToolTipsVisible(true);
            akcje_.insert(nazwa, m->menuAction());
            menu.insert(nazwa, m);
            continue;
        }
        if (p.rodzaj == R::Separator || p.rodzaj == R::UkrytySeparator) {
            // Separator rows need a parent menu already made; only named separators go into
            // akcje_, so that Akcja can find them later, as with NObrot.
            QAction* s = wMenu->addSeparator();
            if (!nazwa.isEmpty()) {
                s->setObjectName(nazwa);
                akcje_.insert(nazwa, s);
            }
            // An UkrytySeparator is added but kept invisible until something shows it.
            s->setVisible(p.rodzaj == R::Separator);
            continue;
        }
        QAction* a = wMenu->addAction(QString::fromUtf8(p.tytul));
        a->setObjectName(nazwa);
        // An empty shortcut string means no shortcut. PortableText parses "Ctrl+Shift+S" the same
        // way whatever the platform or locale.
        if (*p.skrot)
            a->setShortcut(QKeySequence::fromString(QString::fromLatin1(p.skrot), QKeySequence::PortableText));
        if (*p.podpowiedz) {
            a->setToolTip(QString::fromUtf8(p.podpowiedz));
            a->setStatusTip(QString::fromUtf8(p.podpowiedz));
        }
        // Every colour row gets the same tooltip and status tip in place of any tooltip from the
        // table.
        if (p.rodzaj == R::Kolor) {
            const QString podpowiedz = QStringLiteral("Zmienia kolor kursora (i zaznacznoczych znaków pod kursorem)");
            a->setToolTip(podpowiedz);
            a->setStatusTip(podpowiedz);
        }
        // Only Znacznik and Radio rows can be checked; the table's flag sets their first state.
        if (p.rodzaj == R::Znacznik || p.rodzaj == R::Radio) {
            a->setCheckable(true);
            a->setChecked(p.zaznaczona);
        }
        if (p.rodzaj == R::Radio) {
            // The key is the parent plus the name without its last character: MMyszZ, MMyszP,
            // MMyszL, MMyszR and MMyszW under MNarzedzia all get the key "MNarzedziaMMysz" and
            // share one exclusive group. The group is created on the first radio row that uses the
            // key.
            QActionGroup*& g = grupy[rodzic + nazwa.left(nazwa.size() - 1)];
            if (!g) {
                g = new QActionGroup(this);
                g->setExclusive(true);
            }
            g->addAction(a);
        }
        // Ukryta rows exist and can be found by name, but are not shown.
        if (p.rodzaj == R::Ukryta)
            a->setVisible(false);
        // Podlacz enables the item when it connects a command, so an item without a command stays
        // greyed out.
        a->setEnabled(false);  // until a handler is connected
        akcje_.insert(nazwa, a);
    }
    // Akcja gives null for an unknown name, so each name in this list must be a Menu row.
    for (const char* n : {"MPlik", "MWlasciwosci", "MEdycja", "MWidok", "MKolory", "MWarstwy", "MAnimacja", "MNarzedzia", "MPomoc"})
        Akcja(QString::fromLatin1(n))->setEnabled(true);

    // Menu items share the pictures of their buttons.
    for (const auto& [przycisk, pozycja] : PrzyciskiMenu())
        if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(przycisk)); b && !b->icon().isNull())
            if (QAction* a = Akcja(QString::fromLatin1(pozycja)))
                a->setIcon(b->icon());
}

// QHash::value returns null for a name not in the table; callers that use the result straight away
// rely on the name being a real row.
QAction* TOGlowne::Akcja(const QString& nazwa) const
{
    return akcje_.value(nazwa);
}

// The runner keeps its own copy of the command and after each run calls PokazZaznaczenia. Without
// a menu item, a button named nazwaAkcji is connected and enabled instead, and if there is
// neither, nothing happens. Connections add up, so a second call for the same name makes the
// command run twice.
void TOGlowne::Podlacz(const QString& nazwaAkcji, const Polecenie& polecenie)
{
    // After any command the check marks show the state as it is, whatever the item did to its own.
    const auto uruchom = [this, polecenie] {
        polecenie(uslugi_);
        PokazZaznaczenia();
    };
    QAction* a = Akcja(nazwaAkcji);
    if (!a) {
        // A command of a button with no menu item of its own (zoom, mode, panel buttons).
        if (auto* b = findChild<QAbstractButton*>(nazwaAkcji)) {
            // The button gets the command and is enabled in one step, as menu items are below.
            connect(b, &QAbstractButton::clicked, this, uruchom);
            b->setEnabled(true);
        }
        return;
    }
    connect(a, &QAction::triggered, this, uruchom);
    a->setEnabled(true);
    for (const auto& [nazwaPrzycisku, pozycja] : PrzyciskiMenu())
        if (nazwaAkcji == QLatin1String(pozycja))
            if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(nazwaPrzycisku))) {
                // The button runs the command directly, not through the item, so clicking it does
                // not toggle the item's check; PokazZaznaczenia then sets the item's check from
                // the state.
                connect(b, &QAbstractButton::clicked, this, uruchom);
                // A check button shows its item's mark.
                connect(a, &QAction::toggled, b, [b](bool stan) {
                    if (b->isCheckable())
                        b->setChecked(stan);
                });
                b->setEnabled(true);
            }
}

// Sets every mark from the view, the settings and the session state rather than from what the item
// itself did. It runs after each command connected by Podlacz.
void TOGlowne::PokazZaznaczenia()
{
    const auto zaznacz = [this](const char* nazwa, bool stan) {
        if (QAction* a = Akcja(QString::fromLatin1(nazwa)))
            a->setChecked(stan);
    };
    // The view state.
    const WidokEkranu& w = widok_.widok();
    zaznacz("MRamka", w.ramka);
    zaznacz("MSiatka", w.siatka);
    GSiatka->setChecked(w.siatka);
    // powiekszenie is compared against each MWielkosc item number; with 2× zoom only MWielkosc2
    // stays checked.
    const int powiekszenie = w.powiekszenie();
    // Names past MWielkosc8 are not in the table, and zaznacz skips a name Akcja does not know.
    for (int i = 1; i <= MAKS_POWIEKSZENIE; ++i)
        zaznacz(QStringLiteral("MWielkosc%1").arg(i).toLatin1().constData(), powiekszenie == i);
    // The zoom buttons are disabled at the limits: minus at 1×, plus at MAKS_POWIEKSZENIE.
    GZoomMinus->setEnabled(powiekszenie > 1);
    GZoomPlus->setEnabled(powiekszenie < MAKS_POWIEKSZENIE);
    zaznacz("MZestawZnakow", widok_.zestawShifted());
    zaznacz("MOdbicieZnakow", OdbicieZnakow(ustawienia_.lista()));
    // Only the item of the current tool is checked; the others are unchecked.
    for (const auto& [nazwa, narzedzie] : POZYCJE_NARZEDZI)
        zaznacz(nazwa, widok_.narzedzie() == narzedzie);
    const Paski& p = widok_.paski();
    zaznacz("MMapa", p.mapa);
    zaznacz("MStatus", p.status);
    zaznacz("MPrzybornik", p.przybornik);
    // The session's modes; Caps Lock is the shortcut of the next mode's item.
    const StanEdycji& s = Stan();
    zaznacz("MNegatyw", s.negatyw);
    zaznacz("MKrawedzie", s.przechodzenie);
    const char* tryby[] = {"MTrybN", "MTrybS", "MTrybC"};
    // Each mode item is checked when its index is the session's mode. Caps Lock is moved onto the
    // item of NastepnyTryb of that mode and cleared from the other two, and Edit1KeyDown triggers
    // whichever item holds it. If the mode is 0 and NastepnyTryb gives 1, MTrybS gets Caps Lock.
    for (std::int32_t i = 0; i < 3; ++i) {
        QAction* a = Akcja(QString::fromLatin1(tryby[i]));
        a->setChecked(i == s.trybKlawiatury);
        a->setShortcut(i == NastepnyTryb(s.trybKlawiatury) ? QKeySequence(Qt::Key_CapsLock) : QKeySequence());
    }
}
