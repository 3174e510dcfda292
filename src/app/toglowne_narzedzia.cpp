// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse over the workspace picture, the mode marks of pasting and filling, and the edge wrap
// tool with its key receiver EditZawijanie.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "editing/mysz.h"
#include "editing/zawijanie.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

void TOGlowne::PodlaczNarzedzia()
{
    Filtruj(Image1, [this](QEvent* z) {
        // The drawing tools take the mouse first; the pointer's cell is shown all the same.
        if (MyszRysowania(z)) {
            if (z->type() == QEvent::MouseMove)
                Image1MouseMove(static_cast<QMouseEvent*>(z)->position().toPoint());
            return true;
        }
        switch (z->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Image1MouseDown(static_cast<QMouseEvent*>(z)->position().toPoint());
            return false;
        case QEvent::MouseMove:
            Image1MouseMove(static_cast<QMouseEvent*>(z)->position().toPoint());
            return false;
        case QEvent::MouseButtonRelease:
            Image1MouseUp(static_cast<QMouseEvent*>(z)->position().toPoint());
            return false;
        default:
            // The wheel goes on to the scroll box.
            return false;
        }
    });

    Podlacz(QStringLiteral("MZawijanie"), [this](Uslugi&) { MZawijanieClick(); });
    Filtruj(EditZawijanie, [this](QEvent* z) {
        switch (z->type()) {
        case QEvent::ShortcutOverride: {
            // Ctrl+R closes the tool; the arrows and Enter/Esc are the tool's own.
            z->ignore();
            return true;
        }
        case QEvent::KeyPress:
            return EditZawijanieKeyDown(static_cast<QKeyEvent*>(z));
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            return true;
        case QEvent::FocusIn:
            ShapeZawijanie->show();
            // Each activation of the tool starts a step of its own.
            sesja_.sesja().ZamknijSerie();
            return false;
        case QEvent::FocusOut:
            // Leaving the receiver ends the tool (a click on the workspace, another panel, ...).
            if (static_cast<QFocusEvent*>(z)->reason() != Qt::PopupFocusReason && !zamykanie_)
                ZamknijZawijanie(false);
            return false;
        default:
            return false;
        }
    });
    Filtruj(ImageZawijanie, [this](QEvent* z) {
        if (z->type() == QEvent::MouseButtonPress) {
            EditZawijanie->setFocus(Qt::MouseFocusReason);
            return true;
        }
        return false;
    });
}

void TOGlowne::Image1MouseDown(QPoint punkt)
{
    Edit1->setFocus(Qt::MouseFocusReason);
    const std::optional<QPoint> c = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Wcisniecie);
    SesjaEdycji& s = sesja_.sesja();
    if (!c) {
        s.ZmienStan([](StanEdycji& st) { st.zaznaczanie = false; });
        return;
    }
    s.ZmienStan([&](StanEdycji& st) {
        st.kursorWiersz = st.zaznaczenieWiersz = c->y();
        st.kursorKolumna = st.zaznaczenieKolumna = c->x();
        st.zaznaczanie = true;
    });
    // A click ends a burst of typing, as moving the cursor by key does.
    s.ZamknijSerie();
}

void TOGlowne::Image1MouseMove(QPoint punkt)
{
    const std::optional<QPoint> c = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Ruch);
    if (!c)
        return;
    if (c->y() != myszWiersz_ || c->x() != myszKolumna_) {
        Status->ustawTekst(3, QString::number(c->x()) + QStringLiteral("  "));
        Status->ustawTekst(4, QString::number(c->y()) + QStringLiteral("  "));
        myszKolumna_ = c->x();
        myszWiersz_ = c->y();
    }
    if (!Stan().zaznaczanie)
        return;
    sesja_.sesja().ZmienStan([&](StanEdycji& st) {
        st.kursorWiersz = c->y();
        st.kursorKolumna = c->x();
    });
}

void TOGlowne::Image1MouseUp(QPoint punkt)
{
    const std::optional<QPoint> c = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Puszczenie);
    sesja_.sesja().ZmienStan([&](StanEdycji& st) {
        if (c && st.zaznaczanie) {
            st.kursorWiersz = c->y();
            st.kursorKolumna = c->x();
        }
        st.zaznaczanie = false;
    });
}

void TOGlowne::PokazTrybEdycji()
{
    ShapeFocus->ustawKolor(Stan().wklejanie()    ? QColor(0, 255, 0)
                           : Stan().wypelnianie ? QColor(135, 210, 255)
                                                : QColor(255, 0, 0));
    // The banner of a mode shows at the next tick; none when no mode is on.
    ImageOverlay->setProperty("Tag", 0);
    if (!Stan().wklejanie() && !Stan().wypelnianie)
        ImageOverlay->hide();
}

void TOGlowne::MZawijanieClick()
{
    if (PanelZawijanie->isHidden()) {
        PanelZawijanie->show();
        UlozPanele();
        ukladTools->removeWidget(PanelZawijanie);
        ukladTools->insertWidget(0, PanelZawijanie);
        Tools->verticalScrollBar()->setValue(0);
        EditZawijanie->setFocus(Qt::OtherFocusReason);
    } else {
        ZamknijZawijanie(true);
    }
}

void TOGlowne::ZamknijZawijanie(bool fokusNaPulpit)
{
    ShapeZawijanie->hide();
    if (!PanelZawijanie->isHidden()) {
        PanelZawijanie->hide();
        UlozPanele();
    }
    if (fokusNaPulpit)
        Edit1->setFocus();
}

bool TOGlowne::EditZawijanieKeyDown(QKeyEvent* zdarzenie)
{
    if (zamykanie_)
        return true;
    switch (zdarzenie->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return true;
    default:
        break;
    }
    Klawisz k;
    k.klawisz = zdarzenie->key();
    k.shift = zdarzenie->modifiers() & Qt::ShiftModifier;
    k.ctrl = zdarzenie->modifiers() & Qt::ControlModifier;
    // Ctrl+R runs its item, which closes the tool.
    if (k.ctrl && k.klawisz == Qt::Key_R) {
        Akcja(QStringLiteral("MZawijanie"))->trigger();
        return true;
    }

    // A run of arrows while the tool stays active is one step: the transactions continue a burst.
    SesjaEdycji& s = sesja_.sesja();
    WynikZawijania wynik;
    s.Edytuj("krok_zawijanie", [&](PisarzKomorek& p) { wynik = ObsluzKlawiszZawijania(p, s.stan(), k); },
             Seria::Zawijanie);
    Komunikaty::Pokaz(wynik.komunikaty);
    if (wynik.dalej == WynikZawijania::Dalej::Zamknij)
        ZamknijZawijanie(true);
    EditZawijanie->clear();
    return true;
}
