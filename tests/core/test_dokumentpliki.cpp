// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/wymiary.h"
#include "files/dokumentpliki.h"
#include "files/spakowany.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <csignal>
#include <tuple>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Two-frame sample shared by the tests: cell (0,2) of frame 0 layer 0, and cell (2,6) of the added
// frame's layer 1 (the last row and column of the 7 by 3 grid), so a save that dropped the second
// frame, a layer or an edge cell would break equality.
c64kvfile Przyklad()
{
    c64kvfile d(7, 3);
    d.kolorRamki = 2;
    d.kolorTla = 0;
    d.autor = "Autor";
    d.ustawZnak(0, 0, 1, 2, {5, 200});
    d.dodajKlatke(2);
    d.ustawZnak(1, 1, 2, 6, {15, 1});
    return d;
}

QByteArray Zawartosc(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PlikiDokumentu, ZapisIOdczytDajaRownyDokument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sciezka = dir.filePath("obraz.qlm");
    c64kvfile d = Przyklad();
    const WynikZapisu z = ZapiszPlikDokumentu(d, sciezka);
    ASSERT_TRUE(z.zapisano) << z.bladSystemu.toStdString();
    // A successful save leaves 14 bytes in the document's data; the failed save below must leave
    // that data empty.
    EXPECT_EQ(d.data.size(), 14);
    const WynikOdczytu o = WczytajPlikDokumentu(sciezka);
    ASSERT_TRUE(o.udany());
    EXPECT_TRUE(RowneDokumenty(*o.dokument, d));
    // A file just written by this process can be written again, so it is not reported read-only.
    EXPECT_FALSE(PlikTylkoDoOdczytu(sciezka));
}

TEST(PlikiDokumentu, NieudanyZapisZostawiaPoprzedniPlikIDate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sciezka = dir.filePath("obraz.qlm");
    c64kvfile d = Przyklad();
    ASSERT_TRUE(ZapiszPlikDokumentu(d, sciezka).zapisano);
    const QByteArray przed = Zawartosc(sciezka);

    // The disk fills up halfway through the new file.
    c64kvfile nowy(200, 200);
    for (kvznak& z : nowy.klatka(0)->warstwa(0)->znaki())
        z = {1, 2};
    WynikZapisu z;
    {
        // With SIGXFSZ ignored, a write past the file size limit fails with an error instead of
        // killing the test process.
        const auto stary = std::signal(SIGXFSZ, SIG_IGN);
        rlimit przedtem{};
        getrlimit(RLIMIT_FSIZE, &przedtem);
        rlimit malo = przedtem;
        // Only the soft limit is lowered, so the saved hard limit can be restored afterwards.
        malo.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &malo), 0);
        z = ZapiszPlikDokumentu(nowy, sciezka);
        // The old limit and signal handler are restored before any assertion, so a failure here
        // cannot leave later tests unable to write files.
        setrlimit(RLIMIT_FSIZE, &przedtem);
        std::signal(SIGXFSZ, stary);
    }
    EXPECT_FALSE(z.zapisano);
    EXPECT_FALSE(z.bladSystemu.isEmpty());
    EXPECT_TRUE(nowy.data.isEmpty());
    // The earlier file keeps its exact bytes, and the folder holds no other file, so nothing
    // written on the way to the failure is left behind.
    EXPECT_EQ(Zawartosc(sciezka), przed);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"obraz.qlm"});

    // This path runs through an existing regular file as if it were a folder, so the save fails
    // before writing and still reports a system reason.
    const WynikZapisu brak = ZapiszPlikDokumentu(nowy, dir.filePath("obraz.qlm/w/pliku.qlm"));
    EXPECT_FALSE(brak.zapisano);
    EXPECT_FALSE(brak.bladSystemu.isEmpty());
}

TEST(PlikiDokumentu, BledyOdczytuMajaKodLubPowodSystemu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    c64kvfile d = Przyklad();
    const QByteArray dobry = ZapiszDokument(d);
    struct Case { const char* nazwa; QByteArray bajty; BladQlm blad; };
    // Unreadable content and an empty file both give E001; a valid file cut short by three bytes
    // gives E003. Format errors carry no system text.
    const Case cases[] = {
        {"tekst.qlm", "to nie jest plik projektu", BladQlm::E001},
        {"pusty.qlm", "", BladQlm::E001},
        {"urwany.qlm", dobry.left(dobry.size() - 3), BladQlm::E003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        QFile f(dir.filePath(c.nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bajty);
        f.close();
        const WynikOdczytu o = WczytajPlikDokumentu(f.fileName());
        EXPECT_FALSE(o.udany());
        EXPECT_EQ(o.blad, c.blad);
        EXPECT_TRUE(o.bladSystemu.isEmpty());
    }
    // A missing file and a folder fail at the system level, so the system text is filled in
    // instead.
    for (const QString& sciezka : {dir.filePath("nie_ma.qlm"), dir.path()}) {
        const WynikOdczytu o = WczytajPlikDokumentu(sciezka);
        EXPECT_FALSE(o.udany());
        EXPECT_FALSE(o.bladSystemu.isEmpty()) << sciezka.toStdString();
    }
}

// Files that are not plain project files on disk are refused at once, without reading them.
TEST(PlikiDokumentu, SpecjalnePlikiOdrzuconeBezCzytania)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath("x.qlm");
    // Opening a FIFO for reading blocks until a writer appears, so this case hangs the test unless
    // the file is refused before it is opened.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.qlm");
    // A link to an endless device: reading it would never reach end of file.
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    // Larger than this machine's memory, and nothing but a hole after its first bytes: a foreign
    // file, and a project whose frame count asks for more frames than memory could hold.
    const std::uint64_t pamiec = PamiecDlaDokumentu();
    const QString rzadkiObcy = dir.filePath("rzadki_obcy.qlm");
    const QString rzadkiProjekt = dir.filePath("rzadki.qlm");
    const QString zOgonem = dir.filePath("z_ogonem.qlm");
    QByteArray miliardyKlatek = QByteArray(SYGNATURA_QLM, DLUGOSC_SYGNATURY) + QByteArray("\1\0\1\0\0\0\1\0\0\0\16\6", 12)
                              + QByteArray(16, '\0') + QByteArray("\377\377\377\177", 4);
    c64kvfile d = Przyklad();
    for (const auto& [sciezka, poczatek, rozmiar] :
         {std::tuple{rzadkiObcy, QByteArray("not a project"), pamiec + 4096},
          std::tuple{rzadkiProjekt, miliardyKlatek, std::uint64_t(miliardyKlatek.size()) + 4 * std::uint64_t(INT32_MAX)},
          std::tuple{zOgonem, ZapiszDokument(d), pamiec + 4096}}) {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(poczatek), poczatek.size());
        // Growing the file with resize leaves a hole, so these huge files take almost no disk
        // space.
        ASSERT_TRUE(f.resize(qint64(rozmiar))) << f.errorString().toStdString();
    }
    // What follows the last layer is never read, however large: the document is what it asks for.
    const WynikOdczytu ogon = WczytajPlikDokumentu(zOgonem);
    ASSERT_TRUE(ogon.udany());
    EXPECT_TRUE(RowneDokumenty(*ogon.dokument, d));
    struct Case {
        QString sciezka;
        PowodOdczytu powod;
        BladQlm blad;
        QString tekst;
    };
    const Case cases[] = {
        {dir.path(), PowodOdczytu::NieZwyklyPlik, BladQlm::Brak, "not a regular file: " + dir.path()},
        {fifo, PowodOdczytu::NieZwyklyPlik, BladQlm::Brak, "not a regular file: " + fifo},
        {zero, PowodOdczytu::NieZwyklyPlik, BladQlm::Brak, "not a regular file: " + zero},
        {dir.filePath("brak.qlm"), PowodOdczytu::NieMaPliku, BladQlm::Brak, "No such file or directory"},
        {rzadkiObcy, PowodOdczytu::Brak, BladQlm::E001, ""},
        {rzadkiProjekt, PowodOdczytu::ZaDuzy, BladQlm::Brak, rzadkiProjekt + " is too large for this machine's memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sciezka.toStdString());
        const WynikOdczytu o = WczytajPlikDokumentu(c.sciezka);
        EXPECT_FALSE(o.udany());
        EXPECT_EQ(o.powod, c.powod);
        EXPECT_EQ(o.blad, c.blad);
        EXPECT_EQ(o.bladSystemu, c.tekst);
        // The packed reader refuses the same paths and must leave its output list exactly as it
        // was.
        QStringList lista{"nietknieta"};
        EXPECT_FALSE(WczytajSpakowany(c.sciezka, lista));
        EXPECT_EQ(lista, QStringList{"nietknieta"});
    }
}

TEST(PlikiDokumentu, PlikBezPrawaZapisuJestTylkoDoOdczytu)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sciezka = dir.filePath("ro.qlm");
    c64kvfile d = Przyklad();
    ASSERT_TRUE(ZapiszPlikDokumentu(d, sciezka).zapisano);
    // Owner-read only, so the file cannot be opened for writing.
    ASSERT_TRUE(QFile::setPermissions(sciezka, QFile::ReadOwner));
    EXPECT_TRUE(PlikTylkoDoOdczytu(sciezka));
    // A path with no file yet can still be created, so it is not read-only.
    EXPECT_FALSE(PlikTylkoDoOdczytu(dir.filePath("nowy.qlm")));
    // The folder keeps its trailing slash; a bare file name has no folder and gives an empty
    // string.
    EXPECT_EQ(FolderPliku("/a/b/c.qlm"), "/a/b/");
    EXPECT_EQ(FolderPliku("c.qlm"), "");
}

TEST(Wymiary, LiczbaZPolaAlboBiezacaIGornaGranica)
{
    struct Case { QString tekst; std::int32_t wynik; };
    // 25 is the current value. Text that is not wholly a number, including a trailing letter,
    // gives 25. A leading space is accepted. Zero and negatives are raised to 1.
    const Case cases[] = {{"80", 80}, {"abc", 25}, {"", 25}, {"0", 1}, {"-3", 1}, {" 12", 12}, {"12a", 25}};
    for (const Case& c : cases)
        EXPECT_EQ(CzytajWymiar(c.tekst, 25), c.wynik) << c.tekst.toStdString();
    // 4096 in both dimensions is accepted. 4097 in the first dimension, or 100000 in the second,
    // is refused with the key "wymiary_za_duze".
    EXPECT_TRUE(OdmowaWymiarow(4096, 4096).isEmpty());
    EXPECT_EQ(OdmowaWymiarow(4097, 1), "wymiary_za_duze");
    EXPECT_EQ(OdmowaWymiarow(1, 100000), "wymiary_za_duze");
}

}  // namespace
