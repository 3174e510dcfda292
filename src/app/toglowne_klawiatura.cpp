// SPDX-License-Identifier: GPL-3.0-or-later
// Typing on the workspace: the hidden key receiver Edit1, the cursor, the mode commands (edge
// crossing, reverse video, keyboard mode, character set) and the permission checks.
#include "app/filtrzdarzen.h"
#include "app/kontrolki.h"
#include "app/polecenia/narzedzia.h"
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

bool TOGlowne::Edit1KeyDown(QKeyEvent* zdarzenie)
{
    if (zamykanie)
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

    const WynikKlawisza wynik = sesja->Klawisz(k);

    using Dalej = WynikKlawisza::Dalej;
    switch (wynik.dalej) {
    case Dalej::Nic:
    case Dalej::Koniec:
        break;
    case Dalej::Wklejanie:
        // Placement of a floating block belongs to the clipboard commands.
        KlawiszWklejania(*this, k);
        return true;
    case Dalej::Rozbrojono:
        ShapeFocus->ustawKolor(Qt::red);
        return true;
    case Dalej::Wypelnij:
        KlawiszWypelniania(*this, wynik.kodWypelnienia);
        break;
    case Dalej::Odswiez:
        break;
    }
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

void TOGlowne::FokusNaPulpit()
{
    Edit1->setFocus();
}

void TOGlowne::Edit1Enter()
{
    ShapeFocus->ustawKolor(Stan().wklejanie ? QColor(0, 255, 0) : Stan().wypelnianie ? QColor(135, 210, 255) : QColor(255, 0, 0));
    ShapeFocus->ustawWidoczna(true);
}

void TOGlowne::Edit1Exit()
{
    ShapeFocus->ustawWidoczna(false);
}
