// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures into PETSCII: the exact optimum against a brute-force search, the round trip of a
// rendered document, the preparation of pictures, dithering, and animated GIFs read back.
#include "display/ekran.h"
#include "export/eksport.h"
#include "files/tablicaznakow.h"
#include "import/import.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace {

// The path is joined at compile time from the data directory macro and the file name by string
// literal concatenation.
const QString TABLICA = KALEIDRA_DATA_DIR "/tablica_znakow.cbf";

// Loads the character table once, on the first call, and hands every later caller the same object.
// A failed load is recorded as a test failure, but the function still returns whatever
// WczytajTablice left in the table, so later tests fail on their own checks rather than crashing
// here.
const TablicaZnakow& Tablica()
{
    // The immediately invoked lambda lets the static stay const while WczytajTablice fills a local
    // copy; the language runs this initialisation once, even with concurrent callers.
    static const TablicaZnakow t = [] {
        TablicaZnakow tablica;
        EXPECT_TRUE(WczytajTablice(TABLICA, tablica)) << TABLICA.toStdString();
        return tablica;
    }();
    return t;
}

// A document whose every cell shows a random character (reverse forms included) in a random
// colour, with a few empty cells that show the background.
c64kvfile LosowyDokument(int kolumny, int wiersze, int klatki, std::uint8_t tlo, std::mt19937& los)
{
    // The loop below starts at 1 and adds klatki - 1 frames, then fills klatki frames, so it
    // relies on the constructor already giving frame 0.
    c64kvfile d(kolumny, wiersze);
    d.kolorTla = tlo;
    for (int k = 1; k < klatki; ++k)
        d.dodajKlatke(1);
    // One cell in ten becomes an empty kvznak{}; the rest get colour 0 to 15 and code 0 to 255, so
    // about half carry codes 128 and up, the reverse forms the round-trip test expects to see
    // chosen.
    for (int k = 0; k < klatki; ++k)
        for (kvznak& z : d.klatka(k)->warstwa(0)->znaki())
            z = los() % 10 == 0 ? kvznak{} : kvznak{std::uint8_t(los() % 16), std::uint8_t(los() % 256)};
    return d;
}

// Builds glyphs at 8 pixels per cell from the shared table, the default palette and the document's
// own background, then renders one frame. The scene holds pointers to d and to the local glyphs,
// and both live until RenderujKlatke returns. A 40 x 25 document gives 320 x 200 pixels.
QImage Obraz(c64kvfile& d, bool shifted, int klatka = 0)
{
    ZestawGlifow glify;
    EXPECT_TRUE(glify.BudujZnaki(Tablica(), 8, DOMYSLNA_PALETA, d.kolorTla));
    ScenaEkranu scena;
    scena.dokument = &d;
    scena.zestawShifted = shifted;
    scena.glify = &glify;
    scena.paleta = &DOMYSLNA_PALETA;
    return RenderujKlatke(scena, WidokEkranu{8, false, false}, klatka);
}

// Turns a match result into a one-frame document, copying the codes row by row into layer 0.
// std::copy does no bounds check, so k.znaki must hold exactly kolumny * wiersze cells.
c64kvfile Dokument(const KomorkiObrazu& k)
{
    c64kvfile d(k.kolumny, k.wiersze);
    d.kolorTla = std::uint8_t(k.tlo);
    std::copy(k.znaki.begin(), k.znaki.end(), d.klatka(0)->warstwa(0)->znaki().begin());
    return d;
}

// The brute force: every code and colour of one cell, pixel by pixel.
double NajmniejszyBlad(const DopasowanieZnakow& z, const PikseleObrazu& p, int w, int c, int tlo)
{
    double najmniejszy = 1e30;
    for (int kod = 0; kod < 256; ++kod)
        for (int kolor = 0; kolor < 16; ++kolor)
            najmniejszy = std::min(najmniejszy, z.BladKomorki(p, w, c, {std::uint8_t(kolor), std::uint8_t(kod)}, tlo));
    return najmniejszy;
}

TEST(ImportObrazu, RenderedDocumentComesBackPixelForPixel)
{
    // A fixed seed makes every failing document reproducible.
    std::mt19937 los(26);
    struct Case { bool shifted; int tlo; bool dithering; };
    // The cases cover both character sets, fixed backgrounds, the automatic background and
    // dithering on a fixed one.
    const Case przypadki[] = {{false, 6, false}, {true, 6, false}, {false, 0, false},
                              {true, TLO_AUTO, false}, {false, TLO_AUTO, false},
                              // Palette colours stay as they are when dithered.
                              {true, 14, true}};
    for (const auto& [shifted, tlo, dithering] : przypadki) {
            SCOPED_TRACE(testing::Message() << "shifted " << shifted << ", background " << tlo << ", dithering " << dithering);
            // With TLO_AUTO the source is drawn over colour 11, so an exact round trip shows that
            // the automatic search found that background.
            c64kvfile zrodlo = LosowyDokument(40, 25, 1, std::uint8_t(tlo == TLO_AUTO ? 11 : tlo), los);
            const QImage obraz = Obraz(zrodlo, shifted);
            // At 8 pixels per cell, each cell of the picture maps onto exactly one cell of the
            // conversion, with no scaling.
            ASSERT_EQ(obraz.size(), QSize(320, 200));
            OpcjeImportu opcje;
            opcje.tlo = tlo;
            opcje.shifted = shifted;
            opcje.dithering = dithering;
            // The matcher must be built for the same character set that rendered the picture, or
            // the glyph shapes would not line up.
            const DopasowanieZnakow znaki(Tablica(), shifted, opcje.paleta);
            const KomorkiObrazu k = KonwertujObraz(obraz, opcje, znaki);
            c64kvfile wynik = Dokument(k);
            // Only pixels are compared, because different codes can draw identical cells, for
            // example two glyphs that differ only in pixels that the colour choice hides.
            EXPECT_EQ(Obraz(wynik, shifted), obraz);
            // Reverse characters were needed and chosen.
            EXPECT_TRUE(std::any_of(k.znaki.begin(), k.znaki.end(), [](kvznak z) { return z.kod >= 128; }));
        }
}

TEST(ImportObrazu, SearchFindsTheBruteForceOptimum)
{
    // L is drawn from [0, 1) and a, b from [-0.3, 0.3), a range of free OKLab-like colours not
    // tied to the palette.
    std::mt19937 los(2026);
    std::uniform_real_distribution<float> L(0, 1), ab(-0.3f, 0.3f);
    const DopasowanieZnakow znaki(Tablica(), false, DOMYSLNA_PALETA);
    struct Case {
        const char* opis;
        int tlo;
        int procentTla;  // pixels that show the background (letterbox, transparent)
        bool kolorPalety;  // pixels of palette colours only: mixes the search must reproduce exactly
    };
    const Case przypadki[] = {
        {"free colours, background 6", 6, 0, false},
        {"palette colours, background 0", 0, 0, true},
        {"free colours with background pixels, background 14", 14, 30, false},
        {"free colours, automatic", TLO_AUTO, 0, false},
        {"palette colours with background pixels, automatic", TLO_AUTO, 20, true},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // 3 columns by 2 rows of cells, so the error check below visits six cells.
        PikseleObrazu p(3, 2);
        for (std::size_t i = 0; i < p.L.size(); ++i) {
            // A background pixel is only flagged; its L, a and b keep their constructed values and
            // take no part in the test's choice.
            if (int(los() % 100) < c.procentTla) {
                p.tlo[i] = 1;
                continue;
            }
            if (c.kolorPalety) {
                // Exact palette colours mean an exact match exists, so the search must reach the
                // true optimum rather than just come close.
                const KolorOkLab k = znaki.kolory()[los() % 16];
                p.L[i] = k.L, p.a[i] = k.a, p.b[i] = k.b;
            } else {
                p.L[i] = L(los), p.a[i] = ab(los), p.b[i] = ab(los);
            }
        }
        // One result is returned for a fixed background and 16 for TLO_AUTO, one per candidate
        // background, as the assertion below requires.
        const std::vector<KomorkiObrazu> wyniki = znaki.Dopasuj(p, c.tlo);
        ASSERT_EQ(wyniki.size(), c.tlo == TLO_AUTO ? 16u : 1u);
        for (const KomorkiObrazu& wynik : wyniki) {
            double suma = 0;
            for (int w = 0; w < 2; ++w)
                for (int k = 0; k < 3; ++k) {
                    // Cells are stored row by row: row w, column k sits at w * 3 + k, for example
                    // row 1, column 2 at index 5.
                    const kvznak z = wynik.znaki[std::size_t(w * 3 + k)];
                    ASSERT_LT(z.kolor, 16);
                    const double blad = znaki.BladKomorki(p, w, k, z, wynik.tlo);
                    // The 1e-3 margin absorbs float rounding between the search and the
                    // pixel-by-pixel recomputation; any larger excess means the search missed a
                    // better code or colour.
                    EXPECT_LE(blad, NajmniejszyBlad(znaki, p, w, k, wynik.tlo) + 1e-3)
                        << "background " << wynik.tlo << ", cell " << w << "," << k;
                    suma += blad;
                }
            // The reported total must equal the sum of the per-cell errors, which ties wynik.blad
            // to BladKomorki.
            EXPECT_NEAR(wynik.blad, suma, 1e-3) << "background " << wynik.tlo;
        }
    }
}

TEST(ImportObrazu, PictureIsFittedCentredAndLetterboxed)
{
    struct Case {
        const char* opis;
        QSize rozmiar;
        int kolumny, wiersze;
        QRect obraz;  // where the picture lands, in pixels of the cells
    };
    // Worked fits: 64 x 16 into 4 x 4 cells (32 x 32 px) halves to 32 x 8, centred at y = (32 - 8)
    // / 2 = 12. 10 x 40 into 4 x 5 cells (32 x 40 px) keeps scale 1, centred at x = (32 - 10) / 2
    // = 11. 4 x 2 is scaled by 8 to fill 32 x 16.
    const Case przypadki[] = {
        {"same size: not scaled", {32, 16}, 4, 2, {0, 0, 32, 16}},
        {"wide: bands above and below", {64, 16}, 4, 4, {0, 12, 32, 8}},
        {"tall: bands left and right", {10, 40}, 4, 5, {11, 0, 10, 40}},
        {"small: scaled up", {4, 2}, 4, 2, {0, 0, 32, 16}},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        QImage obraz(c.rozmiar, QImage::Format_ARGB32);
        // A single flat colour keeps every pixel inside the picture the same after any resampling,
        // so only the placement and the lightness need checking.
        obraz.fill(qRgb(208, 220, 113));
        const PikseleObrazu p = PrzygotujObraz(obraz, c.kolumny, c.wiersze);
        const KolorOkLab zolty = OkLab(qRgb(208, 220, 113));
        for (int y = 0; y < c.wiersze * 8; ++y)
            for (int x = 0; x < c.kolumny * 8; ++x) {
                const std::size_t i = p.indeks(std::size_t(x), std::size_t(y));
                // A pixel is marked as background exactly where it lies outside the expected
                // picture rectangle.
                ASSERT_EQ(p.tlo[i] == 0, c.obraz.contains(x, y)) << x << "," << y;
                if (!p.tlo[i]) {
                    ASSERT_NEAR(p.L[i], zolty.L, 1e-3) << x << "," << y;
                }
            }
    }
    // Transparent pixels show the background; a picture of one size keeps every pixel as it was.
    QImage obraz(16, 8, QImage::Format_ARGB32);
    // The left half is an opaque gradient. The right half is red with alpha 127 at x == 8 and 200
    // elsewhere; the checks fix that 127 counts as transparent while 200 is treated as opaque.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            obraz.setPixel(x, y, x < 8 ? qRgba(x * 30, y * 30, 90, 255) : qRgba(255, 0, 0, x == 8 ? 127 : 200));
    // 16 x 8 pixels into 2 x 1 cells is exactly 16 x 8, so no resampling happens, and the float
    // comparisons below can be exact.
    const PikseleObrazu p = PrzygotujObraz(obraz, 2, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const std::size_t i = p.indeks(std::size_t(x), std::size_t(y));
            EXPECT_EQ(p.tlo[i] != 0, x == 8) << x << "," << y;
            if (x < 8) {
                const KolorOkLab k = OkLab(qRgb(x * 30, y * 30, 90));
                // Exact equality holds because the same sRGB value is converted by the same OkLab
                // call on both sides.
                EXPECT_EQ(p.L[i], k.L);
                EXPECT_EQ(p.b[i], k.b);
            }
        }
}

TEST(ImportObrazu, PaletteColoursLandOnThemselvesInOkLab)
{
    // The reference values of OKLab for white, black and pure red; every palette colour differs.
    struct Case { QRgb kolor; float L, a, b; };
    const Case przypadki[] = {
        {qRgb(255, 255, 255), 1.0f, 0.0f, 0.0f},
        {qRgb(0, 0, 0), 0.0f, 0.0f, 0.0f},
        {qRgb(255, 0, 0), 0.62796f, 0.22486f, 0.12585f},
    };
    for (const Case& c : przypadki) {
        const KolorOkLab k = OkLab(c.kolor);
        // The tolerance 1e-4 matches the five-digit precision of the reference values.
        EXPECT_NEAR(k.L, c.L, 1e-4);
        EXPECT_NEAR(k.a, c.a, 1e-4);
        EXPECT_NEAR(k.b, c.b, 1e-4);
    }
}

TEST(ImportObrazu, DitheringMixesTwoColoursIntoTheToneBetween)
{
    // Dithering is off by default.
    EXPECT_FALSE(OpcjeImportu{}.dithering);
    // Flat tones between black (the background) and the darker colours: without dithering every
    // cell is one solid colour or empty; with it cells mix both, and the mean lightness of what is
    // shown follows the tone more closely.
    const DopasowanieZnakow znaki(Tablica(), false, DOMYSLNA_PALETA);
    double bladBez = 0, bladZ = 0;
    int mieszane = 0;
    // Each grey is converted twice, with and without dithering, and the lightness errors are
    // summed per mode.
    for (const int szary : {20, 40, 55, 70, 85, 100}) {
        QImage obraz(64, 64, QImage::Format_RGB32);
        obraz.fill(qRgb(szary, szary, szary));
        // The target lightness is the grey's own OKLab L.
        const float cel = OkLab(obraz.pixel(0, 0)).L;
        for (const bool dithering : {false, true}) {
            OpcjeImportu opcje;
            // 8 x 8 cells make 64 x 64 pixels, the picture's size, so no scaling blurs the tone.
            opcje.kolumny = opcje.wiersze = 8;
            opcje.tlo = 0;
            opcje.dithering = dithering;
            const KomorkiObrazu k = KonwertujObraz(obraz, opcje, znaki);
            double jasnosc = 0;
            for (const kvznak z : k.znaki) {
                // The popcount of the 64-bit glyph mask is the number of foreground pixels in the
                // 8 x 8 cell. The cell's lightness is their weighted mean with palette colour 0,
                // the background here; for example, n = 16 in a colour of L 0.4 over black of L 0
                // gives 16 * 0.4 / 64 = 0.1.
                const int n = std::popcount(znaki.maska(z.kod));
                jasnosc += (n * double(znaki.kolory()[z.kolor].L) + (64 - n) * double(znaki.kolory()[0].L)) / 64;
                // A mixed cell shows a colour other than the background in a partly filled glyph.
                if (dithering && z.kolor != 0 && n > 0 && n < 64)
                    ++mieszane;
                if (!dithering) {
                    // Without dithering each cell is solid, empty, or drawn in the background
                    // colour, which also looks empty.
                    EXPECT_TRUE(z.kolor == 0 || n == 0 || n == 64) << szary;
                }
            }
            (dithering ? bladZ : bladBez) += std::abs(jasnosc / double(k.znaki.size()) - cel);
        }
    }
    EXPECT_GT(mieszane, 0);
    // Dithering must cut the summed error by more than a fifth.
    EXPECT_LT(bladZ, 0.8 * bladBez);
}

// The caller owns glify and scena and keeps them in scope for as long as it uses the returned
// frame source.
ZrodloKlatek Klatki(c64kvfile& d, ZestawGlifow& glify, ScenaEkranu& scena)
{
    EXPECT_TRUE(glify.BudujZnaki(Tablica(), 8, DOMYSLNA_PALETA, d.kolorTla));
    scena.dokument = &d;
    scena.glify = &glify;
    scena.paleta = &DOMYSLNA_PALETA;
    return KlatkiDokumentu(scena, WidokEkranu{8, false, false});
}

TEST(ImportGif, ExportedAnimationReadsBackFrameForFrame)
{
    std::mt19937 los(64);
    // 12 x 7 cells, 4 frames, background 9.
    c64kvfile zrodlo = LosowyDokument(12, 7, 4, 9, los);
    const int czasy[] = {100, 250, 30, 1000};
    for (int k = 0; k < 4; ++k)
        zrodlo.klatka(k)->czas = czasy[k];
    // An unchanged frame is written as one pixel; it still is a frame of its own.
    zrodlo.wstawKlatke(2, zrodlo.klatka(1)->kopia());
    zrodlo.klatka(2)->czas = 70;
    ZestawGlifow glify;
    ScenaEkranu scena;
    // An in-memory buffer stands in for the file; plik.data() below reads back everything written.
    QBuffer plik;
    plik.open(QIODevice::ReadWrite);
    ASSERT_TRUE(ZapiszGif(plik, Klatki(zrodlo, glify, scena)).ok);

    // The automatic search must land on 9 as well, which the background check below requires.
    for (const int tlo : {9, TLO_AUTO}) {
        SCOPED_TRACE(tlo);
        OpcjeImportu opcje;
        opcje.kolumny = 12;
        opcje.wiersze = 7;
        opcje.tlo = tlo;
        int zgloszone = 0;
        // The callback must see done counts 1, 2, 3 and so on in order; returning true lets the
        // import continue.
        const WynikImportu w = ImportujGif(plik.data(), opcje, Tablica(), [&](int zrobione, int) {
            EXPECT_EQ(zrobione, ++zgloszone);
            return true;
        });
        ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
        ASSERT_EQ(w.dokument->liczbaKlatek(), 5);
        EXPECT_EQ(zgloszone, 5);
        EXPECT_EQ(w.dokument->kolorTla, 9);
        for (int k = 0; k < 5; ++k) {
            // All chosen times are multiples of 10 ms, so the GIF delays in hundredths of a second
            // carry them without rounding.
            EXPECT_EQ(w.dokument->klatka(k)->czas, zrodlo.klatka(k)->czas) << k;
            // Renders are compared rather than codes, since several codes can draw the same cell.
            EXPECT_EQ(Obraz(*w.dokument, false, k), Obraz(zrodlo, false, k)) << k;
        }
    }
    // The progress callback stops it.
    const WynikImportu przerwany = ImportujGif(plik.data(), OpcjeImportu{}, Tablica(), [](int z, int) { return z < 2; });
    EXPECT_EQ(przerwany.blad, BladImportu::Anulowano);
    EXPECT_FALSE(przerwany.udany());
}

TEST(ImportWideo, ExportedVideosReadBackFrameForFrame)
{
    std::mt19937 los(25);
    c64kvfile zrodlo = LosowyDokument(10, 6, 3, 3, los);
    ZestawGlifow glify;
    ScenaEkranu scena;
    // The times are set after the frame source is built; the expectations below rely on the
    // writers reading them from the document when they write.
    const ZrodloKlatek klatki = Klatki(zrodlo, glify, scena);
    QTemporaryDir dir;
    OpcjeImportu opcje;
    opcje.kolumny = 10;
    opcje.wiersze = 6;
    // The background is fixed at the source's own 3, so the match works over the same background
    // the frames were drawn on.
    opcje.tlo = 3;

    // AVI of raw pixels: the same frames exactly, each for the one time all have.
    for (int k = 0; k < 3; ++k)
        zrodlo.klatka(k)->czas = 120;
    const QString avi = dir.filePath("a.avi");
    {
        QFile f(avi);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(ZapiszAvi(f, klatki).ok);
    }
    // The kind is taken from the file name, here its .avi ending.
    const WynikImportu w = ImportujPlik(avi, RozpoznajWejscie(avi), opcje, Tablica());
    ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
    ASSERT_EQ(w.dokument->liczbaKlatek(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(w.dokument->klatka(k)->czas, 120) << k;
        EXPECT_EQ(Obraz(*w.dokument, false, k), Obraz(zrodlo, false, k)) << k;
    }

    // MP4 keeps each frame's own time (the last one's is the stream's frame rate's guess).
    const int czasy[] = {100, 250, 70};
    for (int k = 0; k < 3; ++k)
        zrodlo.klatka(k)->czas = czasy[k];
    const QString mp4 = dir.filePath("a.mp4");
    {
        QFile f(mp4);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(ZapiszMp4(f, klatki).ok);
    }
    // The MP4 goes through ImportujWideo as bytes, not through a path.
    QFile f(mp4);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const WynikImportu m = ImportujWideo(f.readAll(), opcje, Tablica());
    ASSERT_TRUE(m.udany()) << m.tekst.toStdString();
    ASSERT_EQ(m.dokument->liczbaKlatek(), 3);
    EXPECT_EQ(m.dokument->klatka(0)->czas, 100);
    EXPECT_EQ(m.dokument->klatka(1)->czas, 250);

    // Not a video at all.
    const WynikImportu smieci = ImportujWideo(QByteArray(1000, 'x'), opcje, Tablica());
    EXPECT_EQ(smieci.blad, BladImportu::NieznanyFormat);
}

TEST(ImportObrazu, PreviewGetsTheFirstPictureOfAnyInput)
{
    std::mt19937 los(3);
    c64kvfile zrodlo = LosowyDokument(5, 4, 2, 0, los);
    ZestawGlifow glify;
    ScenaEkranu scena;
    const ZrodloKlatek klatki = Klatki(zrodlo, glify, scena);
    const QImage pierwsza = Obraz(zrodlo, false, 0);
    QTemporaryDir dir;
    // Opens the file, lets the writer fill it, and closes it when the lambda returns, so the
    // returned path names a finished file.
    auto zapisz = [&](const QString& nazwa, auto pisz) {
        QFile f(dir.filePath(nazwa));
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        pisz(f);
        return dir.filePath(nazwa);
    };
    // The GIF, the AVI and the PNG all start with the same first frame, so each preview must equal
    // it.
    const QString pliki[] = {
        zapisz("a.gif", [&](QFile& f) { EXPECT_TRUE(ZapiszGif(f, klatki).ok); }),
        zapisz("a.avi", [&](QFile& f) { EXPECT_TRUE(ZapiszAvi(f, klatki).ok); }),
        zapisz("a.png", [&](QFile& f) { EXPECT_TRUE(pierwsza.save(&f, "PNG")); }),
    };
    for (const QString& p : pliki) {
        SCOPED_TRACE(p.toStdString());
        WynikImportu blad;
        const QImage obraz = ObrazPodgladu(p, RozpoznajWejscie(p), blad);
        EXPECT_EQ(blad.blad, BladImportu::Brak) << blad.tekst.toStdString();
        // The preview's pixel format may differ from the render's, so it is converted to RGB32
        // before the comparison.
        EXPECT_EQ(obraz.convertToFormat(QImage::Format_RGB32), pierwsza);
    }
    WynikImportu blad;
    // The Petmate kind has no picture; it is refused as NieznanyFormat even though the file does
    // not exist.
    EXPECT_TRUE(ObrazPodgladu(dir.filePath("a.petmate"), RodzajWejscia::Petmate, blad).isNull());
    EXPECT_EQ(blad.blad, BladImportu::NieznanyFormat);
    // A missing picture file gives the reason NieMaPliku.
    EXPECT_TRUE(ObrazPodgladu(dir.filePath("brak.png"), RodzajWejscia::Obraz, blad).isNull());
    EXPECT_EQ(blad.powod, PowodOdczytu::NieMaPliku);
}

// A GIF of three frames on a 16 x 8 screen written with giflib: a red frame; a blue 8 x 8 square at
// the left, disposed to the background; a one-pixel frame with its only pixel transparent.
QByteArray GifZUsuwaniem()
{
    // giflib's write callback finds the target array through UserData, which EGifOpen sets from
    // its first argument.
    QByteArray bajty;
    // Returning n reports every byte as written; a shorter count would make giflib fail.
    auto pisz = [](GifFileType* g, const GifByteType* d, int n) {
        static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(d), n);
        return n;
    };
    int blad = 0;
    GifFileType* gif = EGifOpen(&bajty, pisz, &blad);
    GifColorType kolory[4] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {0, 0, 0}};
    ColorMapObject* mapa = GifMakeMapObject(4, kolory);
    // Passing true selects the GIF89 version, which the graphic control extensions below need.
    EGifSetGifVersion(gif, true);
    // The logical screen is 16 x 8 with colour resolution 2 and background index 0.
    EGifPutScreenDesc(gif, 16, 8, 2, 0, mapa);
    struct Klatka { int x, w, h, kolor, usuwanie, przezroczysty, opoznienie; };
    // Each row holds x, width, height, colour index, disposal, transparent index and delay in
    // hundredths. The third frame paints index 2, which is also its transparent index, so its one
    // pixel changes nothing.
    const Klatka klatki[] = {{0, 16, 8, 0, DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR, 5},
                             {0, 8, 8, 1, DISPOSE_BACKGROUND, NO_TRANSPARENT_COLOR, 0},
                             {15, 1, 1, 2, DISPOSE_DO_NOT, 2, 12}};
    for (const Klatka& k : klatki) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = k.usuwanie;
        gcb.DelayTime = k.opoznienie;
        gcb.TransparentColor = k.przezroczysty;
        GifByteType ext[4];
        // Each image gets its own graphic control extension just before it, carrying its disposal,
        // delay and transparency.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&gcb, ext)), ext);
        // Every frame starts at y = 0, is not interlaced and uses the global colour map.
        EGifPutImageDesc(gif, k.x, 0, k.w, k.h, false, nullptr);
        // One line of w pixels, repeated h times, fills the frame with one colour.
        std::vector<GifPixelType> linia(std::size_t(k.w), GifPixelType(k.kolor));
        for (int y = 0; y < k.h; ++y)
            EGifPutLine(gif, linia.data(), k.w);
    }
    GifFreeMapObject(mapa);
    EXPECT_EQ(EGifCloseFile(gif, &blad), GIF_OK);
    return bajty;
}

TEST(ImportGif, FramesAreComposedWithTransparencyAndDisposal)
{
    // 2 x 1 cells over black: red everywhere; then blue left, red right; then the blue square
    // cleared to the background (black) and the transparent pixel leaving red as it was. The
    // palette's nearest to pure red is light red (10), to pure blue blue (6).
    OpcjeImportu opcje;
    opcje.kolumny = 2;
    opcje.wiersze = 1;
    opcje.tlo = 0;
    // The 16 x 8 screen fits 2 x 1 cells exactly, so each 8 x 8 half is one cell.
    const WynikImportu w = ImportujGif(GifZUsuwaniem(), opcje, Tablica());
    ASSERT_TRUE(w.udany()) << w.tekst.toStdString();
    ASSERT_EQ(w.dokument->liczbaKlatek(), 3);
    const DopasowanieZnakow znaki(Tablica(), false, DOMYSLNA_PALETA);
    // Returns the colour of a solid cell (all 64 mask bits set), 0 for an empty glyph, which shows
    // the black background, and -1 for a partly filled glyph.
    auto kolorKomorki = [&](int k, int c) {
        const kvznak z = *w.dokument->pobierzZnak(k, 0, 0, c);
        const std::uint64_t m = znaki.maska(z.kod);
        return m == ~std::uint64_t(0) ? int(z.kolor) : m == 0 ? 0 : -1;  // a solid cell's colour
    };
    const int oczekiwane[3][2] = {{10, 10}, {6, 10}, {0, 10}};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(kolorKomorki(k, c), oczekiwane[k][c]) << "frame " << k << ", cell " << c;
    // Delays in hundredths; a delay of 0 is shown for a tenth of a second.
    EXPECT_EQ(w.dokument->klatka(0)->czas, 50);
    EXPECT_EQ(w.dokument->klatka(1)->czas, 100);
    EXPECT_EQ(w.dokument->klatka(2)->czas, 120);
}

TEST(ImportGif, DamagedAndOversizedFilesAreRefusedWithTheByte)
{
    const QByteArray dobry = GifZUsuwaniem();
    struct Case {
        const char* opis;
        QByteArray dane;
        LimityImportu limity;
        BladImportu blad;
        const char* tekst;
    };
    // A limit of 100 pixels per image is below the 16 x 8 = 128 of the screen.
    LimityImportu male;
    male.pikseleObrazu = 100;
    LimityImportu malo;
    // The total limit is exactly three 16 x 8 screens, 384 pixels, and this case still expects the
    // file to be refused.
    malo.pikseleRazem = 16 * 8 * 3;
    const Case przypadki[] = {
        {"not a GIF", "PNG, really", {}, BladImportu::Uszkodzony, "GIF damaged at byte"},
        {"cut short", dobry.left(60), {}, BladImportu::Uszkodzony, "GIF damaged at byte"},
        {"screen larger than allowed", dobry, male, BladImportu::ZaDuzy, "too large"},
        {"frames larger than allowed", dobry, malo, BladImportu::ZaDuzy, "too large"},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // An empty callback and the case's limits; each case must fail with the expected kind and
        // a message that contains the given text.
        const WynikImportu w = ImportujGif(c.dane, OpcjeImportu{}, Tablica(), {}, c.limity);
        EXPECT_FALSE(w.udany());
        EXPECT_EQ(w.blad, c.blad);
        EXPECT_TRUE(w.tekst.contains(c.tekst)) << w.tekst.toStdString();
    }
}

}  // namespace
