// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/paleta.h"
#include "model/tablicaznakow.h"
#include "import/oklab.h"
#include "model/kvznak.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Turning a picture into cells: for every cell the character and foreground colour with the least
// total squared OKLab error over the cell's 8 x 8 pixels, every screen code of the set (reverse
// forms included) and every colour tried, for a given background colour.
//
// The search never looks at a pixel per candidate. With squared error, the error of character c
// in colour f over background b is
//     sum|p|^2 - 2 f.S_on(c) + n_on(c) |f|^2 - 2 b.S_off(c) + n_off(c) |b|^2,
// where S_on / S_off are the sums of the pixels the character covers and leaves, n_on / n_off
// their counts. The best f for a character is therefore the palette colour nearest to the mean of
// its on pixels, and everything follows from per-cell sums: the sums of each half row's 16 pixel
// patterns are built once per cell, a character's S_on is 16 look-ups, and a reverse character's
// is the cell's total less that of its normal form.

inline constexpr int TLO_AUTO = -1;

// A picture prepared for matching: kolumny*8 x wiersze*8 pixels as OKLab planes, and which pixels
// show the background whatever colour it is (the letterbox around a picture that does not fill
// the cells, transparent pixels).
struct PikseleObrazu {
    std::int32_t kolumny = 0;
    std::int32_t wiersze = 0;
    std::vector<float> L, a, b;
    std::vector<std::uint8_t> tlo;

    PikseleObrazu() = default;
    PikseleObrazu(std::int32_t kolumny, std::int32_t wiersze);
    std::size_t szerokosc() const { return std::size_t(kolumny) * 8; }
    std::size_t indeks(std::size_t x, std::size_t y) const { return y * szerokosc() + x; }
};

// The cells chosen for one picture and one background colour.
struct KomorkiObrazu {
    std::int32_t kolumny = 0;
    std::int32_t wiersze = 0;
    int tlo = 0;
    std::vector<kvznak> znaki;  // row after row, every cell a character (colour 0-15)
    double blad = 0;            // total squared OKLab error over every pixel
};

class DopasowanieZnakow {
public:
    // The character images of the set that will show the cells, and the palette of the colours.
    DopasowanieZnakow(const TablicaZnakow& tablica, bool shifted, const Paleta& paleta);

    // The best cells over background `tlo` (0-15): one result. With TLO_AUTO the best cells for
    // each of the 16 backgrounds, in colour order, so a caller can pick the background with the
    // least error over a whole picture or animation.
    std::vector<KomorkiObrazu> Dopasuj(const PikseleObrazu& piksele, int tlo) const;

    // The error of one cell shown as (kod, kolor) over background `tlo`, pixel by pixel: the slow,
    // plain measure the search must agree with.
    double BladKomorki(const PikseleObrazu& piksele, std::int32_t wiersz, std::int32_t kolumna, kvznak znak,
                       int tlo) const;

    const std::array<KolorOkLab, 16>& kolory() const { return kolory_; }
    // Bit (r * 8 + c) set: pixel (r, c) of screen code `kod` shows the foreground colour.
    std::uint64_t maska(int kod) const { return maski_[std::size_t(kod)]; }

    // The palette colour nearest to A / n (the least n |f|^2 - 2 f.A) and that value; colour 0 and
    // 0 for n = 0.
    struct Najblizszy {
        float wartosc;
        int kolor;
    };
    Najblizszy NajblizszyKolor(float n, float AL, float Aa, float Ab) const;

private:
    struct Komorka;
    void SumyKomorki(const PikseleObrazu& piksele, std::int32_t wiersz, std::int32_t kolumna, Komorka& k) const;
    void NajlepszeDlaTla(const Komorka& k, int tlo, kvznak& znak, float& blad) const;

    std::array<std::uint64_t, 256> maski_{};
    std::array<std::array<std::uint8_t, 16>, 256> polowki_{};  // the 16 half-row patterns of each code
    std::array<float, 256> wlaczone_{};                       // n_on of each code
    std::array<bool, 256> dopelnienie_{};  // code 128+ whose image is the exact inverse of code-128
    int kodPusty_ = -1;                     // a code with no foreground pixel, for empty cells
    std::array<KolorOkLab, 16> kolory_{};
    std::array<float, 16> kwadraty_{};  // |f|^2
    float odwrotnosci_[256]{};          // 1 / n_on, 0 for a code without on pixels
    // For each box of a grid over the OKLab colours of sRGB, the palette colours that can be the
    // nearest to a point in it (a bit each), so the search tries two or so instead of sixteen.
    std::shared_ptr<const std::vector<std::uint16_t>> kandydaci_;
};
