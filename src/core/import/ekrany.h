// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside import: the screens of other tools' files made into a document.
#include "import/import.h"

#include <vector>

// One screen of a tool's file: its cells row after row, its name and time.
struct EkranPliku {
    std::int32_t szerokosc = 0;
    std::int32_t wysokosc = 0;
    std::vector<kvznak> znaki;
    QString nazwa;
    std::int32_t czas = kvklatka::DOMYSLNY_CZAS;
};

// A document as large as the largest screen, each screen a frame of one layer (named after the
// screen) at the top left; cells past a smaller screen stay empty. Refused when the document
// would hold more cells than `limity` allow.
WynikImportu DokumentZEkranow(std::vector<EkranPliku>& ekrany, std::uint8_t kolorRamki, std::uint8_t kolorTla,
                              bool shifted, const LimityImportu& limity);
