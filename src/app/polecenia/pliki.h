// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/otwarcie.h"
#include "files/zapispliku.h"

#include <QString>

class ListaNazw;
struct Uslugi;

// The document operations the window's start-up and close share with the file commands.
// A new empty document from the settings' defaults.
void NowyDokument(Uslugi& u);
// Opens a project file into a new session (an empty one, after the message, when it fails); a file
// opened goes first in the recent list, as does a file saved.
void OtworzPlik(Uslugi& u, const QString& plik, bool tylkoDoOdczytu);
// The save-changes question every way of replacing the document asks first (none when nothing is
// modified); false when the command must end, else the changes are saved or dropped.
bool MoznaZastapic(Uslugi& u);
// Opens a file named outside the Open dialog (a recent file, a file dropped on the window) the way
// Open opens the one chosen: the save-changes question first (Cancel, or a save that did not happen,
// leaves everything as it was), then the file; the keyboard goes back to the workspace.
void OtworzWskazany(Uslugi& u, const QString& plik);
// Writes the document to the session's file name; a failure is reported and keeps it modified.
bool ZapiszDoPliku(Uslugi& u);
// The question when the window closes with unsaved changes (a read-only document is not asked
// about): Save (asking for a name when there is none, until a save succeeds or no name is given),
// Don't save, or Cancel. False when the window must stay.
bool ZapytajPrzyZamknieciu(Uslugi& u);
// Why a file could not be read or written, in the language of `teksty`, for the file name to
// precede; a reason the system gave stays as it gave it.
QString OpisPowodu(const ListaNazw& teksty, PowodOdczytu powod, const QString& bladSystemu);
QString OpisPowodu(const ListaNazw& teksty, const WynikZapisu& zapis);
