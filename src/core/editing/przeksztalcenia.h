// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "editing/transakcja.h"

#include <cstdint>
#include <optional>

class c64kvfile;

// Flips of a rectangle of the writer's layer. Cells only change places, both bytes together; no
// screen code is replaced by a mirrored one. Each answers the rectangle (clipped to the document)
// whose cells may have moved, or nullopt when the frame or layer does not exist.
std::optional<Prostokat> OdbijWPoziomie(PisarzKomorek& pisarz, Prostokat p);
std::optional<Prostokat> OdbijWPionie(PisarzKomorek& pisarz, Prostokat p);

// The rectangle clipped to the document, as the tools of the selection take it.
Prostokat PrzytnijDoDokumentu(Prostokat p, const c64kvfile& dokument);
