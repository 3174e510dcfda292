// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/tablicaznakow.h"
#include "display/zestawglifow.h"
#include "export/formaty.h"
#include "files/dokumentpliki.h"
#include "files/spakowany.h"
#include "files/zapispliku.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file never equals the
// non-empty old content the tests compare against.
QByteArray Zawartosc(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs `f` with files limited to `limit` bytes, as a full disk would cut them.
template <class F>
auto ZLimitem(rlim_t limit, F f)
{
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of ending the
    // process; both the limit and the old handler are put back before returning.
    const auto stary = std::signal(SIGXFSZ, SIG_IGN);
    rlimit przedtem{};
    getrlimit(RLIMIT_FSIZE, &przedtem);
    rlimit malo = przedtem;
    // Only the soft limit is lowered, which needs no rights, and restoring it later stays within
    // the unchanged hard limit.
    malo.rlim_cur = limit;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &malo), 0);
    // The result is kept and returned only after the limit and handler are restored, so neither
    // leaks into later checks.
    const auto w = f();
    setrlimit(RLIMIT_FSIZE, &przedtem);
    std::signal(SIGXFSZ, stary);
    return w;
}

// Inside a writer: a large write that a 10-byte file limit cuts short, unchecked.
void PiszPonadLimit(QIODevice& d)
{
    (void)ZLimitem(10, [&d] { return d.write(QByteArray(100000, 'x')); });
}

// Runs `f` as a user without rights to the folder. Root may write anywhere, so a root test run
// does it in a child that gives its rights up first.
WynikZapisu BezPrawa(const std::function<WynikZapisu()>& f)
{
    // A non-root user is already refused by the folder's permissions, so `f` runs in this process.
    if (geteuid() != 0)
        return f();
    const pid_t dziecko = fork();
    if (dziecko == 0) {
        // The group goes first because once the user id is no longer root, setgid would be
        // refused.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        const WynikZapisu w = f();
        // Only the outcome crosses the process boundary: 1 saved, 2 failed with no reason, 0
        // failed with a reason, 3 rights not dropped.
        _exit(w.zapisano ? 1 : w.bladSystemu.isEmpty() ? 2 : 0);
    }
    int stan = 0;
    waitpid(dziecko, &stan, 0);
    WynikZapisu w;
    // A child killed by a signal maps to 4: not saved and no reason, so the caller's checks fail.
    const int kod = WIFEXITED(stan) ? WEXITSTATUS(stan) : 4;
    EXPECT_NE(kod, 3) << "could not drop rights";
    w.zapisano = kod == 1;
    if (kod == 0)
        w.bladSystemu = "reported";
    return w;
}

c64kvfile Dokument(int szerokosc, int wysokosc)
{
    c64kvfile d(szerokosc, wysokosc);
    // Seed 7 makes every call give the same document; the first step yields los 3429651764, so the
    // first character is {12, 204} (bits 16 and up mod 16, then the top byte).
    std::uint32_t los = 7;
    for (kvznak& z : d.klatka(0)->warstwa(0)->znaki()) {
        los = los * 1103515245u + 12345u;
        z = {std::uint8_t((los >> 16) % 16), std::uint8_t(los >> 24)};
    }
    return d;
}

// Each writer of the program, with a small output (that fits in any buffer) and a large one.
struct Pisarz {
    // Name used in the trace, file name inside the temporary folder, and the call that writes that
    // path.
    const char* nazwa;
    const char* plik;
    std::function<WynikZapisu(const QString&)> zapisz;
};

// The image writers keep a reference to `glify`, which must outlive the returned list.
std::vector<Pisarz> Pisarze(const ZestawGlifow& glify)
{
    auto losowe = [](int n) {
        QByteArray b(n, Qt::Uninitialized);
        // Seed 1 with the same generator; each byte is the top 8 bits of a step, so the data is
        // repeatable.
        std::uint32_t los = 1;
        for (char& c : b) {
            los = los * 1103515245u + 12345u;
            c = char(los >> 24);
        }
        return b;
    };
    auto projekt = [](int s, int w) {
        return [s, w](const QString& p) {
            c64kvfile d = Dokument(s, w);
            return ZapiszPlikDokumentu(d, p);
        };
    };
    auto spakowany = [losowe](int n) {
        return [n, losowe](const QString& p) {
            WynikZapisu w;
            // ZapiszSpakowany gives only a bool, so a failure gets a placeholder reason to pass
            // the non-empty-reason check like the other writers; the text saved is the hex of n
            // bytes, 2n characters.
            w.zapisano = ZapiszSpakowany(p, QString::fromLatin1(losowe(n).toHex()));
            if (!w.zapisano)
                w.bladSystemu = "false";
            return w;
        };
    };
    // Small pictures leave the border out, so they stay below 4096 bytes.
    auto obraz = [&glify](int s, int w, const char* format) {
        return [s, w, format, &glify](const QString& p) {
            c64kvfile d = Dokument(s, w);
            ZadanieEksportu z;
            z.scena.dokument = &d;
            z.scena.glify = &glify;
            z.scena.paleta = &DOMYSLNA_PALETA;
            z.widok.ramka = s > 10;
            // The pointer from FormatRozszerzenia is used unchecked, so each format name listed
            // must be one it knows.
            const WynikFormatu wynik = ZapiszFormat(*FormatRozszerzenia(QLatin1String(format)), z, p);
            WynikZapisu w;
            w.zapisano = wynik.ok();
            if (!w.zapisano)
                w.bladSystemu = wynik.tekst;
            return w;
        };
    };
    return {
        {"bytes small", "a.bin", [losowe](const QString& p) { return ZapiszBajty(p, losowe(300)); }},
        {"bytes large", "a.bin", [losowe](const QString& p) { return ZapiszBajty(p, losowe(200000)); }},
        {"project small", "a.qlm", projekt(4, 4)},
        {"project large", "a.qlm", projekt(300, 300)},
        {"packed small", "ustawienia.cdf", spakowany(400)},
        {"packed large", "ustawienia.cdf", spakowany(100000)},
        {"png small", "a.png", obraz(2, 2, "png")},
        {"png large", "a.png", obraz(200, 200, "png")},
        {"bmp small", "a.bmp", obraz(1, 1, "bmp")},
        {"jpeg large", "a.jpg", obraz(200, 200, "jpeg")},
    };
}

// The data table and glyphs are built once before the loops; every image writer draws with them.
TEST(ZapisPliku, KazdyPisarzPrzyPelnymDyskuIBezPrawZostawiaStaryPlik)
{
    TablicaZnakow tablica;
    ASSERT_TRUE(WczytajTablice(QStringLiteral(KALEIDRA_DATA_DIR) + "/tablica_znakow.cbf", tablica));
    ZestawGlifow glify;
    ASSERT_TRUE(glify.BudujZnaki(tablica, 8, DOMYSLNA_PALETA, 6));

    struct Awaria {
        const char* nazwa;
        std::function<WynikZapisu(const std::function<WynikZapisu()>&)> uruchom;
    };
    // Each of the ten writers meets each of these four faults, forty runs in all.
    const Awaria awarie[] = {
        {"disk full at once", [](const auto& f) { return ZLimitem(0, f); }},
        {"disk full after 100 bytes", [](const auto& f) { return ZLimitem(100, f); }},
        {"disk full after 4096 bytes", [](const auto& f) { return ZLimitem(4096, f); }},
        {"read-only folder", [](const auto& f) { return BezPrawa(f); }},
    };
    for (const Pisarz& p : Pisarze(glify)) {
        for (const Awaria& a : awarie) {
            SCOPED_TRACE(std::string(p.nazwa) + ", " + a.nazwa);
            // A fresh folder per run keeps files left by one writer out of the next run's folder
            // listing.
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString sciezka = dir.filePath(p.plik);
            const QByteArray stary = "the old file, which must survive\n";
            {
                QFile f(sciezka);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_EQ(f.write(stary), stary.size());
            }
            if (std::string(a.nazwa) == "read-only folder") {
                // Read and search only: the old file stays readable, but nothing in the folder can
                // be created, renamed or removed.
                ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
            }
            const WynikZapisu w = a.uruchom([&] { return p.zapisz(sciezka); });
            // Write rights come back before the checks so QTemporaryDir can delete the folder at
            // the end of the run.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            // The limit of 4096 bytes lets a small output through whole: that one must succeed.
            const bool miesciSie = std::string(a.nazwa) == "disk full after 4096 bytes" && std::string(p.nazwa).ends_with("small");
            if (miesciSie) {
                EXPECT_TRUE(w.zapisano) << w.bladSystemu.toStdString();
                // The file was rightly replaced, so the old-content checks would not hold and are
                // skipped.
                continue;
            }
            EXPECT_FALSE(w.zapisano);
            EXPECT_FALSE(w.bladSystemu.isEmpty());
            EXPECT_EQ(Zawartosc(sciezka), stary);
            // Hidden and system files are listed too, so a temporary file left beside the target
            // fails the test.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{p.plik});
        }
        // And without a fault the writer replaces the file.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Here the folder is empty, so the writer creates the file instead of replacing one.
        const WynikZapisu w = p.zapisz(dir.filePath(p.plik));
        EXPECT_TRUE(w.zapisano) << p.nazwa << ": " << w.bladSystemu.toStdString();
        EXPECT_GT(QFileInfo(dir.filePath(p.plik)).size(), 0) << p.nazwa;
    }
}

TEST(ZapisPliku, PorzuconyLubAnulowanyZapisNicNieZmienia)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sciezka = dir.filePath("a.bin");
    ASSERT_TRUE(ZapiszBajty(sciezka, "old").zapisano);
    // Shared with the second case, which sets it during the write; it is reset before each case.
    std::atomic<bool> anuluj = false;
    struct Case {
        const char* nazwa;
        PiszPlik pisz;
        bool anulowano;
    };
    const Case cases[] = {
        {"callback gives up", [](QIODevice& d) { d.write("new, half"); return false; }, true},
        {"cancelled meanwhile", [&](QIODevice& d) { d.write("new"); anuluj = true; return true; }, true},
        // A write the callback does not check still fails the save.
        {"ignored failed write",
         [](QIODevice& d) {
             // The cut write happens while the limit is on; "tail" is written after it is lifted
             // and succeeds, yet the save must still fail.
             PiszPonadLimit(d);
             (void)d.write("tail");
             return true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        anuluj = false;
        const WynikZapisu w = ZapiszPlik(sciezka, c.pisz, &anuluj);
        EXPECT_FALSE(w.zapisano);
        EXPECT_EQ(w.anulowano, c.anulowano);
        // Cancelling or giving up leaves the reason empty; only the cut write gives a system
        // reason.
        EXPECT_EQ(w.bladSystemu.isEmpty(), c.anulowano) << w.bladSystemu.toStdString();
        EXPECT_EQ(Zawartosc(sciezka), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"});
    }
    // The device is seekable: a writer may go back and fill in a header.
    const WynikZapisu w = ZapiszPlik(sciezka, [](QIODevice& d) {
        // 8 bytes go out, then the first 4 are overwritten, leaving "HEADBODY".
        return d.write("xxxxBODY") == 8 && d.seek(0) && d.write("HEAD") == 4;
    });
    EXPECT_TRUE(w.zapisano) << w.bladSystemu.toStdString();
    EXPECT_EQ(Zawartosc(sciezka), "HEADBODY");
}

// Every failure carries a code the editor words in its own language; the system's reason stays
// beside it in words.
TEST(ZapisPliku, PowodNiezapisaniaMaKod)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* nazwa;
        QString sciezka;
        PiszPlik pisz;
        PowodZapisu powod;
        bool zapisano;
    };
    // Succeeds only when all 3 bytes are written.
    const PiszPlik zwykly = [](QIODevice& d) { return d.write("abc") == 3; };
    const Case cases[] = {
        {"written", dir.filePath("a.bin"), zwykly, PowodZapisu::Brak, true},
        {"given up", dir.filePath("b.bin"), [](QIODevice&) { return false; }, PowodZapisu::Brak, false},
        {"no such folder", dir.filePath("nie/ma.bin"), zwykly, PowodZapisu::BladSystemu, false},
        {"a folder in the way", dir.path(), zwykly, PowodZapisu::BladSystemu, false},
        {"limit of the file size",
         dir.filePath("c.bin"),
         [](QIODevice& d) {
             PiszPonadLimit(d);
             return true;
         },
         PowodZapisu::BladSystemu, false},
        {"refused seek", dir.filePath("d.bin"), [](QIODevice& d) { d.write("abc"); return d.seek(-1); },
         PowodZapisu::BladSystemu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        const WynikZapisu w = ZapiszPlik(c.sciezka, c.pisz);
        EXPECT_EQ(w.zapisano, c.zapisano);
        EXPECT_EQ(w.powod, c.powod);
        // The reason text is empty exactly when the code is Brak, for a save that succeeded and
        // for one given up.
        EXPECT_EQ(w.bladSystemu.isEmpty(), c.powod == PowodZapisu::Brak) << w.bladSystemu.toStdString();
    }
}

}  // namespace
