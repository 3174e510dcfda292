// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/wymiary.h"

#include "base/listanazw.h"
#include "model/c64kvfile.h"

#include <limits>

std::int32_t CzytajWymiar(const QString& tekst, std::int32_t biezacy)
{
    const auto l = CzytajLiczbe(tekst);
    // Text that is not a number keeps the current size; "0" or "-5" gives 1.
    if (!l)
        return biezacy;
    if (*l < 1)
        return 1;
    // Values above the int32 range are cut to its maximum.
    return *l > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max() : std::int32_t(*l);
}

QString OdmowaWymiarow(std::int32_t kolumny, std::int32_t wiersze)
{
    if (kolumny > MAKS_WYMIAR || wiersze > MAKS_WYMIAR)
        return QStringLiteral("wymiary_za_duze");
    return {};
}
