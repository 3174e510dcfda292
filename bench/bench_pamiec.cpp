// SPDX-License-Identifier: GPL-3.0-or-later
// Heap taken by reading small hostile-but-valid project files, against the files' own size.
#include "export/opisjson.h"
#include "files/dokumentpliki.h"
#include "pomiar.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <cstdint>
#include <malloc.h>

// Every allocation of this program passes here, so the peak of what a piece of code holds on the
// heap can be counted; counting is off unless a measurement runs.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<bool> liczy{false};
std::atomic<std::int64_t> biezace{0};
std::atomic<std::int64_t> szczyt{0};

void Dodaj(void* p)
{
    if (!p || !liczy.load(std::memory_order_relaxed))
        return;
    const std::int64_t teraz = biezace += std::int64_t(malloc_usable_size(p));
    std::int64_t stary = szczyt.load(std::memory_order_relaxed);
    while (teraz > stary && !szczyt.compare_exchange_weak(stary, teraz)) {
    }
}

void Odejmij(void* p)
{
    if (p && liczy.load(std::memory_order_relaxed))
        biezace -= std::int64_t(malloc_usable_size(p));
}

}  // namespace

extern "C" {
void* malloc(std::size_t n)
{
    void* p = __libc_malloc(n);
    Dodaj(p);
    return p;
}
void* calloc(std::size_t n, std::size_t r)
{
    void* p = __libc_calloc(n, r);
    Dodaj(p);
    return p;
}
void* realloc(void* stary, std::size_t n)
{
    Odejmij(stary);
    void* p = __libc_realloc(stary, n);
    Dodaj(p ? p : (n ? stary : nullptr));
    return p;
}
void free(void* p)
{
    Odejmij(p);
    __libc_free(p);
}
}

namespace {

QByteArray Int(std::int32_t v)
{
    const auto u = std::uint32_t(v);
    const char b[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
    return QByteArray(b, 4);
}

// Signature, version, size, colours, empty author and name, a date, then the record count.
QByteArray Naglowek(std::int32_t szerokosc, std::int32_t wysokosc, std::int32_t rekordy)
{
    return QByteArray("QLMXFILE petscii-layers") + QByteArray("\1\0", 2) + Int(szerokosc) + Int(wysokosc)
         + QByteArray("\16\6", 2) + Int(0) + Int(0) + Int(14) + "20260101000000" + Int(rekordy);
}

std::vector<std::pair<const char*, QByteArray>> WrogiePliki()
{
    QByteArray klatki = Naglowek(40, 25, 0) + Int(1000000);
    for (int i = 0; i < 1000000; ++i)
        klatki += Int(0);
    QByteArray rekordy = Naglowek(40, 25, 1000000);
    for (int i = 0; i < 1000000; ++i)
        rekordy += Int(0) + Int(0) + Int(0);
    rekordy += Int(1) + Int(0);
    QByteArray warstwy = Naglowek(1, 1, 0) + Int(1) + Int(100000);
    for (int i = 0; i < 100000; ++i)
        warstwy += QByteArray("\0\0", 2) + Int(0) + Int(200) + QByteArray("\144", 1);
    return {{"a million empty frames", klatki},
            {"a million empty records", rekordy},
            {"a hundred thousand 1 x 1 layers", warstwy}};
}

// The peak heap of reading the file and printing its info, over the file's size; the worst file.
double WzmocnienieOdczytu()
{
    QTemporaryDir dir;
    double najgorsze = 0;
    for (const auto& [nazwa, bajty] : WrogiePliki()) {
        const QString sciezka = dir.filePath("wrogi.qlm");
        QFile f(sciezka);
        if (!f.open(QIODevice::WriteOnly) || f.write(bajty) != bajty.size())
            return -1;
        f.close();
        QFile nigdzie("/dev/null");
        if (!nigdzie.open(QIODevice::WriteOnly))
            return -1;
        biezace = 0;
        szczyt = 0;
        liczy = true;
        {
            const WynikOdczytu odczyt = WczytajPlikDokumentu(sciezka);
            if (!odczyt.udany() || !ZapiszOpisJson(*odczyt.dokument, nigdzie))
                return -1;
        }
        liczy = false;
        najgorsze = std::max(najgorsze, double(szczyt.load()) / double(bajty.size()));
    }
    return najgorsze;
}
KALEIDRA_WSKAZNIK("read_amplification", WzmocnienieOdczytu);

// A file whose model would pass any machine's memory: two billion frames in a sparse file of a
// few kilobytes on disk (8 GB long). Refused from its counts: the seconds it takes, and the most
// heap held meanwhile, in megabytes.
struct Odmowa {
    double sekundy = -1;
    double megabajty = -1;
};

Odmowa OdmowaZaDuzego()
{
    static Odmowa wynik = [] {
        Odmowa o;
        QTemporaryDir dir;
        const QString sciezka = dir.filePath("miliardy.qlm");
        QFile f(sciezka);
        const std::int32_t klatki = std::numeric_limits<std::int32_t>::max();
        const QByteArray naglowek = Naglowek(1, 1, 0) + Int(klatki);
        if (!f.open(QIODevice::WriteOnly) || f.write(naglowek) != naglowek.size()
            || !f.resize(naglowek.size() + 4 * qint64(klatki)))
            return o;
        f.close();
        biezace = 0;
        szczyt = 0;
        liczy = true;
        const auto start = std::chrono::steady_clock::now();
        const WynikOdczytu odczyt = WczytajPlikDokumentu(sciezka);
        const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
        liczy = false;
        if (odczyt.powod != PowodOdczytu::ZaDuzy)
            return o;
        o.sekundy = czas.count();
        o.megabajty = double(szczyt.load()) / (1 << 20);
        return o;
    }();
    return wynik;
}
double SekundyOdmowy() { return OdmowaZaDuzego().sekundy; }
double MegabajtyOdmowy() { return OdmowaZaDuzego().megabajty; }
KALEIDRA_WSKAZNIK("refusal_seconds", SekundyOdmowy);
KALEIDRA_WSKAZNIK("refusal_heap_mb", MegabajtyOdmowy);

}  // namespace
