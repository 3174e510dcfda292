// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRgb>
#include <cstddef>

// Colours in the OKLab space, where squared distances follow what the eye sees as difference:
// the measure import uses to choose characters and colours.
struct KolorOkLab {
    float L = 0;
    float a = 0;
    float b = 0;
};

// One 8-bit sRGB colour (alpha ignored).
KolorOkLab OkLab(QRgb kolor);

// `n` pixels at once into three planes; the same numbers as OkLab pixel by pixel, so a pixel of a
// palette colour lands exactly on that colour.
void OkLabPikseli(const QRgb* piksele, std::size_t n, float* L, float* a, float* b);
