// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/zestawglifow.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>

// The character palette: the 256 screen codes of a set in a 16 x 16 grid, row by row. With reverse
// typing on, each place shows its code's other form (code XOR 128), so the reverse forms take the
// places of the normal ones and a click picks what typing would give.
inline constexpr int KOLUMNY_PALETY = 16;

// The code shown at place `indeks` (row * 16 + column, 0-255).
inline int KodPalety(int indeks, bool negatyw)
{
    return (indeks & 0xFF) ^ (negatyw ? 0x80 : 0);
}

// The palette's picture, 16 x 16 cells of the sheets' size S with no gaps: each code in colour
// `kolor` (0-15) over the background baked into the sheets, the very blocks the workspace copies.
// Null when the sheets are not built or the colour is not 0-15.
QImage ObrazPalety(const ZestawGlifow& glify, bool shifted, int kolor, bool negatyw);

// The code under point `punkt` of that picture (cells of `wielkoscZnaku` pixels), for the click;
// nullopt outside it.
std::optional<int> KodPodPunktemPalety(QPoint punkt, int wielkoscZnaku, bool negatyw);

// Where code `kod` lies in the picture, to mark the brush character.
QRect PoleKoduPalety(int kod, int wielkoscZnaku, bool negatyw);
