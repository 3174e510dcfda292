// SPDX-License-Identifier: GPL-3.0-or-later
// convert to the animation formats and to the C64's own: each file read back, the options and
// their errors, the refusal of pictures too large, --version.
#include "export/c64/eksportc64.h"
#include "files/plikqlm.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Wynik {
    int kod;
    QByteArray wyjscie;
    QString bledy;
};

// Runs any program, not only the tool. waitForStarted fails with the program's name when an
// external tool such as ffprobe, acme or ca65 cannot be started, and encoding may take up to 120
// s.
Wynik Uruchom(const QString& program, const QStringList& argumenty)
{
    QProcess p;
    p.start(program, argumenty);
    EXPECT_TRUE(p.waitForStarted(10000)) << program.toStdString();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

Wynik Cli(const QStringList& argumenty) { return Uruchom(KALEIDRA_CLI, argumenty); }

// Serialises d straight into the opened file; failure to open or save is reported but the path is
// still returned.
QString Zapisz(const QTemporaryDir& dir, const QString& nazwa, c64kvfile& d)
{
    const QString sciezka = dir.filePath(nazwa);
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << sciezka.toStdString();
    EXPECT_TRUE(ZapiszDokument(d, f));
    return sciezka;
}

QByteArray Bajty(const QString& sciezka)
{
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    return f.readAll();
}

// 60 x 30 cells, three frames of 100, 200 and 300 ms, each with its own line of characters.
c64kvfile Animacja()
{
    c64kvfile d(60, 30);
    d.dodajKlatke(1);
    d.dodajKlatke(1);
    for (int k = 0; k < 3; ++k) {
        d.klatka(k)->czas = 100 * (k + 1);
        for (int c = 0; c < 60; ++c)
            d.ustawZnak(k, 0, 5 + k, c, {std::uint8_t(1 + (c + k) % 15), std::uint8_t(1 + (c * 7 + k) % 200)});
    }
    return d;
}

// One value of the first video stream (or of the container) as ffprobe reports it.
QString Ffprobe(const QString& plik, const QString& pole, bool liczKlatki = false)
{
    // "nw=1:nk=1" makes ffprobe print the bare value, with no section wrapper and no key, so the
    // trimmed output can be compared as a string.
    QStringList argumenty{"-v", "error", "-select_streams", "v:0", "-of", "default=nw=1:nk=1"};
    if (liczKlatki)
        argumenty << "-count_frames";
    argumenty << "-show_entries" << pole << plik;
    const Wynik w = Uruchom("ffprobe", argumenty);
    EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
    return QString::fromUtf8(w.wyjscie).trimmed();
}

}  // namespace

TEST(CliEksport, AnimacjeKazdaKlatkaZeSwoimCzasem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile d = Animacja();
    const QString wejscie = Zapisz(dir, "a.qlm", d);
    // A size of 0 x 0 means the size is not checked, as in the mp4 case.
    struct Case { QString plik; QStringList opcje; int szerokosc, wysokosc; };
    // 60 x 30 cells: 480 x 240 at 1x, with the 32-pixel border 544 x 304; 2x without it 960 x 480.
    const std::vector<Case> przypadki = {
        {"a.gif", {}, 544, 304},
        {"b.gif", {"--zoom", "2", "--no-border", "--shifted"}, 960, 480},
        {"a.avi", {}, 544, 304},
        {"b.avi", {"--zoom", "2", "--no-border"}, 960, 480},
        {"a.mp4", {"--shifted"}, 0, 0},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.plik.toStdString());
        const QString wyjscie = dir.filePath(c.plik);
        // Options are appended after the output path, so the tool must accept them in that
        // position.
        const Wynik w = Cli(QStringList{"convert", wejscie, wyjscie} + c.opcje);
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        // Not a terminal: no progress line, nothing at all on standard error.
        EXPECT_TRUE(w.bledy.isEmpty()) << w.bledy.toStdString();
        if (c.plik.endsWith(".gif")) {
            QImageReader gif(wyjscie);
            // The GIF must keep all three frames at the size the options choose, with delays equal
            // to the frame times in milliseconds.
            ASSERT_EQ(gif.imageCount(), 3);
            EXPECT_EQ(gif.size(), QSize(c.szerokosc, c.wysokosc));
            std::vector<int> opoznienia;
            for (int k = 0; k < 3; ++k) {
                ASSERT_FALSE(gif.read().isNull());
                opoznienia.push_back(gif.nextImageDelay());
            }
            EXPECT_EQ(opoznienia, (std::vector<int>{100, 200, 300}));
        } else if (c.plik.endsWith(".avi")) {
            // Rate 1000 / scale 100 (the shortest time): 1 + 2 + 3 samples.
            EXPECT_EQ(Ffprobe(wyjscie, "stream=nb_read_frames", true), "6");
            // 10/1 is 1000 / 100 reduced.
            EXPECT_EQ(Ffprobe(wyjscie, "stream=r_frame_rate"), "10/1");
            EXPECT_EQ(Ffprobe(wyjscie, "stream=width"), QString::number(c.szerokosc));
            EXPECT_EQ(Ffprobe(wyjscie, "stream=height"), QString::number(c.wysokosc));
        } else {
            EXPECT_EQ(Ffprobe(wyjscie, "stream=codec_name"), "h264");
            EXPECT_EQ(Ffprobe(wyjscie, "stream=nb_read_frames", true), "3");
            // 100 + 200 + 300 ms gives 0.6 s, within a tolerance of 0.05 s.
            EXPECT_NEAR(Ffprobe(wyjscie, "format=duration").toDouble(), 0.6, 0.05);
        }
    }
}

// On a terminal (a pseudo-terminal made by script(1)) the progress line counts the frames.
TEST(CliEksport, PostepNaTerminalu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile d = Animacja();
    const QString wejscie = Zapisz(dir, "a.qlm", d);
    const QString wyjscie = dir.filePath("a.gif");
    // Each path is wrapped in single quotes, because script passes the command to a shell.
    const QString polecenie = QStringLiteral("'%1' convert '%2' '%3'").arg(KALEIDRA_CLI, wejscie, wyjscie);
    // -q suppresses script's own messages, -e returns the child's exit code, -c runs the command,
    // and /dev/null discards the typescript. The terminal's output arrives on script's standard
    // output.
    const Wynik w = Uruchom("script", {"-qec", polecenie, "/dev/null"});
    EXPECT_EQ(w.kod, 0) << w.wyjscie.toStdString();
    // The progress line is rewritten after a carriage return, and the last state must read "frame
    // 3 of 3".
    EXPECT_TRUE(w.wyjscie.contains("\rframe 3 of 3")) << w.wyjscie.toStdString();
    EXPECT_EQ(QImageReader(wyjscie).imageCount(), 3);
}

// Each C64 output must equal, byte for byte, what the core's functions produce from the same
// document and options. The acme and ca65 outputs must also assemble with those assemblers.
TEST(CliEksport, C64TeSameBajtyCoRdzen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile d = Animacja();
    const QString wejscie = Zapisz(dir, "a.qlm", d);
    struct Case { QString plik; QStringList opcje; OpcjeC64 opcje64; };
    // klatka counts from 0 while --frame counts from 1, so "--frame 3" corresponds to klatka 2.
    const auto opcje = [](int kolumna, int wiersz, bool shifted, int klatka) {
        OpcjeC64 o;
        o.kolumna = kolumna;
        o.wiersz = wiersz;
        o.shifted = shifted;
        o.klatka = klatka;
        return o;
    };
    const std::vector<Case> przypadki = {
        {"a.prg", {}, opcje(0, 0, false, 0)},
        {"b.prg", {"--origin", "15,4", "--shifted"}, opcje(15, 4, true, 0)},
        {"a.seq", {}, opcje(0, 0, false, 0)},
        {"b.seq", {"--frame", "3", "--origin", "20,6"}, opcje(20, 6, false, 2)},
        {"a.asm", {"--origin", "59,29", "--shifted"}, opcje(59, 29, true, 0)},
        {"b.asm", {"--assembler", "acme", "--origin", "2,3"}, opcje(2, 3, false, 0)},
        {"c.asm", {"--assembler", "ca65"}, opcje(0, 0, false, 0)},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.plik.toStdString());
        const QString wyjscie = dir.filePath(c.plik);
        const Wynik w = Cli(QStringList{"convert", wejscie, wyjscie} + c.opcje);
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        EXPECT_TRUE(w.bledy.isEmpty()) << w.bledy.toStdString();
        const QByteArray plik = Bajty(wyjscie);
        ASSERT_FALSE(plik.isEmpty());
        if (c.plik.endsWith(".prg")) {
            // Loaded at $0801, and no larger than the memory up to the I/O area.
            EXPECT_EQ(plik.left(2), QByteArray("\x01\x08", 2));
            // The two-byte load address is excluded from the size compared.
            EXPECT_LE(plik.size() - 2, int(KONIEC_PAMIECI - ADRES_PROGRAMU));
            WynikC64 wynik;
            // ProgramC64 also fills wynik, which must report success for a file the tool wrote.
            EXPECT_EQ(plik, ProgramC64(d, c.opcje64, wynik));
            EXPECT_TRUE(wynik.ok());
        } else if (c.plik.endsWith(".seq")) {
            EXPECT_EQ(plik, StrumienSeq(d, c.opcje64));
        } else if (c.opcje.contains("acme")) {
            OpcjeC64 o = c.opcje64;
            o.skladnia = SkladniaAsm::Acme;
            EXPECT_EQ(plik, TekstAsm(d, o));
            // ACME takes the file as it is.
            const QString bin = dir.filePath("b.bin");
            // "-f plain" writes raw bytes with no load address, assembled at $1000.
            const Wynik as = Uruchom("acme", {"-f", "plain", "--setpc", "$1000", "-o", bin, wyjscie});
            EXPECT_EQ(as.kod, 0) << as.bledy.toStdString() << as.wyjscie.constData();
            // The assembled size is checked against a formula in the three frames and KOMORKI_C64.
            EXPECT_EQ(Bajty(bin).size(), 5 + 2 * 3 + 3 * 2 * KOMORKI_C64);
        } else {
            EXPECT_EQ(plik, TekstAsm(d, c.opcje64));
            // ca65 must accept the text and produce an object file.
            const Wynik as = Uruchom("ca65", {"-o", dir.filePath("a.o"), wyjscie});
            EXPECT_EQ(as.kod, 0) << as.bledy.toStdString();
            EXPECT_TRUE(QFile::exists(dir.filePath("a.o")));
        }
    }
    // The options really choose: another frame, another stream.
    EXPECT_NE(Bajty(dir.filePath("a.seq")), Bajty(dir.filePath("b.seq")));
}

// Every bad option must exit with 1 and exactly one line on standard error, and must leave no file
// behind, hidden ones included.
TEST(CliEksport, BledyOpcjiINicNieZapisano)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile d = Animacja();
    const QString wejscie = Zapisz(dir, "a.qlm", d);
    struct Case { QString plik; QStringList opcje; QString blad; };
    const std::vector<Case> przypadki = {
        {"x.prg", {"--origin", "5"}, "kaleidra-cli: bad origin \"5\" (expected COL,ROW counted from 0) (see kaleidra-cli --help)\n"},
        {"x.prg", {"--origin", "a,b"}, "bad origin \"a,b\""},
        {"x.asm", {"--origin", "-1,0"}, "bad origin \"-1,0\""},
        {"x.seq", {"--origin", "1,2,3"}, "bad origin \"1,2,3\""},
        {"x.seq", {"--origin", ","}, "bad origin \",\""},
        {"x.prg", {"--origin"}, "kaleidra-cli: --origin needs COL,ROW (see kaleidra-cli --help)\n"},
        {"x.prg", {"--origin", "60,0"}, "kaleidra-cli: origin 60,0 lies outside the document (60 x 30 cells)\n"},
        {"x.asm", {"--origin", "0,30"}, "origin 0,30 lies outside the document"},
        {"x.seq", {"--frame", "4"}, "kaleidra-cli: frame 4 does not exist (the document has 3)\n"},
        {"x.prg", {"--frame", "2"}, "--frame does not apply to .prg output"},
        {"x.asm", {"--zoom", "2"}, "--zoom does not apply to .asm output"},
        {"x.gif", {"--origin", "1,1"}, "--origin does not apply to .gif output"},
        {"x.mp4", {"--frame", "1"}, "--frame does not apply to .mp4 output"},
        {"x.png", {"--origin", "1,1"}, "--origin does not apply to .png output"},
        {"x.avi", {"--zoom", "4"}, "bad zoom \"4\""},
        {"x.asm", {"--assembler", "tass"}, "kaleidra-cli: bad assembler \"tass\" (expected ca65 or acme) (see kaleidra-cli --help)\n"},
        {"x.prg", {"--assembler", "acme"}, "--assembler does not apply to .prg output"},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE((c.plik + " " + c.opcje.join(' ')).toStdString());
        const Wynik w = Cli(QStringList{"convert", wejscie, dir.filePath(c.plik)} + c.opcje);
        EXPECT_EQ(w.kod, 1);
        // Exactly one newline: the message is a single line, with nothing else printed.
        EXPECT_EQ(w.bledy.count('\n'), 1) << w.bledy.toStdString();
        if (c.blad.endsWith('\n'))
            EXPECT_EQ(w.bledy, c.blad);
        else
            EXPECT_TRUE(w.bledy.contains(c.blad)) << w.bledy.toStdString();
    }
    // Only the input remains, so no output or temporary file was left by any case.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.qlm"});
}

// Frames larger than one image are refused before anything is written, naming the largest zoom
// that fits; a program too long for the C64's memory says how many frames fit and leaves the old file.
TEST(CliEksport, ZaDuzeOdmowione)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each side is 2000 * 8 + 64 = 16064 pixels at 1x and 2000 * 16 + 128 = 32128 at 2x, so the
    // 32-pixel border scales with the zoom. The limit lies between the two.
    c64kvfile sredni(2000, 2000);  // 1x fits (16064 pixels a side), 2x does not
    const QString sredniPlik = Zapisz(dir, "sredni.qlm", sredni);
    // 4096 * 8 + 64 = 32832 pixels, already over the limit at 1x.
    c64kvfile duzy(4096, 4096);  // not even 1x
    const QString duzyPlik = Zapisz(dir, "duzy.qlm", duzy);
    struct Case { QString wejscie; QString plik; QStringList opcje; QString blad; };
    const std::vector<Case> przypadki = {
        {sredniPlik, "x.gif", {"--zoom", "2"}, "kaleidra-cli: the picture would be 32128 x 32128 pixels, too large to make; the largest zoom that fits is 1\n"},
        {sredniPlik, "x.avi", {"--zoom", "3", "--no-border"}, "too large to make; the largest zoom that fits is 1\n"},
        {sredniPlik, "x.png", {"--zoom", "2"}, "too large to make; the largest zoom that fits is 1\n"},
        {duzyPlik, "x.mp4", {}, "kaleidra-cli: the picture would be 32832 x 32832 pixels, too large to make even at zoom 1\n"},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE((c.plik + " " + c.opcje.join(' ')).toStdString());
        const Wynik w = Cli(QStringList{"convert", c.wejscie, dir.filePath(c.plik)} + c.opcje);
        EXPECT_EQ(w.kod, 1);
        // Messages with the prefix must be the whole standard error; the shorter ones are matched
        // at its end.
        if (c.blad.startsWith("kaleidra-cli: "))
            EXPECT_EQ(w.bledy, c.blad);
        else
            EXPECT_TRUE(w.bledy.endsWith(c.blad)) << w.bledy.toStdString();
        // Each refusal happens before the output file is created.
        EXPECT_FALSE(QFile::exists(dir.filePath(c.plik)));
    }

    c64kvfile dlugi(40, 25);
    // Adds 79 frames to the first one, 80 in all.
    for (int k = 1; k < 80; ++k)
        dlugi.dodajKlatke(1);
    std::uint32_t x = 7;
    for (int k = 0; k < 80; ++k)
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 40; ++c) {
                // A linear congruential generator seeded with 7 fills every cell with the same
                // values on each run. The colour comes from bits 8 and up modulo 16, the character
                // from the top byte.
                x = x * 1664525u + 1013904223u;
                dlugi.ustawZnak(k, 0, r, c, {std::uint8_t((x >> 8) % 16), std::uint8_t(x >> 24)});
            }
    WynikC64 oczekiwany;
    // An empty result confirms the core already refuses this document, so the tool must fail the
    // same way.
    ASSERT_TRUE(ProgramC64(dlugi, OpcjeC64{}, oczekiwany).isEmpty());
    const QString prg = dir.filePath("stary.prg");
    {
        QFile f(prg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An existing file at the output path, which the failed convert must leave as it was.
        f.write("stary");
    }
    const Wynik w = Cli({"convert", Zapisz(dir, "dlugi.qlm", dlugi), prg});
    EXPECT_EQ(w.kod, 1);
    // The tool prints the core's own text, with only its prefix and a newline added.
    EXPECT_EQ(w.bledy, "kaleidra-cli: " + oczekiwany.tekst + "\n");
    EXPECT_TRUE(w.bledy.contains(" of its 80 frames fit")) << w.bledy.toStdString();
    EXPECT_EQ(Bajty(prg), QByteArray("stary"));
}

// A program whose next frame cannot be written within the time of the one shown is written, with
// a warning on standard error naming the frames that stay longer.
TEST(CliEksport, PrgZaWolnyOstrzega)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile d(40, 25);
    for (int k = 1; k < 3; ++k)
        d.dodajKlatke(1);
    std::uint32_t x = 3;
    for (int k = 0; k < 3; ++k) {
        d.klatka(k)->czas = k == 1 ? 20 : 500;
        for (int r = 0; r < 25; ++r)
            for (int c = 0; c < 40; ++c) {
                x = x * 1664525u + 1013904223u;
                d.ustawZnak(k, 0, r, c, {std::uint8_t((x >> 8) % 16), std::uint8_t(x >> 24)});
            }
    }
    WynikC64 oczekiwany;
    const QByteArray program = ProgramC64(d, OpcjeC64{}, oczekiwany);
    ASSERT_TRUE(oczekiwany.ok());
    ASSERT_EQ(oczekiwany.argumenty, QStringList{"2"});
    const QString prg = dir.filePath("a.prg");
    const Wynik w = Cli({"convert", Zapisz(dir, "a.qlm", d), prg});
    EXPECT_EQ(w.kod, 0);
    EXPECT_EQ(w.bledy, "kaleidra-cli: " + oczekiwany.tekst + "\n");
    EXPECT_EQ(Bajty(prg), program);
}

TEST(CliEksport, Wersja)
{
    const Wynik w = Cli({"--version"});
    EXPECT_EQ(w.kod, 0);
    // KALEIDRA_WERSJA is a string literal joined to the rest at compile time, so standard output
    // must be exactly that one line.
    EXPECT_EQ(w.wyjscie, QByteArray("kaleidra-cli " KALEIDRA_WERSJA "\n"));
    EXPECT_TRUE(w.bledy.isEmpty());
    const Wynik pomoc = Cli({"--help"});
    EXPECT_TRUE(pomoc.wyjscie.contains("OUT.gif|OUT.avi|OUT.mp4"));
    EXPECT_TRUE(pomoc.wyjscie.contains("--origin COL,ROW"));
}
