// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/komorki.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KALEIDRA_SSSE3 1
#include <immintrin.h>
#endif

std::size_t KodujKomorkiProsto(const kvznak* komorki, std::size_t n, std::uint8_t* wy)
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

#ifdef KALEIDRA_SSSE3

namespace {

using Tasowanie = std::array<std::uint8_t, 16>;

// For 8 cells with the given "coloured" bits: which of their 16 bytes go to the file.
constexpr std::array<Tasowanie, 256> TablicaKodowania()
{
    std::array<Tasowanie, 256> t{};
    for (int bity = 0; bity < 256; ++bity) {
        int o = 0;
        for (int j = 0; j < 8; ++j) {
            t[bity][o++] = std::uint8_t(2 * j);
            if (bity & (1 << j))
                t[bity][o++] = std::uint8_t(2 * j + 1);
        }
        while (o < 16)
            t[bity][o++] = 0x80;
    }
    return t;
}

// For 8 stream bytes with the given "a cell starts here" bits: the byte pairs of those cells.
constexpr std::array<Tasowanie, 256> TablicaDekodowania()
{
    std::array<Tasowanie, 256> t{};
    for (int bity = 0; bity < 256; ++bity) {
        int o = 0;
        for (int j = 0; j < 8; ++j)
            if (bity & (1 << j)) {
                t[bity][o++] = std::uint8_t(j);
                t[bity][o++] = std::uint8_t(j + 1);
            }
        while (o < 16)
            t[bity][o++] = 0x80;
    }
    return t;
}

constexpr auto tablicaKodowania = TablicaKodowania();
constexpr auto tablicaDekodowania = TablicaDekodowania();

__attribute__((target("ssse3,popcnt"))) inline __m128i MniejszeOd16(__m128i v)
{
    return _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(15)), v);
}

__attribute__((target("ssse3,popcnt"))) std::size_t KodujSsse3(const kvznak* komorki, std::size_t n,
                                                                 std::uint8_t* wy)
{
    std::uint8_t* d = wy;
    std::size_t i = 0;
    const __m128i parzyste = _mm_set1_epi16(0x00FF);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(komorki + i));
        const __m128i kolory = _mm_packus_epi16(_mm_and_si128(v, parzyste), _mm_setzero_si128());
        const unsigned bity = unsigned(_mm_movemask_epi8(MniejszeOd16(kolory))) & 0xFF;
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tablicaKodowania[bity].data()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_shuffle_epi8(v, t));
        d += 8 + _mm_popcnt_u32(bity);
    }
    return std::size_t(d - wy) + KodujKomorkiProsto(komorki + i, n - i, d);
}

// Positions of a 64-byte block that hold a code byte rather than the start of a cell. A code
// follows every colour byte below 16 that itself starts a cell, so runs of such bytes alternate;
// runs starting on odd and on even positions are told apart with one addition. `przeniesienie`
// says whether the block's first byte is the code of the previous block's last cell, and returns
// the same for the next block.
inline std::uint64_t BajtyKodow(std::uint64_t ponizej16, std::uint64_t& przeniesienie)
{
    constexpr std::uint64_t parzyste = 0x5555555555555555ull;
    const std::uint64_t kolory = ponizej16 & ~przeniesienie;
    const std::uint64_t poKolorze = (kolory << 1) | przeniesienie;
    const std::uint64_t nieparzysteStarty = kolory & ~parzyste & ~poKolorze;
    std::uint64_t suma;
    przeniesienie = __builtin_add_overflow(nieparzysteStarty, kolory, &suma) ? 1 : 0;
    return (parzyste ^ (suma << 1)) & poKolorze;
}

__attribute__((target("ssse3,popcnt"))) std::size_t DekodujSsse3(const std::uint8_t* we, std::size_t dostepne,
                                                                   kvznak* komorki, std::size_t n)
{
    std::size_t p = 0;
    std::size_t i = 0;
    std::uint64_t przeniesienie = 0;
    const __m128i nieparzysteZera = _mm_set1_epi16(std::int16_t(0x00FF));
    // A block is decoded only while it surely lies inside this layer's bytes (72 more cells take
    // at least 72 bytes) and its last code byte can be read.
    while (n - i >= 72 && dostepne - p >= 80) {
        std::uint64_t ponizej16 = 0;
        // Unrolled: the windows then use fixed shifts and run side by side.
#pragma GCC unroll 4
        for (int c = 0; c < 4; ++c) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(we + p + 16 * c));
            ponizej16 |= std::uint64_t(unsigned(_mm_movemask_epi8(MniejszeOd16(v)))) << (16 * c);
        }
        const std::uint64_t starty = ~BajtyKodow(ponizej16, przeniesienie);
#pragma GCC unroll 8
        for (int k = 0; k < 8; ++k) {
            const unsigned bity = unsigned(starty >> (8 * k)) & 0xFF;
            // Where this window's cells go, counted from the block's start mask rather than
            // carried from window to window, so the eight windows do not wait for each other.
            const std::size_t cel = i + std::size_t(__builtin_popcountll(starty & ((1ull << (8 * k)) - 1)));
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(we + p + 8 * k));
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tablicaDekodowania[bity].data()));
            __m128i pary = _mm_shuffle_epi8(v, t);
            // Keep every colour byte, and a code byte only after a colour below 16.
            const __m128i zostaw = _mm_or_si128(_mm_slli_si128(MniejszeOd16(pary), 1), nieparzysteZera);
            pary = _mm_and_si128(pary, zostaw);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(komorki + cel), pary);
        }
        i += std::size_t(__builtin_popcountll(starty));
        p += 64;
    }
    p += std::size_t(przeniesienie);
    const std::size_t reszta = DekodujKomorkiProsto(we + p, dostepne - p, komorki + i, n - i);
    return reszta == BRAK_BAJTOW ? BRAK_BAJTOW : p + reszta;
}

const bool maSsse3 = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");

}  // namespace

std::size_t KodujKomorki(const kvznak* komorki, std::size_t n, std::uint8_t* wy)
{
    return maSsse3 ? KodujSsse3(komorki, n, wy) : KodujKomorkiProsto(komorki, n, wy);
}

std::size_t DekodujKomorki(const std::uint8_t* we, std::size_t dostepne, kvznak* komorki, std::size_t n)
{
    return maSsse3 ? DekodujSsse3(we, dostepne, komorki, n) : DekodujKomorkiProsto(we, dostepne, komorki, n);
}

std::vector<std::pair<const char*, Dekoder>> DostepneDekodery()
{
    std::vector<std::pair<const char*, Dekoder>> d{{"plain", &DekodujKomorkiProsto}};
    if (maSsse3)
        d.emplace_back("ssse3", &DekodujSsse3);
    return d;
}

#else

std::size_t KodujKomorki(const kvznak* komorki, std::size_t n, std::uint8_t* wy)
{
    return KodujKomorkiProsto(komorki, n, wy);
}

std::size_t DekodujKomorki(const std::uint8_t* we, std::size_t dostepne, kvznak* komorki, std::size_t n)
{
    return DekodujKomorkiProsto(we, dostepne, komorki, n);
}

std::vector<std::pair<const char*, Dekoder>> DostepneDekodery()
{
    return {{"plain", &DekodujKomorkiProsto}};
}

#endif
