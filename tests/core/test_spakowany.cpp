// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/kodowanie.h"
#include "base/listanazw.h"
#include "files/spakowany.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// If the open fails, the failure is recorded but the test goes on, and readAll on the unopened
// file gives empty bytes.
QByteArray CzytajBajty(const QString& sciezka)
{
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    return f.readAll();
}

// These are fatal assertions inside a void helper, so a failure returns only from this helper, not
// from the calling test.
void ZapiszBajty(const QString& sciezka, const QByteArray& b)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(b), b.size());
}

TEST(Spakowany, ZapisDajeStrumienBzip2ZLiniamiCrLf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString p = dir.filePath("a.cdf");
    ListaNazw l;
    l.ustawWartosc("a", "1");
    l.ustawWartosc("b", "2");
    ASSERT_TRUE(ZapiszSpakowany(p, l.tekst()));
    const QByteArray plik = CzytajBajty(p);
    // The stored bytes are the compressed stream itself, starting with the bzip2 header.
    EXPECT_TRUE(plik.startsWith("BZh9"));  // block size 9
    EXPECT_EQ(RozpakujBzip2(plik).value_or("?"), QByteArray("a=1\r\nb=2\r\n"));
    // The list starts non-empty to show that a successful read replaces its contents instead of
    // appending.
    QStringList wczytane{"stare"};
    ASSERT_TRUE(WczytajSpakowany(p, wczytane));
    EXPECT_EQ(wczytane, (QStringList{"a=1", "b=2"}));
}

TEST(Spakowany, KodowanieIZnakiKoncaLinii)
{
    struct Przypadek { const char* opis; QByteArray tekst; QStringList linie; };
    // Cases cover a UTF-8 byte-order mark, plain Windows-1250 and UTF-16 in both byte orders. On
    // line ends, CR, LF and CRLF each end a line; a final line end adds no empty line, but
    // "\r\n\n" yields one.
    const Przypadek przypadki[] = {
        {"utf-8 mark", "\xEF\xBB\xBFz\xC4\x85=1\r\nb=2", {QString::fromUtf8("zą=1"), "b=2"}},
        {"windows-1250", "\xB9\x9C\x9F\xBF\xB3\xEA\xF3\xE6\xF1\xA5\x8C\x8F\xAF\xA3\xCA\xD3\xC6\xD1",
         {QString::fromUtf8("ąśźżłęóćńĄŚŹŻŁĘÓĆŃ")}},
        {"lone LF", "a\nb\nc", {"a", "b", "c"}},
        {"lone CR and mixed", "a\rb\r\n\nc\r\n", {"a", "b", "", "c"}},
        {"NUL ends the text", QByteArray("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"utf-16 LE", QByteArray("\xFF\xFE" "a\0=\0\x05\x01\r\0\n\0", 12), {QString::fromUtf8("a=ą")}},
        {"utf-16 BE", QByteArray("\xFE\xFF\0a\0=\x01\x05", 8), {QString::fromUtf8("a=ą")}},
        {"empty", "", {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const auto linie = RozpakujLinie(SpakujBzip2(p.tekst));
        ASSERT_TRUE(linie.has_value());
        EXPECT_EQ(*linie, p.linie);
    }
}

TEST(Spakowany, TekstSpozaWindows1250ZapisanyJakoUtf8ZZnacznikiem)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("x.lng");
    const QString polski = QString::fromUtf8("żółw=ĄĘ\r\n");
    const QString obcy = QString::fromUtf8("klucz=Привет ✓ €\r\n");
    // Text that fits Windows-1250 is stored as those bytes, with no mark.
    ASSERT_TRUE(ZapiszSpakowany(p, polski));
    EXPECT_EQ(*RozpakujBzip2(CzytajBajty(p)), QByteArray("\xBF\xF3\xB3w=\xA5\xCA\r\n"));
    // Text that does not fit Windows-1250 is stored as UTF-8 starting with its byte-order mark.
    ASSERT_TRUE(ZapiszSpakowany(p, obcy));
    EXPECT_TRUE(RozpakujBzip2(CzytajBajty(p))->startsWith("\xEF\xBB\xBF"));
    QStringList l;
    ASSERT_TRUE(WczytajSpakowany(p, l));
    EXPECT_EQ(l, QStringList{QString::fromUtf8("klucz=Привет ✓ €")});

    // Every byte of the code page survives a round trip.
    QByteArray wszystkie;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            wszystkie.append(char(b));
    QByteArray z;
    // DoWindows1250 must succeed and give back every byte from 1 to 255 except CR and LF, so the
    // decoding and encoding are inverse on them.
    ASSERT_TRUE(DoWindows1250(ZWindows1250(wszystkie), z));
    EXPECT_EQ(z, wszystkie);
}

TEST(Spakowany, UszkodzonyBrakujacyLubObcyPlikJakBrakujacy)
{
    QTemporaryDir dir;
    // The input is long enough that the byte flipped in the middle lies inside compressed data.
    const QByteArray dobry = SpakujBzip2(QByteArray(5000, 'x') + "\r\nkoniec\r\n");
    QByteArray zepsuty = dobry;
    zepsuty[zepsuty.size() / 2] = char(zepsuty[zepsuty.size() / 2] ^ 0x55);
    struct Przypadek { const char* opis; std::optional<QByteArray> zawartosc; };
    const Przypadek przypadki[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"plain text", "a=1\r\n"},
        {"cut short", dobry.left(dobry.size() - 10)},
        {"only the header", "BZh9"},
        {"flipped bits", zepsuty},
        // A few kilobytes that unpack to more than such a file can sensibly hold.
        {"too many lines", SpakujBzip2(QByteArray(MAKS_LINII + 1, '\n'))},
        {"too many lone CR lines", SpakujBzip2(QByteArray(MAKS_LINII + 1, '\r'))},
        {"too large", SpakujBzip2(QByteArray(MAKS_ROZPAKOWANY + 1, 'a'))},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const QString sciezka = dir.filePath(p.opis);
        if (p.zawartosc)
            ZapiszBajty(sciezka, *p.zawartosc);
        // On any failure the list passed in must stay exactly as it was.
        QStringList l{"bez zmian"};
        EXPECT_FALSE(WczytajSpakowany(sciezka, l));
        EXPECT_EQ(l, QStringList{"bez zmian"});
    }
    QStringList l;
    EXPECT_FALSE(WczytajSpakowany(dir.path(), l));  // a folder
    // Right at the limits the file is still read.
    const QString graniczny = dir.filePath("at the limits");
    // The file holds exactly MAKS_LINII line breaks and exactly MAKS_ROZPAKOWANY bytes once
    // unpacked. It reads as MAKS_LINII empty lines plus a final line of 'a's.
    ZapiszBajty(graniczny, SpakujBzip2(QByteArray(MAKS_LINII, '\n') + QByteArray(MAKS_ROZPAKOWANY - MAKS_LINII, 'a')));
    ASSERT_TRUE(WczytajSpakowany(graniczny, l));
    EXPECT_EQ(l.size(), MAKS_LINII + 1);
}

TEST(Spakowany, NieudanyZapisZostawiaStaryPlik)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("ustawienia.cdf");
    ASSERT_TRUE(ZapiszSpakowany(p, "stare=1\r\n"));
    const QByteArray przed = CzytajBajty(p);
    // No write permission on the folder: the temporary file cannot be made.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // The process may still be able to write the folder despite the permissions. The write-failure
    // check then runs only when it truly cannot.
    const bool mozna = QFileInfo(dir.path()).isWritable();  // root writes anyway
    if (!mozna) {
        EXPECT_FALSE(ZapiszSpakowany(p, "nowe=2\r\n"));
    }
    // Write permission is restored before reading back, so the later steps work.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!mozna) {
        EXPECT_EQ(CzytajBajty(p), przed);
    }
    // A target that is a folder cannot be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(ZapiszSpakowany(dir.filePath("folder"), "a=1\r\n"));
    EXPECT_FALSE(ZapiszSpakowany(dir.filePath("nie/ma/takiego/folderu.cdf"), "a=1\r\n"));
    // Only the original file remains after all the failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ustawienia.cdf"});
}

TEST(ListaNazw, WyszukiwanieUstawianieIUsuwanie)
{
    ListaNazw l(QStringList{"RAMKA=t", "bez znaku rownosci", "x=a=b", "ramka=drugi", "=pusta nazwa"});
    // Names match regardless of case, the first matching line wins, and the value is everything
    // after the first '='. A line with no '=' gives an empty value, and the empty name matches
    // "=pusta nazwa".
    EXPECT_EQ(l.wartosc("ramka"), "t");
    EXPECT_EQ(l.wartosc("X"), "a=b");
    EXPECT_EQ(l.wartosc("bez znaku rownosci"), "");
    EXPECT_EQ(l.wartosc("nie ma"), "");
    EXPECT_EQ(l.wartosc(""), "pusta nazwa");
    // An existing name is replaced in place, while a new name is appended as a line at the end.
    l.ustawWartosc("x", "c");
    l.ustawWartosc("nowy", "1");
    EXPECT_EQ(l.linie, (QStringList{"RAMKA=t", "bez znaku rownosci", "x=c", "ramka=drugi", "=pusta nazwa", "nowy=1"}));
    // An empty value removes the first "ramka" line. Its lookup then finds "ramka=drugi", now at
    // index 2.
    l.ustawWartosc("ramka", "");
    EXPECT_EQ(l.wartosc("ramka"), "drugi");
    EXPECT_EQ(l.indeks("RAMKA"), 2);
}

TEST(ListaNazw, LiczbyWSkladniPlikowDanych)
{
    struct Przypadek { const char* tekst; std::optional<std::int64_t> liczba; };
    // Decimal, or hexadecimal after 0x, $ or x with any letter case, is read within 32 bits.
    // $FFFFFFFF wraps to -1, but decimal 2147483648 is refused. Leading spaces are allowed;
    // trailing spaces, stray characters and non-ASCII digits are not.
    const Przypadek przypadki[] = {
        {"16711680", 16711680}, {"0xFF0000", 16711680}, {"$FF0000", 16711680}, {"xff0000", 16711680},
        {"0XfF0000", 16711680}, {"  -12", -12},         {"+7", 7},             {"-$10", -16},
        {"$FFFFFFFF", -1},      {"2147483647", 2147483647}, {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt}, {"$100000000", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"12 ", std::nullopt},  {"1a", std::nullopt},   {"0x", std::nullopt}, {"$", std::nullopt},
        {"- 1", std::nullopt},  {"abc", std::nullopt},  {"١٢", std::nullopt},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(CzytajLiczbe(QString::fromUtf8(p.tekst)), p.liczba);
    }
    ListaNazw l(QStringList{"a=$10", "b=zle", "c=99999999999"});
    // The default comes back whenever the value is missing, is no number, or is out of range.
    EXPECT_EQ(l.liczba("a", 5), 16);
    EXPECT_EQ(l.liczba("b", 5), 5);
    EXPECT_EQ(l.liczba("c", 5), 5);
    EXPECT_EQ(l.liczba("brak", 5), 5);
    l.ustawLiczbe("d", 255);
    EXPECT_EQ(l.wartosc("d"), "255");
}

}  // namespace
