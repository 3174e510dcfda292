// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// One character cell: a colour byte and a screen-code byte, stored by value.
inline constexpr std::uint8_t ZNAK_PUSTY = 100;     // empty, the layers below show through
inline constexpr std::uint8_t ZNAK_WYMAZANY = 101;  // empty, still to be painted over on screen

struct kvznak {
    std::uint8_t kolor = ZNAK_PUSTY;  // 0-15, or ZNAK_PUSTY / ZNAK_WYMAZANY
    std::uint8_t kod = 0;             // C64 screen code; 128-255 are the reverse-video forms

    bool maZnak() const { return kolor < 16; }
    friend bool operator==(const kvznak&, const kvznak&) = default;
};
static_assert(sizeof(kvznak) == 2, "a cell is two bytes");
