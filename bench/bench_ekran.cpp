// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"
#include "editing/mysz.h"
#include "files/tablicaznakow.h"
#include "pomiar.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const TablicaZnakow& TABLICA = TablicaWysylana();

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
        z.BudujZnaki(TablicaWysylana(), 24, DOMYSLNA_PALETA, 6);
        benchmark::DoNotOptimize(z.glifyShifted().constBits());  // the shifted sheet is built on demand
    }
}
BENCHMARK(BM_BudujZnaki)->Unit(benchmark::kMillisecond);

// The best of three measurements: the machine is shared, and a ratio should not follow its load.
double Najlepszy(const std::function<void()>& f)
{
    return std::min({Czas(f), Czas(f), Czas(f)});
}

// Full redraw of 40 x 25 against one copy of a picture of the same size.
double StosunekRysowaniaPrzy(int s)
{
    Stanowisko st(40, 25, s);
    const QImage& obraz = st.ekran.obraz();
    QImage kopia(obraz.size(), obraz.format());
    return Najlepszy([&] { st.ekran.RysujEkran(st.scena); }) /
           Najlepszy([&] {
               std::memcpy(kopia.bits(), obraz.constBits(), std::size_t(obraz.sizeInBytes()));
               benchmark::DoNotOptimize(kopia.bits());
           });
}

double StosunekRysowania() { return StosunekRysowaniaPrzy(24); }
KALEIDRA_WSKAZNIK("render_ratio", StosunekRysowania);

// Building both sheets at 3x (table file included) against filling their memory once.
double StosunekGlifow()
{
    ZestawGlifow z;
    QImage a(16 * 24, 256 * 24, ZestawGlifow::FORMAT), b(16 * 24, 256 * 24, ZestawGlifow::FORMAT);
    return Najlepszy([&] {
               z.BudujZnaki(TablicaWysylana(), 24, DOMYSLNA_PALETA, 6);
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

// The workspace of the big-canvas case: a 1600 x 1000-pixel view, no border, at any zoom (3x is the
// case the unsuffixed figures name).
constexpr int WIDOK_W = 1600, WIDOK_H = 1000;

struct WidokNaDokument {
    WidokNaDokument(c64kvfile& d, QPoint poczatek, int s) : s(s)
    {
        glify.BudujZnaki(TABLICA, s, DOMYSLNA_PALETA, d.kolorTla);
        scena.dokument = &d;
        scena.glify = &glify;
        scena.paleta = &DOMYSLNA_PALETA;
        widok = QRect(poczatek, QSize(WIDOK_W, WIDOK_H));
    }
    WidokNaDokument(const WidokNaDokument&) = delete;  // `scena` points into it
    void Ustaw(EkranRoboczy& e) const
    {
        e.widok = WidokEkranu{s, false, false};
        e.UstawWidoczny(scena, widok);
        e.RysujEkran(scena);
    }
    int s;
    ZestawGlifow glify;
    ScenaEkranu scena;
    QRect widok;
};

// The 4096 x 4096 document of 8 layers, made once for every figure that needs it.
c64kvfile& DuzyDokument()
{
    static std::unique_ptr<c64kvfile> d;
    if (!d)
        d = Dokument(4096, 4096);
    return *d;
}

// Its view in the middle, not on cell edges.
WidokNaDokument WidokDuzego(int s)
{
    return WidokNaDokument(DuzyDokument(), QPoint(2000 * s + 7, 2000 * s + 13), s);
}

// Full redraw of the view over 4096 x 4096 against the same over a document of the view's size.
double StosunekWidoku(int s)
{
    auto maly = Dokument((WIDOK_W + s - 1) / s, (WIDOK_H + s - 1) / s);
    const WidokNaDokument widokMalego(*maly, QPoint(0, 0), s), widokDuzego = WidokDuzego(s);
    EkranRoboczy e1, e2;
    widokMalego.Ustaw(e1);
    widokDuzego.Ustaw(e2);
    // Measured in turns, so a change in the machine's load falls on both.
    double duzy = 1e30, rowny = 1e30;
    for (int runda = 0; runda < 5; ++runda) {
        duzy = std::min(duzy, Czas([&] { e2.RysujEkran(widokDuzego.scena); }));
        rowny = std::min(rowny, Czas([&] { e1.RysujEkran(widokMalego.scena); }));
    }
    return duzy / rowny;
}

// Heap the display holds for the 4096 x 4096 document against one view-sized picture (the glyph
// sheets, built once per zoom whatever the document, are not counted).
double StosunekPamieciWidoku(int s)
{
    const WidokNaDokument d = WidokDuzego(s);
    auto sterta = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd);
    };
    const double przed = sterta();
    auto e = std::make_unique<EkranRoboczy>();
    d.Ustaw(*e);
    for (int i = 0; i < 10; ++i) {  // a few scrolls and redraws keep nothing more
        e->UstawWidoczny(d.scena, d.widok.translated(i * s, i * (s + 1)));
        e->RysujZnaki(d.scena, 2000, 2000, 2050, 2050);
    }
    const double bajty = sterta() - przed;
    benchmark::DoNotOptimize(e.get());
    return bajty / (double(WIDOK_W) * WIDOK_H * 4);
}

// Scrolling the view of the 4096 x 4096 document by one cell row against a full redraw of it.
double StosunekPrzewijania(int s)
{
    const WidokNaDokument d = WidokDuzego(s);
    EkranRoboczy e;
    d.Ustaw(e);
    int krok = s;
    return Najlepszy([&] {
               e.UstawWidoczny(d.scena, e.widoczny().translated(0, krok));
               krok = -krok;
           }) /
           Najlepszy([&] { e.RysujEkran(d.scena); });
}

double StosunekWidoku3x() { return StosunekWidoku(24); }
KALEIDRA_WSKAZNIK("view_ratio", StosunekWidoku3x);
double StosunekPamieciWidoku3x() { return StosunekPamieciWidoku(24); }
KALEIDRA_WSKAZNIK("view_bytes_ratio", StosunekPamieciWidoku3x);
double StosunekPrzewijania3x() { return StosunekPrzewijania(24); }
KALEIDRA_WSKAZNIK("scroll_ratio", StosunekPrzewijania3x);

// The same figures at every other zoom, named by it ("view_ratio_8x").
const std::vector<Wskaznik> WSKAZNIKI_POZIOMOW = [] {
    std::vector<Wskaznik> w;
    for (int zoom = 1; zoom <= MAKS_POWIEKSZENIE; ++zoom) {
        if (zoom == 3)
            continue;
        const std::string poziom = "_" + std::to_string(zoom) + "x";
        const int s = 8 * zoom;
        w.emplace_back("render_ratio" + poziom, [s] { return StosunekRysowaniaPrzy(s); });
        w.emplace_back("view_ratio" + poziom, [s] { return StosunekWidoku(s); });
        w.emplace_back("view_bytes_ratio" + poziom, [s] { return StosunekPamieciWidoku(s); });
        w.emplace_back("scroll_ratio" + poziom, [s] { return StosunekPrzewijania(s); });
    }
    return w;
}();

// One cell of a pen stroke at 8x in the core: the cells the pointer passed, the cell written and
// redrawn in the view of the 4096 x 4096 document, against a full redraw of 40 x 25 at 8x.
double StosunekPociagniecia()
{
    const WidokNaDokument d = WidokDuzego(64);
    EkranRoboczy e;
    d.Ustaw(e);
    const GeometriaEkranu g = e.geometria(DuzyDokument());
    const QPoint srodek = d.widok.center();
    int krok = 0;
    const double pociagniecie = Najlepszy([&] {
        const QPoint od = srodek + QPoint(krok % 2 ? 64 : 0, 0), do_ = srodek + QPoint(krok % 2 ? 0 : 64, 0);
        ++krok;
        for (const QPoint& k : KomorkiTrasy(g, od, do_)) {
            DuzyDokument().ustawZnak(0, 7, k.y(), k.x(), {std::uint8_t(krok % 16), 81});
            e.RysujZnaki(d.scena, k.y(), k.x(), k.y(), k.x());
        }
    }) / 2;  // two cells a move
    Stanowisko st(40, 25, 64);
    return pociagniecie / Najlepszy([&] { st.ekran.RysujEkran(st.scena); });
}
KALEIDRA_WSKAZNIK("stroke_cell_ratio_8x", StosunekPociagniecia);

// Glyph sheets held after drawing in both sets, in sheets: 2 while both fit under the limit, 1 at
// the large zooms.
const std::vector<Wskaznik> WSKAZNIKI_ARKUSZY = [] {
    std::vector<Wskaznik> w;
    for (int zoom : {3, 5, 6, 8})
        w.emplace_back("glyph_sheets_held_" + std::to_string(zoom) + "x", [zoom] {
            ZestawGlifow z;
            z.BudujZnaki(TABLICA, 8 * zoom, DOMYSLNA_PALETA, 6);
            (void)z.arkusz(true);
            (void)z.arkusz(false);
            return double(z.zajetaPamiec()) / double(ZestawGlifow::BajtyArkusza(8 * zoom));
        });
    return w;
}();

}  // namespace
