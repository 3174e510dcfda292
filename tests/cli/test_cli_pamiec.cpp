// SPDX-License-Identifier: GPL-3.0-or-later
// Files that ask for more memory than there is: refused from their counts, at once, in little memory.
#include "files/plikqlm.h"

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KALEIDRA_POD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALEIDRA_POD_ASAN 1
#endif
#endif

namespace {

struct Przebieg {
    int kod = -1;     // exit status, or -1 when ended by a signal
    int sygnal = 0;
    QByteArray bledy;
    long szczytKb = 0;  // the most memory it held at once (resident)
};

// Runs kaleidra-cli under `prlimit`, with its processor time limited to `sekundy` (a slow refusal
// is killed, never waited for) and, when given, its address space to `przestrzen` bytes.
Przebieg Uruchom(const QStringList& argumenty, std::optional<std::uint64_t> przestrzen, int sekundy = 20)
{
    std::vector<QByteArray> slowa = {"prlimit", "--cpu=" + QByteArray::number(sekundy)};
    if (przestrzen)
        slowa.push_back("--as=" + QByteArray::number(qulonglong(*przestrzen)));
    slowa.push_back("--");
    slowa.push_back(KALEIDRA_CLI);
    for (const QString& a : argumenty)
        slowa.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& s : slowa)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    QTemporaryDir dir;
    const QByteArray plikBledow = QFile::encodeName(dir.filePath("stderr"));
    Przebieg p;
    const pid_t dziecko = fork();
    if (dziecko == 0) {
        const int bledy = ::open(plikBledow.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nic = ::open("/dev/null", O_WRONLY);
        if (bledy < 0 || nic < 0 || dup2(bledy, 2) < 0 || dup2(nic, 1) < 0)
            _exit(126);
        execvp("prlimit", argv.data());
        _exit(127);
    }
    EXPECT_GT(dziecko, 0);
    int stan = 0;
    rusage uzycie{};
    EXPECT_EQ(wait4(dziecko, &stan, 0, &uzycie), dziecko);
    if (WIFEXITED(stan))
        p.kod = WEXITSTATUS(stan);
    else
        p.sygnal = WTERMSIG(stan);
    p.szczytKb = uzycie.ru_maxrss;
    QFile f(dir.filePath("stderr"));
    if (f.open(QIODevice::ReadOnly))
        p.bledy = f.readAll();
    return p;
}

void Liczba(QByteArray& b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char(std::uint32_t(v) >> (8 * i)));
}

// A 1 x 1 document: its header and counts, then a hole as long as the counts ask for. The hole
// reads as zeros: frames without layers, or layers of four zero bytes, an empty name, a zero time
// and one cell of colour 0 and code 0 (12 bytes each).
QString Rzadki(const QTemporaryDir& dir, const QString& nazwa, std::int32_t klatki, std::int32_t warstwy)
{
    QByteArray b(SYGNATURA_QLM, DLUGOSC_SYGNATURY);
    b.append("\1\0", 2);
    Liczba(b, 1);
    Liczba(b, 1);
    b.append("\16\6", 2);
    b.append(QByteArray(16, '\0'));  // author, name, date, no records
    Liczba(b, klatki);
    std::uint64_t reszta = 4 * std::uint64_t(klatki);
    if (warstwy > 0) {
        Liczba(b, warstwy);
        reszta = 12 * std::uint64_t(warstwy);
    }
    const QString sciezka = dir.filePath(nazwa);
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(b), b.size());
    EXPECT_TRUE(f.resize(qint64(b.size() + reszta))) << f.errorString().toStdString();
    return sciezka;
}

constexpr long NAJWIECEJ_KB = 100 * 1024;
const char* const ZA_DUZY = "is too large for this machine's memory";

// Millions of empty frames or layers in a few kilobytes of disk: more than any machine has.
TEST(CliPamiec, RzadkiePlikiOdrzuconeZLiczb)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Przypadek {
        const char* opis;
        QString sciezka;
    };
    const Przypadek przypadki[] = {
        {"two billion frames without layers", Rzadki(dir, "klatki.qlm", INT_MAX, 0)},
        {"two billion 1 x 1 layers", Rzadki(dir, "warstwy.qlm", 1, INT_MAX)},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const Przebieg w = Uruchom({"info", p.sciezka}, std::nullopt);
        EXPECT_EQ(w.sygnal, 0);
        EXPECT_EQ(w.kod, 1);
        EXPECT_TRUE(w.bledy.contains(ZA_DUZY)) << w.bledy.toStdString();
        EXPECT_LT(w.szczytKb, NAJWIECEJ_KB);
    }
}

// The process's own limit is what it has: a file that fits the machine but not the limit is
// refused the same way, and one that fits the limit is read.
TEST(CliPamiec, LimitPrzestrzeniAdresowejLiczySie)
{
#ifdef KALEIDRA_POD_ASAN
    GTEST_SKIP() << "the sanitizer reserves more address space than any limit would leave";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // What the program maps without reading anything, and a gigabyte more.
    const QString maly = Rzadki(dir, "maly.qlm", 1000, 0);
    std::uint64_t podstawa = 0;
    {
        // Its address space while it runs is not visible from here; a limit below it fails the start.
        for (std::uint64_t mb = 64; mb <= 4096 && !podstawa; mb *= 2)
            if (Uruchom({"info", maly}, mb << 20).kod == 0)
                podstawa = mb << 20;
        ASSERT_NE(podstawa, 0u) << "kaleidra-cli does not start in 4 GB of address space";
    }
    const std::uint64_t limit = podstawa + (std::uint64_t(1) << 30);
    struct Przypadek {
        const char* opis;
        QString sciezka;
        bool czyta;
    };
    const Przypadek przypadki[] = {
        {"forty million frames (2 GB of memory)", Rzadki(dir, "klatki.qlm", 40'000'000, 0), false},
        {"twenty million 1 x 1 layers (2.5 GB of memory)", Rzadki(dir, "warstwy.qlm", 1, 20'000'000), false},
        {"a hundred thousand frames", Rzadki(dir, "sto_tysiecy.qlm", 100'000, 0), true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const Przebieg w = Uruchom({"info", p.sciezka}, limit);
        EXPECT_EQ(w.sygnal, 0);
        EXPECT_EQ(w.kod, p.czyta ? 0 : 1) << w.bledy.toStdString();
        if (!p.czyta) {
            EXPECT_TRUE(w.bledy.contains(ZA_DUZY)) << w.bledy.toStdString();
            EXPECT_LT(w.szczytKb, NAJWIECEJ_KB);
        }
    }
#endif
}

}  // namespace
