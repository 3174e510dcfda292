// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/komorki.h"

#include <bit>
#include <cstring>

std::size_t KodujKomorki(const kvznak* komorki, std::size_t n, std::uint8_t* wy)
{
    std::uint8_t* d = wy;
    for (std::size_t i = 0; i < n; ++i) {
        // Both bytes are stored every time; the pointer only moves past the code of a coloured cell.
        d[0] = komorki[i].kolor;
        d[1] = komorki[i].kod;
        d += 1 + (komorki[i].kolor < 16);
    }
    return std::size_t(d - wy);
}

std::size_t DekodujKomorkiProsto(const std::uint8_t* we, std::size_t dostepne, kvznak* komorki, std::size_t n)
{
    std::size_t p = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (p >= dostepne)
            return BRAK_BAJTOW;
        const std::uint8_t kolor = we[p];
        if (kolor < 16) {
            if (p + 1 >= dostepne)
                return BRAK_BAJTOW;
            komorki[i] = {kolor, we[p + 1]};
            p += 2;
        } else {
            // The code of an empty cell is not stored; it reads as a new cell's code.
            komorki[i] = {kolor, 0};
            p += 1;
        }
    }
    return p;
}

namespace {

// Bit i set when byte i of the 64 at `b` is below 16: eight bytes at a time, a byte's high nibble
// tested for zero in ordinary 64-bit arithmetic.
std::uint64_t Ponizej16(const std::uint8_t* b)
{
    constexpr std::uint64_t GORNE = 0xF0F0F0F0F0F0F0F0ull;
    constexpr std::uint64_t WYSOKIE = 0x8080808080808080ull;
    std::uint64_t maska = 0;
    for (int s = 0; s < 8; ++s) {
        // Byte k in bits 8k..8k+7 whatever the machine's byte order.
        std::uint64_t x;
        std::memcpy(&x, b + 8 * s, 8);
        if constexpr (std::endian::native == std::endian::big) {
            std::uint64_t odwrocone = 0;
            for (int k = 0; k < 8; ++k)
                odwrocone |= ((x >> (8 * k)) & 0xFF) << (8 * (7 - k));
            x = odwrocone;
        }
        // Within each byte: (nibble << 3) + 0x78 reaches bit 7 exactly when the nibble is not 0.
        const std::uint64_t niezero = (((x & GORNE) >> 1) + 0x7878787878787878ull) & WYSOKIE;
        // Bit 7 of each byte gathered into the byte's own bit.
        const std::uint64_t bity = ((((niezero ^ WYSOKIE) >> 7) * 0x0102040810204080ull) >> 56);
        maska |= bity << (8 * s);
    }
    return maska;
}

// Positions of a 64-byte block that hold a code byte rather than the start of a cell. A code
// follows every colour byte below 16 that itself starts a cell, so runs of such bytes alternate;
// runs starting on odd and on even positions are told apart with one addition. `przeniesienie`
// says whether the block's first byte is the code of the previous block's last cell, and returns
// the same for the next block.
std::uint64_t BajtyKodow(std::uint64_t ponizej16, std::uint64_t& przeniesienie)
{
    constexpr std::uint64_t PARZYSTE = 0x5555555555555555ull;
    const std::uint64_t kolory = ponizej16 & ~przeniesienie;
    const std::uint64_t poKolorze = (kolory << 1) | przeniesienie;
    const std::uint64_t nieparzysteStarty = kolory & ~PARZYSTE & ~poKolorze;
    const std::uint64_t suma = nieparzysteStarty + kolory;
    przeniesienie = suma < kolory ? 1 : 0;
    return (PARZYSTE ^ (suma << 1)) & poKolorze;
}

}  // namespace

std::size_t DekodujKomorki(const std::uint8_t* we, std::size_t dostepne, kvznak* komorki, std::size_t n)
{
    std::size_t p = 0;
    std::size_t i = 0;
    std::uint64_t przeniesienie = 0;
    // 64 stream bytes at a time while they surely lie inside this layer's bytes (64 more cells take
    // at least 64 bytes) and the code after the last of them can be read. Which bytes start a cell
    // is found for the whole block at once; then each cell is one step with no branch on its colour.
    while (n - i >= 64 && dostepne - p >= 65) {
        const std::uint64_t ponizej = Ponizej16(we + p);
        for (std::uint64_t starty = ~BajtyKodow(ponizej, przeniesienie); starty != 0; starty &= starty - 1) {
            const int j = std::countr_zero(starty);
            const std::uint8_t kod = we[p + std::size_t(j) + 1] & std::uint8_t(0 - ((ponizej >> j) & 1));
            komorki[i++] = {we[p + std::size_t(j)], kod};
        }
        p += 64;
    }
    p += std::size_t(przeniesienie);
    const std::size_t reszta = DekodujKomorkiProsto(we + p, dostepne - p, komorki + i, n - i);
    return reszta == BRAK_BAJTOW ? BRAK_BAJTOW : p + reszta;
}

std::vector<std::pair<const char*, Dekoder>> DostepneDekodery()
{
    return {{"plain", &DekodujKomorkiProsto}, {"blocks", &DekodujKomorki}};
}
