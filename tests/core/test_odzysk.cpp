// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery files: their names, which of them belong to editors that are gone, and their writer.
#include "files/autozapis.h"
#include "files/dokumentpliki.h"
#include "files/odzysk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

QByteArray Zawartosc(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Serializes the document into memory with the same call the recovery writer is checked against,
// so each test can compare a file on disk byte for byte with what this returns; a failed write is
// recorded by EXPECT_TRUE and whatever reached the buffer is still returned.
QByteArray Bajty(const c64kvfile& d)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(ZapiszDokumentJakJest(d, b));
    return b.data();
}

// Builds a deterministic document: frame 0 gets `warstwy` layers whose cells come from a linear
// congruential sequence seeded by `ziarno`. When the high bits modulo 17 are 16 the cell is empty;
// otherwise the colour is those bits modulo 16 and the code is the top byte. With seed 1 the first
// value is 1103527590, its bits above 16 are 16838, 16838 % 17 is 8, so the cell is {6, 65}.
std::unique_ptr<c64kvfile> Dokument(int szerokosc, int wysokosc, int warstwy, std::uint8_t ziarno)
{
    auto d = std::make_unique<c64kvfile>(szerokosc, wysokosc);
    // Starts at 1 because frame 0 is taken to hold one layer already; this adds the rest so
    // indices 0 to warstwy-1 exist below.
    for (int w = 1; w < warstwy; ++w)
        d->klatka(0)->dodajWarstwe();
    std::uint32_t los = ziarno;
    for (int w = 0; w < warstwy; ++w)
        for (kvznak& z : d->warstwa(0, w)->znaki()) {
            los = los * 1103515245u + 12345u;
            z = (los >> 16) % 17 == 16 ? kvznak{} : kvznak{std::uint8_t((los >> 16) % 16), std::uint8_t(los >> 24)};
        }
    // A non-empty author makes the round-trip comparisons also cover that field.
    d->autor = "autor";
    return d;
}

// What an Autozapis reported, gathered on its worker thread.
struct Raporty {
    // Guards `lista`, because the slot appends on the writer's thread while the test reads on its
    // own.
    std::mutex straz;
    std::vector<std::pair<WynikZapisu, QString>> lista;

    explicit Raporty(Autozapis& a)
    {
        // With no context object the lambda runs directly in the emitting thread, which is why
        // every access goes through the mutex.
        QObject::connect(&a, &Autozapis::zapisano, [this](const WynikZapisu& w, const QString& s) {
            const std::lock_guard blokada(straz);
            lista.emplace_back(w, s);
        });
    }
    std::pair<WynikZapisu, QString> ostatni()
    {
        const std::lock_guard blokada(straz);
        // Before any report this returns a default-constructed pair, so its `zapisano` and path
        // are whatever the defaults are.
        return lista.empty() ? std::pair<WynikZapisu, QString>{} : lista.back();
    }
};

QStringList Pliki(const QString& folder)
{
    // Hidden and System are included so dot files and dangling links also show up; the name order
    // makes the result comparable with a literal QStringList.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(Odzysk, NazwyPlikow)
{
    struct Przypadek {
        QString sciezkaDokumentu;
        QString nazwa;
    };
    // Only a trailing .qlm is stripped, in any case and only once; other extensions are kept, and
    // an empty path gives an empty name.
    const Przypadek przypadki[] = {
        {"", ""},
        {"/home/a/obraz.qlm", "obraz"},
        {"/home/a/OBRAZ.QLM", "OBRAZ"},
        {"/home/a/c.d.qlm", "c.d"},
        {"/home/a/notatki.dat", "notatki.dat"},
        {"/home/a/1-2-3.qlm", "1-2-3"},
        {QString::fromUtf8("/home/a/Zażółć.qlm"), QString::fromUtf8("Zażółć")},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(NazwaDokumentuOdzysku(p.sciezkaDokumentu), p.nazwa) << p.sciezkaDokumentu.toStdString();
    // The file name is pid, dash, name and .qlm; an empty name drops the dash as well.
    EXPECT_EQ(NazwaPlikuOdzysku(1234, "obraz"), "1234-obraz.qlm");
    EXPECT_EQ(NazwaPlikuOdzysku(1234, ""), "1234.qlm");
    EXPECT_EQ(FolderOdzysku("/dane/Kaleidra/"), "/dane/Kaleidra/odzysk");

    // A name as long as a file name may be is cut to whole characters, leaving room for the id.
    const QString dlugi = QString(100, u'ż') + QString::fromUtf8("😀😀😀") + QString(100, u'a');
    const QString nazwa = NazwaDokumentuOdzysku("/a/" + dlugi + ".qlm");
    EXPECT_LE(nazwa.toUtf8().size(), 200);
    EXPECT_GE(nazwa.toUtf8().size(), 196);
    EXPECT_TRUE(dlugi.startsWith(nazwa));
    // An emoji is two UTF-16 units, so a cut between them would leave a lone high surrogate at the
    // end.
    EXPECT_FALSE(nazwa.back().isHighSurrogate());
}

// A child that waits until it is killed.
pid_t Dziecko()
{
    // The child never returns into the test framework; only a signal ends it, so the caller must
    // kill and reap it.
    const pid_t p = fork();
    if (p == 0) {
        while (true)
            pause();
    }
    return p;
}

TEST(Odzysk, ZywyProcesTenKtoryZapisal)
{
    const QDateTime teraz = QDateTime::currentDateTime();
    EXPECT_TRUE(ProcesZywy(getpid(), teraz));

    const pid_t dziecko = Dziecko();
    ASSERT_GT(dziecko, 0);
    // A file stamped one second after now was written after the child started, so the child counts
    // as its writer.
    EXPECT_TRUE(ProcesZywy(dziecko, teraz.addSecs(1)));
    // A file written an hour before this process started was written by another that had its id.
    EXPECT_FALSE(ProcesZywy(dziecko, teraz.addSecs(-3600)));
    // SIGKILL cannot be caught, so the child dies without cleanup and stays a zombie until
    // waitpid.
    kill(dziecko, SIGKILL);
    // Killed but not collected yet: gone all the same.
    for (int i = 0; i < 200 && ProcesZywy(dziecko, teraz.addSecs(1)); ++i)
        usleep(10000);
    // After at most 200 polls of 10 ms the zombie must read as gone.
    EXPECT_FALSE(ProcesZywy(dziecko, teraz.addSecs(1)));
    // Once reaped the pid no longer exists, and the answer stays the same.
    waitpid(dziecko, nullptr, 0);
    EXPECT_FALSE(ProcesZywy(dziecko, teraz.addSecs(1)));
}

TEST(Odzysk, ListaPokazujeOsieroconeNajnowszeNajpierw)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The child exits at once and is reaped, giving a pid that belonged to a finished process.
    const pid_t zmarly = fork();
    if (zmarly == 0)
        _exit(0);
    ASSERT_GT(zmarly, 0);
    waitpid(zmarly, nullptr, 0);
    const QString m = QString::number(zmarly);
    const QString ja = QString::number(getpid());
    const QDateTime teraz = QDateTime::currentDateTime();
    struct Plik {
        QString nazwa;
        int wiekSekund;
        int rozmiar;
    };
    // Two files of the dead pid, one of this process, and four whose names break the pid-name.qlm
    // form: no pid, wrong suffix, text before the pid, a leading dash.
    const Plik pliki[] = {
        {m + "-obraz.qlm", 30, 100}, {m + ".qlm", 10, 50},    {ja + "-moj.qlm", 20, 70}, {"obraz.qlm", 5, 10},
        {m + "-x.txt", 5, 10},       {"abc-" + m + ".qlm", 5, 10}, {"-" + m + ".qlm", 5, 10},
    };
    for (const Plik& p : pliki) {
        QFile f(dir.filePath(p.nazwa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(p.rozmiar, 'x'));
        ASSERT_TRUE(f.flush());
        // Back-dating the modification times fixes the expected order: 10, 20, then 30 seconds
        // old.
        ASSERT_TRUE(f.setFileTime(teraz.addSecs(-p.wiekSekund), QFileDevice::FileModificationTime));
    }
    // A symlink with a well-formed name must not be listed, which is why only three entries are
    // expected.
    ASSERT_TRUE(QFile::link(dir.filePath(m + "-obraz.qlm"), dir.filePath(m + "-dowiazanie.qlm")));

    const QList<PlikOdzysku> lista = ListaOdzysku(dir.path());
    ASSERT_EQ(lista.size(), 3);
    struct Oczekiwany {
        QString nazwa;
        QString nazwaDokumentu;
        qint64 pid;
        qint64 rozmiar;
        bool zywy;
    };
    // Newest first whatever the owner; this process's own file is listed too, marked alive.
    const Oczekiwany oczekiwane[] = {
        {m + ".qlm", "", zmarly, 50, false},
        {ja + "-moj.qlm", "moj", getpid(), 70, true},
        {m + "-obraz.qlm", "obraz", zmarly, 100, false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lista[i].sciezka, dir.filePath(oczekiwane[i].nazwa));
        EXPECT_EQ(lista[i].nazwaDokumentu, oczekiwane[i].nazwaDokumentu);
        EXPECT_EQ(lista[i].pid, oczekiwane[i].pid);
        EXPECT_EQ(lista[i].rozmiar, oczekiwane[i].rozmiar);
        EXPECT_EQ(lista[i].zywy, oczekiwane[i].zywy);
        // The oldest file is 30 seconds back, so 31 allows for clock rounding.
        EXPECT_LE(std::abs(lista[i].czas.secsTo(teraz)), 31);
    }
    // Same order, but the live process's file is left out.
    const QList<PlikOdzysku> osierocone = OsieroconeOdzyski(dir.path());
    ASSERT_EQ(osierocone.size(), 2);
    EXPECT_EQ(osierocone[0].sciezka, dir.filePath(m + ".qlm"));
    EXPECT_EQ(osierocone[1].sciezka, dir.filePath(m + "-obraz.qlm"));
    EXPECT_TRUE(UsunOdzysk(osierocone[0].sciezka));
    EXPECT_FALSE(QFile::exists(osierocone[0].sciezka));
    // A folder that does not exist gives an empty list.
    EXPECT_EQ(ListaOdzysku(dir.path() + "/nie-ma").size(), 0);
}

TEST(Autozapis, PiszeKopieZmieniaNazweIUsuwa)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("dane/odzysk");
    const auto d = Dokument(30, 20, 2, 1);
    {
        // The folder does not exist yet; after the first write a file appears in it, named from
        // the pid given here.
        Autozapis a(folder, 4242);
        Raporty raporty(a);
        // Nothing has been written yet, so there is no path.
        EXPECT_TRUE(a.sciezka().isEmpty());
        a.Zapisz(d->kopia(), "/gdzies/obraz.qlm");
        a.Czekaj();
        const QString pierwszy = folder + "/4242-obraz.qlm";
        EXPECT_EQ(a.sciezka(), pierwszy);
        EXPECT_TRUE(raporty.ostatni().first.zapisano);
        EXPECT_EQ(raporty.ostatni().second, pierwszy);
        // Written as it is: a document never saved keeps its empty date.
        EXPECT_EQ(Zawartosc(pierwszy), Bajty(*d));
        const WynikOdczytu odczyt = WczytajPlikDokumentu(pierwszy);
        ASSERT_TRUE(odczyt.udany());
        EXPECT_TRUE(RowneDokumenty(*odczyt.dokument, *d));

        // Saved under another name: one file, of the new name.
        d->ustawZnak(0, 0, 0, 0, {1, 2});
        a.Zapisz(d->kopia(), "/gdzies/inny.qlm");
        a.Czekaj();
        // The file under the old name is gone and no temporary file is left, hidden ones included.
        EXPECT_EQ(Pliki(folder), QStringList{"4242-inny.qlm"});
        EXPECT_EQ(Zawartosc(a.sciezka()), Bajty(*d));

        // Copies handed over quickly: the newest is what stays.
        for (std::uint8_t i = 0; i < 5; ++i) {
            d->ustawZnak(0, 1, 0, 0, {i, i});
            a.Zapisz(d->kopia(), "");
        }
        a.Czekaj();
        EXPECT_EQ(Pliki(folder), QStringList{"4242.qlm"});
        EXPECT_EQ(Zawartosc(folder + "/4242.qlm"), Bajty(*d));

        // Deletes the file and clears the path; the write after it creates the file again.
        a.Usun();
        a.Czekaj();
        EXPECT_TRUE(Pliki(folder).isEmpty());
        EXPECT_TRUE(a.sciezka().isEmpty());

        a.Zapisz(d->kopia(), "");
        a.Czekaj();
    }
    // Closed without Usun, as a crash would end it: the file stays for the next start.
    EXPECT_EQ(Pliki(folder), QStringList{"4242.qlm"});
}

// The copy written is the document as it was when handed over, whatever editing follows at once.
TEST(Autozapis, EdycjaPodczasZapisuNieZmieniaKopii)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A 1000 x 1000 document of four layers keeps the write busy long enough for the edits below
    // to overlap it.
    auto d = Dokument(1000, 1000, 4, 2);
    const QByteArray przed = Bajty(*d);
    Autozapis a(dir.path());
    a.Zapisz(d->kopia(), "");
    // Clears every cell, removes a layer and shrinks the document while the worker may still be
    // writing.
    for (int w = 0; w < 4; ++w)
        for (kvznak& z : d->warstwa(0, w)->znaki())
            z = {ZNAK_PUSTY, 0};
    d->klatka(0)->usunWarstwe(1);
    d->zmienRozmiar(10, 10);
    a.Czekaj();
    EXPECT_EQ(Zawartosc(a.sciezka()), przed);
}

// Runs `f` with files limited to `limit` bytes, as a full disk would cut them.
template <class F>
void ZLimitem(rlim_t limit, F f)
{
    // With SIGXFSZ ignored, passing the size limit makes the write fail with an error instead of
    // killing the test process.
    const auto stary = std::signal(SIGXFSZ, SIG_IGN);
    rlimit przedtem{};
    getrlimit(RLIMIT_FSIZE, &przedtem);
    rlimit malo = przedtem;
    malo.rlim_cur = limit;
    // Only the soft limit is lowered, so the old one can be put back afterwards.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &malo), 0);
    f();
    setrlimit(RLIMIT_FSIZE, &przedtem);
    std::signal(SIGXFSZ, stary);
}

TEST(Autozapis, PelnyDyskZostawiaPoprzedniPlik)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Autozapis a(dir.path(), 7);
    Raporty raporty(a);
    const auto maly = Dokument(10, 10, 1, 3);
    a.Zapisz(maly->kopia(), "/a/obraz.qlm");
    a.Czekaj();
    const QString plik = dir.filePath("7-obraz.qlm");
    const QByteArray stary = Zawartosc(plik);
    ASSERT_EQ(stary, Bajty(*maly));

    // 80000 cells of at least one byte each cannot fit in 4096 bytes, so both writes below must
    // fail.
    const auto duzy = Dokument(200, 200, 2, 4);
    for (const char* sciezka : {"/a/obraz.qlm", "/a/inny.qlm"}) {
        SCOPED_TRACE(sciezka);
        ZLimitem(4096, [&] {
            a.Zapisz(duzy->kopia(), sciezka);
            a.Czekaj();
        });
        const auto [wynik, cel] = raporty.ostatni();
        EXPECT_FALSE(wynik.zapisano);
        EXPECT_EQ(wynik.powod, PowodZapisu::BladSystemu);
        EXPECT_FALSE(wynik.bladSystemu.isEmpty());
        // The report names the intended target even on failure, for example 7-inny.qlm for the
        // second path.
        EXPECT_EQ(cel, dir.filePath(QString("7-") + NazwaDokumentuOdzysku(sciezka) + ".qlm"));
        // The last good recovery file stays, under its own name, and nothing else is left.
        EXPECT_EQ(Zawartosc(plik), stary);
        EXPECT_EQ(a.sciezka(), plik);
        EXPECT_EQ(Pliki(dir.path()), QStringList{"7-obraz.qlm"});
    }
}

TEST(Autozapis, UsuniecieWTrakcieZapisuNieZostawiaPlikow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A large document, so Usun arrives while the second write is still running.
    const auto d = Dokument(1500, 1500, 3, 5);
    Autozapis a(dir.path(), 8);
    a.Zapisz(d->kopia(), "");
    a.Czekaj();
    a.Zapisz(d->kopia(), "/a/b.qlm");
    a.Usun();
    a.Czekaj();
    // Neither the first file, nor the interrupted second, nor any temporary file remains.
    EXPECT_TRUE(Pliki(dir.path()).isEmpty());
    EXPECT_TRUE(a.sciezka().isEmpty());
}

// A link planted under the recovery file's name does not lead the write to the user's file.
TEST(Autozapis, NigdyNiePiszePlikuUzytkownika)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString uzytkownika = dir.filePath("obraz.qlm");
    QFile f(uzytkownika);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("praca uzytkownika");
    f.close();
    const QString folder = dir.filePath("odzysk");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The link has exactly the name pid 9 and "obraz" produce, and points at the user's file.
    ASSERT_TRUE(QFile::link(uzytkownika, folder + "/9-obraz.qlm"));
    const auto d = Dokument(5, 5, 1, 6);
    Autozapis a(folder, 9);
    a.Zapisz(d->kopia(), uzytkownika);
    a.Czekaj();
    EXPECT_EQ(Zawartosc(uzytkownika), "praca uzytkownika");
    // The writer replaced the link with a regular file instead of writing through it.
    EXPECT_FALSE(QFileInfo(folder + "/9-obraz.qlm").isSymLink());
    EXPECT_EQ(Zawartosc(folder + "/9-obraz.qlm"), Bajty(*d));
}

}  // namespace
