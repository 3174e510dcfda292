// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/plikqlm.h"

#include <QBuffer>
#include <QDateTime>
#include <gtest/gtest.h>
#include <string>

namespace {

std::span<const std::uint8_t> Bajty(const QByteArray& b)
{
    // The span points into b's storage, so it is valid only while b is alive and unchanged.
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())};
}

BladQlm Czytaj(const QByteArray& b, c64kvfile& d) { return WczytajDokument(d, Bajty(b)); }

// Liczba appends a 32-bit value low byte first in two's complement; -5, for example, becomes FB FF
// FF FF.
void Liczba(QByteArray& b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char(std::uint32_t(v) >> (8 * i)));
}

// A text is a 4-byte length followed by its raw bytes, with no terminator.
void Tekst(QByteArray& b, const QByteArray& t)
{
    Liczba(b, std::int32_t(t.size()));
    b.append(t);
}

// The header of a 2 x 1 document with the given record and frame counts still to follow.
QByteArray Naglowek(std::int32_t szer = 2, std::int32_t wys = 1, std::uint8_t ramka = 14, std::uint8_t tlo = 6)
{
    QByteArray b(SYGNATURA_QLM, DLUGOSC_SYGNATURY);
    // The two bytes after the signature are version 1.0.
    b.append('\1').append('\0');
    Liczba(b, szer);
    Liczba(b, wys);
    b.append(char(ramka)).append(char(tlo));
    // Two empty texts, then a 14-digit date text.
    Tekst(b, "");
    Tekst(b, "");
    Tekst(b, "20260101120000");
    return b;
}

// A document that uses every field: records, several frames and layers, flags, names, all cell kinds.
c64kvfile Bogaty()
{
    // A 5-column by 3-row document; ustawZnak takes the frame, layer, row and column in that
    // order.
    c64kvfile d(5, 3);
    d.kolorRamki = 2;
    d.kolorTla = 0;
    d.autor = QString::fromUtf8("Żaneta ✓");
    d.nazwa = "Zachód";
    d.dodajObiekt() = {"a", "", QString::fromUtf8("ó")};
    d.dodajObiekt() = {"x", "y", "z"};
    d.dodajKlatke(3);
    d.klatka(1)->czas = 1234;
    d.klatka(1)->warstwa(1)->niewidoczna = true;
    d.klatka(1)->warstwa(2)->zablokowana = true;
    d.klatka(1)->warstwa(2)->nazwa = QString::fromUtf8("góra");
    // The opposite corners take the extreme colour 15 and code 255, one cell sits on the locked
    // top layer, and one cell is erased.
    d.ustawZnak(0, 0, 0, 0, {1, 19});
    d.ustawZnak(0, 0, 2, 4, {15, 255});
    d.ustawZnak(1, 2, 1, 1, {0, 160});
    d.ustawZnak(1, 0, 1, 2, {ZNAK_WYMAZANY, 0});
    return d;
}

TEST(PlikQlm, PustyDokument40x25Ma1083Bajty)
{
    c64kvfile d(40, 25);
    const QByteArray b = ZapiszDokument(d);
    EXPECT_EQ(b.size(), 1083);
    // The first 25 bytes are the 23-byte signature text followed by the version bytes 1 and 0.
    EXPECT_EQ(b.left(25), QByteArray("QLMXFILE petscii-layers\1\0", 25));
    // Reading into a 1 x 1 document shows that loading replaces the size.
    c64kvfile w(1, 1);
    ASSERT_EQ(Czytaj(b, w), BladQlm::Brak);
    EXPECT_TRUE(RowneDokumenty(d, w));
    // Every coloured cell adds its code byte.
    d.ustawZnak(0, 0, 3, 3, {7, 1});
    EXPECT_EQ(ZapiszDokument(d).size(), 1084);
}

TEST(PlikQlm, ZapisIOdczytDajaRownyDokument)
{
    c64kvfile d = Bogaty();
    const QByteArray b = ZapiszDokument(d);
    c64kvfile w(1, 1);
    ASSERT_EQ(Czytaj(b, w), BladQlm::Brak);
    EXPECT_TRUE(RowneDokumenty(d, w));
    EXPECT_EQ(w.obiekt(1)->tekst2, "y");
    EXPECT_EQ(w.pobierzZnak(1, 0, 1, 2)->kolor, ZNAK_WYMAZANY);
    // Written again: byte for byte the same.
    EXPECT_EQ(ZapiszDokument(w), b);

    QBuffer bufor;
    bufor.open(QIODevice::ReadWrite);
    // The device overloads must give the same document as the in-memory ones.
    ASSERT_TRUE(ZapiszDokument(d, bufor));
    c64kvfile z(1, 1);
    ASSERT_EQ(WczytajDokument(z, bufor), BladQlm::Brak);
    EXPECT_TRUE(RowneDokumenty(d, z));
}

TEST(PlikQlm, DataPierwszegoZapisuZostaje)
{
    c64kvfile d(2, 2);
    const QDateTime przed = QDateTime::currentDateTime().addSecs(-1);
    // The first save stamps d.data with the local time as yyyyMMddHHmmss; the bounds allow a
    // second either side.
    ZapiszDokument(d);
    const QDateTime zapis = QDateTime::fromString(d.data, "yyyyMMddHHmmss");
    ASSERT_TRUE(zapis.isValid()) << d.data.toStdString();
    EXPECT_EQ(d.data.size(), 14);
    EXPECT_GE(zapis, przed.addSecs(-1));
    EXPECT_LE(zapis, QDateTime::currentDateTime().addSecs(1));
    // A date already set is kept by later saves and comes back on reading.
    d.data = "19991231235959";
    const QByteArray b = ZapiszDokument(d);
    EXPECT_EQ(d.data, "19991231235959");
    c64kvfile w(1, 1);
    ASSERT_EQ(Czytaj(b, w), BladQlm::Brak);
    EXPECT_EQ(w.data, "19991231235959");
}

TEST(PlikQlm, SygnaturaIWersja)
{
    const QByteArray dobry = [] { c64kvfile d(3, 3); return ZapiszDokument(d); }();
    QByteArray obcy = dobry;
    obcy[0] = 'q';
    struct Przypadek { const char* opis; QByteArray bajty; BladQlm blad; };
    // wersja patches the two version bytes at offsets 23 and 24.
    const auto wersja = [&](char a, char b) { QByteArray x = dobry; x[23] = a; x[24] = b; return x; };
    // Too short or a wrong signature gives E001, any version other than 1.0 gives E002, and a file
    // that ends right after the version gives E003.
    const Przypadek przypadki[] = {
        {"24 bytes", dobry.left(24), BladQlm::E001},
        {"empty", QByteArray(), BladQlm::E001},
        {"foreign", obcy, BladQlm::E001},
        {"text file", QByteArray(100, 'a'), BladQlm::E001},
        {"version 1.0", dobry, BladQlm::Brak},
        {"version 1.5", wersja(1, 5), BladQlm::E002},
        {"version 2.0", wersja(2, 0), BladQlm::E002},
        {"version 2.1", wersja(2, 1), BladQlm::E002},
        {"version only", dobry.left(25), BladQlm::E003},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        c64kvfile d(1, 1);
        EXPECT_EQ(Czytaj(p.bajty, d), p.blad);
    }
    EXPECT_EQ(KodBledu(BladQlm::E001), "E001");
    EXPECT_EQ(KodBledu(BladQlm::E003), "E003");
}

TEST(PlikQlm, PlikUcietyGdziekolwiekDajeE003)
{
    c64kvfile d = Bogaty();
    const QByteArray b = ZapiszDokument(d);
    // Every prefix from 25 bytes up to one byte short of the full file must be refused with E003.
    for (qsizetype n = 25; n < b.size(); ++n) {
        c64kvfile w(1, 1);
        ASSERT_EQ(Czytaj(b.left(n), w), BladQlm::E003) << "cut at " << n;
    }
}

TEST(PlikQlm, OdczytWyrozumialy)
{
    // Three layers carrying 100, 150 and 300 ms: the frame keeps the last; flag byte 2 reads as false;
    // a negative text count is an empty text; trailing bytes are not read.
    QByteArray b = Naglowek();
    Liczba(b, 0);  // records
    Liczba(b, 2);  // frames
    Liczba(b, 3);
    const std::int32_t czasy[] = {100, 150, 300};
    for (std::int32_t czas : czasy) {
        // The first flag byte sets hidden and the second sets locked, as the assertions below
        // check.
        b.append('\2').append('\1');
        Liczba(b, -5);
        Liczba(b, czas);
        // In a 2 x 1 layer, a coloured cell is its colour then its code, while an empty cell is
        // the ZNAK_PUSTY byte alone.
        b.append('\5').append('\x41').append(char(ZNAK_PUSTY));
    }
    Liczba(b, 0);  // a frame stored with no layers still gets one empty layer
    b.append("trailing garbage");
    c64kvfile d(1, 1);
    ASSERT_EQ(Czytaj(b, d), BladQlm::Brak);
    ASSERT_EQ(d.liczbaKlatek(), 2);
    EXPECT_EQ(d.klatka(0)->czas, 300);
    EXPECT_EQ(d.klatka(0)->liczbaWarstw(), 3);
    EXPECT_FALSE(d.klatka(0)->warstwa(0)->niewidoczna);
    EXPECT_TRUE(d.klatka(0)->warstwa(0)->zablokowana);
    EXPECT_TRUE(d.klatka(0)->warstwa(2)->nazwa.isEmpty());
    EXPECT_EQ(*d.pobierzZnak(0, 1, 0, 0), (kvznak{5, 0x41}));
    EXPECT_EQ(d.pobierzZnak(0, 1, 0, 1)->kolor, ZNAK_PUSTY);
    EXPECT_EQ(d.klatka(1)->liczbaWarstw(), 1);
    // A frame stored with no layers gets a time of 200.
    EXPECT_EQ(d.klatka(1)->czas, 200);
    for (const kvznak& z : d.klatka(1)->warstwa(0)->znaki())
        EXPECT_EQ(z, kvznak{});
}

TEST(PlikQlm, NiemozliweDokumentyOdrzucone)
{
    const auto zKlatkami = [](QByteArray b, std::int32_t klatki) {
        Liczba(b, 0);
        Liczba(b, klatki);
        return b;
    };
    struct Przypadek { const char* opis; QByteArray bajty; };
    // A 2^31 - 1 square with no records; the case below adds only a frame count of 1.
    QByteArray olbrzym = Naglowek(0x7FFFFFFF, 0x7FFFFFFF);
    Liczba(olbrzym, 0);
    const Przypadek przypadki[] = {
        {"width 0", zKlatkami(Naglowek(0, 5), 1)},
        {"negative height", zKlatkami(Naglowek(5, -1), 1)},
        {"border colour 16", zKlatkami(Naglowek(2, 1, 16, 0), 1)},
        {"background colour 255", zKlatkami(Naglowek(2, 1, 0, 255), 1)},
        {"no frame", zKlatkami(Naglowek(), 0)},
        {"negative frame count", zKlatkami(Naglowek(), -3)},
        {"2^31 columns in a tiny file", zKlatkami(Naglowek(0x7FFFFFFF, 1), 1) + QByteArray(8, '\0')},
        {"huge size, layer count only", olbrzym + QByteArray("\1\0\0\0", 4)},
        {"many empty frames of a big size", zKlatkami(Naglowek(1000, 1000), 1000000) + QByteArray(4000, '\0')},
        {"huge layer count", zKlatkami(Naglowek(), 1) + QByteArray("\xFF\xFF\xFF\x7F", 4)},
        {"huge record count", Naglowek() + QByteArray("\xFF\xFF\xFF\x7F", 4)},
        {"huge text", Naglowek().left(35) + QByteArray("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        c64kvfile d(1, 1);
        EXPECT_EQ(Czytaj(p.bajty, d), BladQlm::E003);
        // Each case must be refused while the document stays below 64 MiB, so no size is allocated
        // before the file holds its data.
        EXPECT_LT(d.bajtyNaStercie(), std::size_t(64 * 1024 * 1024));
    }
}

class NieprzyjmujacyBufor : public QBuffer {
public:
    qint64 limit = 0;
protected:
    // Writes past limit are shortened to what is left, so the writer sees a short write.
    qint64 writeData(const char* d, qint64 n) override { return QBuffer::writeData(d, std::min(n, limit - pos())); }
};

TEST(PlikQlm, KrotkiZapisZgloszonyJakoNieudany)
{
    c64kvfile d(40, 25);
    NieprzyjmujacyBufor bufor;
    bufor.limit = 500;
    bufor.open(QIODevice::ReadWrite);
    // A 40 x 25 empty document needs 1083 bytes, more than the 500 allowed.
    EXPECT_FALSE(ZapiszDokument(d, bufor));
    bufor.limit = 1 << 20;
    // Once the limit is raised and the position rewound, the same save must succeed.
    bufor.seek(0);
    EXPECT_TRUE(ZapiszDokument(d, bufor));
}

}  // namespace

namespace {

// Small files that describe much: the memory they take stays within a few tens of bytes for each
// of their bytes, and what is read is what the writer gives back.
TEST(PlikQlm, PamiecWProporcjiDoPliku)
{
    struct Przypadek {
        const char* opis;
        QByteArray bajty;
        std::int32_t klatki;
        std::int32_t rekordy;
    };
    QByteArray klatki = Naglowek(8, 4);
    Liczba(klatki, 0);
    Liczba(klatki, 200000);
    // 200000 frames, each only a 4-byte zero layer count.
    klatki.append(QByteArray(4 * 200000, '\0'));
    QByteArray rekordy = Naglowek(40, 25);
    Liczba(rekordy, 100000);
    // Each record is three 4-byte zero lengths, so it is three empty texts; one frame with no
    // layers follows.
    rekordy.append(QByteArray(12 * 100000, '\0'));
    Liczba(rekordy, 1);
    Liczba(rekordy, 0);
    QByteArray warstwy = Naglowek(1, 1);
    Liczba(warstwy, 0);
    Liczba(warstwy, 1);
    Liczba(warstwy, 20000);
    for (int i = 0; i < 20000; ++i) {
        // Each layer is two flag bytes and a zero name length, then time 100 and one empty cell.
        warstwy.append(QByteArray(2 + 4, '\0'));
        Liczba(warstwy, 100);
        warstwy.append(char(ZNAK_PUSTY));
    }
    const Przypadek przypadki[] = {
        {"frames without layers", klatki, 200000, 0},
        {"empty records", rekordy, 1, 100000},
        {"1 x 1 layers", warstwy, 1, 0},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        c64kvfile d(1, 1);
        ASSERT_EQ(Czytaj(p.bajty, d), BladQlm::Brak);
        EXPECT_EQ(d.liczbaKlatek(), p.klatki);
        EXPECT_EQ(d.liczbaObiektow(), p.rekordy);
        // Memory must stay below 32 bytes for each byte of the file.
        EXPECT_LT(d.bajtyNaStercie(), 32 * std::size_t(p.bajty.size()));
        // Every frame has its one empty layer all the same, and it is saved as such.
        const c64kvfile& stale = d;
        // Only the layers case stores more than one layer in its last frame.
        EXPECT_EQ(stale.klatka(p.klatki - 1)->liczbaWarstw(), p.opis == std::string("1 x 1 layers") ? 20000 : 1);
        EXPECT_EQ(*stale.klatka(p.klatki - 1)->warstwa(0)->znak(0, 0), kvznak{});
        c64kvfile kopia(1, 1);
        ASSERT_EQ(Czytaj(ZapiszDokument(d), kopia), BladQlm::Brak);
        EXPECT_TRUE(RowneDokumenty(d, kopia));
    }
}

}  // namespace
