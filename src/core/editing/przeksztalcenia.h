// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"

#include <cstdint>
#include <optional>

class c64kvfile;

// Flips of a rectangle of one layer. Cells only change places, both bytes together; no screen code
// is replaced by a mirrored one. Each answers the rectangle (clipped to the document) whose cells
// may have moved, or nullopt when the frame or layer does not exist.
std::optional<Prostokat> OdbijWPoziomie(c64kvfile& dokument, std::int32_t klatka, std::int32_t warstwa, Prostokat p);
std::optional<Prostokat> OdbijWPionie(c64kvfile& dokument, std::int32_t klatka, std::int32_t warstwa, Prostokat p);

// The rectangle clipped to the document, as the tools of the selection take it.
Prostokat PrzytnijDoDokumentu(Prostokat p, const c64kvfile& dokument);
