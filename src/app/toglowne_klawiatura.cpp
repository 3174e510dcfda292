// Typing on the workspace: the hidden key receiver Edit1, the cursor, the mode commands (edge
// crossing, reverse video, keyboard mode, character set) and the permission checks.
#include "app/filtrzdarzen.h"
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "editing/klawiatura.h"
#include "editing/klawisze.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Platforms whose scan codes are XKB keycodes, so the physical key can be told apart from the symbol.
bool SkanyXkb()
{
    static const bool xkb = QGuiApplication::platformName() == QLatin1String("xcb")
        || QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return xkb;
}

}  // namespace

void TOGlowne::PodlaczKlawiature()
{
    Podlacz(QStringLiteral("MKrawedzie"), &TOGlowne::MKrawedzieClick);
    Podlacz(QStringLiteral("MNegatyw"), &TOGlowne::MNegatywClick);
    for (const char* n : {"MTrybN", "MTrybS", "MTrybC"})
        Podlacz(QString::fromLatin1(n), &TOGlowne::MTrybNClick);
    Podlacz(QStringLiteral("MZestawZnakow"), &TOGlowne::MZestawZnakowClick);
    // The buttons show the state of their menu items.
    GNegatyw->setCheckable(true);
    GKrawedzie->setCheckable(true);

    Filtruj(Edit1, [this](QEvent* z) {
        switch (z->type()) {
        case QEvent::ShortcutOverride:
            // Menu shortcuts come before typing: the edit control must not claim them.
            z->ignore();
            return true;
        case QEvent::KeyPress:
            return Edit1KeyDown(static_cast<QKeyEvent*>(z));
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            return true;
        case QEvent::FocusIn:
            Edit1Enter();
            return false;
        case QEvent::FocusOut:
            Edit1Exit();
            return false;
        default:
            return false;
        }
    });
    // A press on the workspace gives it the keyboard.
    connect(Image1, &TObrazRoboczy::myszWcisnieta, this, [this] { Edit1->setFocus(Qt::MouseFocusReason); });
}

void TOGlowne::Filtruj(QObject* obiekt, std::function<bool(QEvent*)> funkcja)
{
    auto filtr = std::make_unique<TFiltrZdarzen>([f = std::move(funkcja)](QObject*, QEvent* z) { return f(z); });
    obiekt->installEventFilter(filtr.get());
    filtryZdarzen.push_back(std::move(filtr));
}

StanEdycji TOGlowne::StanEdycjiOkna() const
{
    StanEdycji s;
    s.kursorWiersz = kursorWiersz;
    s.kursorKolumna = kursorKolumna;
    s.zaznaczenieWiersz = zaznaczenieWiersz;
    s.zaznaczenieKolumna = zaznaczenieKolumna;
    s.aktualnaKlatka = aktualnaKlatka;
    s.aktualnaWarstwa = aktualnaWarstwa;
    s.trybKlawiatury = trybKlawiatury;
    s.kolorKursora = ComboKolory->currentIndex();
    s.przechodzenie = przechodzenie;
    s.negatyw = negatyw;
    s.zaznaczanie = zaznaczanie;
    s.wklejanie = wklejanie;
    s.wypelnianie = wypelnianie;
    s.tylkoDoOdczytu = tylkoDoOdczytu;
    return s;
}

void TOGlowne::UstawStanEdycji(const StanEdycji& s)
{
    kursorWiersz = s.kursorWiersz;
    kursorKolumna = s.kursorKolumna;
    zaznaczenieWiersz = s.zaznaczenieWiersz;
    zaznaczenieKolumna = s.zaznaczenieKolumna;
    zaznaczanie = s.zaznaczanie;
    wypelnianie = s.wypelnianie;
}

bool TOGlowne::MoznaZmieniac()
{
    const QStringList odmowa = OdmowaZmiany(StanEdycjiOkna());
    for (const QString& klucz : odmowa)
        Komunikat(klucz);
    return odmowa.isEmpty();
}

bool TOGlowne::MoznaEdytowac(std::int32_t warstwa)
{
    const QStringList odmowa = OdmowaEdycji(*dokument, StanEdycjiOkna(), warstwa);
    for (const QString& klucz : odmowa)
        Komunikat(klucz);
    if (OdmowaOddajeFokus(odmowa))
        Edit1->setFocus();
    return odmowa.isEmpty();
}

bool TOGlowne::Edit1KeyDown(QKeyEvent* zdarzenie)
{
    if (zamykanie || !dokument)
        return true;
    // Alt+Space takes the keyboard away from the workspace.
    if (zdarzenie->key() == Qt::Key_Space && (zdarzenie->modifiers() & Qt::AltModifier)) {
        Edit1->clearFocus();
        return true;
    }
    // Qt never matches Caps Lock as a shortcut, so the two menu items it stands for are run here:
    // Ctrl+Caps Lock switches the character set, Caps Lock runs the item that shows it.
    if (zdarzenie->key() == Qt::Key_CapsLock) {
        if (zdarzenie->modifiers() & Qt::ControlModifier) {
            Akcja(QStringLiteral("MZestawZnakow"))->trigger();
        } else {
            for (const char* n : {"MTrybN", "MTrybS", "MTrybC"})
                if (QAction* a = Akcja(QString::fromLatin1(n)); a->shortcut() == QKeySequence(Qt::Key_CapsLock)) {
                    a->trigger();
                    break;
                }
        }
        return true;
    }
    Klawisz k;
    k.klawisz = zdarzenie->key();
    k.indeks = IndeksKlawisza(SkanyXkb() ? zdarzenie->nativeScanCode() : 0, zdarzenie->key());
    k.shift = zdarzenie->modifiers() & Qt::ShiftModifier;
    k.ctrl = zdarzenie->modifiers() & Qt::ControlModifier;

    StanEdycji stan = StanEdycjiOkna();
    const WynikKlawisza wynik = ObsluzKlawisz(*dokument, stan, k);
    UstawStanEdycji(stan);

    using Dalej = WynikKlawisza::Dalej;
    switch (wynik.dalej) {
    case Dalej::Nic:
    case Dalej::Koniec:
        break;
    case Dalej::Wklejanie:
        // Placement of a floating block belongs to the clipboard commands.
        return true;
    case Dalej::Rozbrojono:
        ShapeFocus->ustawKolor(Qt::red);
        return true;
    case Dalej::Wypelnij:
    case Dalej::Odswiez:
        break;
    }
    if (wynik.zmieniono)
        OznaczZmiany();
    if (wynik.odrysuj)
        RysujZnaki(wynik.odrysuj->wiersz1, wynik.odrysuj->kolumna1, wynik.odrysuj->wiersz2, wynik.odrysuj->kolumna2);
    for (const QString& klucz : wynik.komunikaty)
        Komunikat(klucz);
    if (wynik.fokusNaPulpit)
        Edit1->setFocus();
    if (wynik.dalej == Dalej::Odswiez || wynik.dalej == Dalej::Wypelnij)
        ZaplanujOdswiezenie();
    Edit1->clear();
    return true;
}

void TOGlowne::ZaplanujOdswiezenie()
{
    if (odswiezenieZaplanowane)
        return;
    odswiezenieZaplanowane = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            odswiezenieZaplanowane = false;
            AktualizujStatus();
            PokazKursor();
        },
        Qt::QueuedConnection);
}

void TOGlowne::Edit1Enter()
{
    ShapeFocus->ustawKolor(wklejanie ? QColor(0, 255, 0) : wypelnianie ? QColor(135, 210, 255) : QColor(255, 0, 0));
    ShapeFocus->ustawWidoczna(true);
}

void TOGlowne::Edit1Exit()
{
    ShapeFocus->ustawWidoczna(false);
}

void TOGlowne::MKrawedzieClick()
{
    QAction* m = Akcja(QStringLiteral("MKrawedzie"));
    if (sender() == GKrawedzie)
        m->setChecked(!m->isChecked());
    przechodzenie = m->isChecked();
    GKrawedzie->setChecked(przechodzenie);
    Edit1->setFocus();
    Komunikat(przechodzenie ? QStringLiteral("multiline_on") : QStringLiteral("multiline_off"));
}

void TOGlowne::MNegatywClick()
{
    QAction* m = Akcja(QStringLiteral("MNegatyw"));
    if (!MoznaEdytowac(-1)) {
        // Refused: the item, the button and the mode keep their states (the item toggled itself).
        m->setChecked(negatyw);
        GNegatyw->setChecked(negatyw);
        return;
    }
    if (sender() == GNegatyw)
        m->setChecked(!m->isChecked());
    negatyw = m->isChecked();
    GNegatyw->setChecked(negatyw);
    Edit1->setFocus();
    Komunikat(negatyw ? QStringLiteral("negatyw_on") : QStringLiteral("negatyw_off"));
    const Prostokat p = OdwrocZaznaczenie(*dokument, StanEdycjiOkna());
    RysujZnaki(p.wiersz1, p.kolumna1, p.wiersz2, p.kolumna2);
    AktualizujStatus();
    OznaczZmiany();
}

void TOGlowne::MTrybNClick()
{
    const std::array<QAction*, 3> pozycje = {Akcja(QStringLiteral("MTrybN")), Akcja(QStringLiteral("MTrybS")),
                                             Akcja(QStringLiteral("MTrybC"))};
    // A menu item (or Caps Lock, the shortcut of the next mode's item) selects its own mode; the
    // button advances to the next one.
    std::int32_t tryb = NastepnyTryb(trybKlawiatury);
    for (std::size_t i = 0; i < pozycje.size(); ++i)
        if (sender() == pozycje[i])
            tryb = std::int32_t(i);
    for (std::size_t i = 0; i < pozycje.size(); ++i) {
        pozycje[i]->setChecked(std::int32_t(i) == tryb);
        pozycje[i]->setShortcut(std::int32_t(i) == NastepnyTryb(tryb) ? QKeySequence(Qt::Key_CapsLock) : QKeySequence());
    }
    trybKlawiatury = tryb;
    const char* klucze[] = {"tryb_znakow_normalny", "tryb_znakow_shift", "tryb_znakow_commodore"};
    Komunikat(QString::fromLatin1(klucze[tryb]));
    AktualizujStatus();
    Edit1->setFocus();
}

void TOGlowne::MZestawZnakowClick()
{
    zestawShifted = Akcja(QStringLiteral("MZestawZnakow"))->isChecked();
    RysujEkran();
    Komunikat(zestawShifted ? QStringLiteral("shifted_on") : QStringLiteral("shifted_off"));
}
