// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>

// A size typed into the dimensions panel: the integer, or `biezacy` when the text is not one;
// 0 or less gives 1.
std::int32_t CzytajWymiar(const QString& tekst, std::int32_t biezacy);

// The message key that refuses a workspace of this size, or empty when it may be made.
QString OdmowaWymiarow(std::int32_t kolumny, std::int32_t wiersze);
