// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/konwersja.h"

#include <algorithm>
#include <cmath>

namespace {

// The 8 x 8 Bayer threshold matrix, 0-63.
constexpr std::uint8_t BAYER[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

}  // namespace

PikseleObrazu PrzygotujObraz(const QImage& obraz, std::int32_t kolumny, std::int32_t wiersze)
{
    PikseleObrazu p(kolumny, wiersze);
    // Every pixel starts as background, so the margins around the scaled picture stay background.
    std::fill(p.tlo.begin(), p.tlo.end(), std::uint8_t(1));
    // The cell grid in pixels: 40 x 25 cells give 320 x 200.
    const long long W = std::int64_t(kolumny) * 8, H = std::int64_t(wiersze) * 8;
    if (obraz.isNull() || W <= 0 || H <= 0)
        return p;
    const long long w = obraz.width(), h = obraz.height();
    long long sw = W, sh = H;
    // Aspect ratios are compared by cross-multiplying. A picture of 640 x 200 into 320 x 200 fills
    // the width: sh = round(200 × 320 / 640) = 100, and y0 later becomes 50.
    if (w * H > h * W)
        sh = std::clamp<long long>(std::llround(double(h) * double(W) / double(w)), 1, H);
    else
        sw = std::clamp<long long>(std::llround(double(w) * double(H) / double(h)), 1, W);
    // Scaling works on premultiplied pixels, so the colour of transparent pixels does not bleed
    // into their neighbours. A picture already at the target size is only converted.
    QImage skalowany = sw == w && sh == h
        ? obraz.convertToFormat(QImage::Format_ARGB32)
        : obraz.convertToFormat(QImage::Format_ARGB32_Premultiplied)
              .scaled(int(sw), int(sh), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_ARGB32);
    if (skalowany.isNull())
        return p;
    const std::size_t x0 = std::size_t((W - sw) / 2), y0 = std::size_t((H - sh) / 2);
    for (int y = 0; y < skalowany.height(); ++y) {
        const QRgb* wiersz = reinterpret_cast<const QRgb*>(skalowany.constScanLine(y));
        const std::size_t i = p.indeks(x0, y0 + std::size_t(y));
        const std::size_t n = std::size_t(skalowany.width());
        // Converts one scaled row straight into the planes at its offset; this relies on each
        // row's pixels being contiguous in the planes.
        OkLabPikseli(wiersz, n, p.L.data() + i, p.a.data() + i, p.b.data() + i);
        for (std::size_t x = 0; x < n; ++x) {
            // Pixels below half alpha become background, with their colour zeroed.
            const bool przezroczysty = qAlpha(wiersz[x]) < 128;
            p.tlo[i + x] = przezroczysty;
            if (przezroczysty)
                p.L[i + x] = p.a[i + x] = p.b[i + x] = 0.0f;
        }
    }
    return p;
}

void Rozprosz(PikseleObrazu& p, const std::array<KolorOkLab, 16>& kolory)
{
    const std::size_t szerokosc = p.szerokosc();
    for (std::size_t i = 0; i < p.L.size(); ++i) {
        if (p.tlo[i])
            continue;
        const KolorOkLab k{p.L[i], p.a[i], p.b[i]};
        auto odleglosc = [](const KolorOkLab& x, const KolorOkLab& y) {
            const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
            return dL * dL + da * da + db * db;
        };
        // A is the nearest palette colour by squared distance; on a tie the lower index stays.
        std::size_t A = 0;
        for (std::size_t f = 1; f < kolory.size(); ++f)
            if (odleglosc(k, kolory[f]) < odleglosc(k, kolory[A]))
                A = f;
        // The partner B whose segment from A passes closest to the pixel, and where along it.
        std::size_t B = A;
        float najblizej = odleglosc(k, kolory[A]), udzial = 0.0f;
        for (std::size_t f = 0; f < kolory.size(); ++f) {
            const KolorOkLab& a = kolory[A];
            const KolorOkLab d{kolory[f].L - a.L, kolory[f].a - a.a, kolory[f].b - a.b};
            const float dd = d.L * d.L + d.a * d.a + d.b * d.b;
            // Skips A itself, and any colour at zero distance from A, which would divide by zero.
            if (f == A || dd <= 0.0f)
                continue;
            // t is the pixel's projection onto the segment from A to f, clamped to its ends.
            const float t = std::clamp(((k.L - a.L) * d.L + (k.a - a.a) * d.a + (k.b - a.b) * d.b) / dd, 0.0f, 1.0f);
            const float o = odleglosc(k, {a.L + t * d.L, a.a + t * d.a, a.b + t * d.b});
            if (o < najblizej) {
                najblizej = o;
                B = f;
                udzial = t;
            }
        }
        const std::size_t x = i % szerokosc, y = i / szerokosc;
        // The pixel takes B where the share times 64 exceeds the Bayer value plus one half. A
        // share of 0.25 gives 16, which beats the values 0 to 15, so 16 of the 64 positions take
        // B. A pixel already on a palette colour has a share of 0 and keeps A.
        const KolorOkLab& wynik = udzial * 64.0f > float(BAYER[y & 7][x & 7]) + 0.5f ? kolory[B] : kolory[A];
        p.L[i] = wynik.L;
        p.a[i] = wynik.a;
        p.b[i] = wynik.b;
    }
}

std::size_t NajlepszeTlo(const std::vector<KomorkiObrazu>& wyniki)
{
    std::size_t najlepszy = 0;
    // The strict comparison keeps the first of equal errors.
    for (std::size_t i = 1; i < wyniki.size(); ++i)
        if (wyniki[i].blad < wyniki[najlepszy].blad)
            najlepszy = i;
    return najlepszy;
}

KomorkiObrazu KonwertujObraz(const QImage& obraz, const OpcjeImportu& opcje, const DopasowanieZnakow& znaki)
{
    PikseleObrazu p = PrzygotujObraz(obraz, opcje.kolumny, opcje.wiersze);
    if (opcje.dithering)
        Rozprosz(p, znaki.kolory());
    // One result comes back for each background tried, and the one with the least error is
    // returned.
    std::vector<KomorkiObrazu> wyniki = znaki.Dopasuj(p, opcje.tlo);
    return std::move(wyniki[NajlepszeTlo(wyniki)]);
}
