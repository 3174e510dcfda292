// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/komorki.h"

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

std::size_t DekodujKomorki(const std::uint8_t* we, std::size_t dostepne, kvznak* komorki, std::size_t n)
{
    std::size_t p = 0;
    std::size_t i = 0;
    // Two cells at a time while their at most four bytes surely lie in the stream, without a branch
    // on the colours (which a picture mixes at random): the second cell starts one byte later
    // after an empty first cell, two after a coloured one.
    while (n - i >= 2 && dostepne - p >= 4) {
        const std::uint8_t b0 = we[p], b1 = we[p + 1], b2 = we[p + 2], b3 = we[p + 3];
        const bool kod0 = b0 < 16;
        const std::uint8_t kolor1 = kod0 ? b2 : b1;
        const std::uint8_t nastepny1 = kod0 ? b3 : b2;
        const bool kod1 = kolor1 < 16;
        komorki[i] = {b0, std::uint8_t(kod0 ? b1 : 0)};
        komorki[i + 1] = {kolor1, std::uint8_t(kod1 ? nastepny1 : 0)};
        p += 2 + std::size_t(kod0) + std::size_t(kod1);
        i += 2;
    }
    const std::size_t reszta = DekodujKomorkiProsto(we + p, dostepne - p, komorki + i, n - i);
    return reszta == BRAK_BAJTOW ? BRAK_BAJTOW : p + reszta;
}

std::vector<std::pair<const char*, Dekoder>> DostepneDekodery()
{
    return {{"plain", &DekodujKomorkiProsto}, {"pairs", &DekodujKomorki}};
}
