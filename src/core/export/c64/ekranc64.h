// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/c64kvfile.h"

#include <array>
#include <cstdint>

inline constexpr std::int32_t KOLUMNY_C64 = 40;
inline constexpr std::int32_t WIERSZE_C64 = 25;
inline constexpr std::int32_t KOMORKI_C64 = KOLUMNY_C64 * WIERSZE_C64;
inline constexpr std::uint8_t KOD_SPACJI = 32;

// One C64 text screen, row after row: screen codes and colour numbers (0-15).
struct EkranC64 {
    std::array<std::uint8_t, KOMORKI_C64> kody{};
    std::array<std::uint8_t, KOMORKI_C64> kolory{};
    friend bool operator==(const EkranC64&, const EkranC64&) = default;
};

// Frame `klatka` as the renderer shows it, cut to 40 x 25 with document cell (`wiersz`, `kolumna`)
// at the top left: the topmost visible layer with a character wins; an empty cell and a cell past
// the document's edge are a space in the background colour. A frame out of range gives a screen
// of such spaces.
EkranC64 SplaszczKlatke(const c64kvfile& dokument, std::int32_t klatka, std::int32_t kolumna, std::int32_t wiersz);

// The value of the VIC's memory register $D018 that shows the chosen character set.
inline std::uint8_t RejestrZestawu(bool shifted) { return shifted ? 0x17 : 0x15; }
