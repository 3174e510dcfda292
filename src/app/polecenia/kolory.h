// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

struct Uslugi;

// Sets the cursor colour as the colour menu does: the permission check, the message, and a
// larger selection recoloured (its empty cells stay empty) as one step of the history.
void UstawKolorKursora(Uslugi& u, std::int32_t kolor);
