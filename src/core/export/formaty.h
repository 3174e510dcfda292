// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/ekran.h"
#include "export/c64/eksportc64.h"
#include "export/eksport.h"
#include "files/zapispliku.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

// The output formats, one table for the export dialog and `kaleidra-cli convert`: each format's
// name, extensions, the options that apply to it, a check made before any file is touched and a
// writer into a device. Callers iterate the table; a new format is one more entry.

// What a writer or a check answers. A success may still carry a message (a warning to show).
enum class KodFormatu {
    Zapisano,
    Anulowano,   // the progress callback or the caller stopped it; no file, nothing to report
    Odmowa,      // refused before anything was written (too large, no such frame, …)
    BladZapisu,  // the file could not be written; the old one stays
};

struct WynikFormatu {
    KodFormatu kod = KodFormatu::Zapisano;
    QString klucz;          // language key of the message; empty when the language has none for it
    QStringList argumenty;  // its %1, %2, …; for BladZapisu the file and the reason
    QString tekst;          // the message in English (the command line, logs)
    PowodZapisu powod = PowodZapisu::Brak;  // BladZapisu: the reason as a code, to word it
    bool ok() const { return kod == KodFormatu::Zapisano; }

    static WynikFormatu Anulowany();
    static WynikFormatu Odmowa(QString tekst, QString klucz = {}, QStringList argumenty = {});
};

// Options a format takes, as bits of `FormatEksportu::opcje`. The caller sets their values in
// `ZadanieEksportu`; an option a format does not list is ignored by it (the command line refuses it).
enum OpcjaEksportu : unsigned {
    OPCJA_KLATKA = 1u << 0,    // the frame written (`scena.aktualnaKlatka`)
    OPCJA_ZOOM = 1u << 1,      // the cell size (`widok.wielkoscZnaku`)
    OPCJA_RAMKA = 1u << 2,     // the border drawn or left out (`widok.ramka`)
    OPCJA_SHIFTED = 1u << 3,   // the character set (`scena.zestawShifted`)
    OPCJA_POCZATEK = 1u << 4,  // the C64 screen's top-left cell (`kolumna`, `wiersz`)
    OPCJA_ASEMBLER = 1u << 5,  // the assembler the .asm text is written for (`skladnia`)
};

// Everything a format reads. The scene and all it points to stay unchanged while a writer runs
// (it may run on another thread).
struct ZadanieEksportu {
    ScenaEkranu scena;                  // document, frame, set, glyph sheets, palette, floating block
    WidokEkranu widok{8, true, false};  // cell size, border; the grid shows in stills only
    std::int32_t kolumna = 0;           // the document cell at the C64 screen's top left
    std::int32_t wiersz = 0;
    // The C64 formats' character set when it is not the scene's (the export dialog's own choice).
    std::optional<bool> zestawC64;
    SkladniaAsm skladnia = SkladniaAsm::Ca65;
};

enum class GrupaFormatu {
    Projekt,     // the document itself (.qlm), for the command line
    Stopklatka,  // one frame as a picture
    Animacja,    // every frame, each for its time
    C64,         // for the real machine
};

struct FormatEksportu {
    const char* id;                             // "png"; also the first extension
    const char* nazwa;                          // "PNG", as filters and lists name it
    std::span<const char* const> rozszerzenia;  // without the dot, the first is the one written
    GrupaFormatu grupa;
    unsigned opcje;                             // OpcjaEksportu bits
    // Why the job cannot be written (Odmowa), checked before any file is touched; ok otherwise.
    WynikFormatu (*sprawdz)(const ZadanieEksportu& zadanie);
    // Writes the whole file into `plik` (open for writing, seekable).
    WynikFormatu (*zapisz)(const ZadanieEksportu& zadanie, QIODevice& plik, const PostepEksportu& postep);

    // Pictures and animations draw with the glyph sheets (`scena.glify`, built at the job's cell size).
    bool rysowany() const { return grupa == GrupaFormatu::Stopklatka || grupa == GrupaFormatu::Animacja; }
    QString rozszerzenie() const { return QString::fromLatin1(rozszerzenia.front()); }
};

// The table, in the order the dialog lists and writes the formats.
std::span<const FormatEksportu> FormatyEksportu();
// The format an extension (any case, no dot) or an id names; nullptr when none does.
const FormatEksportu* FormatRozszerzenia(const QString& rozszerzenie);
const FormatEksportu* FormatId(QStringView id);

// Checks, then writes `format` into the file `sciezka` through the checked writer (zapispliku.h):
// the file is replaced only by a complete one, and a failure or a cancellation (`przerwij` set, or
// the progress callback answering false) leaves an older file as it was.
WynikFormatu ZapiszFormat(const FormatEksportu& format, const ZadanieEksportu& zadanie, const QString& sciezka,
                          const PostepEksportu& postep = {}, const std::atomic<bool>* przerwij = nullptr);
