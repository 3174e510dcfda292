// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/c64/eksportc64.h"
#include "pomiar.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int KLATKI_SCROLLERA = 200;

// The classic C64 scroller: a still picture over the top 22 rows and a two-row text moving one
// cell left each frame below it, 200 frames of 40 ms.
std::unique_ptr<c64kvfile> Scroller()
{
    auto d = std::make_unique<c64kvfile>(40, 25);
    d->kolorRamki = 0;
    d->kolorTla = 0;
    for (int k = 1; k < KLATKI_SCROLLERA; ++k)
        d->dodajKlatke(1);
    static const char tekst[] =
        "KALEIDRA PRESENTS A LITTLE SCROLLER FOR THE REAL MACHINE ... GREETINGS TO EVERYONE WHO STILL "
        "TYPES PETSCII ON A BREADBIN ... ";
    const int dlugosc = int(sizeof(tekst)) - 1;
    for (int k = 0; k < KLATKI_SCROLLERA; ++k) {
        d->klatka(k)->czas = 40;
        for (int r = 0; r < 22; ++r)
            for (int c = 0; c < 40; ++c)
                if ((r * 7 + c * 3) % 5)
                    d->ustawZnak(k, 0, r, c, {std::uint8_t((r + c) % 16), std::uint8_t((r * 40 + c) % 256)});
        for (int c = 0; c < 40; ++c) {
            const char z = tekst[(k + c) % dlugosc];
            const std::uint8_t kod = z >= 'A' && z <= 'Z' ? std::uint8_t(z - 'A' + 1) : std::uint8_t(z);
            d->ustawZnak(k, 0, 23, c, {1, kod});
            d->ustawZnak(k, 0, 24, c, {std::uint8_t(c % 16), std::uint8_t(kod | 0x80)});
        }
    }
    return d;
}

void BM_ProgramC64(benchmark::State& stan)
{
    const auto d = Scroller();
    for (auto _ : stan) {
        WynikC64 w;
        benchmark::DoNotOptimize(ProgramC64(*d, {}, w));
    }
}
BENCHMARK(BM_ProgramC64)->Unit(benchmark::kMillisecond);

// The program's size against the raw screens (codes and colours of every frame).
double WypelnienieProgramu()
{
    WynikC64 w;
    const QByteArray prg = ProgramC64(*Scroller(), {}, w);
    if (!w.ok())
        return -1;
    return double(prg.size()) / (double(KLATKI_SCROLLERA) * 2.0 * KOMORKI_C64);
}
KALEIDRA_WSKAZNIK("prg_fill", WypelnienieProgramu);

}  // namespace
