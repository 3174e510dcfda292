#pragma once
#include "files/plikqlm.h"
#include "model/c64kvfile.h"

#include <QString>
#include <memory>

// Opening and saving project files by path, for the document commands.

struct WynikZapisu {
    bool zapisano = false;
    QString bladSystemu;  // the system's reason when not saved
};

// Writes the document through a temporary file in the target's folder that replaces the target only
// after every byte was written and flushed: a failed save leaves the previous file as it was. The
// date of the first save is set only when the save succeeds.
WynikZapisu ZapiszPlikDokumentu(c64kvfile& dokument, const QString& sciezka);

struct WynikOdczytu {
    std::unique_ptr<c64kvfile> dokument;  // set only when read without fault
    BladQlm blad = BladQlm::Brak;         // the reader's code when the file is not a sound project
    QString bladSystemu;                  // the system's reason when the file could not be read at all
    bool udany() const { return dokument != nullptr; }
};

WynikOdczytu WczytajPlikDokumentu(const QString& sciezka);

// A file that may not be written: it exists and is not writable or carries no owner write permission.
bool PlikTylkoDoOdczytu(const QString& sciezka);

// The folder part of a path, ending in a separator ("" for a bare name).
QString FolderPliku(const QString& sciezka);
