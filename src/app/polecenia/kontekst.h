#pragma once
#include "display/geometria.h"
#include "display/paleta.h"
#include "editing/sesja.h"

#include <QString>
#include <memory>

class ListaNazw;
class QAction;
class QWidget;

// What a command works on. The main window provides it; commands never see the window itself.
class KontekstPolecenia {
public:
    virtual ~KontekstPolecenia() = default;

    // The editing session, and its replacement whole (New, Open).
    virtual SesjaEdycji& Sesja() = 0;
    virtual void UstawSesje(std::unique_ptr<SesjaEdycji> nowa) = 0;
    // View options of the workspace (cell size, border, grid).
    virtual WidokEkranu& Widok() = 0;
    // Texts of the current language.
    virtual const ListaNazw& Teksty() const = 0;
    // The message sink of the hint bar: key text (or the key), `tekst`, key2 text (or key2).
    virtual void Komunikat(const QString& klucz, const QString& tekst = QString(), const QString& klucz2 = QString()) = 0;

    // Redraw requests: cells of the current frame, the whole picture, the glyph sheets (after
    // the screen colours change) and the picture, the status bar, the panels that show
    // document fields (size, colours, properties).
    virtual void OdrysujKomorki(const Prostokat& p) = 0;
    virtual void OdrysujEkran() = 0;
    virtual void OdbudujZnaki() = 0;
    virtual void OdswiezStatus() = 0;
    virtual void OdswiezPanele() = 0;
    // The cursor colour (`stan.kolorKursora`) in the status bar box, and its name in the
    // current language.
    virtual void PokazKolorKursora() = 0;
    virtual QString NazwaKoloru(std::int32_t kolor) const = 0;

    // The parent of the dialogs a command opens, and the keyboard back to the workspace.
    virtual QWidget* RodzicDialogow() = 0;
    virtual void FokusNaPulpit() = 0;
    // A menu item by its form name, for the commands whose items carry a state (check marks).
    virtual QAction* Akcja(const QString& nazwa) const = 0;

    // The character set the workspace shows (the uppercase/graphics or the lowercase one).
    virtual void UstawZestaw(bool shifted) = 0;
    // The user's settings list and its file, the data folder (ends in "/").
    virtual ListaNazw& Ustawienia() = 0;
    virtual void ZapiszUstawienia() = 0;
    virtual QString FolderDanych() const = 0;
    // Reads the chosen language file and applies it; applies the waiting texts to a dialog just made.
    virtual void ZastosujJezyk() = 0;
    virtual void ZastosujTekstyOkien() = 0;
    // The window title after the file name changed.
    virtual void OdswiezTytul() = 0;
    // Shows a hidden tool panel (on top, refilled from the document) or hides a shown one, by
    // its form name ("PanelWymiary", ...).
    virtual void PrzelaczPanel(const QString& nazwaPanelu) = 0;
    // The palette of the workspace, and its swatches and colour boxes redrawn after a change.
    virtual Paleta& PaletaKolorow() = 0;
    virtual void OdswiezProbki() = 0;
};

// The permission checks every changing command asks: a refusal shows its messages (and gives the
// keyboard back to the workspace where the refusal is for a mode) and answers false.
bool MoznaZmieniac(KontekstPolecenia& k);
bool MoznaEdytowac(KontekstPolecenia& k, std::int32_t warstwa = -1);

// Redraws what an undone or redone step touched.
void OdrysujKrok(KontekstPolecenia& k, const Odrysowanie& o);
