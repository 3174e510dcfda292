// SPDX-License-Identifier: GPL-3.0-or-later
// Typing on the workspace: the hidden key receiver Edit1 hands each key to the session, which makes
// the change and tells it; the window only plumbs the events.
#include "app/filtrzdarzen.h"
#include "app/klawiszepol.h"
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "app/warstwyklatki.h"
#include "editing/klawiatura.h"
#include "editing/klawisze.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <utility>

namespace {

// Platforms whose scan codes are XKB keycodes, so the physical key can be told apart from the symbol.
bool SkanyXkb()
{
    static const bool xkb = QGuiApplication::platformName() == QLatin1String("xcb")
        || QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return xkb;
}

}  // namespace

bool SamModyfikator(const QEvent* z)
{
    switch (static_cast<const QKeyEvent*>(z)->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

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
    // A text field keeps its own editing keys; the menu has them while the workspace or a list does.
    std::unique_ptr<QObject> pola = FiltrKlawiszyPol({Edit1, EditZawijanie});
    qApp->installEventFilter(pola.get());
    filtryZdarzen_.push_back(std::move(pola));
    // A press on the workspace gives it the keyboard.
    connect(Image1, &TObrazRoboczy::myszWcisnieta, this, [this] { Edit1->setFocus(Qt::MouseFocusReason); });
}

void TOGlowne::Filtruj(QObject* obiekt, std::function<bool(QEvent*)> funkcja)
{
    auto filtr = std::make_unique<TFiltrZdarzen>([f = std::move(funkcja)](QObject*, QEvent* z) { return f(z); });
    obiekt->installEventFilter(filtr.get());
    filtryZdarzen_.push_back(std::move(filtr));
}

bool TOGlowne::Edit1KeyDown(QKeyEvent* zdarzenie)
{
    if (zamykanie_)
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

    // The session changes what the key changes and tells it; the status follows once the keys
    // already queued are handled.
    wKlawiszu_ = true;
    const WynikKlawisza wynik = sesja_.sesja().Klawisz(k, widok_.kolorKursora());
    wKlawiszu_ = false;

    Komunikaty::Pokaz(wynik.komunikaty);
    if (wynik.odmowa == RodzajOdmowy::Tryb)
        Edit1->setFocus();
    using Dalej = WynikKlawisza::Dalej;
    if (wynik.dalej == Dalej::Odswiez || wynik.dalej == Dalej::Wypelnij)
        ZaplanujOdswiezenie();
    Edit1->clear();
    return true;
}

void TOGlowne::ZaplanujOdswiezenie(bool pokazKursor)
{
    kursorDoPokazania_ = kursorDoPokazania_ || pokazKursor;
    if (odswiezenieZaplanowane_)
        return;
    odswiezenieZaplanowane_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            odswiezenieZaplanowane_ = false;
            AktualizujStatus();
            if (std::exchange(kursorDoPokazania_, false))
                PokazKursor();
        },
        Qt::QueuedConnection);
}

void TOGlowne::Edit1Enter()
{
    PokazTrybEdycji();
    ShapeFocus->ustawWidoczna(true);
}

void TOGlowne::Edit1Exit()
{
    ShapeFocus->ustawWidoczna(false);
}
