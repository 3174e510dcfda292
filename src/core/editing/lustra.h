// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// Which screen code shows a character mirrored. The table is found from the character images when
// the program is built (tools/lustra.cpp), for both sets, reverse forms included.

enum class Odbicie { WPoziomie, WPionie };  // left to right, top to bottom

// [set * 2 + direction][code]: the mirror's code, or -1 where the set has none.
extern const std::int16_t LUSTRA_ZNAKOW[4][256];

// The code of `shifted`'s set whose image is `kod`'s mirrored (`kod` itself for a symmetric
// character), or -1 when the set has no such character.
inline int LustroZnaku(std::uint8_t kod, bool shifted, Odbicie odbicie)
{
    return LUSTRA_ZNAKOW[(shifted ? 2 : 0) + (odbicie == Odbicie::WPionie ? 1 : 0)][kod];
}
