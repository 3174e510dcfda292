// SPDX-License-Identifier: GPL-3.0-or-later
// A file's identity at open and save, and whether the file on disk changed since.
#include "files/dokumentpliki.h"
#include "files/tozsamosc.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Returns n pseudo-random bytes from a linear congruential step seeded by los, each byte being the
// top 8 bits of the new state, so the same seed always gives the same test data.
QByteArray Losowe(int n, std::uint32_t los)
{
    // Uninitialized skips zero filling, since the loop overwrites every byte.
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b) {
        los = los * 1103515245u + 12345u;
        c = char(los >> 24);
    }
    return b;
}

// Feeds b to one SkrotBajtow in pieces of the listed sizes, then the rest in a final piece. With
// {1, 65536, 100000} on 300000 bytes the pieces are 1, 65536, 100000 and 134463. The sizes must
// add up to at most b.size(), or the final size turns negative.
std::uint64_t Skrot(const QByteArray& b, const std::vector<int>& kawalki)
{
    SkrotBajtow s;
    qsizetype od = 0;
    for (int n : kawalki) {
        s.dodaj({reinterpret_cast<const std::uint8_t*>(b.constData()) + od, std::size_t(n)});
        od += n;
    }
    // This final piece may be empty when the sizes already cover b, and with an empty list it is
    // the whole array.
    s.dodaj({reinterpret_cast<const std::uint8_t*>(b.constData()) + od, std::size_t(b.size() - od)});
    return s.wynik();
}

TEST(Tozsamosc, SkrotNieZalezyOdPodzialu)
{
    const QByteArray b = Losowe(300000, 1);
    const std::uint64_t caly = Skrot(b, {});
    std::vector<int> poBajcie(100, 1);
    // The splits include single bytes (100 of them, then 299900 in one piece), empty pieces, and
    // sizes on either side of 65536; each must give the one-piece hash.
    const std::vector<int> podzialy[] = {poBajcie, {65535, 2}, {65536, 65536}, {1, 65536, 100000}, {0, 0, 299999}};
    for (const auto& p : podzialy)
        EXPECT_EQ(Skrot(b, p), caly);
    QByteArray inny = b;
    // One flipped bit, one byte dropped, one zero byte added, and empty against a single zero byte
    // must each change the hash, so length counts as well as content.
    inny[200000] = char(inny[200000] ^ 1);
    EXPECT_NE(Skrot(inny, {}), caly);
    EXPECT_NE(Skrot(b.left(299999), {}), caly);
    EXPECT_NE(Skrot(b + QByteArray(1, '\0'), {}), caly);
    EXPECT_NE(Skrot(QByteArray(), {}), Skrot(QByteArray(1, '\0'), {}));
}

// ZapisZeSkrotem passes writes on to the buffer and into the hash; seeking to the current position
// succeeds, while seeking back fails, so the hashed bytes stay in written order.
TEST(Tozsamosc, UrzadzenieZeSkrotemPiszeTylkoNaprzod)
{
    QBuffer cel;
    cel.open(QIODevice::WriteOnly);
    SkrotBajtow s;
    ZapisZeSkrotem z(cel, s);
    EXPECT_TRUE(z.seek(0));
    EXPECT_EQ(z.write("abcdef"), 6);
    EXPECT_TRUE(z.seek(6));
    EXPECT_FALSE(z.seek(2));
    EXPECT_EQ(z.size(), 6);
    EXPECT_EQ(cel.data(), "abcdef");
    SkrotBajtow oczekiwany;
    oczekiwany.dodaj({reinterpret_cast<const std::uint8_t*>("abcdef"), 6});
    // The hash taken while writing equals the hash of the same six bytes added directly.
    EXPECT_EQ(s.wynik(), oczekiwany.wynik());
}

void Zapisz(const QString& sciezka, const QByteArray& bajty)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bajty), bajty.size());
}

// Another program puts a whole new file in place, as editors save.
void Zastap(const QString& sciezka, const QByteArray& bajty)
{
    // The bytes go to a sibling ".nowy" file that is then renamed over the path, so the old file
    // is replaced rather than rewritten.
    Zapisz(sciezka + ".nowy", bajty);
    ASSERT_EQ(std::rename(QFile::encodeName(sciezka + ".nowy").constData(), QFile::encodeName(sciezka).constData()), 0);
}

// Each case saves a document, optionally rereads it, changes the file on disk, and checks what
// SprawdzPlik reports. A new modification time alone, or an identical copy put in place, counts as
// no change; a same-size edit with its time restored counts as changed, so the check goes by
// content.
TEST(Tozsamosc, PlikZmienionyOdOtwarciaLubZapisu)
{
    struct Przypadek {
        const char* opis;
        std::function<void(const QString&, const QByteArray&)> zmiana;
        ZmianaPliku wynik;
    };
    const Przypadek przypadki[] = {
        {"nothing", [](const QString&, const QByteArray&) {}, ZmianaPliku::Bez},
        {"touched", [](const QString& p, const QByteArray&) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Only the time moves, a minute ahead; the bytes stay as they were.
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
         }, ZmianaPliku::Bez},
        {"replaced by a copy of itself", [](const QString& p, const QByteArray& b) { Zastap(p, b); }, ZmianaPliku::Bez},
        {"replaced by another file", [](const QString& p, const QByteArray& b) { Zastap(p, b + "x"); }, ZmianaPliku::Zmieniony},
        {"replaced by one of the same size", [](const QString& p, const QByteArray& b) {
             QByteArray inny = b;
             // Flipping the last byte keeps the size equal.
             inny[inny.size() - 1] = char(inny.back() ^ 1);
             Zastap(p, inny);
         }, ZmianaPliku::Zmieniony},
        {"one byte written in place, its time set back", [](const QString& p, const QByteArray&) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Byte 40 is XORed with 0x55 and the old time written back; the getChar assert needs
             // the saved file to reach byte 40.
             const QDateTime czas = f.fileTime(QFileDevice::FileModificationTime);
             ASSERT_TRUE(f.seek(40));
             char c = 0;
             ASSERT_TRUE(f.getChar(&c));
             ASSERT_TRUE(f.seek(40));
             ASSERT_TRUE(f.putChar(char(c ^ 0x55)));
             f.flush();
             ASSERT_TRUE(f.setFileTime(czas, QFileDevice::FileModificationTime));
         }, ZmianaPliku::Zmieniony},
        {"grown", [](const QString& p, const QByteArray&) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("ogon");
         }, ZmianaPliku::Zmieniony},
        {"deleted", [](const QString& p, const QByteArray&) { ASSERT_TRUE(QFile::remove(p)); }, ZmianaPliku::Usuniety},
        {"a folder in its place", [](const QString& p, const QByteArray&) {
             ASSERT_TRUE(QFile::remove(p));
             ASSERT_TRUE(QDir().mkdir(p));
         }, ZmianaPliku::Usuniety},
    };
    // Every case runs with the identity from the save and with the one from reading the file.
    for (const bool zOtwarcia : {false, true}) {
        for (const Przypadek& p : przypadki) {
            SCOPED_TRACE(testing::Message() << p.opis << (zOtwarcia ? ", as opened" : ", as saved"));
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString sciezka = dir.filePath("obraz.qlm");
            // One cell is set so the saved file has content to change.
            c64kvfile d(20, 10);
            d.ustawZnak(0, 0, 1, 1, {3, 4});
            TozsamoscPliku t;
            ASSERT_TRUE(ZapiszPlikDokumentu(d, sciezka, &t).zapisano);
            ASSERT_TRUE(t.znana);
            if (zOtwarcia) {
                const WynikOdczytu odczyt = WczytajPlikDokumentu(sciezka);
                ASSERT_TRUE(odczyt.udany());
                // The same file read gives the identity its save gave.
                EXPECT_EQ(odczyt.tozsamosc.skrot, t.skrot);
                EXPECT_EQ(odczyt.tozsamosc.stan, t.stan);
                t = odczyt.tozsamosc;
            }
            QFile f(sciezka);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The bytes are read before the change and passed to the cases that build a copy or a
            // variant of the file.
            const QByteArray bajty = f.readAll();
            f.close();
            EXPECT_EQ(SprawdzPlik(sciezka, t), ZmianaPliku::Bez);
            p.zmiana(sciezka, bajty);
            EXPECT_EQ(SprawdzPlik(sciezka, t), p.wynik);
            // The answer holds when asked again.
            EXPECT_EQ(SprawdzPlik(sciezka, t), p.wynik);
        }
    }
}

// A default identity yields Bez even for a path that does not exist.
TEST(Tozsamosc, NowyDokumentNieMaPliku)
{
    TozsamoscPliku t;
    EXPECT_EQ(SprawdzPlik("/nie/ma/takiego.qlm", t), ZmianaPliku::Bez);
    // A failed save leaves the identity it had.
    c64kvfile d(2, 2);
    // A known hash of 17 shows a save into a missing folder leaves the identity untouched.
    t.znana = true;
    t.skrot = 17;
    EXPECT_FALSE(ZapiszPlikDokumentu(d, "/nie/ma/takiego.qlm", &t).zapisano);
    EXPECT_EQ(t.skrot, 17u);
}

}  // namespace
