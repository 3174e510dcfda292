// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

struct Uslugi;

// Brings the file `plik` in, as "Importuj obraz…" does with the file chosen: a picture, GIF or video
// through the import dialog (a new document, or a new layer of the current frame as one step of the
// history); the files of other tools (Petmate, C source, SEQ, our PRG) as a new document at once, the
// save-changes question first; a project file opens as Open opens it.
void ImportujWskazany(Uslugi& u, const QString& plik);
