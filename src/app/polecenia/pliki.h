// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/otwarcie.h"
#include "files/zapispliku.h"

#include <QString>

class KontekstPolecenia;
class ListaNazw;
class QFileDialog;

// The document operations the window's start-up and close share with the file commands.
// A new empty document from the settings' defaults.
void NowyDokument(KontekstPolecenia& k);
// Opens a project file into a new session (an empty one, after the message, when it fails).
void OtworzPlik(KontekstPolecenia& k, const QString& plik, bool tylkoDoOdczytu);
// Writes the document to the session's file name; a failure is reported and keeps it modified.
bool ZapiszDoPliku(KontekstPolecenia& k);
// The Save dialog ("SaveDialog1"), made with the Open one at the first use and kept by the
// dialogs' parent.
QFileDialog* DialogZapisu(KontekstPolecenia& k);
// The load/save message dialog in the current language.
void PokazBlad(KontekstPolecenia& k, const QString& tekst, const QString& tytul = QString());
// Why a file could not be read or written, in the language of `teksty`, for the file name to
// precede; a reason the system gave stays as it gave it.
QString OpisPowodu(const ListaNazw& teksty, PowodOdczytu powod, const QString& bladSystemu);
QString OpisPowodu(const ListaNazw& teksty, const WynikZapisu& zapis);
