// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/paleta.h"
#include "import/dopasowanie.h"

#include <QImage>
#include <cstdint>

// What a picture becomes: its size in cells, the background, the character set, dithering.
struct OpcjeImportu {
    std::int32_t kolumny = 40;
    std::int32_t wiersze = 25;
    int tlo = TLO_AUTO;     // background colour 0-15, or TLO_AUTO: the one with the least error
    bool shifted = false;   // the lower/upper case set instead of upper case/graphics
    bool dithering = false; // ordered dithering against the palette before matching (Rozprosz)
    Paleta paleta = DOMYSLNA_PALETA;
};

// The picture scaled to fit kolumny*8 x wiersze*8 pixels with its aspect kept (smoothly, and not
// at all when it already has that size) and centred; the pixels around it and the transparent
// ones (alpha below one half) show the background.
PikseleObrazu PrzygotujObraz(const QImage& obraz, std::int32_t kolumny, std::int32_t wiersze);

// Ordered dithering: every picture pixel becomes one of the two palette colours whose mix comes
// closest to it, chosen by an 8 x 8 Bayer threshold on the mix, so that a tone between two colours
// becomes a pattern of both that the characters then follow. Pixels of a palette colour stay.
void Rozprosz(PikseleObrazu& piksele, const std::array<KolorOkLab, 16>& kolory);

// The whole step for one picture, as a preview shows it: the cells and the background chosen (the
// given one, or with TLO_AUTO the one with the least error over the picture). `znaki` must be built
// for `opcje.shifted` and `opcje.paleta`.
KomorkiObrazu KonwertujObraz(const QImage& obraz, const OpcjeImportu& opcje, const DopasowanieZnakow& znaki);

// Of results for several backgrounds, the index of the one with the least error (the first of
// equal ones).
std::size_t NajlepszeTlo(const std::vector<KomorkiObrazu>& wyniki);
