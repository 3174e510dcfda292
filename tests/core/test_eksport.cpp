// SPDX-License-Identifier: GPL-3.0-or-later
// The export writers, read back by independent readers: giflib's decoder for GIF, ffprobe and ffmpeg
// (run as processes) for AVI and MP4.
#include "export/eksport.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <numeric>

namespace {

// Builds a 256-character table whose glyph n has n in its first row and 255 - n in its last,
// around a fixed middle pattern, so no two characters share a bitmap.
TablicaZnakow TablicaProbna()
{
    TablicaZnakow t;
    for (int n = 0; n < 256; ++n)
        t.znaki[std::size_t(n)] = {std::uint8_t(n), 0x18, 0x24, 0x42, 0x81, 0x42, 0x24, std::uint8_t(255 - n)};
    return t;
}

// A floating object on layer 0 covering QRect(1, 1, 2, 1), that is columns 1 and 2 of row 1, and
// giving character 65 in colour 3 at every cell it is asked about; the test later finds that glyph
// at cell (1, 2).
struct Blok : ObiektPlywajacy {
    int warstwa() const override { return 0; }
    QRect obszar() const override { return QRect(1, 1, 2, 1); }
    kvznak znak(int, int) const override { return {3, 65}; }
};

// A small animation: frame k shows character k+1 in colour k+1 at cell (0, k) of layer 0, a fixed
// character on layer 1 at (rows-1, cols-1) and the frames' own times.
struct Praca {
    // Sets the view before building glyphs at cell size s, then gives every frame its time, a
    // second layer and two characters, so the document ends up with exactly one frame per entry of
    // czasy.
    Praca(int kolumny, int wiersze, int s, std::vector<int> czasy, bool ramka = false) : dokument(kolumny, wiersze)
    {
        widok.wielkoscZnaku = s;
        widok.ramka = ramka;
        // Checked as a non-fatal expectation, so construction goes on even if the glyphs fail to
        // build.
        EXPECT_TRUE(glify.BudujZnaki(TablicaProbna(), s, paleta, dokument.kolorTla));
        // The new document already holds one frame (two times give z.liczba 2 below), so one frame
        // is added per further time and czasy[k] later exists for every frame.
        for (std::size_t k = 1; k < czasy.size(); ++k)
            dokument.dodajKlatke(1);
        for (int k = 0; k < dokument.liczbaKlatek(); ++k) {
            kvklatka* kl = dokument.klatka(k);
            kl->czas = czasy[std::size_t(k)];
            // Each frame gets a second layer here, so writing layer 1 on the next lines has a
            // target.
            kl->dodajWarstwe();
            // Slots are {colour, character}: frame 0 puts character 1 in colour 1 at row 0, column
            // 0, and frame 1 puts character 2 in colour 2 at column 1; the column wraps at kolumny
            // and the colour at 16.
            dokument.ustawZnak(k, 0, 0, k % kolumny, {std::uint8_t((k + 1) % 16), std::uint8_t(k + 1)});
            // Layer 1 holds character 81 in colour 7 in the bottom-right cell of every frame, so
            // hiding that layer in one frame is visible there.
            dokument.ustawZnak(k, 1, wiersze - 1, kolumny - 1, {7, 81});
        }
    }
    // The scene holds pointers into this object, so it is only usable while the Praca lives;
    // wklejany is copied at call time and must be set before this is called.
    ScenaEkranu scena()
    {
        ScenaEkranu sc;
        sc.dokument = &dokument;
        sc.glify = &glify;
        sc.paleta = &paleta;
        sc.wklejany = wklejany;
        return sc;
    }
    ZrodloKlatek klatki() { return KlatkiDokumentu(scena(), widok); }

    c64kvfile dokument;
    Paleta paleta = DOMYSLNA_PALETA;
    ZestawGlifow glify;
    WidokEkranu widok;
    const ObiektPlywajacy* wklejany = nullptr;
};

struct Proces {
    int kod = -1;
    QByteArray wyjscie;
};

// Looks the program up on PATH, runs it and waits up to 60 s; every failure is a non-fatal
// expectation, so the caller still gets a result. Only standard output is kept.
Proces Uruchom(const QString& program, const QStringList& argumenty)
{
    const QString sciezka = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(sciezka.isEmpty()) << program.toStdString() << " is needed to read the files back";
    QProcess p;
    p.start(sciezka, argumenty);
    EXPECT_TRUE(p.waitForStarted());
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput()};
}

// Runs ffprobe with only errors logged and JSON output, `co` choosing what to show; if the output
// is not valid JSON the returned object is empty, so later field checks fail rather than crash.
QJsonObject Sonda(const QString& plik, const QStringList& co)
{
    const Proces p = Uruchom(QStringLiteral("ffprobe"),
                             QStringList{"-v", "error", "-of", "json"} + co + QStringList{plik});
    EXPECT_EQ(p.kod, 0);
    return QJsonDocument::fromJson(p.wyjscie).object();
}

// Every decoded frame of a video as raw pixels of `format` (rgb24 or bgr24).
QByteArray Zdekoduj(const QString& plik, const char* format)
{
    // Raw video goes to standard output with no header, so frame k starts at byte k times width
    // times height times 3; passthrough keeps each decoded frame once instead of duplicating or
    // dropping frames for a constant rate.
    const Proces p = Uruchom(QStringLiteral("ffmpeg"), {"-v", "error", "-i", plik, "-f", "rawvideo", "-pix_fmt",
                                                        QString::fromLatin1(format), "-vsync", "passthrough", "-"});
    EXPECT_EQ(p.kod, 0);
    return p.wyjscie;
}

// Copies only width times 3 bytes per scanline, leaving out QImage's row padding, so the result
// lines up byte for byte with ffmpeg's packed bgr24 output.
QByteArray Bgr24(const QImage& obraz)
{
    const QImage rgb = obraz.convertToFormat(QImage::Format_BGR888);
    QByteArray b;
    for (int y = 0; y < rgb.height(); ++y)
        b.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return b;
}

// Writes through the given exporter with no progress callback into a file inside the temporary
// folder; the QFile is closed when it goes out of scope here, so the data is on disk before
// ffprobe or ffmpeg reads the returned path.
QString ZapiszDoPliku(QTemporaryDir& folder, const QString& nazwa,
                      WynikEksportu (*pisarz)(QIODevice&, const ZrodloKlatek&, const PostepEksportu&),
                      const ZrodloKlatek& klatki)
{
    const QString sciezka = folder.filePath(nazwa);
    QFile plik(sciezka);
    EXPECT_TRUE(plik.open(QIODevice::ReadWrite | QIODevice::Truncate));
    const WynikEksportu w = pisarz(plik, klatki, {});
    EXPECT_TRUE(w.ok) << w.blad.toStdString();
    return sciezka;
}

// --- GIF read back through giflib ---

struct Wejscie {
    // The whole GIF in memory; pozycja is how many bytes giflib has already taken.
    QByteArray dane;
    int pozycja = 0;
};

// giflib read callback: copies at most what is left, so a request past the end returns a short
// count, e.g. 10 bytes at position 8 asked for 4 give 2, and 0 once everything is read.
int CzytajGif(GifFileType* gif, GifByteType* cel, int ile)
{
    auto* w = static_cast<Wejscie*>(gif->UserData);
    const int n = std::min(ile, int(w->dane.size()) - w->pozycja);
    std::memcpy(cel, w->dane.constData() + w->pozycja, std::size_t(n));
    w->pozycja += n;
    return n;
}

struct Gif {
    // Delays are in hundredths of a second, the GIF unit.
    std::vector<QImage> klatki;  // every frame composed onto the canvas, as a viewer shows it
    std::vector<int> opoznienia;
    // The rectangle each frame actually stores, used to check that unchanged areas are not written
    // again.
    std::vector<QRect> obszary;
    bool petla = false;  // NETSCAPE2.0 with repeat count 0
    std::vector<QRgb> paleta;
};

// Decodes the whole file, then composes frames in order on one canvas; this matches the
// DISPOSE_DO_NOT mode checked per frame, under which each frame is drawn over the previous result.
Gif CzytajGif(const QByteArray& dane)
{
    Gif wynik;
    Wejscie wejscie{dane};
    int blad = 0;
    GifFileType* gif = DGifOpen(&wejscie, CzytajGif, &blad);
    EXPECT_NE(gif, nullptr);
    if (!gif)
        return wynik;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_NE(gif->SColorMap, nullptr);
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            wynik.paleta.push_back(qRgb(c.Red, c.Green, c.Blue));
        }
    // Magenta is the starting canvas so any pixel no frame ever writes stands out when compared
    // with the rendered image.
    QImage plotno(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    plotno.fill(Qt::magenta);
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& obraz = gif->SavedImages[k];
        for (int e = 0; e < obraz.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = obraz.ExtensionBlocks[e];
            // The NETSCAPE2.0 application block is followed by its data sub-block; bytes 1, 0, 0
            // are sub-block id 1 and a little-endian repeat count of 0, which means endless
            // looping. Only a frame carrying the block sets petla.
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0 && e + 1 < obraz.ExtensionBlockCount) {
                const ExtensionBlock& d = obraz.ExtensionBlocks[e + 1];
                wynik.petla = d.ByteCount == 3 && d.Bytes[0] == 1 && d.Bytes[1] == 0 && d.Bytes[2] == 0;
            }
        }
        GraphicsControlBlock gcb{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, k, &gcb), GIF_OK);
        // No transparency, no disposal and no local colour table are required, so raw indices can
        // be mapped through the global palette alone; at() stops on any index beyond it.
        EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR);
        EXPECT_EQ(gcb.DisposalMode, DISPOSE_DO_NOT);
        EXPECT_EQ(obraz.ImageDesc.ColorMap, nullptr);
        wynik.opoznienia.push_back(gcb.DelayTime);
        const GifImageDesc& o = obraz.ImageDesc;
        wynik.obszary.emplace_back(o.Left, o.Top, o.Width, o.Height);
        for (int y = 0; y < o.Height; ++y)
            for (int x = 0; x < o.Width; ++x)
                plotno.setPixel(o.Left + x, o.Top + y, wynik.paleta.at(obraz.RasterBits[y * o.Width + x]));
        // The canvas keeps changing with later frames, so each frame's view is stored as a copy.
        wynik.klatki.push_back(plotno.copy());
    }
    DGifCloseFile(gif, &blad);
    return wynik;
}

// --- a device that stops taking bytes after a given number ---

class PelnyDysk : public QBuffer {
public:
    // A QBuffer opened for writing that refuses any write which would go past limit bytes.
    explicit PelnyDysk(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char* dane, qint64 ile) override
    {
        // The whole write is refused rather than cut short: with limit 100 at position 96, an
        // 8-byte write reaches 104 and returns -1 with nothing stored; limit 0 fails on the first
        // byte.
        if (pos() + ile > limit_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(dane, ile);
    }

private:
    qint64 limit_;
};

using Pisarz = WynikEksportu (*)(QIODevice&, const ZrodloKlatek&, const PostepEksportu&);
// Pairs a label for test traces with an exporter, so the failure test runs the same checks on GIF,
// AVI and MP4.
struct Format {
    const char* nazwa;
    Pisarz pisarz;
};
const Format FORMATY[] = {{"gif", ZapiszGif}, {"avi", ZapiszAvi}, {"mp4", ZapiszMp4}};

}  // namespace

// The cases expect CzasKlatki to raise times below 1 to 1 and PowtorzeniaKlatki to round time over
// T with halves up and at least 1 sample: 250/100 gives 3, 249/100 gives 2, 3/10 gives 1.
TEST(Eksport, RegulyCzasu)
{
    struct Case { int czas, T; int czasKlatki, powtorzenia; };
    const Case przypadki[] = {
        {100, 100, 100, 1}, {200, 100, 200, 2}, {250, 100, 250, 3},  // 2.5 samples: 3
        {249, 100, 249, 2}, {0, 1, 1, 1},      {-40, 1, 1, 1},
        {65535, 100, 65535, 655}, {70000, 70000, 70000, 1}, {5, 0, 5, 5}, {3, 10, 3, 1},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.czas << " ms, T " << c.T);
        EXPECT_EQ(CzasKlatki(c.czas), c.czasKlatki);
        EXPECT_EQ(PowtorzeniaKlatki(c.czas, c.T), c.powtorzenia);
    }

    // GIF: each end rounded from the exact time, the remainder carried on; a frame over 655350 ms
    // is capped at the longest delay there is.
    struct Gif { std::vector<int> czasy, opoznienia; };
    // Traced for {15, 95, 20, 1000}: exact ends 15, 110, 130, 1130 ms round to 2, 11, 13, 113
    // hundredths, giving delays 2, 9, 2, 100; for {33, 33, 33} the ends 3.3, 6.6, 9.9 round to 3,
    // 7, 10, giving 3, 4, 3.
    const Gif gify[] = {
        {{15, 95, 20, 1000}, {2, 9, 2, 100}},
        {{33, 33, 33}, {3, 4, 3}},
        {{10, 10, 10}, {1, 1, 1}},
        {{4, 4, 4, 4, 4}, {0, 1, 0, 1, 0}},
        {{0, -3, 100}, {0, 0, 10}},
        {{1001}, {100}},
        {{700000, 655351, 15}, {65535, 65535, 2}},
        {{}, {}},
    };
    for (const Gif& g : gify) {
        SCOPED_TRACE(testing::Message() << g.czasy.size() << " GIF frames");
        EXPECT_EQ(OpoznieniaGif(g.czasy), g.opoznienia);
    }

    // AVI: the common divisor of the times, never below 10 ms.
    struct Avi { std::vector<int> czasy; int T; };
    // {100, 250, 1000} share 50; {15, 20} share only 5, which is raised to the 10 ms floor, as are
    // 1001 with 1000 and any case with a zero or negative time.
    const Avi avi[] = {
        {{100, 250, 1000}, 50}, {{100, 200, 300}, 100}, {{40, 60}, 20}, {{1000}, 1000},
        {{15, 20}, 10}, {{1001, 1000}, 10}, {{0, 3}, 10}, {{-5, 7}, 10}, {{30, 45, 60}, 15},
    };
    for (const Avi& a : avi) {
        SCOPED_TRACE(testing::Message() << a.czasy.size() << " AVI frames, " << a.czasy[0] << " ms first");
        EXPECT_EQ(KrokAvi(a.czasy), a.T);
    }

    // Each C64 pixel an even number of video pixels, at least 2.
    EXPECT_EQ(SkalaMp4(1), 2);
    EXPECT_EQ(SkalaMp4(2), 1);
    EXPECT_EQ(SkalaMp4(3), 2);
}

// With a border the frame is 40 times 16 plus 128 by 25 times 16 plus 128, 768 by 528; the grid
// adds 39 and 24 pixels to the still only, one per line between 40 columns and 25 rows, giving 807
// by 552.
TEST(Eksport, KlatkiIStopklatka)
{
    struct Case { int s; bool ramka; bool siatka; QSize klatka; QSize stopklatka; };
    const Case przypadki[] = {
        {16, true, false, {768, 528}, {768, 528}},
        {8, false, false, {320, 200}, {320, 200}},
        {16, true, true, {768, 528}, {807, 552}},  // the grid only in the still
    };
    for (const Case& c : przypadki) {
        Praca p(40, 25, c.s, {100, 100}, c.ramka);
        p.widok.siatka = c.siatka;
        const ZrodloKlatek z = p.klatki();
        EXPECT_EQ(z.liczba, 2);
        EXPECT_EQ(z.rozmiar, c.klatka);
        EXPECT_EQ(z.pikselC64, c.s / 8);
        EXPECT_EQ(z.obraz(1).size(), c.klatka);
        const QImage still = ObrazStopklatki(p.scena(), p.widok);
        EXPECT_EQ(still.size(), c.stopklatka);
        const GeometriaEkranu g(40, 25, p.widok);
        if (c.siatka) {
            // A grid line pixel is inverted in the still and plain background in the frame.
            const QRgb tlo = KolorPalety(p.paleta, p.dokument.kolorTla);
            // The still draws the grid line by inverting the background; the frame has no grid, so
            // the matching spot there shows plain background.
            EXPECT_EQ(still.pixel(g.liniaPionowa(5), g.O + 2), tlo ^ 0x00FFFFFFu);
            EXPECT_EQ(z.obraz(0).pixel(g.liniaPionowa(5) - 4, g.O + 2), tlo);
        }
    }

    // Hidden layers are left out of the frame they are hidden in only; a floating block is drawn
    // into its layer in every frame and in the still.
    Praca p(4, 3, 8, {100, 100});
    // Only frame 1's layer 1 is hidden, so the bottom-right cell (2, 3) keeps its character in
    // frame 0 and is background in frame 1.
    p.dokument.klatka(1)->warstwa(1)->niewidoczna = true;
    Blok blok;
    p.wklejany = &blok;
    const ZrodloKlatek z = p.klatki();
    const GeometriaEkranu g(4, 3, p.widok);
    const QRect ukryta = g.komorka(2, 3);
    const QRgb tlo = KolorPalety(p.paleta, p.dokument.kolorTla);
    // True only if every pixel of r, edges included, is the background colour.
    auto jednolita = [&](const QImage& obraz, QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (obraz.pixel(x, y) != tlo)
                    return false;
        return true;
    };
    EXPECT_FALSE(jednolita(z.obraz(0), ukryta));
    EXPECT_TRUE(jednolita(z.obraz(1), ukryta));
    // Cell (1, 2) lies under the floating block; it must equal the 8 by 8 tile of the glyph sheet
    // at column 3 times 8 (colour 3) and row 65 times 8 (character 65), in both frames and the
    // still.
    for (const QImage& obraz : {z.obraz(0), z.obraz(1), ObrazStopklatki(p.scena(), p.widok)})
        EXPECT_EQ(obraz.copy(g.komorka(1, 2)), p.glify.arkusz(false).copy(3 * 8, 65 * 8, 8, 8));
}

TEST(Eksport, GifCzytanyPrzezGiflib)
{
    struct Case { std::vector<int> czasy; std::vector<int> opoznienia; bool petla; };
    // A single frame gets no loop block; 70000 ms stays 7000 hundredths, under the 65535 cap; 0
    // and -3 ms frames are kept as frames with delay 0.
    const Case przypadki[] = {
        {{100}, {10}, false},
        {{100, 200, 250}, {10, 20, 25}, true},
        {{0, -3, 70000, 100}, {0, 0, 7000, 10}, true},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.czasy.size() << " frames");
        Praca p(6, 4, 8, c.czasy);
        // In the four-frame case layer 0 is hidden in frame 0, so that frame shows only layer 1's
        // character.
        p.dokument.klatka(0)->warstwa(0)->niewidoczna = c.czasy.size() == 4;
        const ZrodloKlatek z = p.klatki();
        QBuffer bufor;
        ASSERT_TRUE(bufor.open(QIODevice::WriteOnly));
        int wywolania = 0;
        // The progress callback must count frames 1, 2, … up to the total, once each.
        const WynikEksportu w = ZapiszGif(bufor, z, [&](int zrobione, int wszystkie) {
            EXPECT_EQ(zrobione, ++wywolania);
            EXPECT_EQ(wszystkie, z.liczba);
            return true;
        });
        ASSERT_TRUE(w.ok) << w.blad.toStdString();
        EXPECT_EQ(wywolania, z.liczba);

        const Gif gif = CzytajGif(bufor.data());
        ASSERT_EQ(gif.klatki.size(), c.czasy.size());
        EXPECT_EQ(gif.opoznienia, c.opoznienia);
        EXPECT_EQ(gif.petla, c.petla);
        ASSERT_EQ(gif.paleta.size(), 16u);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(gif.paleta[std::size_t(i)], KolorPalety(p.paleta, i));
        // Frame 0 is stored at full size, since there is no previous frame to compare it with.
        EXPECT_EQ(gif.obszary[0], QRect(QPoint(0, 0), z.rozmiar));
        for (std::size_t k = 0; k < gif.klatki.size(); ++k)
            EXPECT_EQ(gif.klatki[k], z.obraz(int(k)).convertToFormat(QImage::Format_RGB32)) << "frame " << k;
        // Frame 1 differs from frame 0 in cells (0, 0) and (0, 1) only: the stored rectangle is theirs.
        if (c.czasy.size() == 3) {
            // At cell size 8 the two cells of row 0 make a 16 by 8 rectangle.
            EXPECT_EQ(gif.obszary[1], QRect(0, 0, 16, 8));
        }
    }
}

// The delays a GIF reader finds add up to every frame's exact end within 5 ms, and the whole loop
// to its exact time in hundredths.
TEST(Eksport, GifCzasyDokladne)
{
    struct Case { std::vector<int> czasy; int petlaSetne; };
    const Case przypadki[] = {
        {{15, 95, 20, 1000}, 113},
        {{33, 33, 33}, 10},
        {std::vector<int>(7, 10), 7},
        {{1001}, 100},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.czasy.size() << " frames, " << c.czasy[0] << " ms first");
        // Frames are made directly instead of rendered; each is filled with palette colour k mod
        // 16, so the up to 7 frames here all differ from the one before.
        ZrodloKlatek z;
        z.liczba = int(c.czasy.size());
        z.rozmiar = QSize(3, 2);
        // Frames that differ, so none can be merged with the one before.
        z.obraz = [&](int k) {
            QImage obraz(z.rozmiar, QImage::Format_RGB32);
            obraz.fill(KolorPalety(z.paleta, k % 16));
            return obraz;
        };
        z.czas = [&](int k) { return c.czasy[std::size_t(k)]; };
        QBuffer bufor;
        ASSERT_TRUE(bufor.open(QIODevice::WriteOnly));
        ASSERT_TRUE(ZapiszGif(bufor, z).ok);
        const Gif gif = CzytajGif(bufor.data());
        ASSERT_EQ(gif.opoznienia.size(), c.czasy.size());
        // Running sums in ms: for {33, 33, 33} the stored delays 3, 4, 3 end at 30, 70, 100
        // against exact 33, 66, 99, off by 3, 4 and 1, within 5; {1001} gives 1000, off by 1.
        long long dokladny = 0, zapisany = 0;
        for (std::size_t k = 0; k < c.czasy.size(); ++k) {
            dokladny += c.czasy[k];
            zapisany += 10LL * gif.opoznienia[k];
            EXPECT_LE(std::llabs(zapisany - dokladny), 5) << "end of frame " << k;
        }
        EXPECT_EQ(zapisany, 10LL * c.petlaSetne);
    }
}

// Frames given directly: an unchanged frame is stored as one pixel, a colour off the palette takes
// the nearest palette colour.
TEST(Eksport, GifKlatkiWprost)
{
    ZrodloKlatek z;
    z.liczba = 3;
    z.rozmiar = QSize(9, 5);
    std::vector<QImage> obrazy(3, QImage(z.rozmiar, QImage::Format_RGB32));
    obrazy[0].fill(KolorPalety(z.paleta, 6));
    obrazy[1] = obrazy[0].copy();
    obrazy[2] = obrazy[0].copy();
    // Palette colour 2 shifted by one in each channel is off the palette, so the GIF holds colour
    // 2 itself at (5, 3).
    obrazy[2].setPixel(5, 3, KolorPalety(z.paleta, 2) + 0x010101u);
    z.obraz = [&](int k) { return obrazy[std::size_t(k)]; };
    z.czas = [](int) { return 100; };
    QBuffer bufor;
    ASSERT_TRUE(bufor.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ZapiszGif(bufor, z).ok);
    const Gif gif = CzytajGif(bufor.data());
    ASSERT_EQ(gif.klatki.size(), 3u);
    // Frame 1 equals frame 0, yet a GIF frame cannot be empty, so a single pixel at the origin is
    // stored.
    EXPECT_EQ(gif.obszary[1], QRect(0, 0, 1, 1));
    EXPECT_EQ(gif.obszary[2], QRect(5, 3, 1, 1));
    EXPECT_EQ(gif.klatki[1], obrazy[0]);
    QImage oczekiwany = obrazy[0].copy();
    oczekiwany.setPixel(5, 3, KolorPalety(z.paleta, 2));
    EXPECT_EQ(gif.klatki[2], oczekiwany);
}

TEST(Eksport, AviCzytanePrzezFfmpeg)
{
    // `razy`: how many samples each frame takes; the video lasts their sum times the scale.
    struct Case { int kolumny, wiersze, s; bool ramka; std::vector<int> czasy; int skala; std::vector<int> razy; };
    const Case przypadki[] = {
        {40, 25, 8, false, {100, 200, 250}, 50, {2, 4, 5}},
        {4, 2, 8, false, {100, 250, 1000}, 50, {2, 5, 20}},  // 1.35 s, not 1.40
        {5, 3, 16, true, {0, 3}, 10, {1, 1}},                 // below the floor: one sample each
        {4, 2, 24, false, {40, 60}, 20, {2, 3}},
        {2, 1, 8, false, {15, 20, 35}, 10, {2, 2, 4}},        // at the floor: rounded, a half upwards
        {2, 1, 8, false, {1001, 1000}, 10, {100, 100}},
        {2, 1, 8, false, {1000, 3000}, 1000, {1, 3}},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.kolumny << "x" << c.wiersze << " at " << c.s << ", " << c.czasy[0]
                                        << " ms first");
        std::vector<int> probki;  // the frame every sample shows
        // Expands sample counts into frame indices, e.g. {2, 4, 5} gives 0, 0, 1, 1, 1, 1, 2, 2,
        // 2, 2, 2.
        for (std::size_t k = 0; k < c.razy.size(); ++k)
            probki.insert(probki.end(), std::size_t(c.razy[k]), int(k));
        Praca p(c.kolumny, c.wiersze, c.s, c.czasy, c.ramka);
        const ZrodloKlatek z = p.klatki();
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString plik = ZapiszDoPliku(folder, "a.avi", ZapiszAvi, z);

        const QJsonObject s =
            Sonda(plik, {"-count_frames", "-show_streams"})["streams"].toArray().at(0).toObject();
        EXPECT_EQ(s["codec_name"].toString(), "rawvideo");
        EXPECT_EQ(s["pix_fmt"].toString(), "bgr24");
        EXPECT_EQ(s["width"].toInt(), z.rozmiar.width());
        EXPECT_EQ(s["height"].toInt(), z.rozmiar.height());
        EXPECT_EQ(s["nb_read_frames"].toString().toInt(), int(probki.size()));
        const int g = std::gcd(1000, c.skala);
        // Rate 1000 over scale in lowest terms: scale 50 gives "20/1", scale 1000 gives "1/1".
        EXPECT_EQ(s["r_frame_rate"].toString(), QStringLiteral("%1/%2").arg(1000 / g).arg(c.skala / g));
        EXPECT_NEAR(s["duration"].toString().toDouble(), double(probki.size()) * c.skala / 1000.0, 1e-6);

        // The stream header holds scale T and rate 1000 as written.
        QFile f(plik);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray dane = f.readAll();
        const qsizetype strh = dane.indexOf("strh");
        ASSERT_GE(strh, 0);
        // In the AVI stream header the data begins 8 bytes after the "strh" id and its size;
        // fccType "vids" is first, dwScale sits 20 bytes in and dwRate 24, both little-endian.
        ASSERT_EQ(dane.mid(strh + 8, 4), "vids");
        auto slowo = [&](qsizetype i) {
            return quint32(quint8(dane[i])) | quint32(quint8(dane[i + 1])) << 8 | quint32(quint8(dane[i + 2])) << 16 |
                   quint32(quint8(dane[i + 3])) << 24;
        };
        EXPECT_EQ(slowo(strh + 8 + 20), quint32(c.skala));
        EXPECT_EQ(slowo(strh + 8 + 24), 1000u);

        // Every sample pixel-exact: frame k written `razy[k]` times, in order.
        const QByteArray klatki = Zdekoduj(plik, "bgr24");
        const qsizetype rozmiar = qsizetype(z.rozmiar.width()) * z.rozmiar.height() * 3;
        ASSERT_EQ(klatki.size(), rozmiar * qsizetype(probki.size()));
        for (std::size_t i = 0; i < probki.size(); ++i)
            EXPECT_TRUE(klatki.mid(qsizetype(i) * rozmiar, rozmiar) == Bgr24(z.obraz(probki[i]))) << "sample " << i;
    }
}

TEST(Eksport, Mp4CzytanePrzezFfmpeg)
{
    struct Case { int s; bool ramka; std::vector<int> czasy; QSize rozmiar; };
    const Case przypadki[] = {
        {8, false, {100, 200, 250}, {2 * 48, 2 * 24}},  // 1x: every C64 pixel 2 x 2
        {16, true, {40, -5, 1000}, {6 * 16 + 128, 3 * 16 + 128}},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(testing::Message() << "cell size " << c.s);
        Praca p(6, 3, c.s, c.czasy, c.ramka);
        const ZrodloKlatek z = p.klatki();
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString plik = ZapiszDoPliku(folder, "a.mp4", ZapiszMp4, z);

        const QJsonObject sonda = Sonda(plik, {"-show_streams", "-show_packets", "-select_streams", "v"});
        const QJsonObject s = sonda["streams"].toArray().at(0).toObject();
        EXPECT_EQ(s["codec_name"].toString(), "h264");
        EXPECT_EQ(s["pix_fmt"].toString(), "yuv420p");
        EXPECT_EQ(s["width"].toInt(), c.rozmiar.width());
        EXPECT_EQ(s["height"].toInt(), c.rozmiar.height());
        const QJsonArray pakiety = sonda["packets"].toArray();
        // Exactly one packet per frame, not per millisecond; each starts where the previous ended
        // and lasts CzasKlatki of its time, so -5 ms becomes a 1 ms packet.
        ASSERT_EQ(pakiety.size(), qsizetype(c.czasy.size()));
        double start = 0;
        for (qsizetype i = 0; i < pakiety.size(); ++i) {
            const QJsonObject pk = pakiety[i].toObject();
            const double czas = CzasKlatki(c.czasy[std::size_t(i)]) / 1000.0;
            EXPECT_NEAR(pk["pts_time"].toString().toDouble(), start, 1e-6) << "packet " << i;
            EXPECT_NEAR(pk["duration_time"].toString().toDouble(), czas, 1e-6) << "packet " << i;
            start += czas;
        }

        // The decoded first frame is the rendered one scaled up: close, lossy coding aside.
        const QByteArray wideo = Zdekoduj(plik, "rgb24");
        const qsizetype rozmiar = qsizetype(c.rozmiar.width()) * c.rozmiar.height() * 3;
        ASSERT_EQ(wideo.size(), rozmiar * qsizetype(c.czasy.size()));
        // QImage::scaled defaults to nearest-neighbour sampling, so at an integer scale each pixel
        // is repeated; only the first decoded frame, the first rozmiar bytes, is compared, and the
        // mean absolute difference per byte must stay under 4.
        const QImage wzor = z.obraz(0).scaled(c.rozmiar).convertToFormat(QImage::Format_RGB888);
        long long suma = 0;
        for (int y = 0; y < c.rozmiar.height(); ++y)
            for (int x = 0; x < c.rozmiar.width() * 3; ++x)
                suma += std::abs(int(quint8(wideo[y * c.rozmiar.width() * 3 + x])) - int(wzor.constScanLine(y)[x]));
        EXPECT_LT(double(suma) / double(rozmiar), 4.0);
    }
}

TEST(Eksport, BladZapisuIAnulowanie)
{
    Praca p(8, 4, 8, {100, 100, 100, 100});
    const ZrodloKlatek z = p.klatki();
    for (const Format& f : FORMATY) {
        SCOPED_TRACE(f.nazwa);
        QBuffer caly;
        ASSERT_TRUE(caly.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.pisarz(caly, z, {}).ok);
        const qint64 dlugosc = caly.size();
        ASSERT_GT(dlugosc, 20);
        // Full at the first byte, half-way, and just before the end (the trailer or an index).
        for (qint64 limit : {qint64(0), dlugosc / 2, dlugosc - 8}) {
            PelnyDysk dysk(limit);
            const WynikEksportu w = f.pisarz(dysk, z, {});
            EXPECT_FALSE(w.ok) << "limit " << limit;
            // A refused write must be reported as an error carrying the device's message, not as a
            // cancellation.
            EXPECT_FALSE(w.anulowano);
            EXPECT_TRUE(w.blad.contains(QLatin1String("No space left on device"))) << w.blad.toStdString();
        }
        // A full disk as the system reports it: a buffered file whose writes fail when flushed.
        QFile pelny(QStringLiteral("/dev/full"));
        ASSERT_TRUE(pelny.open(QIODevice::WriteOnly));
        const WynikEksportu wp = f.pisarz(pelny, z, {});
        EXPECT_FALSE(wp.ok);
        EXPECT_TRUE(wp.blad.contains(QLatin1String("No space left on device"))) << wp.blad.toStdString();
        // Cancelled after the second frame: no further frame is asked for.
        QBuffer bufor;
        ASSERT_TRUE(bufor.open(QIODevice::ReadWrite));
        int ostatni = 0;
        // Returning false when frame 2 is reported cancels the export, so 2 must be the last frame
        // seen.
        const WynikEksportu w = f.pisarz(bufor, z, [&](int zrobione, int) {
            ostatni = zrobione;
            return zrobione < 2;
        });
        EXPECT_FALSE(w.ok);
        EXPECT_TRUE(w.anulowano);
        EXPECT_EQ(ostatni, 2);
    }

    // One long frame over a 1 ms one: the AVI can be stopped inside its 5000 samples.
    Praca dluga(2, 1, 8, {1, 5000});
    QBuffer bufor;
    ASSERT_TRUE(bufor.open(QIODevice::ReadWrite));
    int wywolania = 0;
    const WynikEksportu w = ZapiszAvi(bufor, dluga.klatki(), [&](int, int) { return ++wywolania < 3; });
    EXPECT_TRUE(w.anulowano);
    EXPECT_EQ(wywolania, 3);
    EXPECT_LT(bufor.size(), 1000 * 16 * 8 * 3);
}
