// SPDX-License-Identifier: GPL-3.0-or-later
// The table of output formats: every entry writes its own kind of file from the job, refusals
// come before any file is touched, and failures keep an older file, each answered in one result.
#include "export/c64/eksportc64.h"
#include "export/formaty.h"
#include "files/dokumentpliki.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {

TablicaZnakow TablicaProbna()
{
    TablicaZnakow t;
    for (int n = 0; n < 256; ++n)
        t.znaki[std::size_t(n)] = {std::uint8_t(n), 0x18, 0x24, 0x42, 0x81, 0x42, 0x24, std::uint8_t(255 - n)};
    return t;
}

QByteArray Bajty(const QString& sciezka)
{
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << sciezka.toStdString();
    return f.readAll();
}

void Zapisz(const QString& sciezka, const QByteArray& bajty)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bajty), bajty.size());
}

// A 6 x 4 work of three frames, every cell different from frame to frame, shown at 2x with the
// grid and the border, the second frame current, the shifted set, the C64 screen from (1, 2).
struct Praca {
    explicit Praca(int kolumny = 6, int wiersze = 4, int klatki = 3) : dokument(kolumny, wiersze)
    {
        for (int k = 1; k < klatki; ++k)
            dokument.dodajKlatke(1);
        std::uint32_t x = 99;
        for (int k = 0; k < klatki; ++k) {
            dokument.klatka(k)->czas = 100 * (k + 1);
            for (int r = 0; r < wiersze; ++r)
                for (int c = 0; c < kolumny; ++c) {
                    x = x * 1664525u + 1013904223u;
                    dokument.ustawZnak(k, 0, r, c, {std::uint8_t((x >> 8) % 16), std::uint8_t(x >> 24)});
                }
        }
        zadanie.scena.dokument = &dokument;
        zadanie.scena.aktualnaKlatka = klatki > 1 ? 1 : 0;
        zadanie.scena.zestawShifted = true;
        zadanie.scena.glify = &glify;
        zadanie.scena.paleta = &DOMYSLNA_PALETA;
        zadanie.widok = WidokEkranu{16, true, true};
        zadanie.kolumna = std::min(1, kolumny - 1);
        zadanie.wiersz = std::min(2, wiersze - 1);
        EXPECT_TRUE(glify.BudujZnaki(TablicaProbna(), 16, DOMYSLNA_PALETA, dokument.kolorTla));
    }
    OpcjeC64 opcjeC64() const
    {
        OpcjeC64 o;
        o.kolumna = zadanie.kolumna;
        o.wiersz = zadanie.wiersz;
        o.shifted = true;
        o.klatka = zadanie.scena.aktualnaKlatka;
        return o;
    }
    c64kvfile dokument;
    ZestawGlifow glify;
    ZadanieEksportu zadanie;
};

TEST(FormatyEksportu, KazdyFormatPiszeSwojPlikZZadania)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Praca p;
    // The still is the frame as the workspace shows it: the current frame, grid and border included.
    const QImage stopklatka = ObrazStopklatki(p.zadanie.scena, p.zadanie.widok).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(stopklatka.size(), QSize(6 * 16 + 5 + 128, 4 * 16 + 3 + 128));
    auto obraz = [&](const QString& plik, const char* format) {
        QImageReader czytnik(plik, format);
        const QImage o = czytnik.read();
        EXPECT_FALSE(o.isNull()) << czytnik.errorString().toStdString();
        return o.convertToFormat(QImage::Format_RGB888);
    };
    const std::map<std::string, std::function<void(const QString&)>> sprawdz = {
        {"qlm",
         [&](const QString& plik) {
             const WynikOdczytu o = WczytajPlikDokumentu(plik);
             ASSERT_TRUE(o.udany());
             // The copy carries the date of its writing when the document has none; the document
             // itself does not change by an export (that would slip past the edit history).
             const QString data = p.dokument.data;
             EXPECT_TRUE(data.isEmpty()) << "the export changed the document";
             EXPECT_FALSE(o.dokument->data.isEmpty());
             if (data.isEmpty())
                 p.dokument.data = o.dokument->data;
             EXPECT_TRUE(RowneDokumenty(*o.dokument, p.dokument));
             p.dokument.data = data;
         }},
        {"png",
         [&](const QString& plik) {
             const QByteArray b = Bajty(plik);
             ASSERT_TRUE(b.startsWith("\x89PNG"));
             EXPECT_EQ(int(quint8(b[24])), 8);  // 8 bits a sample
             EXPECT_EQ(int(quint8(b[25])), 2);  // RGB
             EXPECT_EQ(obraz(plik, "png"), stopklatka);
         }},
        {"bmp",
         [&](const QString& plik) {
             const QByteArray b = Bajty(plik);
             ASSERT_TRUE(b.startsWith("BM"));
             EXPECT_EQ(int(quint8(b[28])), 24);
             EXPECT_EQ(obraz(plik, "bmp"), stopklatka);
         }},
        {"jpg",
         [&](const QString& plik) {
             EXPECT_TRUE(Bajty(plik).startsWith("\xFF\xD8\xFF"));
             EXPECT_EQ(obraz(plik, "jpeg").size(), stopklatka.size());
         }},
        // Animation frames never show the grid: the picture is smaller than the still by its lines.
        {"gif",
         [&](const QString& plik) {
             QImageReader czytnik(plik, "gif");
             EXPECT_EQ(czytnik.imageCount(), 3);
             EXPECT_EQ(czytnik.size(), QSize(6 * 16 + 128, 4 * 16 + 128));
         }},
        {"avi",
         [&](const QString& plik) {
             const QByteArray b = Bajty(plik);
             EXPECT_TRUE(b.startsWith("RIFF"));
             EXPECT_EQ(b.mid(8, 4), QByteArray("AVI "));
         }},
        {"mp4", [&](const QString& plik) { EXPECT_EQ(Bajty(plik).mid(4, 4), QByteArray("ftyp")); }},
        {"prg",
         [&](const QString& plik) {
             WynikC64 w;
             EXPECT_EQ(Bajty(plik), ProgramC64(p.dokument, p.opcjeC64(), w));
         }},
        {"seq", [&](const QString& plik) { EXPECT_EQ(Bajty(plik), StrumienSeq(p.dokument, p.opcjeC64())); }},
        {"asm", [&](const QString& plik) { EXPECT_EQ(Bajty(plik), TekstAsm(p.dokument, p.opcjeC64())); }},
    };
    std::set<QString> nazwy;
    for (const FormatEksportu& f : FormatyEksportu()) {
        SCOPED_TRACE(f.id);
        // A format added to the table is checked here too.
        ASSERT_TRUE(sprawdz.count(f.id)) << "no check for format " << f.id;
        const QString plik = dir.filePath("praca." + f.rozszerzenie());
        int postepy = 0;
        const WynikFormatu w = ZapiszFormat(f, p.zadanie, plik, [&](int, int) { return ++postepy > 0; });
        ASSERT_TRUE(w.ok()) << w.tekst.toStdString();
        EXPECT_TRUE(w.klucz.isEmpty() && w.tekst.isEmpty()) << w.tekst.toStdString();
        sprawdz.at(f.id)(plik);
        // Only animations report their frames.
        EXPECT_EQ(postepy > 0, f.grupa == GrupaFormatu::Animacja);
        nazwy.insert(f.nazwa);
    }
    EXPECT_EQ(nazwy.size(), FormatyEksportu().size());
}

TEST(FormatyEksportu, RozszerzeniaWskazujaFormat)
{
    for (const FormatEksportu& f : FormatyEksportu()) {
        EXPECT_EQ(FormatId(QString::fromLatin1(f.id)), &f);
        EXPECT_EQ(f.rozszerzenie(), QLatin1String(f.rozszerzenia.front()));
        for (const char* r : f.rozszerzenia) {
            EXPECT_EQ(FormatRozszerzenia(QLatin1String(r)), &f) << r;
            EXPECT_EQ(FormatRozszerzenia(QString::fromLatin1(r).toUpper()), &f) << r;
        }
    }
    struct Case {
        const char* rozszerzenie;
        const char* id;  // nullptr: no format
    };
    const Case przypadki[] = {
        {"jpeg", "jpg"}, {"JPG", "jpg"}, {"Gif", "gif"}, {"qlm", "qlm"},
        {"", nullptr},   {".png", nullptr}, {"xyz", nullptr}, {"pn", nullptr},
    };
    for (const Case& c : przypadki) {
        const FormatEksportu* f = FormatRozszerzenia(QLatin1String(c.rozszerzenie));
        EXPECT_EQ(f ? f->id : nullptr, c.id ? FormatId(QString::fromLatin1(c.id))->id : nullptr) << c.rozszerzenie;
    }
    EXPECT_EQ(FormatId(u"PNG"), nullptr);
}

// What a format cannot make is refused with its message before any file is touched.
TEST(FormatyEksportu, OdmowaPrzedZapisemZostawiaStaryPlik)
{
    struct Case {
        const char* opis;
        const char* id;
        int kolumny, wiersze, klatki;
        std::function<void(ZadanieEksportu&)> ustaw;
        QString klucz;
        QStringList argumenty;
        QString tekst;
    };
    const std::vector<Case> przypadki = {
        {"png at 2x, 1x fits", "png", 2000, 2000, 1, [](ZadanieEksportu&) {}, "eksport_za_duzy", {"2", "1"},
         "the picture would be 34127 x 34127 pixels, too large to make; the largest zoom that fits is 1"},
        {"gif even at 1x", "gif", 4096, 4096, 1, [](ZadanieEksportu& z) { z.widok = {8, true, false}; },
         "eksport_za_duzy_zaden", {}, "the picture would be 32832 x 32832 pixels, too large to make even at zoom 1"},
        // A still counts the grid's lines.
        {"bmp with the grid at 3x, 2x fits", "bmp", 1300, 1300, 1, [](ZadanieEksportu& z) { z.widok.ustawPowiekszenie(3); },
         "eksport_za_duzy", {"3", "2"}, "the picture would be 32627 x 32627 pixels, too large to make; the largest zoom that fits is 2"},
        {"still of a frame that is not there", "jpg", 6, 4, 2, [](ZadanieEksportu& z) { z.scena.aktualnaKlatka = 2; },
         {}, {}, "frame 3 does not exist (the document has 2)"},
        {"seq of a frame that is not there", "seq", 6, 4, 2, [](ZadanieEksportu& z) { z.scena.aktualnaKlatka = 5; },
         {}, {}, "frame 6 does not exist (the document has 2)"},
        {"origin past the right edge", "prg", 6, 4, 1, [](ZadanieEksportu& z) { z.kolumna = 6; }, {}, {},
         "origin 6,2 lies outside the document (6 x 4 cells)"},
        {"origin past the bottom", "asm", 6, 4, 1, [](ZadanieEksportu& z) { z.wiersz = 4; }, {}, {},
         "origin 1,4 lies outside the document (6 x 4 cells)"},
        // Found only while writing: the program would not fit in the C64's memory.
        {"animation too long for the C64", "prg", 40, 25, 80, [](ZadanieEksportu& z) { z.kolumna = z.wiersz = 0; },
         KLUCZ_C64_ZA_DUZO, {}, {}},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        Praca p(c.kolumny, c.wiersze, c.klatki);
        c.ustaw(p.zadanie);
        const FormatEksportu* f = FormatId(QString::fromLatin1(c.id));
        ASSERT_TRUE(f);
        const QString plik = dir.filePath("praca." + f->rozszerzenie());
        Zapisz(plik, "old");
        const WynikFormatu w = ZapiszFormat(*f, p.zadanie, plik);
        EXPECT_EQ(w.kod, KodFormatu::Odmowa);
        EXPECT_EQ(w.klucz, c.klucz);
        if (c.klucz == KLUCZ_C64_ZA_DUZO) {
            ASSERT_EQ(w.argumenty.size(), 2);
            EXPECT_EQ(w.argumenty[1], "80");
            EXPECT_TRUE(w.tekst.startsWith("The animation does not fit in the C64's memory: ")) << w.tekst.toStdString();
        } else {
            EXPECT_EQ(w.argumenty, c.argumenty);
            EXPECT_EQ(w.tekst, c.tekst);
            // The check alone answers the same, so callers can ask before choosing a file.
            EXPECT_EQ(f->sprawdz(p.zadanie).tekst, c.tekst);
        }
        EXPECT_EQ(Bajty(plik), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Animation frames never show the grid: a work whose still at 3x is too large with the grid's
    // lines fits as an animation at 3x.
    Praca p(950, 950, 1);
    p.zadanie.widok = WidokEkranu{24, true, true};
    EXPECT_EQ(FormatId(u"png")->sprawdz(p.zadanie).kod, KodFormatu::Odmowa);
    EXPECT_TRUE(FormatId(u"gif")->sprawdz(p.zadanie).ok());
}

// A file that cannot be written names itself and the reason; a stopped export is no error; both
// leave an older file as it was.
TEST(FormatyEksportu, BladZapisuIPrzerwanieZostawiajaStaryPlik)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Praca p;
    for (const char* id : {"png", "gif", "seq", "qlm"}) {
        SCOPED_TRACE(id);
        const FormatEksportu& f = *FormatId(QString::fromLatin1(id));
        // A folder stands where the file should go.
        const QString folder = dir.filePath(QStringLiteral("folder.") + f.rozszerzenie());
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        const WynikFormatu w = ZapiszFormat(f, p.zadanie, folder);
        EXPECT_EQ(w.kod, KodFormatu::BladZapisu);
        EXPECT_EQ(w.klucz, f.grupa == GrupaFormatu::C64 ? KLUCZ_C64_BLAD_ZAPISU : "eksport_blad_zapisu");
        ASSERT_EQ(w.argumenty.size(), 2);
        EXPECT_EQ(w.argumenty[0], folder);
        EXPECT_FALSE(w.argumenty[1].isEmpty());
        EXPECT_EQ(w.powod, PowodZapisu::BladSystemu);
        EXPECT_EQ(w.tekst, QStringLiteral("cannot write %1: %2").arg(folder, w.argumenty[1]));
        EXPECT_TRUE(QFileInfo(folder).isDir());

        const QString plik = dir.filePath(QStringLiteral("stary.") + f.rozszerzenie());
        Zapisz(plik, "old");
        const std::atomic<bool> przerwij = true;
        EXPECT_EQ(ZapiszFormat(f, p.zadanie, plik, {}, &przerwij).kod, KodFormatu::Anulowano);
        EXPECT_EQ(Bajty(plik), QByteArray("old"));
    }
    // The progress callback stops an animation between frames.
    const QString plik = dir.filePath("stary.mp4");
    Zapisz(plik, "old");
    const WynikFormatu w = ZapiszFormat(*FormatId(u"mp4"), p.zadanie, plik, [](int zrobione, int) { return zrobione < 1; });
    EXPECT_EQ(w.kod, KodFormatu::Anulowano);
    EXPECT_EQ(Bajty(plik), QByteArray("old"));
    QStringList pliki = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    pliki.sort();
    EXPECT_EQ(pliki, (QStringList{"stary.gif", "stary.mp4", "stary.png", "stary.qlm", "stary.seq"}));
}

}  // namespace
