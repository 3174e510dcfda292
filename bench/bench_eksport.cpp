// SPDX-License-Identifier: GPL-3.0-or-later
// Animation export against rendering the same frames alone (GIF) and against writing the rendered
// frames' bytes to a file (AVI).
#include "export/eksport.h"
#include "files/tablicaznakow.h"
#include "pomiar.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const TablicaZnakow& TABLICA = TablicaWysylana();

// 1000 frames at 1x of a 40 x 25 picture full of characters with a line of text across it that
// scrolls one cell to the left a frame; with `calyEkran` the whole screen of text scrolls.
struct Animacja {
    explicit Animacja(bool calyEkran = false) : dokument(std::make_unique<c64kvfile>(40, 25))
    {
        glify.BudujZnaki(TABLICA, 8, DOMYSLNA_PALETA, dokument->kolorTla);
        widok.wielkoscZnaku = 8;
        widok.ramka = false;
        for (int k = 1; k < 1000; ++k)
            dokument->dodajKlatke(1);
        for (int k = 0; k < 1000; ++k)
            for (int r = 0; r < 25; ++r)
                for (int c = 0; c < 40; ++c) {
                    const int i = r * 40 + c + (calyEkran || r == 12 ? k : 0);
                    dokument->ustawZnak(k, 0, r, c, {std::uint8_t(1 + i % 15), std::uint8_t(1 + (i * 7) % 63)});
                }
        scena.dokument = dokument.get();
        scena.glify = &glify;
        scena.paleta = &DOMYSLNA_PALETA;
        klatki = KlatkiDokumentu(scena, widok);
    }
    std::unique_ptr<c64kvfile> dokument;
    ZestawGlifow glify;
    WidokEkranu widok;
    ScenaEkranu scena;
    ZrodloKlatek klatki;
    QTemporaryDir dir;
};

Animacja& Wspolna()
{
    static Animacja a;
    return a;
}

Animacja& CalyEkran()
{
    static Animacja a(true);
    return a;
}

void Renderuj(const ZrodloKlatek& z)
{
    for (int k = 0; k < z.liczba; ++k)
        benchmark::DoNotOptimize(z.obraz(k).constBits());
}

void RenderujIZapisz(const ZrodloKlatek& z, const QString& sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    for (int k = 0; k < z.liczba; ++k) {
        const QImage obraz = z.obraz(k);
        plik.write(reinterpret_cast<const char*>(obraz.constBits()), obraz.sizeInBytes());
    }
}

void Gif(const ZrodloKlatek& z, const QString& sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate) || !ZapiszGif(plik, z).ok)
        std::abort();
}

void Avi(const ZrodloKlatek& z, const QString& sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadWrite | QIODevice::Truncate) || !ZapiszAvi(plik, z).ok)
        std::abort();
}

void BM_EksportGif(benchmark::State& s)
{
    Animacja& a = Wspolna();
    for (auto _ : s)
        Gif(a.klatki, a.dir.filePath("a.gif"));
}
BENCHMARK(BM_EksportGif)->Unit(benchmark::kMillisecond);

void BM_EksportAvi(benchmark::State& s)
{
    Animacja& a = Wspolna();
    for (auto _ : s)
        Avi(a.klatki, a.dir.filePath("a.avi"));
}
BENCHMARK(BM_EksportAvi)->Unit(benchmark::kMillisecond);

double StosunekGif()
{
    Animacja& a = Wspolna();
    return Czas([&] { Gif(a.klatki, a.dir.filePath("a.gif")); }) / Czas([&] { Renderuj(a.klatki); });
}
KALEIDRA_WSKAZNIK("gif_ratio", StosunekGif);

// The worst case: every pixel changes every frame, so every frame is compressed whole.
double StosunekGifCalyEkran()
{
    Animacja& a = CalyEkran();
    return Czas([&] { Gif(a.klatki, a.dir.filePath("a.gif")); }) / Czas([&] { Renderuj(a.klatki); });
}
KALEIDRA_WSKAZNIK("gif_full_scroll_ratio", StosunekGifCalyEkran);

double StosunekAvi()
{
    Animacja& a = Wspolna();
    const QString surowy = a.dir.filePath("surowy.bin");
    const double wynik =
        Czas([&] { Avi(a.klatki, a.dir.filePath("a.avi")); }) / Czas([&] { RenderujIZapisz(a.klatki, surowy); });
    QFile::remove(a.dir.filePath("a.avi"));
    QFile::remove(surowy);
    return wynik;
}
KALEIDRA_WSKAZNIK("avi_ratio", StosunekAvi);

}  // namespace
