// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/eksport.h"

#include <QIODevice>
#include <gif_lib.h>

#include <cstring>
#include <vector>

namespace {

// Shared by Pisz and ZapiszGif through gif->UserData; `blad` keeps the first failed write's
// reason.
struct Wyjscie {
    QIODevice* plik = nullptr;
    QString blad;
};

int Pisz(GifFileType* gif, const GifByteType* dane, int ile)
{
    auto* w = static_cast<Wyjscie*>(gif->UserData);
    // Once a write has failed, every later call returns 0 without touching the device, so the
    // library keeps reporting an error.
    if (!w->blad.isEmpty())
        return 0;
    if (w->plik->write(reinterpret_cast<const char*>(dane), ile) != ile) {
        w->blad = w->plik->errorString();
        if (w->blad.isEmpty())
            w->blad = QStringLiteral("write failed");
        return 0;
    }
    return ile;
}

// Pixel to palette index through a small open-addressed table. Exported frames hold palette
// colours only; anything else (never expected) takes the nearest one and is remembered.
class IndeksyKolorow {
public:
    // Alpha is forced on every colour, so no key is ever 0, the table's free mark.
    explicit IndeksyKolorow(const Paleta& paleta)
    {
        for (int i = 0; i < LICZBA_KOLOROW; ++i)
            kolory_[i] = KolorPalety(paleta, i) | 0xFF000000u;
        // Filled from the last index down, so when two palette entries share a colour the lower
        // index is inserted last, overwrites the slot and wins.
        for (int i = LICZBA_KOLOROW - 1; i >= 0; --i)
            Wstaw(kolory_[i], GifPixelType(i));
    }
    GifPixelType operator()(QRgb piksel)
    {
        piksel |= 0xFF000000u;
        // Linear probing from the hash; a free slot ends the search because the colour was never
        // stored. The table stays at most half full, so a free slot is always reached.
        for (unsigned h = Skrot(piksel);; h = (h + 1) & (ROZMIAR - 1)) {
            if (klucze_[h] == piksel)
                return wartosci_[h];
            if (klucze_[h] == 0)
                break;
        }
        const GifPixelType i = Najblizszy(piksel);
        // Inserts stop at 128 of 256 slots to keep probes short. Past that, an unknown colour is
        // searched for over the palette on every lookup.
        if (zajete_ < ROZMIAR / 2)
            Wstaw(piksel, i);
        return i;
    }

private:
    static constexpr unsigned ROZMIAR = 256;
    // The top eight bits of the 32-bit product pick a slot from 0 to 255, matching ROZMIAR.
    static unsigned Skrot(QRgb p) { return (p * 0x9E3779B1u) >> 24; }
    void Wstaw(QRgb p, GifPixelType i)
    {
        unsigned h = Skrot(p);
        // Stops at the key's own slot as well as a free one, so inserting a colour again replaces
        // its index instead of adding a second entry.
        while (klucze_[h] != 0 && klucze_[h] != p)
            h = (h + 1) & (ROZMIAR - 1);
        if (klucze_[h] == 0)
            ++zajete_;
        klucze_[h] = p;
        wartosci_[h] = i;
    }
    GifPixelType Najblizszy(QRgb p) const
    {
        int najlepszy = 0;
        // -1 means no candidate yet; only a strictly smaller distance replaces the best one, so
        // ties keep the lower index.
        long long odleglosc = -1;
        for (int i = 0; i < LICZBA_KOLOROW; ++i) {
            const long long dr = qRed(kolory_[i]) - qRed(p), dg = qGreen(kolory_[i]) - qGreen(p),
                            db = qBlue(kolory_[i]) - qBlue(p);
            const long long d = dr * dr + dg * dg + db * db;
            if (odleglosc < 0 || d < odleglosc) {
                odleglosc = d;
                najlepszy = i;
            }
        }
        return GifPixelType(najlepszy);
    }

    QRgb kolory_[LICZBA_KOLOROW];
    QRgb klucze_[ROZMIAR] = {};  // 0 = free: every key carries the alpha byte
    GifPixelType wartosci_[ROZMIAR] = {};
    unsigned zajete_ = 0;
};

// The deleter for early returns, whose outcome is already an error, so the close result is
// ignored.
struct ZamknijGif {
    void operator()(GifFileType* gif) const
    {
        int blad = 0;
        EGifCloseFile(gif, &blad);
    }
};

// The smallest rectangle where two frames of the same size differ; empty when they are equal.
QRect RoznicaKlatek(const QImage& a, const QImage& b)
{
    const int w = a.width(), h = a.height();
    const std::size_t bajty = std::size_t(w) * sizeof(QRgb);
    auto wiersz = [](const QImage& o, int y) { return reinterpret_cast<const QRgb*>(o.constScanLine(y)); };
    int gora = -1, dol = -1;
    // Searches from the top for the first row that differs.
    for (int y = 0; y < h && gora < 0; ++y)
        if (std::memcmp(wiersz(a, y), wiersz(b, y), bajty) != 0)
            gora = y;
    // No differing row at all means the frames are equal, so an empty rectangle is returned.
    if (gora < 0)
        return {};
    // Searches upward for the last differing row; it stops at gora at the latest, which is known
    // to differ.
    for (int y = h - 1; y >= gora && dol < 0; --y)
        if (std::memcmp(wiersz(a, y), wiersz(b, y), bajty) != 0)
            dol = y;
    int lewa = w, prawa = -1;
    // Each row only searches inside the bounds found so far, so the column limits only widen.
    // Differences at (3,5) and (10,7) give the rectangle from (3,5) to (10,7).
    for (int y = gora; y <= dol; ++y) {
        const QRgb* pa = wiersz(a, y);
        const QRgb* pb = wiersz(b, y);
        for (int x = 0; x < lewa; ++x)
            if (pa[x] != pb[x]) {
                lewa = x;
                break;
            }
        for (int x = w - 1; x > prawa; --x)
            if (pa[x] != pb[x]) {
                prawa = x;
                break;
            }
    }
    return QRect(QPoint(lewa, gora), QPoint(prawa, dol));
}

}  // namespace

WynikEksportu ZapiszGif(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep)
{
    const int w = klatki.rozmiar.width(), h = klatki.rozmiar.height();
    // GIF stores the screen width and height in 16 bits, so sides above 65535 cannot be written.
    if (klatki.liczba < 1 || w < 1 || h < 1 || w > 65535 || h > 65535 || !klatki.obraz || !klatki.czas)
        return WynikEksportu::Blad(QStringLiteral("no frames to write"));

    Wyjscie wyjscie{&plik, {}};
    int kodBledu = 0;
    // Every byte the library produces goes through Pisz into the caller's device.
    std::unique_ptr<GifFileType, ZamknijGif> gif(EGifOpen(&wyjscie, Pisz, &kodBledu));
    if (!gif)
        return WynikEksportu::Blad(QString::fromLatin1(GifErrorString(kodBledu)));
    // The device's reason comes first, since the library only knows that a write returned short.
    auto blad = [&]() {
        if (!wyjscie.blad.isEmpty())
            return WynikEksportu::Blad(wyjscie.blad);
        return WynikEksportu::Blad(QString::fromLatin1(GifErrorString(gif->Error)));
    };

    GifColorType kolory[LICZBA_KOLOROW];
    for (int i = 0; i < LICZBA_KOLOROW; ++i) {
        const QRgb k = KolorPalety(klatki.paleta, i);
        kolory[i] = {GifByteType(qRed(k)), GifByteType(qGreen(k)), GifByteType(qBlue(k))};
    }
    ColorMapObject* mapa = GifMakeMapObject(LICZBA_KOLOROW, kolory);
    if (!mapa)
        return WynikEksportu::Blad(QStringLiteral("out of memory"));
    // GIF89a is needed for the graphics control and application extensions written below.
    EGifSetGifVersion(gif.get(), true);
    // 8 bits of colour resolution and background index 0, with the sixteen-colour map as the
    // global table.
    const int wynikOpisu = EGifPutScreenDesc(gif.get(), w, h, 8, 0, mapa);
    // The map is freed before the result is checked, so neither path leaks it.
    GifFreeMapObject(mapa);
    if (wynikOpisu == GIF_ERROR)
        return blad();

    // A single still gets no loop extension.
    if (klatki.liczba > 1) {
        static const GifByteType NETSCAPE[] = "NETSCAPE2.0";
        GifByteType petla[3] = {1, 0, 0};  // sub-block 1: repeat count 0, forever
        if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 11, NETSCAPE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif.get(), 3, petla) == GIF_ERROR ||
            EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
            return blad();
    }

    const std::vector<int> opoznienia = OpoznieniaGif(CzasyZrodla(klatki));
    IndeksyKolorow indeks(klatki.paleta);
    // Frames are compared as rendered; only the part that changed is turned into indexes.
    QImage poprzednia;
    std::vector<GifPixelType> wiersz(std::size_t(w), 0);
    for (int k = 0; k < klatki.liczba; ++k) {
        QImage obraz = klatki.obraz(k);
        if (obraz.size() != klatki.rozmiar)
            return WynikEksportu::Blad(QStringLiteral("frame %1 could not be rendered").arg(k + 1));
        if (obraz.format() != QImage::Format_RGB32)
            obraz.convertTo(QImage::Format_RGB32);
        // The first frame covers the whole canvas; later ones only the changed rectangle.
        QRect obszar(0, 0, w, h);
        if (!poprzednia.isNull()) {
            obszar = RoznicaKlatek(poprzednia, obraz);
            if (obszar.isEmpty())
                obszar = QRect(0, 0, 1, 1);  // an unchanged frame still needs its delay
        }

        GraphicsControlBlock gcb{};
        // The frame is left in place, so the next frame's rectangle is drawn over it and the
        // pixels outside keep the previous frame, which is what the difference rectangle assumes.
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.UserInputFlag = false;
        gcb.DelayTime = opoznienia[std::size_t(k)];
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType rozszerzenie[4];
        const std::size_t dlugosc = EGifGCBToExtension(&gcb, rozszerzenie);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(dlugosc), rozszerzenie) == GIF_ERROR ||
            EGifPutImageDesc(gif.get(), obszar.left(), obszar.top(), obszar.width(), obszar.height(), false,
                             nullptr) == GIF_ERROR)
            return blad();
        // Only the rows and columns of the rectangle are converted to indexes.
        for (int y = obszar.top(); y <= obszar.bottom(); ++y) {
            const QRgb* z = reinterpret_cast<const QRgb*>(obraz.constScanLine(y)) + obszar.left();
            for (int x = 0; x < obszar.width(); ++x)
                wiersz[std::size_t(x)] = indeks(z[x]);
            if (EGifPutLine(gif.get(), wiersz.data(), obszar.width()) == GIF_ERROR)
                return blad();
        }
        // The rendered RGB32 picture is kept so the next frame is compared against it.
        poprzednia = std::move(obraz);
        if (postep && !postep(k + 1, klatki.liczba))
            return WynikEksportu::Anulowany();
    }

    // Released first so the deleter does not close the handle a second time.
    GifFileType* zamykany = gif.release();
    if (EGifCloseFile(zamykany, &kodBledu) == GIF_ERROR)
        return wyjscie.blad.isEmpty() ? WynikEksportu::Blad(QString::fromLatin1(GifErrorString(kodBledu)))
                                      : WynikEksportu::Blad(wyjscie.blad);
    // A device failure still wins even if the close itself reports success.
    if (!wyjscie.blad.isEmpty())
        return WynikEksportu::Blad(wyjscie.blad);
    // A write that only fails when the buffers are pushed out is caught here.
    if (QString b = OproznijUrzadzenie(plik); !b.isEmpty())
        return WynikEksportu::Blad(b);
    return {};
}
