// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"
#include "files/tablicaznakow.h"
#include "import/konwersja.h"
#include "pomiar.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

const QString TABLICA = KALEIDRA_DATA_DIR "/tablica_znakow.cbf";

// A 320 x 200 picture with what photos have: smooth gradients, edges and noise.
QImage Zdjecie()
{
    QImage obraz(320, 200, QImage::Format_RGB32);
    std::mt19937 los(320);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const int szum = int(los() % 24) - 12;
            const int r = std::clamp(x * 255 / 319 + szum, 0, 255);
            const int g = std::clamp((x / 40 + y / 25) % 2 ? 200 + szum : y * 255 / 199, 0, 255);
            const int b = std::clamp((x - 160) * (x - 160) / 100 + (y - 100) * (y - 100) / 40 + szum, 0, 255);
            obraz.setPixel(x, y, qRgb(r, g, b));
        }
    return obraz;
}

const TablicaZnakow& Tablica()
{
    static const TablicaZnakow t = [] {
        TablicaZnakow tablica;
        WczytajTablice(TABLICA, tablica);
        return tablica;
    }();
    return t;
}

KomorkiObrazu Konwertuj(const QImage& obraz, int tlo)
{
    OpcjeImportu opcje;
    opcje.tlo = tlo;
    const DopasowanieZnakow znaki(Tablica(), false, opcje.paleta);
    return KonwertujObraz(obraz, opcje, znaki);
}

void BM_ImportObrazu(benchmark::State& s)
{
    const QImage obraz = Zdjecie();
    for (auto _ : s)
        benchmark::DoNotOptimize(Konwertuj(obraz, int(s.range(0))).znaki.data());
}
BENCHMARK(BM_ImportObrazu)->Arg(6)->Arg(TLO_AUTO)->Unit(benchmark::kMillisecond);

// The baseline: a full redraw of a 40 x 25 document at 1x, the picture the import is read from.
struct Rysunek {
    Rysunek() : dokument(40, 25)
    {
        std::mt19937 los(40);
        for (kvznak& z : dokument.klatka(0)->warstwa(0)->znaki())
            z = {std::uint8_t(los() % 16), std::uint8_t(los() % 256)};
        glify.BudujZnaki(Tablica(), 8, DOMYSLNA_PALETA, dokument.kolorTla);
        ekran.widok = WidokEkranu{8, false, false};
        scena.dokument = &dokument;
        scena.glify = &glify;
        scena.paleta = &DOMYSLNA_PALETA;
        ekran.UstawWidoczny(scena, ekran.geometria(dokument).prostokat());
    }
    c64kvfile dokument;
    ZestawGlifow glify;
    EkranRoboczy ekran;
    ScenaEkranu scena;
};

double StosunekImportu(int tlo)
{
    const QImage obraz = Zdjecie();
    Rysunek r;
    // Measured in turns, so a change in the machine's load falls on both.
    double import = 1e30, rysowanie = 1e30;
    for (int runda = 0; runda < 3; ++runda) {
        import = std::min(import, Czas([&] { benchmark::DoNotOptimize(Konwertuj(obraz, tlo).znaki.data()); }));
        rysowanie = std::min(rysowanie, Czas([&] { r.ekran.RysujEkran(r.scena); }));
    }
    return import / rysowanie;
}

// Converting a 320 x 200 picture to 40 x 25 cells over a given background, against a full redraw.
double StosunekImportuTla() { return StosunekImportu(6); }
KALEIDRA_WSKAZNIK("import_ratio", StosunekImportuTla);
// The same with the background chosen among all 16.
double StosunekImportuAuto() { return StosunekImportu(TLO_AUTO); }
KALEIDRA_WSKAZNIK("import_auto_ratio", StosunekImportuAuto);

}  // namespace
