// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse over the workspace picture, the mode marks of pasting and filling, and the edge wrap
// tool with its key receiver EditZawijanie.
#include "app/kontrolki.h"
#include "app/toglowne.h"
#include "editing/mysz.h"
#include "editing/przeksztalcenia.h"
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

    Podlacz(QStringLiteral("MZawijanie"), [this](KontekstPolecenia&, const QObject*) { MZawijanieClick(); });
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
            sesja->historia().ZamknijSerie();
            return false;
        case QEvent::FocusOut:
            // Leaving the receiver ends the tool (a click on the workspace, another panel, ...).
            if (static_cast<QFocusEvent*>(z)->reason() != Qt::PopupFocusReason && !zamykanie)
                ZamknijZawijanie(false);
            return false;
        default:
            return false;
        }
    });
    Filtruj(ImageZawijanie, [this](QEvent* z) {
        if (z->type() == QEvent::MouseButtonPress) {
            ImageZawijanieClick();
            return true;
        }
        return false;
    });
}

void TOGlowne::Image1MouseDown(QPoint punkt)
{
    Edit1->setFocus(Qt::MouseFocusReason);
    const std::optional<QPoint> c = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Wcisniecie);
    if (!c) {
        Stan().zaznaczanie = false;
        return;
    }
    Stan().kursorWiersz = Stan().zaznaczenieWiersz = c->y();
    Stan().kursorKolumna = Stan().zaznaczenieKolumna = c->x();
    Stan().zaznaczanie = true;
    // A click ends a burst of typing, as moving the cursor by key does.
    sesja->historia().ZamknijSerie();
    AktualizujStatus();
}

void TOGlowne::Image1MouseMove(QPoint punkt)
{
    const std::optional<QPoint> c = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Ruch);
    if (!c)
        return;
    if (c->y() != myszWiersz || c->x() != myszKolumna) {
        Status->ustawTekst(3, QString::number(c->x()) + QStringLiteral("  "));
        Status->ustawTekst(4, QString::number(c->y()) + QStringLiteral("  "));
        myszKolumna = c->x();
        myszWiersz = c->y();
    }
    if (!Stan().zaznaczanie)
        return;
    if (Stan().kursorWiersz == c->y() && Stan().kursorKolumna == c->x())
        return;
    Stan().kursorWiersz = c->y();
    Stan().kursorKolumna = c->x();
    AktualizujStatus();
}

void TOGlowne::Image1MouseUp(QPoint punkt)
{
    const std::optional<QPoint> c = KomorkaMyszy(Geometria(), punkt, ZdarzenieMyszy::Puszczenie);
    if (c && Stan().zaznaczanie) {
        Stan().kursorWiersz = c->y();
        Stan().kursorKolumna = c->x();
    }
    Stan().zaznaczanie = false;
    AktualizujStatus();
}

void TOGlowne::PokazTrybEdycji()
{
    ShapeFocus->ustawKolor(Stan().wklejanie      ? QColor(0, 255, 0)
                           : Stan().wypelnianie ? QColor(135, 210, 255)
                                                : QColor(255, 0, 0));
    // The banner of a mode shows at the next tick; none when no mode is on.
    ImageOverlay->setProperty("Tag", 0);
    if (!Stan().wklejanie && !Stan().wypelnianie)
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

void TOGlowne::ImageZawijanieClick()
{
    EditZawijanie->setFocus(Qt::MouseFocusReason);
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
    if (zamykanie)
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

    const Prostokat obszar = PrzytnijDoDokumentu(Zaznaczenie(Stan()), Dokument());
    // The cells of the selection before and after; a run of arrows while the tool stays active is
    // one step.
    auto krok = std::make_unique<ZmianaKomorek>(Dokument(), "krok_zawijanie", Stan().aktualnaKlatka,
                                                Stan().aktualnaWarstwa, ZmianaKomorek::Zawijanie);
    krok->Zacznij(obszar);
    const WynikZawijania wynik = ObsluzKlawiszZawijania(Dokument(), Stan(), k);
    if (krok->Zakoncz())
        sesja->historia().Dodaj(std::move(krok));
    for (const QString& klucz : wynik.komunikaty)
        Komunikat(klucz);
    using Dalej = WynikZawijania::Dalej;
    switch (wynik.dalej) {
    case Dalej::Zamknij:
        ZamknijZawijanie(true);
        break;
    case Dalej::Nic:
        break;
    case Dalej::Odswiez:
        RysujZnaki(obszar.wiersz1, obszar.kolumna1, obszar.wiersz2, obszar.kolumna2);
        break;
    }
    EditZawijanie->clear();
    return true;
}
