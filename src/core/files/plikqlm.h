// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/c64kvfile.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <span>

// The .qlm project file: a flat little-endian stream, signature "QLMXFILE petscii-layers", version 1.0.

enum class BladQlm {
    Brak,  // read without fault
    E001,  // too short, or not a project file at all
    E002,  // a version this program cannot read
    E003,  // ends early, or describes a document that cannot be (no frame, size below 1 x 1, colour above 15)
};

// The error code as the language table knows it: "E001", "E002", "E003"; empty for Brak.
QString KodBledu(BladQlm blad);

// The bytes of the whole document. An empty `data` is first set to the current local date and time.
QByteArray ZapiszDokument(c64kvfile& dokument);
// Writes the document from the start of `strumien`; false when the device did not take every byte.
bool ZapiszDokument(c64kvfile& dokument, QIODevice& strumien);
// The same for a copy (an export): an empty `data` is written as now, the document stays as it is.
bool ZapiszDokument(const c64kvfile& dokument, QIODevice& strumien);
// The same with the document as it is: an empty date stays empty (a copy kept for recovery is not
// a save, and the date tells when the work was first saved).
bool ZapiszDokumentJakJest(const c64kvfile& dokument, QIODevice& strumien);

// Reads a whole document into `dokument`, which it empties first. On an error `dokument` is left
// partly filled, for the caller to discard. Never allocates more than the bytes can describe.
BladQlm WczytajDokument(c64kvfile& dokument, std::span<const std::uint8_t> dane);
// The same, telling how many bytes from the start the document took when read without fault (bytes
// after the last layer are never read).
BladQlm WczytajDokument(c64kvfile& dokument, std::span<const std::uint8_t> dane, std::size_t* przeczytane);
BladQlm WczytajDokument(c64kvfile& dokument, QIODevice& strumien);

// The heap the document in `dane` would take once read (the document, its texts and records, every
// frame and layer object and every cell), counted from the counts the file gives without building
// anything. Counting stops as soon as the sum passes `granica`: a file that asks for billions of
// frames or layers is answered at its count. A file that ends early, or that the reader refuses,
// is counted as far as the reader would build it.
std::uint64_t PamiecDokumentu(std::span<const std::uint8_t> dane, std::uint64_t granica);
// No file takes more memory once read than this many times its size; the tests hold the model's
// estimates (model/kosztpamieci.h) to it. A file for which even this much fits needs no counting.
inline constexpr std::uint64_t MAKS_PAMIECI_NA_BAJT = 16;

inline constexpr char SYGNATURA_QLM[] = "QLMXFILE petscii-layers";
inline constexpr int DLUGOSC_SYGNATURY = 23;
