// SPDX-License-Identifier: GPL-3.0-or-later
// GIF pictures and animations through giflib: every frame composed on the logical screen as a
// browser shows it (transparency, disposal), with its delay.
#include "import/animacja.h"

#include <QImage>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A GIF delay of 0 is shown by browsers for a tenth of a second, and so it is taken here.
constexpr std::int32_t CZAS_ZEROWEGO_OPOZNIENIA = 100;

// The read cursor over bytes in memory, moved by the giflib callback. Its position also gives the
// byte offset in error messages.
struct Wejscie {
    const QByteArray* dane = nullptr;
    qsizetype pozycja = 0;
};

// giflib's input callback: it copies up to `ile` bytes from the cursor and advances it. It returns
// fewer near the end and 0 once the data is exhausted; with 10 bytes left and `ile` 256 it returns
// 10.
int Czytaj(GifFileType* gif, GifByteType* bufor, int ile)
{
    auto* w = static_cast<Wejscie*>(gif->UserData);
    const qsizetype n = std::min<qsizetype>(ile, w->dane->size() - w->pozycja);
    if (n <= 0)
        return 0;
    std::memcpy(bufor, w->dane->constData() + w->pozycja, std::size_t(n));
    w->pozycja += n;
    return int(n);
}

// The deleter closes the decoder on every return from the reader, early ones included.
struct ZamknijGif {
    void operator()(GifFileType* gif) const
    {
        int blad = 0;
        DGifCloseFile(gif, &blad);
    }
};

// Turns a giflib error code into a message, naming how far the cursor had got.
WynikImportu Uszkodzony(const Wejscie& w, int kod)
{
    const char* opis = GifErrorString(kod);
    return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("GIF damaged at byte %1: %2")
                                                           .arg(w.pozycja)
                                                           .arg(QString::fromLatin1(opis ? opis : "unknown error")));
}

WynikImportu CzytajKlatkiGif(const QByteArray& dane, const LimityImportu& limity, const KlatkaObrazu& klatka)
{
    Wejscie wejscie{&dane, 0};
    int kod = 0;
    // `wejscie` must outlive `gif`, because the callback reaches it through the decoder's user
    // data.
    std::unique_ptr<GifFileType, ZamknijGif> gif(DGifOpen(&wejscie, Czytaj, &kod));
    if (!gif)
        return Uszkodzony(wejscie, kod);
    const int W = gif->SWidth, H = gif->SHeight;
    if (W < 1 || H < 1)
        return WynikImportu::Blad(BladImportu::Uszkodzony,
                                  QStringLiteral("GIF damaged at byte 6: a screen of %1 x %2 pixels").arg(W).arg(H));
    // The screen size is checked before the QImage is allocated.
    const std::uint64_t piksele = std::uint64_t(W) * std::uint64_t(H);
    if (piksele > limity.pikseleObrazu)
        return WynikImportu::Blad(BladImportu::ZaDuzy,
                                  QStringLiteral("the GIF's picture is too large to import (%1 x %2 pixels)").arg(W).arg(H));

    QImage ekran(W, H, QImage::Format_ARGB32);
    if (ekran.isNull())
        return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("no memory for a %1 x %2 picture").arg(W).arg(H));
    // Zero is fully transparent, so parts of the screen that no frame covers stay transparent.
    ekran.fill(0u);
    QImage zachowany;  // the screen before a frame that is to be undone after it
    // Holds the last graphics control extension until the next image uses it. It is reset after
    // every image, so a frame without one has no transparency and a zero delay.
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    int usuwanie = DISPOSAL_UNSPECIFIED;  // what the previous frame asked for
    QRect poprzedni;
    std::uint64_t zdekodowane = 0;
    std::vector<GifPixelType> linia;

    for (;;) {
        GifRecordType rekord = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &rekord) == GIF_ERROR)
            return Uszkodzony(wejscie, gif->Error);
        if (rekord == TERMINATE_RECORD_TYPE)
            break;
        if (rekord == EXTENSION_RECORD_TYPE) {
            int rodzaj = 0;
            GifByteType* blok = nullptr;
            if (DGifGetExtension(gif.get(), &rodzaj, &blok) == GIF_ERROR)
                return Uszkodzony(wejscie, gif->Error);
            // The first byte is the block's length; a control block needs at least 4 bytes to be
            // read.
            if (rodzaj == GRAPHICS_EXT_FUNC_CODE && blok && blok[0] >= 4)
                DGifExtensionToGCB(blok[0], blok + 1, &gcb);
            // The remaining sub-blocks have to be read through to reach the next record.
            while (blok) {
                if (DGifGetExtensionNext(gif.get(), &blok) == GIF_ERROR)
                    return Uszkodzony(wejscie, gif->Error);
            }
            continue;
        }
        if (rekord != IMAGE_DESC_RECORD_TYPE)
            continue;

        const qsizetype poczatek = wejscie.pozycja;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
            return Uszkodzony(wejscie, gif->Error);
        const GifImageDesc& opis = gif->Image;
        const ColorMapObject* mapa = opis.ColorMap ? opis.ColorMap : gif->SColorMap;
        if (!mapa || !mapa->Colors)
            return WynikImportu::Blad(BladImportu::Uszkodzony,
                                      QStringLiteral("GIF damaged at byte %1: a frame without a colour table").arg(poczatek));
        // Negative sizes count as 0. Each frame adds its own area plus the whole screen to the
        // running total; 100 frames of 320 x 200 on a 320 x 200 screen add up to 12,800,000.
        const std::uint64_t obszar = std::uint64_t(std::max(opis.Width, 0)) * std::uint64_t(std::max(opis.Height, 0));
        zdekodowane += obszar + piksele;
        if (obszar > limity.pikseleObrazu || zdekodowane > limity.pikseleRazem)
            return WynikImportu::Blad(BladImportu::ZaDuzy,
                                      QStringLiteral("the GIF's frames are too large to import (byte %1)").arg(poczatek));

        // What the previous frame left to be undone.
        if (usuwanie == DISPOSE_BACKGROUND) {
            // Clears the previous frame's clipped rectangle to transparent, not to the GIF's
            // background colour.
            for (int y = poprzedni.top(); y <= poprzedni.bottom(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(ekran.scanLine(y)) + poprzedni.left(), poprzedni.width(), 0u);
        } else if (usuwanie == DISPOSE_PREVIOUS && !zachowany.isNull()) {
            ekran = zachowany;
        }
        // The snapshot is taken after the previous frame's disposal and before this frame draws,
        // so restoring it undoes this frame only.
        if (gcb.DisposalMode == DISPOSE_PREVIOUS)
            zachowany = ekran.copy();

        // All 256 entries are filled so any index in a line is valid; indices past the table's
        // ColorCount take entry 0.
        QRgb kolory[256];
        for (int i = 0; i < 256; ++i) {
            const GifColorType& c = mapa->Colors[i < mapa->ColorCount ? i : 0];
            kolory[i] = qRgb(c.Red, c.Green, c.Blue);
        }
        // The frame is clipped to the screen; pixels outside are decoded but not drawn.
        const QRect rama = QRect(opis.Left, opis.Top, opis.Width, opis.Height) & QRect(0, 0, W, H);
        linia.assign(std::size_t(std::max(opis.Width, 1)), 0);
        // Interlaced rows come in four passes.
        static const int START[] = {0, 4, 2, 1}, KROK[] = {8, 8, 4, 2};
        // Interlaced rows arrive in passes starting at rows 0, 4, 2 and 1, stepping 8, 8, 4 and 2.
        // For a height of 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        const int przejscia = opis.Interlace ? 4 : 1;
        for (int p = 0; p < przejscia; ++p)
            for (int y = opis.Interlace ? START[p] : 0; y < opis.Height; y += opis.Interlace ? KROK[p] : 1) {
                // Every row is decoded, even one outside the screen, so the decoder stays in step
                // with the data.
                if (DGifGetLine(gif.get(), linia.data(), opis.Width) == GIF_ERROR)
                    return Uszkodzony(wejscie, gif->Error);
                const int ey = opis.Top + y;
                if (ey < rama.top() || ey > rama.bottom())
                    continue;
                QRgb* cel = reinterpret_cast<QRgb*>(ekran.scanLine(ey));
                for (int x = rama.left(); x <= rama.right(); ++x) {
                    const int i = linia[std::size_t(x - opis.Left)];
                    // With no transparent colour the value never equals an index from 0 to 255, so
                    // every pixel is drawn.
                    if (i != gcb.TransparentColor)
                        cel[x] = kolory[i];
                }
            }

        // GIF delays are in hundredths of a second: 7 becomes 70 ms, and 0 becomes 100.
        const std::int32_t czas = gcb.DelayTime > 0 ? std::int32_t(gcb.DelayTime) * 10 : CZAS_ZEROWEGO_OPOZNIENIA;
        // A callback that returns false ends reading at once, with no error.
        if (!klatka(ekran, czas))
            return {};
        // This frame's disposal is carried out when the next image starts.
        usuwanie = gcb.DisposalMode;
        poprzedni = rama;
        gcb = {};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    }
    return {};
}

}  // namespace

// The lambda keeps copies of the data and limits, so it can run after this call returns. The file
// size is checked each time it runs.
CzytnikKlatek CzytnikGif(const QByteArray& dane, const LimityImportu& limity)
{
    return [dane, limity](const KlatkaObrazu& klatka) {
        if (std::uint64_t(dane.size()) > limity.bajtyPliku)
            return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("the GIF is too large to import"));
        return CzytajKlatkiGif(dane, limity, klatka);
    };
}

WynikImportu ImportujGif(const QByteArray& dane, const OpcjeImportu& opcje, const TablicaZnakow& tablica,
                         const PostepImportu& postep, const LimityImportu& limity)
{
    return ZbudujAnimacje(CzytnikGif(dane, limity), opcje, tablica, postep, limity);
}
