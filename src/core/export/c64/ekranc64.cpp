// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/c64/ekranc64.h"

// Builds one 40 x 25 C64 screen from a frame by looking down the layer stack cell by cell. Every
// cell starts as a space in the low four bits of the background colour, and a missing frame
// returns that blank screen. Screen positions are summed with the origin in 64 bits, so origins
// past the frame's edges only skip cells. Each cell inside the frame scans layers from the highest
// index down, skips invisible ones, and keeps the first cell that has a character.
EkranC64 SplaszczKlatke(const c64kvfile& dokument, std::int32_t klatka, std::int32_t kolumna, std::int32_t wiersz)
{
    EkranC64 ekran;
    ekran.kody.fill(KOD_SPACJI);
    ekran.kolory.fill(std::uint8_t(dokument.kolorTla & 15));
    const kvklatka* k = dokument.klatka(klatka);
    if (!k)
        return ekran;
    for (std::int32_t w = 0; w < WIERSZE_C64; ++w) {
        const std::int64_t dw = std::int64_t(wiersz) + w;
        if (dw < 0 || dw >= k->wysokosc())
            continue;
        for (std::int32_t c = 0; c < KOLUMNY_C64; ++c) {
            const std::int64_t dk = std::int64_t(kolumna) + c;
            if (dk < 0 || dk >= k->szerokosc())
                continue;
            for (std::int32_t i = k->liczbaWarstw() - 1; i >= 0; --i) {
                const kvwarstwa* warstwa = k->warstwa(i);
                if (warstwa->niewidoczna)
                    continue;
                const kvznak z = warstwa->wiersz(std::int32_t(dw))[dk];
                if (z.maZnak()) {
                    ekran.kody[std::size_t(w * KOLUMNY_C64 + c)] = z.kod;
                    ekran.kolory[std::size_t(w * KOLUMNY_C64 + c)] = z.kolor;
                    break;
                }
            }
        }
    }
    return ekran;
}
