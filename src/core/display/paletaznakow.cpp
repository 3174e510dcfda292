// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/paletaznakow.h"

#include <cstring>

QImage ObrazPalety(const ZestawGlifow& glify, bool shifted, int kolor, bool negatyw)
{
    const int s = glify.wielkoscZnaku();
    // The size is read before the checks. An unbuilt set has size 0, but it returns here before
    // that size is used.
    if (!glify.zbudowane() || kolor < 0 || kolor >= LICZBA_KOLOROW)
        return {};
    const QImage& arkusz = glify.arkusz(shifted);
    if (arkusz.isNull())
        return {};
    // The picture is 16 x 16 cells of S pixels in the sheets' RGB32 format, so a row of one cell
    // is a single memcpy of S * 4 bytes.
    QImage obraz(KOLUMNY_PALETY * s, KOLUMNY_PALETY * s, ZestawGlifow::FORMAT);
    if (obraz.isNull())
        return {};
    // Example with S = 16, reverse typing on, place 17: the code is 17 ^ 128 = 145. The cell goes
    // at (16, 16), copied from sheet rows 2320-2335 starting at byte kolor * 64. The sheets hold
    // rows 128-255 as reverse forms, so any code 0-255 indexes them directly.
    for (int i = 0; i < 256; ++i) {
        const int kod = KodPalety(i, negatyw);
        const int x = (i % KOLUMNY_PALETY) * s, y = (i / KOLUMNY_PALETY) * s;
        for (int w = 0; w < s; ++w)
            std::memcpy(obraz.scanLine(y + w) + std::size_t(x) * 4,
                        arkusz.constScanLine(kod * s + w) + std::size_t(kolor) * s * 4, std::size_t(s) * 4);
    }
    return obraz;
}

std::optional<int> KodPodPunktemPalety(QPoint punkt, int wielkoscZnaku, bool negatyw)
{
    // Negative points are refused first because integer division truncates toward zero: x = -5
    // with S = 16 would otherwise land in column 0.
    if (wielkoscZnaku <= 0 || punkt.x() < 0 || punkt.y() < 0)
        return std::nullopt;
    const int c = punkt.x() / wielkoscZnaku, r = punkt.y() / wielkoscZnaku;
    if (c >= KOLUMNY_PALETY || r >= KOLUMNY_PALETY)
        return std::nullopt;
    return KodPalety(r * KOLUMNY_PALETY + c, negatyw);
}

QRect PoleKoduPalety(int kod, int wielkoscZnaku, bool negatyw)
{
    // XOR with the same bit finds the place back.
    const int indeks = KodPalety(kod, negatyw);
    // Example with S = 16 and reverse typing on: code 145 gives place 17, which is the rectangle
    // (16, 16, 16, 16).
    return QRect((indeks % KOLUMNY_PALETY) * wielkoscZnaku, (indeks / KOLUMNY_PALETY) * wielkoscZnaku, wielkoscZnaku,
                 wielkoscZnaku);
}
