// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"
#include "files/tablicaznakow.h"
#include "pomiar.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <cstring>
#include <memory>

namespace {

const QString SCIEZKA_TABLICY = KALEIDRA_DATA_DIR "/tablica_znakow.cbf";

// The shipped character table as files/ reads it.
TablicaZnakow CzytajTablice()
{
    TablicaZnakow t;
    WczytajTablice(SCIEZKA_TABLICY, t);
    return t;
}
const TablicaZnakow TABLICA = CzytajTablice();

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
        // The whole picture in view, as the workspace of a document that fits the window.
        ekran.UstawWidoczny(scena, ekran.geometria(*dokument).prostokat());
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
        z.BudujZnaki(CzytajTablice(), 24, DOMYSLNA_PALETA, 6);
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
    const QImage& obraz = st.ekran.obraz();  // the whole picture: the view takes it all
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
               z.BudujZnaki(CzytajTablice(), 24, DOMYSLNA_PALETA, 6);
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

// The workspace of the big-canvas case: a 1600 x 1000-pixel view at 3x, no border.
constexpr int WIDOK_W = 1600, WIDOK_H = 1000;

struct WidokNaDokument {
    WidokNaDokument(int kolumny, int wiersze, QPoint poczatek) : dokument(Dokument(kolumny, wiersze))
    {
        glify.BudujZnaki(TABLICA, 24, DOMYSLNA_PALETA, dokument->kolorTla);
        scena.dokument = dokument.get();
        scena.glify = &glify;
        scena.paleta = &DOMYSLNA_PALETA;
        widok = QRect(poczatek, QSize(WIDOK_W, WIDOK_H));
    }
    void Ustaw(EkranRoboczy& e) const
    {
        e.widok = WidokEkranu{24, false, false};
        e.UstawWidoczny(scena, widok);
        e.RysujEkran(scena);
    }
    std::unique_ptr<c64kvfile> dokument;
    ZestawGlifow glify;
    ScenaEkranu scena;
    QRect widok;
};

// The view of the 4096 x 4096 document: in the middle, not on cell edges.
std::unique_ptr<WidokNaDokument>& DuzyDokument()
{
    static std::unique_ptr<WidokNaDokument> d;
    if (!d)
        d = std::make_unique<WidokNaDokument>(4096, 4096, QPoint(2000 * 24 + 7, 2000 * 24 + 13));
    return d;
}

// Full redraw of the view over 4096 x 4096 against the same over a document of the view's size.
double StosunekWidoku()
{
    WidokNaDokument maly((WIDOK_W + 23) / 24, (WIDOK_H + 23) / 24, QPoint(0, 0));
    EkranRoboczy e1, e2;
    maly.Ustaw(e1);
    DuzyDokument()->Ustaw(e2);
    // Measured in turns, so a change in the machine's load falls on both.
    double duzy = 1e30, rowny = 1e30;
    for (int runda = 0; runda < 5; ++runda) {
        duzy = std::min(duzy, Czas([&] { e2.RysujEkran(DuzyDokument()->scena); }));
        rowny = std::min(rowny, Czas([&] { e1.RysujEkran(maly.scena); }));
    }
    return duzy / rowny;
}
KALEIDRA_WSKAZNIK("view_ratio", StosunekWidoku);

// Heap the display holds for the 4096 x 4096 document at 3x against one view-sized picture (the glyph
// sheets, built once per zoom whatever the document, are not counted).
double StosunekPamieciWidoku()
{
    WidokNaDokument& d = *DuzyDokument();
    auto sterta = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd);
    };
    const double przed = sterta();
    auto e = std::make_unique<EkranRoboczy>();
    d.Ustaw(*e);
    for (int i = 0; i < 10; ++i) {  // a few scrolls and redraws keep nothing more
        e->UstawWidoczny(d.scena, d.widok.translated(i * 24, i * 25));
        e->RysujZnaki(d.scena, 2000, 2000, 2050, 2050);
    }
    const double bajty = sterta() - przed;
    benchmark::DoNotOptimize(e.get());
    return bajty / (double(WIDOK_W) * WIDOK_H * 4);
}
KALEIDRA_WSKAZNIK("view_bytes_ratio", StosunekPamieciWidoku);

// Scrolling the view of the 4096 x 4096 document by one cell row against a full redraw of it.
double StosunekPrzewijania()
{
    WidokNaDokument& d = *DuzyDokument();
    EkranRoboczy e;
    d.Ustaw(e);
    int krok = 24;
    return Najlepszy([&] {
               e.UstawWidoczny(d.scena, e.widoczny().translated(0, krok));
               krok = -krok;
           }) /
           Najlepszy([&] { e.RysujEkran(d.scena); });
}
KALEIDRA_WSKAZNIK("scroll_ratio", StosunekPrzewijania);

}  // namespace
