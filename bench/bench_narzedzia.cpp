// SPDX-License-Identifier: GPL-3.0-or-later
// Flood fill of a 1000 x 1000 layer whose empty area is a one-cell-wide spiral corridor (the worst
// shape for a fill that repeats passes over the layer), in the transaction that records it for the
// history as the editor runs it, against one pass that reads every cell of the same layer in the
// same run.
#include "editing/transakcja.h"
#include "editing/wypelnianie.h"
#include "model/c64kvfile.h"
#include "pomiar.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int BOK = 1000;
constexpr kvznak SCIANA{1, 160};

// Walls everywhere, then a corridor carved from the top-left corner inwards, turning right
// whenever going on would run into the corridor already carved (a wall of one cell stays between
// neighbouring turns of the spiral).
std::unique_ptr<c64kvfile> Spirala()
{
    auto d = std::make_unique<c64kvfile>(BOK, BOK);
    kvwarstwa& w = *d->klatka(0)->warstwa(0);
    for (kvznak& z : w.znaki())
        z = SCIANA;
    auto wolna = [&](int r, int c) { return r >= 0 && r < BOK && c >= 0 && c < BOK && w.wiersz(r)[c].maZnak(); };
    auto mozna = [&](int r, int c, int dr, int dc) {
        const int nr = r + dr, nc = c + dc;
        if (!wolna(nr, nc))
            return false;
        const int zr = nr + dr, zc = nc + dc;
        return zr < 0 || zr >= BOK || zc < 0 || zc >= BOK || wolna(zr, zc);
    };
    const int kierunki[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    int r = 0, c = 0, k = 0;
    w.wiersz(0)[0] = kvznak{};
    for (;;) {
        if (!mozna(r, c, kierunki[k][0], kierunki[k][1])) {
            k = (k + 1) % 4;
            if (!mozna(r, c, kierunki[k][0], kierunki[k][1]))
                break;
        }
        r += kierunki[k][0];
        c += kierunki[k][1];
        w.wiersz(r)[c] = kvznak{};
    }
    return d;
}

c64kvfile& Dokument()
{
    static const std::unique_ptr<c64kvfile> d = Spirala();
    return *d;
}

// Fills the corridor as the editor does, in a transaction that keeps what it changed for the
// history, alternating two values so every call fills the whole corridor again.
void Wypelnij(c64kvfile& d)
{
    static bool drugi = false;
    drugi = !drugi;
    PisarzKomorek pisarz(d, 0, 0, "krok_wypelnienie");
    WypelnijObszar(pisarz, 0, 0, drugi ? kvznak{2, 1} : kvznak{3, 2});
    benchmark::DoNotOptimize(pisarz.Zakoncz());
}

std::int64_t Przejscie(const c64kvfile& d)
{
    std::int64_t zapisane = 0;
    for (const kvznak z : d.klatka(0)->warstwa(0)->znaki())
        zapisane += z.kolor < 16;
    return zapisane;
}

void BM_WypelnijSpirale(benchmark::State& state)
{
    c64kvfile& d = Dokument();
    for (auto _ : state)
        Wypelnij(d);
}
BENCHMARK(BM_WypelnijSpirale)->Unit(benchmark::kMillisecond);

double StosunekWypelnienia()
{
    c64kvfile& d = Dokument();
    const double wypelnienie = Czas([&] { Wypelnij(d); });
    const double przejscie = Czas([&] { benchmark::DoNotOptimize(Przejscie(d)); });
    return wypelnienie / przejscie;
}

}  // namespace

KALEIDRA_WSKAZNIK("fill_ratio", StosunekWypelnienia);
