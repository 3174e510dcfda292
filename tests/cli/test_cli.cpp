// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/plikqlm.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Wynik {
    int kod;
    QByteArray wyjscie;
    QByteArray bledy;
};

Wynik Uruchom(const QStringList& argumenty)
{
    QProcess p;
    p.start(KALEIDRA_CLI, argumenty);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

QString Zapisz(const QTemporaryDir& dir, const QString& nazwa, const QByteArray& bajty)
{
    const QString p = dir.filePath(nazwa);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bajty);
    return p;
}

QByteArray Wczytaj(const QString& p)
{
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << p.toStdString();
    return f.readAll();
}

// Runs info on a saved document and parses standard output as one JSON object; each field the
// document was given is checked by key, and layer flags and cell counts are checked per layer.
TEST(Cli, InfoOpisujeDokumentJakoJson)
{
    QTemporaryDir dir;
    c64kvfile d(5, 4);
    d.kolorRamki = 3;
    d.kolorTla = 0;
    // The quote and the non-ASCII letter make the tool escape the string and write UTF-8; the
    // parsed value must equal the original QString exactly.
    d.autor = QString::fromUtf8("Ala \"A\" Ż");
    d.nazwa = "Noc";
    d.data = "20261213101010";
    // The record holds three strings and comes back as the single array under "records".
    d.dodajObiekt() = {"a", "b", "c"};
    // Adds the second frame; the checks below expect it to have two layers, indexed 0 and 1.
    d.dodajKlatke(2);
    d.klatka(1)->czas = 80;
    d.klatka(1)->warstwa(1)->nazwa = "top";
    d.klatka(1)->warstwa(1)->niewidoczna = true;
    d.klatka(1)->warstwa(0)->zablokowana = true;
    d.ustawZnak(1, 1, 0, 0, {1, 1});
    d.ustawZnak(1, 1, 3, 4, {0, 2});
    // Of the three cells set on layer 1, this one holds ZNAK_WYMAZANY, and the expected count for
    // that layer is 2, so an erased cell is not counted.
    d.ustawZnak(1, 1, 2, 2, {ZNAK_WYMAZANY, 0});
    const Wynik w = Uruchom({"info", Zapisz(dir, "a.qlm", ZapiszDokument(d))});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    QJsonParseError blad;
    const QJsonObject o = QJsonDocument::fromJson(w.wyjscie, &blad).object();
    ASSERT_EQ(blad.error, QJsonParseError::NoError) << w.wyjscie.toStdString();
    EXPECT_EQ(o["width"].toInt(), 5);
    EXPECT_EQ(o["height"].toInt(), 4);
    EXPECT_EQ(o["border"].toInt(), 3);
    EXPECT_EQ(o["background"].toInt(), 0);
    EXPECT_EQ(o["author"].toString(), d.autor);
    EXPECT_EQ(o["name"].toString(), "Noc");
    EXPECT_EQ(o["date"].toString(), "20261213101010");
    const QJsonArray rekordy = o["records"].toArray();
    ASSERT_EQ(rekordy.size(), 1);
    EXPECT_EQ(rekordy[0].toArray(), (QJsonArray{"a", "b", "c"}));
    const QJsonArray klatki = o["frames"].toArray();
    ASSERT_EQ(klatki.size(), 2);
    // Frame 0's time was never set, so 200 is the value a new frame is expected to carry.
    EXPECT_EQ(klatki[0]["time"].toInt(), 200);
    const QJsonArray warstwy = klatki[1]["layers"].toArray();
    ASSERT_EQ(warstwy.size(), 2);
    // Compared as whole objects, so any extra or missing key in a layer's description fails the
    // test.
    EXPECT_EQ(warstwy[0].toObject(), QJsonObject({{"name", ""}, {"hidden", false}, {"locked", true}, {"cells", 0}}));
    EXPECT_EQ(warstwy[1].toObject(), QJsonObject({{"name", "top"}, {"hidden", true}, {"locked", false}, {"cells", 2}}));
    EXPECT_EQ(klatki[1]["time"].toInt(), 80);
}

// Converting .qlm to .qlm must reproduce the saved bytes exactly; since the date is one of those
// bytes, the tool must carry it over rather than write a new one.
TEST(Cli, ConvertZapisujeTenSamDokumentBajtWBajt)
{
    QTemporaryDir dir;
    c64kvfile d(7, 3);
    d.data = "20200101000000";
    d.ustawZnak(0, 0, 1, 1, {4, 200});
    const QByteArray b = ZapiszDokument(d);
    const QString wy = dir.filePath("b.qlm");
    const Wynik w = Uruchom({"convert", Zapisz(dir, "a.qlm", b), wy});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    EXPECT_EQ(Wczytaj(wy), b);
}

// Each bad invocation must exit with 1 and put its message on standard error. No case may create
// an output file, and --help must still exit with 0.
TEST(Cli, BledyDajaJednaLinieIKodJedenBezZapisu)
{
    QTemporaryDir dir;
    c64kvfile d(40, 25);
    const QByteArray dobry = ZapiszDokument(d);
    // The first 600 bytes of a valid 40 x 25 document, so the reader meets the end of the file too
    // early.
    const QString zly = Zapisz(dir, "zly.qlm", dobry.left(600));
    const QString obcy = Zapisz(dir, "obcy.qlm", "not a project at all, just some text");
    // A valid document whose header is altered from offset 23 on; the tool must report it as made
    // by a newer version (E002).
    const QString nowszy = Zapisz(dir, "nowszy.qlm", dobry.left(23) + "\2\0" + dobry.mid(25));
    const QString ok = Zapisz(dir, "ok.qlm", dobry);
    struct Przypadek { QStringList argumenty; QString bledy; };
    const Przypadek przypadki[] = {
        // The reader's codes in English with the tool's prefix, whatever language the editor uses.
        {{"info", zly},
         "kaleidra-cli: cannot read " + zly
             + ": the file is damaged (it ends too early or describes an impossible document) (E003)\n"},
        {{"info", obcy}, "kaleidra-cli: not a Kaleidra project: " + obcy + " (E001)\n"},
        {{"convert", nowszy, dir.filePath("x.qlm")},
         "kaleidra-cli: cannot read " + nowszy + ": it was saved by a newer version of Kaleidra (E002)\n"},
        {{"info", dir.filePath("brak.qlm")}, "no such file"},
        {{"convert", dir.filePath("brak.qlm"), dir.filePath("x.qlm")}, "no such file"},
        {{"convert", ok, dir.filePath("x.xyz")}, "unknown output extension \".xyz\""},
        {{"convert", ok, dir.filePath("x")}, "unknown output extension"},
        {{"convert", ok, dir.filePath("brak/x.qlm")}, "cannot write"},
        {{"frobnicate"}, "unknown command"},
        {{"info"}, "kaleidra-cli: info takes one file (see kaleidra-cli --help)\n"},
        {{}, "kaleidra-cli: no command given (see kaleidra-cli --help)\n"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.argumenty.join(' ').toStdString());
        const Wynik w = Uruchom(p.argumenty);
        EXPECT_EQ(w.kod, 1);
        EXPECT_TRUE(QString::fromUtf8(w.bledy).contains(p.bledy)) << w.bledy.toStdString();
        // A message ending in a newline is the whole expected standard error; the others only need
        // to appear somewhere in it.
        if (p.bledy.endsWith('\n')) {
            EXPECT_EQ(QString::fromUtf8(w.bledy), p.bledy);
        }
    }
    // Both failed converts named x.qlm or x.xyz as output, so neither file may exist afterwards.
    EXPECT_FALSE(QFile::exists(dir.filePath("x.qlm")));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.xyz")));
    const Wynik pomoc = Uruchom({"--help"});
    EXPECT_EQ(pomoc.kod, 0);
    EXPECT_TRUE(pomoc.wyjscie.contains("kaleidra-cli convert"));
}

// Runs the tool with arguments given as raw bytes, as a shell would pass any file name.
Wynik UruchomBajty(const std::vector<std::string>& argumenty)
{
    // A pipe for the child's standard error; the child writes into end 1 and the parent reads from
    // end 0.
    int bledy[2];
    EXPECT_EQ(pipe(bledy), 0);
    // fork and execv pass each argument as the exact bytes of the std::string, with no conversion
    // through QString, so undecodable names reach the tool unchanged.
    const pid_t dziecko = fork();
    if (dziecko == 0) {
        dup2(bledy[1], 2);
        close(bledy[0]);
        std::vector<char*> argv{const_cast<char*>(KALEIDRA_CLI)};
        for (const std::string& a : argumenty)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(KALEIDRA_CLI, argv.data());
        // Reached only if execv fails; 127 makes that case visible as the exit code.
        _exit(127);
    }
    // The parent must close its copy of the write end, or read below would never see end of file.
    close(bledy[1]);
    QByteArray tekst;
    char bufor[4096];
    // Collects standard error until end of file (the child exited) or a read error.
    for (ssize_t n; (n = read(bledy[0], bufor, sizeof bufor)) > 0;)
        tekst.append(bufor, n);
    close(bledy[0]);
    int stan = 0;
    waitpid(dziecko, &stan, 0);
    // A child killed by a signal gives -1. Standard output is not captured, so that field stays
    // empty.
    return {WIFEXITED(stan) ? WEXITSTATUS(stan) : -1, {}, tekst};
}

// Special files are refused at once with their name; nothing is read from them.
TEST(Cli, PlikiSpecjalneIDziwneNazwy)
{
    // A directory, a FIFO, a link to /dev/zero and a sparse file of 2^40 bytes must each be
    // refused with one exact line. Names beginning with "-" need "--", and names whose bytes are
    // invalid in the locale are refused.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("x.qlm");
    // Opening a FIFO for reading blocks until a writer appears, so this case only finishes if the
    // tool refuses the file by its type.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.qlm");
    // The link itself is a symlink, so the expected refusal shows the tool checks the file the
    // link points to, a character device.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString rzadki = dir.filePath("rzadki.qlm");
    {
        QFile f(rzadki);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ZapiszDokument(*std::make_unique<c64kvfile>(40, 25)));
        // Larger than the memory of any machine this runs on; a hole after the header.
        ASSERT_TRUE(f.resize(qint64(1) << 40)) << f.errorString().toStdString();
    }
    c64kvfile d(3, 2);
    const QString ok = Zapisz(dir, "-ok.qlm", ZapiszDokument(d));
    struct Przypadek { QStringList argumenty; QString bledy; };
    const Przypadek przypadki[] = {
        {{"info", dir.path()}, "kaleidra-cli: not a regular file: " + dir.path() + "\n"},
        {{"info", fifo}, "kaleidra-cli: not a regular file: " + fifo + "\n"},
        {{"convert", zero, dir.filePath("y.qlm")}, "kaleidra-cli: not a regular file: " + zero + "\n"},
        {{"info", rzadki}, "kaleidra-cli: " + rzadki + " is too large for this machine's memory\n"},
        {{"info", "-ok.qlm"}, "kaleidra-cli: info takes one file (see kaleidra-cli --help)\n"},
        {{"convert", "--bad", ok, "y.qlm"}, "kaleidra-cli: unknown option \"--bad\" (see kaleidra-cli --help)\n"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.argumenty.join(' ').toStdString());
        const Wynik w = Uruchom(p.argumenty);
        EXPECT_EQ(w.kod, 1);
        EXPECT_EQ(QString::fromUtf8(w.bledy), p.bledy);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("y.qlm")));

    // "--" ends the options, so a name starting with "-" can follow.
    QProcess p;
    // Relative names such as "-ok.qlm" resolve inside the temporary directory.
    p.setWorkingDirectory(dir.path());
    p.start(KALEIDRA_CLI, {"info", "--", "-ok.qlm"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The same QProcess is started again after the first run finished.
    p.start(KALEIDRA_CLI, {"convert", "--", "-ok.qlm", "-kopia.qlm"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The copy must be byte for byte what saving d produces.
    EXPECT_EQ(Wczytaj(dir.filePath("-kopia.qlm")), ZapiszDokument(d));

    // A name whose bytes are not text in the system's encoding is refused, never altered.
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    // A lone 0xE9 byte is not a valid UTF-8 sequence, so this name cannot be decoded in a UTF-8
    // locale.
    const std::string obcy = folder + "/lat\xe9n.qlm";
    {
        const QByteArray b = ZapiszDokument(d);
        // The file is made through fopen on the raw bytes; a QString path could not hold this name
        // as it is.
        FILE* f = std::fopen(obcy.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(b.constData(), 1, std::size_t(b.size()), f);
        std::fclose(f);
    }
    // One case reads from an undecodable name, the other writes to one. Both must fail with exit
    // code 1 and the same reason.
    for (const std::vector<std::string>& argumenty :
         {std::vector<std::string>{"info", obcy},
          std::vector<std::string>{"convert", QFile::encodeName(ok).toStdString(), folder + "/out\xe9.qlm"}}) {
        const Wynik w = UruchomBajty(argumenty);
        EXPECT_EQ(w.kod, 1);
        EXPECT_TRUE(w.bledy.contains("its bytes are not valid in the system's encoding")) << w.bledy.toStdString();
    }
    // The refused output name must not have been created under any spelling.
    EXPECT_EQ(QDir(dir.path()).entryList({"out*"}, QDir::Files), QStringList());
}

}  // namespace
