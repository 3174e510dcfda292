// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ekran.h"
#include "files/plikqlm.h"
#include "files/spakowany.h"
#include "files/tablicaznakow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace {

// The character table shipped with the program; `Blok` builds its reference glyphs from it, just
// as the tool does.
const QString TABLICA = KALEIDRA_DATA_DIR "/tablica_znakow.cbf";

struct Wynik {
    int kod;
    QString bledy;
};

// Runs the tool and waits up to 60 seconds, then returns its exit code and standard error
// (standard output is never read). A non-empty `daneXdg` becomes XDG_DATA_HOME in a copy of the
// system environment, which points the tool's user data folder there. A timeout only records a
// failed expectation, so the exit code is read anyway.
Wynik Uruchom(const QStringList& argumenty, const QString& program = KALEIDRA_CLI,
              const QString& daneXdg = QString())
{
    QProcess p;
    if (!daneXdg.isEmpty()) {
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert("XDG_DATA_HOME", daneXdg);
        p.setProcessEnvironment(srodowisko);
    }
    p.start(program, argumenty);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Saves `d` under `nazwa` in `dir` and returns the path. Failures are non-fatal expectations, so
// the path comes back even when the file was not written.
QString Zapisz(const QTemporaryDir& dir, const QString& nazwa, c64kvfile& d)
{
    const QString sciezka = dir.filePath(nazwa);
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(ZapiszDokument(d, f));
    return sciezka;
}

// 40 x 25, background 6, border 14; frame 1: a solid block (code 160) in colour 2 at (0, 0), code 1
// in colour 7 at (1, 1), a hidden layer with a white block at (2, 2); frame 2: code 1 at (0, 0).
c64kvfile Dokument()
{
    c64kvfile d(40, 25);
    d.klatka(0)->dodajWarstwe();
    d.ustawZnak(0, 0, 0, 0, {2, 160});
    d.ustawZnak(0, 0, 1, 1, {7, 1});
    d.ustawZnak(0, 1, 2, 2, {1, 160});
    d.klatka(0)->warstwa(1)->niewidoczna = true;
    // A 10 x 10 white block over rows and columns 10 to 19; the JPEG test samples its middle.
    for (int r = 10; r < 20; ++r)
        for (int c = 10; c < 20; ++c)
            d.ustawZnak(0, 0, r, c, {1, 160});
    d.dodajKlatke(1);
    d.ustawZnak(1, 0, 0, 0, {5, 1});
    return d;
}

// The reference for one cell as the tool must draw it. It builds the glyph sheet at cell size `s`
// with the default palette and background 6, then cuts the s x s square at x = kolor * s, y = kod
// * s. For example, s = 16, colour 7, code 1 gives copy(112, 16, 16, 16).
QImage Blok(int s, bool shifted, int kolor, int kod)
{
    TablicaZnakow tablica;
    EXPECT_TRUE(WczytajTablice(TABLICA, tablica));
    ZestawGlifow z;
    EXPECT_TRUE(z.BudujZnaki(tablica, s, DOMYSLNA_PALETA, 6));
    return z.arkusz(shifted).copy(kolor * s, kod * s, s, s);
}

QRgb Kolor(int n) { return KolorPiksela(DOMYSLNA_PALETA[std::size_t(n)]); }

TEST(CliObraz, PngIBmpSaDokladne)
{
    QTemporaryDir dir;
    c64kvfile d = Dokument();
    const QString wejscie = Zapisz(dir, "a.qlm", d);
    // `s` is the expected cell size in pixels, `ramka` whether a border is drawn, and `klatka` the
    // 1-based frame shown.
    struct Case { QString plik; QStringList opcje; int s; bool ramka, shifted; int klatka; };
    const std::vector<Case> przypadki = {
        {"a.png", {}, 8, true, false, 1},
        {"b.bmp", {"--zoom", "2", "--no-border"}, 16, false, false, 1},
        {"c.png", {"--zoom", "3", "--shifted"}, 24, true, true, 1},
        {"d.PNG", {"--frame", "2", "--no-border"}, 8, false, false, 2},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.plik.toStdString());
        const QString wyjscie = dir.filePath(c.plik);
        const Wynik w = Uruchom(QStringList{"convert", wejscie, wyjscie} + c.opcje);
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        const QImage o = QImage(wyjscie).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(o.isNull());
        // Border width: 32 pixels at 1x, and 64 at both 2x and 3x. For example, c.png at zoom 3
        // has s = 24 and b = 64, so it is 40 * 24 + 128 = 1088 by 25 * 24 + 128 = 728 pixels.
        const int b = c.ramka ? (c.s == 8 ? 32 : 64) : 0;
        EXPECT_EQ(o.size(), QSize(40 * c.s + 2 * b, 25 * c.s + 2 * b));
        // Without a border the corner is cell (0, 0). Frame 1's solid block there shows colour 2;
        // for frame 2's code 1 the test expects the background colour 6.
        EXPECT_EQ(o.pixel(0, 0), c.ramka ? Kolor(14) : (c.klatka == 1 ? Kolor(2) : Kolor(6)));
        if (c.klatka == 1) {
            EXPECT_EQ(o.copy(b, b, c.s, c.s), Blok(c.s, c.shifted, 2, 160));
            EXPECT_EQ(o.copy(b + c.s, b + c.s, c.s, c.s), Blok(c.s, c.shifted, 7, 1));
            // One pixel inside cell (2, 2), off its edge; it keeps the background because that
            // layer is hidden.
            EXPECT_EQ(o.pixel(b + 2 * c.s + 1, b + 2 * c.s + 1), Kolor(6));  // hidden layer
        } else {
            EXPECT_EQ(o.copy(b, b, c.s, c.s), Blok(c.s, false, 5, 1));
        }
        // Makes sure the two sheets differ for this glyph, so the --shifted case proves the
        // shifted sheet was used.
        EXPECT_NE(Blok(c.s, false, 7, 1), Blok(c.s, true, 7, 1));
    }
}

// JPEG is lossy: each channel is only required to lie within 23 of the palette colour.
TEST(CliObraz, JpegMaKoloryWPrzyblizeniu)
{
    QTemporaryDir dir;
    c64kvfile d = Dokument();
    const QString wyjscie = dir.filePath("a.jpg");
    const Wynik w = Uruchom({"convert", Zapisz(dir, "a.qlm", d), wyjscie, "--zoom", "2"});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    const QImage o(wyjscie);
    // At zoom 2 the cell is 16 pixels and the border 64: 40 * 16 + 128 = 768 and 25 * 16 + 128 =
    // 528.
    ASSERT_EQ(o.size(), QSize(768, 528));
    auto blisko = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
               std::abs(qBlue(a) - qBlue(b)) < 24;
    };
    EXPECT_TRUE(blisko(o.pixel(10, 10), Kolor(14)));
    // Cell (15, 15) lies inside the white block of rows and columns 10 to 19, so it is colour 1.
    EXPECT_TRUE(blisko(o.pixel(64 + 15 * 16, 64 + 15 * 16), Kolor(1)));
    // The corner of column 30, row 5, an empty cell, shows background 6.
    EXPECT_TRUE(blisko(o.pixel(64 + 30 * 16, 64 + 5 * 16), Kolor(6)));
}

TEST(CliObraz, BledyBezPliku)
{
    QTemporaryDir dir;
    c64kvfile d = Dokument();
    const QString wejscie = Zapisz(dir, "a.qlm", d);
    c64kvfile duzy(4096, 4096);  // 4.3 GB at 1x: more than one image holds
    const QString duzyPlik = Zapisz(dir, "duzy.qlm", duzy);
    const QString wyjscie = dir.filePath("x.png");
    struct Case { QStringList argumenty; QString bledy; };
    // Each case adds these arguments; the tool must exit with 1 and print the given text.
    const std::vector<Case> przypadki = {
        {{"--frame", "3"}, "frame 3 does not exist (the document has 2)"},
        {{"--frame", "0"}, "bad frame number"},
        {{"--frame", "x"}, "bad frame number"},
        {{"--frame"}, "--frame needs a number (see kaleidra-cli --help)"},
        {{"--zoom", "4"}, "bad zoom"},
        {{"--zoom", "1.5"}, "bad zoom"},
        {{"--grid"}, "unknown option \"--grid\""},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.argumenty.join(' ').toStdString());
        const Wynik w = Uruchom(QStringList{"convert", wejscie, wyjscie} + c.argumenty);
        EXPECT_EQ(w.kod, 1);
        EXPECT_TRUE(w.bledy.contains(c.bledy)) << w.bledy.toStdString();
    }
    const Wynik zaDuzy = Uruchom({"convert", duzyPlik, wyjscie});
    EXPECT_EQ(zaDuzy.kod, 1);
    // 4096 cells of 8 pixels plus two 32-pixel borders: 4096 * 8 + 64 = 32832.
    EXPECT_TRUE(zaDuzy.bledy.contains("32832 x 32832 pixels, too large")) << zaDuzy.bledy.toStdString();
    const Wynik opcjeQlm = Uruchom({"convert", wejscie, dir.filePath("x.qlm"), "--zoom", "2"});
    EXPECT_EQ(opcjeQlm.kod, 1);
    EXPECT_TRUE(opcjeQlm.bledy.contains("--zoom does not apply to .qlm output")) << opcjeQlm.bledy.toStdString();
    // None of the refused runs may leave an output file behind.
    EXPECT_FALSE(QFile::exists(wyjscie));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.qlm")));
}

// Copies of the program as built (bin/ with setup/ beside it) and as installed (usr/bin/ with
// usr/share/kaleidra/) find the shipped table; a table the user put in the data folder wins; when
// there is none, the message names every place looked in.
TEST(CliObraz, TablicaZnakowGdzieZainstalowanaLubUzytkownika)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile d = Dokument();
    const QString wejscie = Zapisz(dir, "a.qlm", d);
    // A build-tree layout (bin beside setup), an installed layout (usr/bin beside
    // usr/share/kaleidra), and a user data folder under `dane`, which each run gets as
    // XDG_DATA_HOME.
    for (const char* folder : {"build/bin/setup", "usr/bin", "usr/share/kaleidra", "dane/Varnholt/Glyphworks/Kaleidra"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
    const QString budowa = dir.filePath("build/bin/kaleidra-cli");
    const QString instalacja = dir.filePath("usr/bin/kaleidra-cli");
    // Both copies are the same program; only their location decides where they look for the table.
    for (const QString& kopia : {budowa, instalacja})
        ASSERT_TRUE(QFile::copy(KALEIDRA_CLI, kopia));
    const QString dane = dir.filePath("dane");
    const QString uzytkownika = dane + "/Varnholt/Glyphworks/Kaleidra/tablica_znakow.cbf";
    const QString obokBudowy = dir.filePath("build/bin/setup/tablica_znakow.cbf");
    const QString zainstalowana = dir.filePath("usr/share/kaleidra/tablica_znakow.cbf");
    const QString wyjscie = dir.filePath("x.png");

    QStringList dobra;
    ASSERT_TRUE(WczytajSpakowany(TABLICA, dobra));
    QStringList krotkaLinia = dobra;
    krotkaLinia[17].truncate(40);
    struct Tablica { QString sciezka; QStringList linie; };
    struct Case { const char* opis; QString program; std::vector<Tablica> tablice; QString bledy; };
    const std::vector<Case> przypadki = {
        {"build tree", budowa, {{obokBudowy, dobra}}, QString()},
        {"installed", instalacja, {{zainstalowana, dobra}}, QString()},
        {"the user's own wins over the installed one", instalacja,
         {{zainstalowana, dobra}, {uzytkownika, krotkaLinia}},
         "character table " + uzytkownika + ": line 18 is shorter than 64 characters"},
        {"the user's own alone", instalacja, {{uzytkownika, dobra}}, QString()},
        {"shipped with too few lines", budowa, {{obokBudowy, dobra.mid(0, 255)}}, "has 255 lines, 256 are needed"},
        {"none anywhere", instalacja, {},
         "kaleidra-cli: cannot find the character table tablica_znakow.cbf (looked in " + dane
             + "/Varnholt/Glyphworks/Kaleidra/, " + dir.filePath("usr/bin/setup/") + ", "
             + dir.filePath("usr/share/kaleidra/") + ")\n"},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // Every table and the old output are removed before each case, so no case sees another's
        // files.
        for (const QString& t : {uzytkownika, obokBudowy, zainstalowana})
            QFile::remove(t);
        QFile::remove(wyjscie);
        for (const Tablica& t : c.tablice)
            ASSERT_TRUE(ZapiszSpakowany(t.sciezka, t.linie.join("\r\n")));
        const Wynik w = Uruchom({"convert", wejscie, wyjscie}, c.program, dane);
        EXPECT_EQ(w.kod, c.bledy.isEmpty() ? 0 : 1) << w.bledy.toStdString();
        // A message ending in a newline must match the whole of standard error; any other need
        // only appear in it.
        if (c.bledy.endsWith('\n')) {
            EXPECT_EQ(w.bledy, c.bledy);
        } else {
            EXPECT_TRUE(w.bledy.contains(c.bledy)) << w.bledy.toStdString();
        }
        EXPECT_EQ(QFile::exists(wyjscie), c.bledy.isEmpty());
        if (c.bledy.isEmpty()) {
            // The default picture: 40 * 8 + 64 = 384 by 25 * 8 + 64 = 264.
            EXPECT_EQ(QImage(wyjscie).size(), QSize(384, 264));
        }
    }
}

}  // namespace

namespace {

// Every output of convert on a full disk: exit 1 with the system's reason in one line, the old
// file as it was, nothing else left in the folder.
TEST(CliObraz, PelnyDyskNieNiszczyStaregoPliku)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile maly = Dokument();
    // A large, fully filled document, so its output cannot fit under the 4096-byte limit.
    c64kvfile duzy(300, 200);
    for (kvznak& z : duzy.klatka(0)->warstwa(0)->znaki())
        z = {3, 81};
    const QString wejscieMale = Zapisz(dir, "maly.qlm", maly);
    const QString wejscieDuze = Zapisz(dir, "duzy.qlm", duzy);
    const QByteArray stary = "an old file that must survive\n";
    for (const QString& wejscie : {wejscieMale, wejscieDuze}) {
        for (const char* rozszerzenie : {"qlm", "png", "bmp", "jpg"}) {
            // The limit is the largest file size the child may write: 0 fails every write, while
            // 4096 lets a small output through.
            for (const rlim_t limit : {rlim_t(0), rlim_t(4096)}) {
                const QString wyjscie = dir.filePath(QString("out/wyjscie.") + rozszerzenie);
                SCOPED_TRACE((QFileInfo(wejscie).fileName() + " -> " + wyjscie).toStdString() + ", limit "
                             + std::to_string(limit));
                QDir(dir.filePath("out")).removeRecursively();
                ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
                {
                    // The old contents are in place before the run; every failure must leave them
                    // unchanged.
                    QFile f(wyjscie);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    ASSERT_EQ(f.write(stary), stary.size());
                }
                QProcess p;
                // Runs in the child before it starts. Ignoring SIGXFSZ makes an over-limit write
                // fail with "File too large" instead of killing the process; only the soft limit
                // is lowered.
                p.setChildProcessModifier([limit] {
                    std::signal(SIGXFSZ, SIG_IGN);
                    rlimit r{};
                    getrlimit(RLIMIT_FSIZE, &r);
                    r.rlim_cur = limit;
                    setrlimit(RLIMIT_FSIZE, &r);
                });
                p.start(KALEIDRA_CLI, {"convert", wejscie, wyjscie});
                ASSERT_TRUE(p.waitForFinished(30000));
                const QString bledy = QString::fromUtf8(p.readAllStandardError());
                QFile f(wyjscie);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const QByteArray teraz = f.readAll();
                // A small output may fit below the limit: then it must be whole and correct.
                if (p.exitCode() == 0 && limit > 0) {
                    EXPECT_GT(teraz.size(), stary.size());
                    EXPECT_LE(teraz.size(), qsizetype(limit));
                    continue;
                }
                EXPECT_EQ(p.exitCode(), 1);
                EXPECT_EQ(bledy, "kaleidra-cli: cannot write " + wyjscie + ": File too large\n");
                EXPECT_EQ(teraz, stary);
                // Only the output's own name may remain: no temporary or partial file beside it.
                EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"wyjscie." + QString(rozszerzenie)});
            }
        }
    }
}

}  // namespace
