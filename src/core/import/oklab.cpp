// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/oklab.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

// sRGB byte to linear light.
const std::array<float, 256>& Liniowe()
{
    static const std::array<float, 256> tablica = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[std::size_t(i)] = float(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return tablica;
}

// Cube root of a value in [0, 1]: a guess from the exponent bits and two Halley steps, which is
// exact to float precision and several times quicker than std::cbrt over a whole picture.
inline float Pierwiastek3(float x)
{
    if (!(x > 0.0f))
        return 0.0f;
    std::uint32_t bity;
    std::memcpy(&bity, &x, sizeof bity);
    bity = bity / 3 + 709921077u;
    float y;
    std::memcpy(&y, &bity, sizeof y);
    for (int i = 0; i < 2; ++i) {
        const float y3 = y * y * y;
        y = y * (y3 + 2.0f * x) / (2.0f * y3 + x);
    }
    return y;
}

inline void Przelicz(float r, float g, float b, float& L, float& A, float& B)
{
    const float l = Pierwiastek3(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = Pierwiastek3(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = Pierwiastek3(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    L = 0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s;
    A = 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s;
    B = 0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s;
}

}  // namespace

KolorOkLab OkLab(QRgb kolor)
{
    KolorOkLab k;
    OkLabPikseli(&kolor, 1, &k.L, &k.a, &k.b);
    return k;
}

void OkLabPikseli(const QRgb* piksele, std::size_t n, float* L, float* a, float* b)
{
    const std::array<float, 256>& lin = Liniowe();
    for (std::size_t i = 0; i < n; ++i) {
        const QRgb p = piksele[i];
        Przelicz(lin[qRed(p)], lin[qGreen(p)], lin[qBlue(p)], L[i], a[i], b[i]);
    }
}
