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

// Reads a whole document into `dokument`, which it empties first. On an error `dokument` is left
// partly filled, for the caller to discard. Never allocates more than the bytes can describe.
BladQlm WczytajDokument(c64kvfile& dokument, std::span<const std::uint8_t> dane);
BladQlm WczytajDokument(c64kvfile& dokument, QIODevice& strumien);

inline constexpr char SYGNATURA_QLM[] = "QLMXFILE petscii-layers";
inline constexpr int DLUGOSC_SYGNATURY = 23;
