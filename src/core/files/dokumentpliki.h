// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/otwarcie.h"
#include "files/plikqlm.h"
#include "files/zapispliku.h"
#include "model/c64kvfile.h"

#include <QString>
#include <cstdint>
#include <memory>

// Opening and saving project files by path, for the document commands and the command-line tool.

// Writes the document through the checked writer (zapispliku.h): a failed save leaves the previous
// file as it was. The date of the first save is set only when the save succeeds.
WynikZapisu ZapiszPlikDokumentu(c64kvfile& dokument, const QString& sciezka);

struct WynikOdczytu {
    std::unique_ptr<c64kvfile> dokument;  // set only when read without fault
    BladQlm blad = BladQlm::Brak;         // the reader's code when the file is not a sound project
    QString bladSystemu;                  // the reason when the file could not be read at all
    PowodOdczytu powod = PowodOdczytu::Brak;
    bool udany() const { return dokument != nullptr; }
};

// Reads a project file. Only regular files are opened (a pipe or device is refused without
// blocking); the signature is checked before anything else is read; the file is mapped, never
// copied whole into memory; a document that could not fit in memory is refused up front.
WynikOdczytu WczytajPlikDokumentu(const QString& sciezka);

// The bytes of memory the documents read here may take: the machine's physical memory.
std::uint64_t PamiecDlaDokumentu();

// A file that may not be written: it exists and is not writable or carries no owner write permission.
bool PlikTylkoDoOdczytu(const QString& sciezka);

// The folder part of a path, ending in a separator ("" for a bare name).
QString FolderPliku(const QString& sciezka);
