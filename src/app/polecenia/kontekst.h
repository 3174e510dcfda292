// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/ekran.h"
#include "base/geometria.h"
#include "display/paleta.h"
#include "editing/sesja.h"
#include "files/folderdanych.h"

#include <QString>
#include <memory>

class ListaNazw;
class QAction;
struct ZmianaWarstw;
class QFileDialog;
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
    // The user's data folder (ends in "/"), where the data files are looked for, the chosen
    // language code (empty for Polish) and the load/save message dialog in the current language.
    virtual QString FolderDanych() const { return QString(); }
    virtual MiejscaDanych Dane() const { return MiejscaDanych(FolderDanych(), {}); }
    virtual QString KodJezyka() const { return QString(); }
    virtual void OknoBledu(const QString& tekst) { Komunikat(tekst); }

    // Layers and frames. The current frame changes only through PrzejdzDoKlatki: the layer list
    // rebuilt for it, the frame panel refreshed, the picture redrawn, the keyboard back on the
    // workspace. After a layer command the list is told what changed in the stack shown and puts
    // its selection on the current layer.
    virtual void PrzejdzDoKlatki(std::int32_t /*klatka*/, std::int32_t /*warstwa*/) {}
    virtual void PokazZmianeWarstw(const ZmianaWarstw& /*zmiana*/) {}
    virtual void OdswiezKlatki() {}
    // The layer the floating block is placed on (-1 when none floats), and moving it there.
    virtual std::int32_t WarstwaWklejania() const { return -1; }
    virtual void UstawWarstweWklejania(std::int32_t /*warstwa*/) {}
    // The language's component texts applied to the windows open now (a dialog just made).
    virtual void PrzetlumaczOkna() {}
    // The animation preview (Play / Stop); it never changes the document.
    virtual void PrzelaczPodglad() {}

    // What the export reads and keeps: the current frame as drawn (with a floating block), the
    // top-left cell in view, the save dialog shared with Save As, the name chosen at the last
    // export; the language's entries for a dialog just made, and the load/save error dialog.
    virtual ScenaEkranu Scena() = 0;
    virtual QPoint KomorkaWidoku() const = 0;
    virtual QFileDialog* DialogZapisu() = 0;
    virtual QString& SciezkaEksportu() = 0;
    virtual void ZastosujJezykOkna() = 0;
    virtual void PokazBladPliku(const QString& tekst) = 0;

    // The store of copied blocks; it outlives documents.
    virtual kvschowek& Schowek() = 0;
    // What one drawing reads (glyph sheets, palette), for the pictures of dialogs.
    virtual ScenaEkranu ScenaRysowania() = 0;
    // The focus frame and the banner after a block starts or stops floating, or the fill is armed
    // or disarmed.
    virtual void PokazTrybEdycji() = 0;
    // Scrolls the workspace so the cursor is in view.
    virtual void PrzewinDoKursora() = 0;

    // The character set the workspace shows (the uppercase/graphics or the lowercase one).
    virtual void UstawZestaw(bool shifted) = 0;
    // The user's settings list and its file, the data folder (ends in "/").
    virtual ListaNazw& Ustawienia() = 0;
    virtual void ZapiszUstawienia() = 0;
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
