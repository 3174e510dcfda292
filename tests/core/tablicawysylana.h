// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/paleta.h"
#include "files/tablicaznakow.h"

#include <QImage>
#include <gtest/gtest.h>

// The character table shipped with the program, read once the way the program reads it.
inline const TablicaZnakow& TablicaWysylana()
{
    static const TablicaZnakow t = [] {
        TablicaZnakow wynik;
        const OdczytTablicy o = WczytajTablice(KALEIDRA_DATA_DIR "/tablica_znakow.cbf", wynik);
        EXPECT_TRUE(o) << OpisOdczytu(o, "").toStdString();
        return wynik;
    }();
    return t;
}

// The block a cell (kolor, kod) must show at cell size s, pixel by pixel from that table: the
// reference the glyph sheets are checked against.
inline QImage BlokZTablicy(int kolor, int kod, bool shifted, int s, const Paleta& paleta, int kolorTla)
{
    QImage b(s, s, QImage::Format_RGB32);
    const int p = s / 8;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            b.setPixel(x, y,
                       KolorPalety(paleta, TablicaWysylana().pikselKodu(kod, shifted, y / p, x / p) ? kolor : kolorTla));
    return b;
}
