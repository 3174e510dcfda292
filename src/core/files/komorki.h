// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/kvznak.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The cell stream of a project file: each cell is its colour byte, followed by its code byte
// only when the colour is below 16. These loops are the bulk of every save and every load.

// Writes `n` cells to `wy` and returns the bytes written. `wy` must have room for 2 * n bytes.
std::size_t KodujKomorki(const kvznak* komorki, std::size_t n, std::uint8_t* wy);

// Reads `n` cells from the `dostepne` bytes at `we` into `komorki` and returns the bytes used;
// BRAK_BAJTOW when the bytes end before the last cell does. 64 bytes a step.
inline constexpr std::size_t BRAK_BAJTOW = ~std::size_t(0);
std::size_t DekodujKomorki(const std::uint8_t* we, std::size_t dostepne, kvznak* komorki, std::size_t n);

// The plain one-cell-at-a-time reader, kept as the reference the faster one is tested against.
std::size_t DekodujKomorkiProsto(const std::uint8_t* we, std::size_t dostepne, kvznak* komorki, std::size_t n);

// Every cell reader, so that tests and the fuzz target hold each against the plain loop.
using Dekoder = std::size_t (*)(const std::uint8_t*, std::size_t, kvznak*, std::size_t);
std::vector<std::pair<const char*, Dekoder>> DostepneDekodery();
