// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/plikqlm.h"
#include "pomiar.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace {

// 100 frames x 4 layers x 80 x 50 cells, half of them coloured.
std::unique_ptr<c64kvfile> DuzyDokument()
{
    // Frame 0 starts with one layer, and three more make four; each of the 99 frames added after
    // it also gets 4, giving the 100 x 4 layers that BajtyNaKomorke divides by.
    auto d = std::make_unique<c64kvfile>(80, 50);
    d->klatka(0)->dodajWarstwe();
    d->klatka(0)->dodajWarstwe();
    d->klatka(0)->dodajWarstwe();
    for (int k = 1; k < 100; ++k)
        d->dodajKlatke(4);
    // A fixed-seed linear congruential generator, so every run fills the same cells. Bit 16 sets
    // about half of them, bits 17 and up give a colour of 0 to 15, and the top byte gives the
    // character.
    std::uint32_t los = 12345;
    for (int k = 0; k < 100; ++k)
        for (int w = 0; w < 4; ++w)
            for (kvznak& z : d->klatka(k)->warstwa(w)->znaki()) {
                los = los * 1103515245u + 12345u;
                if ((los >> 16) & 1)
                    z = {std::uint8_t((los >> 17) % 16), std::uint8_t(los >> 24)};
            }
    d->data = "20260101000000";
    return d;
}

// The members start in the order they are declared: sciezka needs dir, and bajty needs dokument.
// Reordering them would use an object that has not been built yet.
struct Pliki {
    QTemporaryDir dir;
    QString sciezka = dir.filePath("duzy.qlm");
    std::unique_ptr<c64kvfile> dokument = DuzyDokument();
    // This serialised size is the byte count behind the reported throughput and the source for the
    // raw write.
    QByteArray bajty = ZapiszDokument(*dokument);
};

Pliki& Wspolne()
{
    // The document is built once on first use and shared by every benchmark and ratio in this
    // file.
    static Pliki p;
    return p;
}

void Zapis(c64kvfile& d, const QString& sciezka)
{
    QFile f(sciezka);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ZapiszDokument(d, f);
}

void SurowyZapis(const QByteArray& zrodlo, const QString& sciezka)
{
    // The copy gives the raw baseline a pass over the bytes in memory as well as the file write.
    QByteArray kopia(zrodlo.size(), Qt::Uninitialized);
    std::memcpy(kopia.data(), zrodlo.constData(), std::size_t(zrodlo.size()));
    QFile f(sciezka);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(kopia);
}

void Odczyt(const QString& sciezka)
{
    QFile f(sciezka);
    f.open(QIODevice::ReadOnly);
    c64kvfile d(1, 1);
    WczytajDokument(d, f);
    benchmark::DoNotOptimize(d.liczbaKlatek());
}

void SurowyOdczyt(const QString& sciezka)
{
    QFile f(sciezka);
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    QByteArray kopia(b.size(), Qt::Uninitialized);
    std::memcpy(kopia.data(), b.constData(), std::size_t(b.size()));
    benchmark::DoNotOptimize(kopia.data());
}

void BM_ZapiszDokument(benchmark::State& s)
{
    Pliki& p = Wspolne();
    for (auto _ : s)
        Zapis(*p.dokument, p.sciezka);
    // The rate is reported in bytes of the saved file per second.
    s.SetBytesProcessed(s.iterations() * p.bajty.size());
}
BENCHMARK(BM_ZapiszDokument)->Unit(benchmark::kMillisecond);

void BM_WczytajDokument(benchmark::State& s)
{
    Pliki& p = Wspolne();
    Zapis(*p.dokument, p.sciezka);
    for (auto _ : s)
        Odczyt(p.sciezka);
    s.SetBytesProcessed(s.iterations() * p.bajty.size());
}
BENCHMARK(BM_WczytajDokument)->Unit(benchmark::kMillisecond);

double StosunekZapisu()
{
    Pliki& p = Wspolne();
    const QString surowy = p.dir.filePath("surowy.bin");
    // A result of 3 means saving takes three times as long as writing the same bytes unchanged.
    return Czas([&] { Zapis(*p.dokument, p.sciezka); }) / Czas([&] { SurowyZapis(p.bajty, surowy); });
}
KALEIDRA_WSKAZNIK("qlm_save_ratio", StosunekZapisu);

double StosunekOdczytu()
{
    Pliki& p = Wspolne();
    // The file is written here, so the ratio does not depend on whether BM_WczytajDokument has
    // already run.
    Zapis(*p.dokument, p.sciezka);
    return Czas([&] { Odczyt(p.sciezka); }) / Czas([&] { SurowyOdczyt(p.sciezka); });
}
KALEIDRA_WSKAZNIK("qlm_load_ratio", StosunekOdczytu);

// Heap bytes the model holds per cell, as the allocator counts them.
double BajtyNaKomorke()
{
    // Trimming first and then taking the difference in bytes in use counts only the model's
    // allocations. d stays alive across the second reading, and the total is divided by 1,600,000
    // cells.
    malloc_trim(0);
    const std::size_t przed = mallinfo2().uordblks;
    auto d = DuzyDokument();
    const std::size_t po = mallinfo2().uordblks;
    return double(po - przed) / (100.0 * 4 * 80 * 50);
}
KALEIDRA_WSKAZNIK("cell_bytes", BajtyNaKomorke);

}  // namespace
