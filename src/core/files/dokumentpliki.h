// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "files/otwarcie.h"
#include "files/plikqlm.h"
#include "files/tozsamosc.h"
#include "files/zapispliku.h"
#include "model/c64kvfile.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

// Opening and saving project files by path, for the document commands and the command-line tool.

// Writes the document through the checked writer (zapispliku.h): a failed save leaves the previous
// file as it was. The date of the first save is set only when the save succeeds. When the save
// succeeds and `tozsamosc` is given, it receives the identity of the file written.
WynikZapisu ZapiszPlikDokumentu(c64kvfile& dokument, const QString& sciezka, TozsamoscPliku* tozsamosc = nullptr);

// Writes a document as it is, its date too (empty when it was never saved), through the checked
// writer. For a copy being written on another thread (c64kvfile::kopia): nothing of it changes.
WynikZapisu ZapiszKopieDokumentu(const c64kvfile& dokument, const QString& sciezka,
                                 const std::atomic<bool>* anuluj = nullptr);

struct WynikOdczytu {
    std::unique_ptr<c64kvfile> dokument;  // set only when read without fault
    BladQlm blad = BladQlm::Brak;         // the reader's code when the file is not a sound project
    QString bladSystemu;                  // the reason when the file could not be read at all
    PowodOdczytu powod = PowodOdczytu::Brak;
    TozsamoscPliku tozsamosc;             // of the file read, when read without fault
    bool udany() const { return dokument != nullptr; }
};

// Reads a project file. Only regular files are opened (a pipe or device is refused without
// blocking); the signature is checked before anything else is read; the file is mapped, never
// copied whole into memory; a document whose model would not fit in the memory this process may
// still take (PamiecDlaDokumentu) is refused before any of it is built (PamiecDokumentu).
WynikOdczytu WczytajPlikDokumentu(const QString& sciezka);

// The bytes of memory the documents read here may take: what this process may still take
// (files/pamiec.h).
std::uint64_t PamiecDlaDokumentu();

// A file that may not be written: it exists and is not writable or carries no owner write permission.
bool PlikTylkoDoOdczytu(const QString& sciezka);

// The folder part of a path, ending in a separator ("" for a bare name).
QString FolderPliku(const QString& sciezka);
