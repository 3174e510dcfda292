// SPDX-License-Identifier: GPL-3.0-or-later
// Memory a project file asks for, counted before anything is built, against what the machine has.
#include "files/dokumentpliki.h"
#include "files/pamiec.h"
#include "files/plikqlm.h"
#include "model/kosztpamieci.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KALEIDRA_POD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALEIDRA_POD_ASAN 1
#endif
#endif

namespace {

constexpr std::uint64_t BEZ_GRANICY = std::numeric_limits<std::uint64_t>::max();

std::span<const std::uint8_t> Bajty(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())};
}

void Liczba(QByteArray& b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char(std::uint32_t(v) >> (8 * i)));
}

void Tekst(QByteArray& b, const QByteArray& t)
{
    Liczba(b, std::int32_t(t.size()));
    b.append(t);
}

// Signature, version, size, colours, author, name and date; the record count comes next.
QByteArray Naglowek(std::int32_t szer, std::int32_t wys)
{
    QByteArray b(SYGNATURA_QLM, DLUGOSC_SYGNATURY);
    b.append('\1').append('\0');
    Liczba(b, szer);
    Liczba(b, wys);
    b.append('\16').append('\6');
    Tekst(b, "autor");
    Tekst(b, "");
    Tekst(b, "20260101120000");
    return b;
}

// One stored layer: flags, name, time and its cells (`kolorowe` of them coloured).
void Warstwa(QByteArray& b, std::int32_t komorki, const QByteArray& nazwa, std::int32_t kolorowe = 0)
{
    b.append('\0').append('\0');
    Tekst(b, nazwa);
    Liczba(b, 200);
    for (std::int32_t i = 0; i < komorki; ++i) {
        if (i < kolorowe)
            b.append('\3').append(char(i));
        else
            b.append(char(ZNAK_PUSTY));
    }
}

QByteArray KlatkiBezWarstw(std::int32_t szer, std::int32_t wys, std::int32_t klatki)
{
    QByteArray b = Naglowek(szer, wys);
    Liczba(b, 0);
    Liczba(b, klatki);
    b.append(QByteArray(4 * qsizetype(klatki), '\0'));
    return b;
}

QByteArray WarstwyJedenNaJeden(std::int32_t warstwy, const QByteArray& nazwa = {})
{
    QByteArray b = Naglowek(1, 1);
    Liczba(b, 0);
    Liczba(b, 1);
    Liczba(b, warstwy);
    for (std::int32_t i = 0; i < warstwy; ++i)
        Warstwa(b, 1, nazwa);
    return b;
}

QByteArray KlatkiPoJednejWarstwie(std::int32_t klatki, const QByteArray& nazwa = {})
{
    QByteArray b = Naglowek(1, 1);
    Liczba(b, 0);
    Liczba(b, klatki);
    for (std::int32_t i = 0; i < klatki; ++i) {
        Liczba(b, 1);
        Warstwa(b, 1, nazwa);
    }
    return b;
}

QByteArray Rekordy(std::int32_t rekordy, const QByteArray& tekst)
{
    QByteArray b = Naglowek(2, 2);
    Liczba(b, rekordy);
    for (std::int32_t i = 0; i < rekordy; ++i) {
        Tekst(b, tekst);
        Tekst(b, "");
        Tekst(b, tekst);
    }
    Liczba(b, 1);
    Liczba(b, 1);
    Warstwa(b, 4, "");
    return b;
}

// Everything the heap holds now, in all arenas, large mapped blocks included.
std::uint64_t Sterta()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The files that ask for the most memory for each of their bytes, and ordinary ones: the count
// made before reading is never below what reading then takes, and not far above it.
TEST(PamiecDokumentu, PrzewidzianaJakZmierzona)
{
#ifdef KALEIDRA_POD_ASAN
    GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
#else
    QByteArray zwykly = Naglowek(40, 25);
    Liczba(zwykly, 0);
    Liczba(zwykly, 300);
    for (int k = 0; k < 300; ++k) {
        Liczba(zwykly, 3);
        for (int w = 0; w < 3; ++w)
            Warstwa(zwykly, 1000, "warstwa " + QByteArray::number(w), 100 * w);
    }
    QByteArray duzy = Naglowek(1000, 1000);
    Liczba(duzy, 0);
    Liczba(duzy, 1);
    Liczba(duzy, 1);
    Warstwa(duzy, 1000 * 1000, "", 500000);
    QByteArray urwany = KlatkiPoJednejWarstwie(20000);
    urwany.chop(8 * 16 + 5);
    struct Przypadek {
        const char* opis;
        QByteArray bajty;
        bool najgorszy;  // among the files that ask the most for each byte
        BladQlm blad;
    };
    const Przypadek przypadki[] = {
        {"frames without layers", KlatkiBezWarstw(8, 4, 200000), true, BladQlm::Brak},
        {"1 x 1 layers", WarstwyJedenNaJeden(20000), true, BladQlm::Brak},
        {"1 x 1 layers with one-letter names", WarstwyJedenNaJeden(20000, "a"), true, BladQlm::Brak},
        {"frames of one 1 x 1 layer", KlatkiPoJednejWarstwie(20000, "a"), true, BladQlm::Brak},
        {"records of one-letter texts", Rekordy(30000, "a"), true, BladQlm::Brak},
        {"records of longer texts", Rekordy(3000, QByteArray(40, 'x')), false, BladQlm::Brak},
        {"frames of named layers", zwykly, false, BladQlm::Brak},
        {"one large layer", duzy, false, BladQlm::Brak},
        {"cut short", urwany, false, BladQlm::E003},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const std::uint64_t przewidziana = PamiecDokumentu(Bajty(p.bajty), BEZ_GRANICY);
        const std::uint64_t przed = Sterta();
        auto d = std::make_unique<c64kvfile>(1, 1);
        ASSERT_EQ(WczytajDokument(*d, Bajty(p.bajty)), p.blad);
        const std::uint64_t zmierzona = Sterta() - przed;
        EXPECT_GE(przewidziana, zmierzona);
        EXPECT_LE(przewidziana, zmierzona + zmierzona / 4 + 4096);
        // The most any byte may ask for holds for the worst files too, where no header is left
        // to spread their cost over.
        const std::uint64_t najwiecej = MAKS_PAMIECI_NA_BAJT * std::uint64_t(p.bajty.size());
        EXPECT_LE(przewidziana, p.najgorszy ? najwiecej : najwiecej + 4096);
    }
#endif
}

// An empty frame, of which a file may hold millions in four bytes each, takes one small block.
TEST(PamiecDokumentu, PustaKlatkaJestTania)
{
    EXPECT_LE(sizeof(kvklatka), 40u);
    EXPECT_LE(KosztKlatki(0) + KosztListyKlatek(1000) / 1000, 56u);
    c64kvfile d(1, 1);
    ASSERT_EQ(WczytajDokument(d, Bajty(KlatkiBezWarstw(40, 25, 100000))), BladQlm::Brak);
    EXPECT_LE(d.bajtyNaStercie(), 100000u * 48);
}

// Counting stops where the sum passes the limit, and at the count itself when the counts alone
// pass it: a file of billions of frames or layers is answered at once.
TEST(PamiecDokumentu, LiczenieKonczySieZaGranica)
{
    const std::uint64_t granica = 4 << 20;
    QByteArray miliardKlatek = Naglowek(1, 1);
    Liczba(miliardKlatek, 0);
    Liczba(miliardKlatek, 1'000'000'000);
    QByteArray miliardWarstw = Naglowek(1, 1);
    Liczba(miliardWarstw, 0);
    Liczba(miliardWarstw, 1);
    Liczba(miliardWarstw, 1'000'000'000);
    struct Przypadek {
        const char* opis;
        QByteArray bajty;
        std::uint64_t ponad;  // at least this, when not below the limit
    };
    // The counts need the bytes behind them: a file of only the counts stops at the frame count.
    miliardKlatek.append(QByteArray(8 << 20, '\0'));
    miliardWarstw.append(QByteArray(12 << 20, '\0'));
    const Przypadek przypadki[] = {
        {"a billion frames, room for two million", miliardKlatek, 2'000'000 * KosztKlatki(0)},
        {"a billion layers, room for a million", miliardWarstw, 1'000'000 * KosztWarstwy(1)},
        {"many frames of one layer each", KlatkiPoJednejWarstwie(100000), granica},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const std::uint64_t calosc = PamiecDokumentu(Bajty(p.bajty), BEZ_GRANICY);
        EXPECT_GT(calosc, granica);
        const std::uint64_t przerwana = PamiecDokumentu(Bajty(p.bajty), granica);
        EXPECT_GT(przerwana, granica);
        EXPECT_GE(przerwana, std::min(p.ponad, calosc));
    }
    // Below the limit the count is the whole one.
    const QByteArray maly = KlatkiPoJednejWarstwie(100);
    EXPECT_EQ(PamiecDokumentu(Bajty(maly), granica), PamiecDokumentu(Bajty(maly), BEZ_GRANICY));
}

// A fake /proc and /sys/fs/cgroup for each kind of limit.
TEST(DostepnaPamiec, NajmniejszaZGranicMaszynyIGrup)
{
    struct Plik {
        const char* sciezka;
        const char* tresc;
    };
    struct Przypadek {
        const char* opis;
        std::vector<Plik> pliki;
        std::uint64_t wynik;
    };
    const char* meminfo = "MemTotal:       16000000 kB\nMemFree: 1 kB\nMemAvailable:    5000 kB\n";
    const Przypadek przypadki[] = {
        {"the machine only", {{"meminfo", meminfo}}, 5000 * 1024},
        {"cgroup v2: the tightest group up the tree",
         {{"meminfo", meminfo},
          {"cgroup", "0::/a/b\n"},
          {"grupy/a/b/memory.max", "max\n"},
          {"grupy/a/b/memory.current", "100\n"},
          {"grupy/a/memory.max", "1000000\n"},
          {"grupy/a/memory.current", "400000\n"},
          {"grupy/memory.max", "900000\n"},
          {"grupy/memory.current", "100000\n"}},
         600000},
        {"cgroup v2: a group over its limit has no room",
         {{"meminfo", meminfo}, {"cgroup", "0::/a\n"}, {"grupy/a/memory.max", "1000\n"}, {"grupy/a/memory.current", "5000\n"}},
         0},
        {"cgroup v1: the memory controller's line, no limit written as the largest number",
         {{"meminfo", meminfo},
          {"cgroup", "5:cpu,cpuacct:/x\n4:memory:/x\n0::/\n"},
          {"grupy/memory/x/memory.limit_in_bytes", "9223372036854771712\n"},
          {"grupy/memory/x/memory.usage_in_bytes", "5\n"},
          {"grupy/memory/memory.limit_in_bytes", "300000\n"},
          {"grupy/memory/memory.usage_in_bytes", "100000\n"}},
         200000},
        {"a group looser than the machine",
         {{"meminfo", meminfo}, {"cgroup", "0::/a\n"}, {"grupy/a/memory.max", "999999999999\n"}, {"grupy/a/memory.current", "1\n"}},
         5000 * 1024},
        {"a path that climbs out is not followed",
         {{"meminfo", meminfo}, {"cgroup", "0::/../../a\n"}, {"a/memory.max", "10\n"}, {"a/memory.current", "1\n"}},
         5000 * 1024},
        {"unreadable numbers count as no limit",
         {{"meminfo", meminfo}, {"cgroup", "0::/a\n"}, {"grupy/a/memory.max", "dużo\n"}, {"grupy/a/memory.current", "1\n"}},
         5000 * 1024},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const Plik& plik : p.pliki) {
            const QString sciezka = dir.filePath(QString::fromUtf8(plik.sciezka));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(sciezka).path()));
            QFile f(sciezka);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(plik.tresc);
        }
        ZrodlaPamieci z;
        z.meminfo = dir.filePath("meminfo");
        z.grupaProcesu = dir.filePath("cgroup");
        z.grupy = dir.filePath("grupy");
        z.limityProcesu = false;
        EXPECT_EQ(DostepnaPamiec(z), p.wynik);
    }
    // Without the figure the machine's physical memory stands in.
    ZrodlaPamieci brak;
    brak.meminfo = "/nie/ma/meminfo";
    brak.grupaProcesu = "/nie/ma/cgroup";
    brak.limityProcesu = false;
    EXPECT_EQ(DostepnaPamiec(brak), std::uint64_t(sysconf(_SC_PHYS_PAGES)) * std::uint64_t(sysconf(_SC_PAGESIZE)));
}

// Runs `f` with the process's data limited to what it holds now plus `zapas` bytes.
template <class F>
void ZLimitemDanych(std::uint64_t zapas, F f)
{
    QFile statm("/proc/self/statm");
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const QList<QByteArray> pola = statm.readAll().simplified().split(' ');
    ASSERT_GE(pola.size(), 6);
    const std::uint64_t dane = pola[5].toULongLong() * std::uint64_t(sysconf(_SC_PAGESIZE));
    rlimit przedtem{};
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &przedtem), 0);
    rlimit malo = przedtem;
    malo.rlim_cur = dane + zapas;
    ASSERT_EQ(setrlimit(RLIMIT_DATA, &malo), 0);
    f();
    setrlimit(RLIMIT_DATA, &przedtem);
}

// The process's own limit counts, and a file whose model would pass it is refused as too large,
// while the same file reads where there is room.
TEST(DostepnaPamiec, LimitProcesuOdmawiaZaDuzegoPliku)
{
#ifdef KALEIDRA_POD_ASAN
    GTEST_SKIP() << "the sanitizer reserves memory a data limit would cut";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString klatki = dir.filePath("klatki.qlm");
    const QString warstwy = dir.filePath("warstwy.qlm");
    for (const auto& [sciezka, bajty] : {std::pair{klatki, KlatkiBezWarstw(40, 25, 2'000'000)},
                                         std::pair{warstwy, KlatkiPoJednejWarstwie(600'000)}}) {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bajty), bajty.size());
    }
    const std::uint64_t zapas = 48 << 20;
    ZLimitemDanych(zapas, [&] {
        EXPECT_LE(DostepnaPamiec(), zapas);
        EXPECT_GT(DostepnaPamiec(), zapas / 2);
        for (const QString& sciezka : {klatki, warstwy}) {
            SCOPED_TRACE(sciezka.toStdString());
            const WynikOdczytu o = WczytajPlikDokumentu(sciezka);
            EXPECT_FALSE(o.udany());
            EXPECT_EQ(o.powod, PowodOdczytu::ZaDuzy);
            EXPECT_EQ(o.bladSystemu, sciezka + " is too large for this machine's memory");
        }
    });
    for (const QString& sciezka : {klatki, warstwy})
        EXPECT_TRUE(WczytajPlikDokumentu(sciezka).udany()) << sciezka.toStdString();
#endif
}

}  // namespace
