#include "display/ekran.h"
#include "pomiar.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

const QString TABLICA = KALEIDRA_DATA_DIR "/tablica_znakow.cbf";

// 8 layers: the bottom four full, the top four half empty, random colours and codes.
std::unique_ptr<c64kvfile> Dokument(int kolumny, int wiersze)
{
    auto d = std::make_unique<c64kvfile>(kolumny, wiersze);
    for (int i = 1; i < 8; ++i)
        d->klatka(0)->dodajWarstwe();
    std::uint32_t los = 2024;
    for (int w = 0; w < 8; ++w)
        for (kvznak& z : d->klatka(0)->warstwa(w)->znaki()) {
            los = los * 1103515245u + 12345u;
            if (w < 4 || ((los >> 16) & 1))
                z = {std::uint8_t((los >> 17) % 16), std::uint8_t(los >> 24)};
        }
    return d;
}

struct Stanowisko {
    Stanowisko(int kolumny, int wiersze, int s) : dokument(Dokument(kolumny, wiersze))
    {
        glify.BudujZnaki(TABLICA, s, DOMYSLNA_PALETA, dokument->kolorTla);
        ekran.widok.wielkoscZnaku = s;
        scena.dokument = dokument.get();
        scena.glify = &glify;
        scena.paleta = &DOMYSLNA_PALETA;
        ekran.RysujEkran(scena);
    }
    std::unique_ptr<c64kvfile> dokument;
    ZestawGlifow glify;
    EkranRoboczy ekran;
    ScenaEkranu scena;
};

void BM_RysujEkran(benchmark::State& s)
{
    Stanowisko st(40, 25, 24);
    for (auto _ : s)
        st.ekran.RysujEkran(st.scena);
}
BENCHMARK(BM_RysujEkran)->Unit(benchmark::kMillisecond);

void BM_RysujZnakiJednaKomorka(benchmark::State& s)
{
    Stanowisko st(40, 25, 24);
    for (auto _ : s)
        st.ekran.RysujZnaki(st.scena, 12, 20, 12, 20);
}
BENCHMARK(BM_RysujZnakiJednaKomorka);

void BM_BudujZnaki(benchmark::State& s)
{
    ZestawGlifow z;
    for (auto _ : s) {
        z.BudujZnaki(TABLICA, 24, DOMYSLNA_PALETA, 6);
        benchmark::DoNotOptimize(z.glifyShifted().constBits());  // the shifted sheet is built on demand
    }
}
BENCHMARK(BM_BudujZnaki)->Unit(benchmark::kMillisecond);

// The best of three measurements: the machine is shared, and a ratio should not follow its load.
double Najlepszy(const std::function<void()>& f)
{
    return std::min({Czas(f), Czas(f), Czas(f)});
}

// Full redraw of 40 x 25 at 3x against one copy of a picture of the same size.
double StosunekRysowania()
{
    Stanowisko st(40, 25, 24);
    const QImage& obraz = st.ekran.obraz();
    QImage kopia(obraz.size(), obraz.format());
    return Najlepszy([&] { st.ekran.RysujEkran(st.scena); }) /
           Najlepszy([&] {
               std::memcpy(kopia.bits(), obraz.constBits(), std::size_t(obraz.sizeInBytes()));
               benchmark::DoNotOptimize(kopia.bits());
           });
}
KALEIDRA_WSKAZNIK("render_ratio", StosunekRysowania);

// Building both sheets at 3x (table file included) against filling their memory once.
double StosunekGlifow()
{
    ZestawGlifow z;
    QImage a(16 * 24, 256 * 24, ZestawGlifow::FORMAT), b(16 * 24, 256 * 24, ZestawGlifow::FORMAT);
    return Najlepszy([&] {
               z.BudujZnaki(TABLICA, 24, DOMYSLNA_PALETA, 6);
               (void)z.glifyShifted();  // built on demand
           }) / Najlepszy([&] {
               a.fill(0x123456u);
               b.fill(0x654321u);
           });
}
KALEIDRA_WSKAZNIK("glyphs_ratio", StosunekGlifow);

// Time per cell of a full redraw of 400 x 250 against that of 40 x 25, both at 3x.
double SkalowanieRysowania()
{
    double male = 0;
    {
        Stanowisko st(40, 25, 24);
        male = Najlepszy([&] { st.ekran.RysujEkran(st.scena); }) / (40 * 25);
    }
    Stanowisko st(400, 250, 24);
    return Najlepszy([&] { st.ekran.RysujEkran(st.scena); }) / (400 * 250) / male;
}
KALEIDRA_WSKAZNIK("render_scaling", SkalowanieRysowania);

}  // namespace
