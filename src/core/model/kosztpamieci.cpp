// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/kosztpamieci.h"

#include "model/c64kvfile.h"

#include <QArrayData>
#include <algorithm>
#include <bit>

std::uint64_t PrzydzialSterty(std::uint64_t bajty)
{
    // Small blocks: the size plus a word of bookkeeping, in steps of 16, at least 32. Large ones
    // may be mapped whole pages with a header of their own instead; the larger of the two counts.
    const std::uint64_t blok = std::max<std::uint64_t>(32, (bajty + 8 + 15) & ~std::uint64_t(15));
    if (bajty < (std::uint64_t(1) << 17))
        return blok;
    return std::max(blok, (bajty + 16 + 4095) & ~std::uint64_t(4095));
}

std::uint64_t KosztTekstu(std::int64_t bajtyUtf8)
{
    if (bajtyUtf8 <= 0)
        return 0;
    // UTF-16 takes at most one unit per byte of UTF-8, plus the terminating unit and the header.
    return PrzydzialSterty(sizeof(QArrayData) + 2 * (std::uint64_t(bajtyUtf8) + 1));
}

std::uint64_t KosztWarstwy(std::uint64_t komorki)
{
    // The object, and its cells in one block with the sharing count (shared_ptr<kvznak[]>).
    return PrzydzialSterty(sizeof(kvwarstwa)) + PrzydzialSterty(48 + komorki * sizeof(kvznak));
}

std::uint64_t KosztKlatki(std::int64_t liczbaWarstw)
{
    std::uint64_t koszt = PrzydzialSterty(sizeof(kvklatka));
    if (liczbaWarstw > 0) {
        // The list doubles as layers are added; while it moves, the old block is held too.
        const std::uint64_t miejsca = std::bit_ceil(std::uint64_t(liczbaWarstw));
        koszt += PrzydzialSterty(miejsca * sizeof(std::unique_ptr<kvwarstwa>));
        if (miejsca > 1)
            koszt += PrzydzialSterty(miejsca / 2 * sizeof(std::unique_ptr<kvwarstwa>));
    }
    return koszt;
}

std::uint64_t KosztListyKlatek(std::int64_t liczba)
{
    return liczba > 0 ? PrzydzialSterty(std::uint64_t(liczba) * sizeof(std::unique_ptr<kvklatka>)) : 0;
}

std::uint64_t KosztObiektow(std::int64_t liczba)
{
    return liczba > 0 ? PrzydzialSterty(std::uint64_t(liczba) * sizeof(kvobiekt)) : 0;
}
