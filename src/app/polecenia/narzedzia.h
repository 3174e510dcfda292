// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys the workspace hands to the clipboard and the drawing tools.
#include <cstdint>

class KontekstPolecenia;
struct Klawisz;

// A key while a pasted block floats: arrows move it, Enter writes it (one step), Esc drops it.
void KlawiszWklejania(KontekstPolecenia& k, const Klawisz& klawisz);
// The character key while flood fill is armed: the fill from the cursor (one step), then disarmed.
void KlawiszWypelniania(KontekstPolecenia& k, std::int32_t kod);
