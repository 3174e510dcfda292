// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/odzysk.h"

#include <QString>

struct Uslugi;

// Offers the work of editors that ended without saving it (the recovery files in `folderOdzysku`
// whose editor no longer runs): restore one, remove one, or leave them all for later.
void ZaproponujOdzysk(Uslugi& u, const QString& folderOdzysku);
// Opens a recovery file as an unsaved document under the name of the document it held; the file
// goes after the document's first save. False (after a message) when it cannot be read.
bool PrzywrocOdzysk(Uslugi& u, const PlikOdzysku& plik);
