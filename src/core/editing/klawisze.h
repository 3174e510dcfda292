// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/kvznak.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class ListaNazw;

// The 49 PC keys that stand for the C64 character keys, in the order shared by the key table,
// the keyboard map and the status bar.
inline constexpr int LICZBA_KLAWISZY = 49;
inline constexpr int LICZBA_TRYBOW = 3;  // keyboard modes: 0 normal, 1 Shift, 2 Commodore

// Screen code (0-127) of each key in each keyboard mode, indexed [trybKlawiatury][key index].
extern const std::array<std::array<std::int32_t, LICZBA_KLAWISZY>, LICZBA_TRYBOW> znakiKlawiszy;

// The PC key labels the status bar names (same order).
extern const std::array<QString, LICZBA_KLAWISZY> etykietyKlawiszy;

// Which of the 49 keys a key press is, or -1.
//
// The key is recognised by its physical position, the way the keyboard map pictures it, so that
// Shift or another layout does not change which C64 key is meant (Shift+1 stays key 1 although the
// layout reports "!"). Where the platform gives XKB keycodes (X11 and Wayland: evdev code + 8),
// `IndeksZeSkanu` names the key; where it does not (the scan code is 0, as on the offscreen platform),
// `IndeksZKlawisza` takes the Qt key code of a US layout, accepting both the unshifted key and its
// shifted symbol.
int IndeksZeSkanu(std::uint32_t skan);
int IndeksZKlawisza(int klawiszQt);
int IndeksKlawisza(std::uint32_t skan, int klawiszQt);

// Where a screen code (0-255) is typed: the first key in table order that types it, the keyboard
// mode it types it in, and whether reverse video is needed (codes 128 and up). Nullopt for the
// codes no key row types (the space, typed with Shift+Space, and 96).
struct KlawiszZnaku {
    int klawisz = 0;
    int tryb = 0;
    bool negatyw = false;
    bool operator==(const KlawiszZnaku&) const = default;
};
std::optional<KlawiszZnaku> ZnajdzKlawisz(int kod);

// The text of status panel 8 for a cell: which key types the character (with " + (N)" for reverse
// video and two trailing spaces), the "no character" text for an empty cell, or nullopt for the one
// code no key types (96), where the panel keeps what it showed.
std::optional<QString> OpisKlawisza(kvznak znak, const ListaNazw& jezyk);
