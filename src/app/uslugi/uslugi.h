// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The services a command works over. A command gets all of them in one `Uslugi` and uses the few
// it needs; none of them is the main window, and the tests give commands fakes of the three that
// need a window (the message line, the dialogs, the workspace).
#include "display/ekran.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

class ListaNazw;
class QDialog;
class QWidget;
class StanWidoku;
class TDialogPliku;
class UchwytSesji;
class UstawieniaEdytora;

// The message line under the workspace and the texts of the current language.
class Komunikaty {
public:
    virtual ~Komunikaty() = default;
    // Shows key text (or the key), `tekst`, key2 text (or key2).
    virtual void Komunikat(const QString& klucz, const QString& tekst = QString(), const QString& klucz2 = QString()) = 0;
    virtual const ListaNazw& Teksty() const = 0;
    // A colour's name in the current language.
    virtual QString NazwaKoloru(std::int32_t kolor) const = 0;

    // Every key in order; the last one stays.
    void Pokaz(const QStringList& klucze)
    {
        for (const QString& klucz : klucze)
            Komunikat(klucz);
    }
};

// What the dialogs of commands need from the window.
class Dialogi {
public:
    virtual ~Dialogi() = default;
    // The parent of the dialogs.
    virtual QWidget* Rodzic() = 0;
    // The language's entries applied to the windows open now (a dialog just made).
    virtual void Przetlumacz() = 0;
    // The chosen language read again and applied to every window.
    virtual void ZastosujJezyk() = 0;
    // The load/save message dialog in the current language.
    virtual void Blad(const QString& tekst, const QString& tytul = QString()) = 0;
    // The Open and Save dialogs, made at first use and kept, with the last file of each.
    virtual TDialogPliku* DialogOtwarcia() = 0;
    virtual TDialogPliku* DialogZapisu() = 0;
    // The name given at the last export, offered again at the next.
    virtual QString& SciezkaEksportu() = 0;
    // Shows a question a command has made (translated first) and answers its result code.
    virtual int Zapytaj(QDialog& dialog) = 0;
};

// The workspace and the window around it.
class Pulpit {
public:
    virtual ~Pulpit() = default;
    // The keyboard back to the workspace.
    virtual void Fokus() = 0;
    // What the workspace draws: the document, the frame shown, the set, the sheets, the palette and
    // a floating block.
    virtual ScenaEkranu Scena() = 0;
    // The top-left cell in view.
    virtual QPoint KomorkaWidoku() const = 0;
    // The size of the workspace's view in pixels (what "fit to window" fills).
    virtual QSize RozmiarWidoku() const = 0;
    // Shows a hidden tool panel (on top, refilled from the document) or hides a shown one, by its
    // form name ("PanelWymiary", ...); hides one whatever it showed.
    virtual void PrzelaczPanel(const QString& nazwa) = 0;
    virtual void UkryjPanel(const QString& nazwa) = 0;
    // Plays the animation or stops it; the document never changes.
    virtual void PrzelaczPodglad() = 0;
    // Closes the window (the save question first).
    virtual void Zamknij() = 0;
};

struct Uslugi {
    UchwytSesji& sesja;
    StanWidoku& widok;
    UstawieniaEdytora& ustawienia;
    Komunikaty& komunikaty;
    Dialogi& dialogi;
    Pulpit& pulpit;
};

// The permission checks every changing command asks: a refusal shows its messages (and gives the
// keyboard back to the workspace where it was refused for a mode) and answers false.
bool MoznaZmieniac(Uslugi& u);
bool MoznaEdytowac(Uslugi& u, std::int32_t warstwa = -1);
// Shows a refusal's messages; a refusal for a mode gives the keyboard back to the workspace.
void PokazOdmowe(Uslugi& u, const QStringList& komunikaty);
