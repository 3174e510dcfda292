// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "editing/stanedycji.h"
#include "editing/transakcja.h"
#include "model/kvznak.h"

#include <cstdint>
#include <optional>

// Flood fill of the writer's layer from the cell (`wiersz`, `kolumna`) with `wartosc`. The area is
// 4-connected and made of the cells equal to the start cell: the same colour byte and, unless the
// start cell is empty (ZNAK_PUSTY, whose code byte means nothing), the same code. Erased cells do not
// match an empty start. Only this layer bounds the area. Runs in time proportional to the area (span
// fill), with no grid of marks; each run is written through the writer as one span.
//
// Answers the bounding rectangle of the area, or nullopt when the start cell does not exist. When
// `wartosc` itself matches the area nothing can change and the rectangle is the start cell.
std::optional<Prostokat> WypelnijObszar(PisarzKomorek& pisarz, std::int32_t wiersz, std::int32_t kolumna,
                                        kvznak wartosc);
