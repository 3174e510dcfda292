// SPDX-License-Identifier: GPL-3.0-or-later
// `kaleidra-cli import` and `convert` from the inputs import takes: the documents they write read
// back through the core, and the errors in the tool's style.
#include "display/ekran.h"
#include "files/dokumentpliki.h"
#include "files/tablicaznakow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// The character table that both the rendering here and the tool's import rely on.
const QString TABLICA = KALEIDRA_DATA_DIR "/tablica_znakow.cbf";

struct Wynik {
    int kod;
    QString bledy;
};

Wynik Uruchom(const QStringList& argumenty)
{
    QProcess p;
    p.start(KALEIDRA_CLI, argumenty);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QString Zapisz(const QTemporaryDir& dir, const QString& nazwa, const QByteArray& bajty)
{
    const QString sciezka = dir.filePath(nazwa);
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bajty);
    return sciezka;
}

// Renders frame 0 of d with the chosen character set, glyphs built for the document's background
// colour and the default palette. The same function makes the input picture and renders the
// imported document, so any difference lies in the import.
QImage Obraz(c64kvfile& d, bool shifted)
{
    TablicaZnakow tablica;
    EXPECT_TRUE(WczytajTablice(TABLICA, tablica));
    ZestawGlifow glify;
    EXPECT_TRUE(glify.BudujZnaki(tablica, 8, DOMYSLNA_PALETA, d.kolorTla));
    ScenaEkranu scena;
    scena.dokument = &d;
    scena.zestawShifted = shifted;
    scena.glify = &glify;
    scena.paleta = &DOMYSLNA_PALETA;
    return RenderujKlatke(scena, WidokEkranu{8, false, false}, 0);
}

// Reads a document through the core; the result is null when reading failed.
std::unique_ptr<c64kvfile> Dokument(const QString& sciezka)
{
    WynikOdczytu w = WczytajPlikDokumentu(sciezka);
    EXPECT_TRUE(w.udany()) << sciezka.toStdString();
    return std::move(w.dokument);
}

// A 2 x 1 Petmate screen with background 3, border 4 and the lower-case set; its second cell, code
// 160 in colour 2, becomes kvznak{2, 160}.
const char PETMATE[] = R"({"version": 1, "framebufs": [{"width": 2, "height": 1, "backgroundColor": 3,
  "borderColor": 4, "charset": "lower", "name": "a",
  "framebuf": [[{"code": 1, "color": 0}, {"code": 160, "color": 2}]]}]})";

// A random 12 x 7 document is drawn, saved as PNG and imported with its size and background given.
// Rendering the imported document must reproduce the picture pixel for pixel, for both character
// sets.
TEST(CliImport, PictureComesBackAsTheDocumentThatDrewIt)
{
    QTemporaryDir dir;
    // A fixed seed keeps the random cells the same on every run.
    std::mt19937 los(7);
    c64kvfile zrodlo(12, 7);
    zrodlo.kolorTla = 9;
    for (kvznak& z : zrodlo.klatka(0)->warstwa(0)->znaki())
        z = {std::uint8_t(los() % 16), std::uint8_t(los() % 256)};
    for (const bool shifted : {false, true}) {
        SCOPED_TRACE(shifted);
        const QImage obraz = Obraz(zrodlo, shifted);
        const QString png = dir.filePath("obraz.png");
        ASSERT_TRUE(obraz.save(png));
        const QString qlm = dir.filePath("obraz.qlm");
        QStringList argumenty = {"import", png, qlm, "--cols", "12", "--rows", "7", "--background", "9"};
        if (shifted)
            argumenty << "--shifted";
        const Wynik w = Uruchom(argumenty);
        ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
        EXPECT_TRUE(w.bledy.isEmpty());
        const auto d = Dokument(qlm);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->szerokosc(), 12);
        EXPECT_EQ(d->wysokosc(), 7);
        EXPECT_EQ(d->kolorTla, 9);
        EXPECT_EQ(Obraz(*d, shifted), obraz);
    }
    // 40 x 25 and the background that fits best unless told otherwise.
    const QString qlm = dir.filePath("domyslny.qlm");
    ASSERT_EQ(Uruchom({"import", dir.filePath("obraz.png"), qlm}).kod, 0);
    const auto d = Dokument(qlm);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->szerokosc(), 40);
    EXPECT_EQ(d->wysokosc(), 25);
}

TEST(CliImport, ToolFilesAndConvertFromThem)
{
    QTemporaryDir dir;
    const QString petmate = Zapisz(dir, "a.petmate", PETMATE);
    const QString qlm = dir.filePath("a.qlm");
    ASSERT_EQ(Uruchom({"import", petmate, qlm}).kod, 0);
    const auto d = Dokument(qlm);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->szerokosc(), 2);
    EXPECT_EQ(d->kolorTla, 3);
    // Frame 0, layer 0, row 0, column 1: the cell with code 160.
    EXPECT_EQ(*d->pobierzZnak(0, 0, 0, 1), (kvznak{2, 160}));

    // convert draws it in the set the file names (lower case here).
    const QString png = dir.filePath("a.png");
    const Wynik w = Uruchom({"convert", petmate, png, "--no-border"});
    ASSERT_EQ(w.kod, 0) << w.bledy.toStdString();
    // The loaded PNG is converted to RGB32 so the QImage comparison is not affected by format.
    // --no-border matches Obraz, which draws no border, and true selects the shifted set used for
    // lower case.
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), Obraz(*d, true));

    // convert from a picture takes the import options too.
    const QString gif = dir.filePath("b.gif");
    // A picture input passes --cols, --rows and --dither to the import step before writing the
    // GIF.
    ASSERT_EQ(Uruchom({"convert", png, gif, "--cols", "2", "--rows", "1", "--dither"}).kod, 0);
    EXPECT_TRUE(QFile::exists(gif));
}

// Each bad import or convert must exit with 1, with the expected text in its standard error (the
// whole of it when the text ends in a newline). Neither output file may exist afterwards.
TEST(CliImport, ErrorsAreOneLineAndWriteNothing)
{
    QTemporaryDir dir;
    const QString petmate = Zapisz(dir, "a.petmate", PETMATE);
    const QString zly = Zapisz(dir, "zly.petmate", "{\"framebufs\": [\n{\"width\": x}]}");
    QImage maly(8, 8, QImage::Format_RGB32);
    maly.fill(Qt::white);
    const QString png = dir.filePath("a.png");
    ASSERT_TRUE(maly.save(png));
    // A directory whose name ends in .png must be refused as not a regular file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    c64kvfile pusty(2, 2);
    const QString projekt = dir.filePath("p.qlm");
    ASSERT_TRUE(ZapiszPlikDokumentu(pusty, projekt).zapisano);
    const QString wyjscie = dir.filePath("x.qlm");
    struct Przypadek { QStringList argumenty; QString bledy; };
    const Przypadek przypadki[] = {
        {{"import", png, dir.filePath("x.png")},
         "kaleidra-cli: import writes a .qlm document (convert writes the other formats) (see kaleidra-cli --help)\n"},
        {{"import", petmate, wyjscie, "--cols", "10"},
         "kaleidra-cli: --cols does not apply to Petmate input (see kaleidra-cli --help)\n"},
        {{"import", png, wyjscie, "--cols", "0"}, "bad column count \"0\" (expected 1 to 1024)"},
        {{"import", png, wyjscie, "--background", "16"}, "bad background \"16\" (expected 0 to 15 or auto)"},
        {{"import", png, wyjscie, "--cols", "1000", "--rows", "1000"},
         "kaleidra-cli: cannot import " + png + ": a size of 1000 x 1000 cells: at most 65536 cells in all\n"},
        {{"import", dir.filePath("brak.png"), wyjscie}, "kaleidra-cli: no such file: " + dir.filePath("brak.png") + "\n"},
        {{"import", dir.filePath("folder.png"), wyjscie}, "not a regular file"},
        {{"import", zly, wyjscie},
         "kaleidra-cli: cannot import " + zly + ": Petmate file, line 2: framebufs[0].width must be a whole number\n"},
        {{"import", projekt, wyjscie}, "is a Kaleidra project already"},
        {{"import", png}, "import takes an input and an output file"},
        {{"convert", petmate, dir.filePath("x.png"), "--dither"}, "--dither does not apply to .png output"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.argumenty.join(' ').toStdString());
        const Wynik w = Uruchom(p.argumenty);
        EXPECT_EQ(w.kod, 1);
        EXPECT_TRUE(w.bledy.contains(p.bledy)) << w.bledy.toStdString();
        if (p.bledy.endsWith('\n')) {
            EXPECT_EQ(w.bledy, p.bledy);
        }
    }
    // x.qlm was the output of most cases and x.png of two, so neither may exist after the
    // refusals.
    EXPECT_FALSE(QFile::exists(wyjscie));
    EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

}  // namespace
