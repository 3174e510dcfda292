// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/paleta.h"
#include "model/tablicaznakow.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <functional>

// The two glyph sheets, `glifyUnshifted` and `glifyShifted`: every screen code (rows 0-255) in every
// colour (columns 0-15) as S x S blocks painted over the background colour, so drawing a cell is
// one block copy. Rows 128-255 hold the reverse-video forms. The main window owns one of these.
//
// A sheet is 16 x 256 blocks: 4 MB at 16 pixels, 67 MB at 64 (zoom 8x). The memory of the set shown
// is taken at once, and each sheet is painted when first asked for; while both together would pass MAKS_BAJTOW_ARKUSZY, making
// one lets the other go (it is made again when asked for), so a large zoom holds one sheet.
class ZestawGlifow {
public:
    static constexpr std::int64_t MAKS_BAJTOW_ARKUSZY = std::int64_t(64) << 20;

    // Rebuilds the sheets from the character table (read by files/) for cell size S (8 to 64 in
    // steps of 8), the palette and the background colour number; the memory of `shifted`'s sheet is
    // taken now, and each sheet is painted when asked for. False (and nothing changed: the previous sheets and table
    // stay in use) for a bad S or sheets that cannot be allocated.
    bool BudujZnaki(const TablicaZnakow& tablica, int wielkoscZnaku, const Paleta& paleta, int kolorTla,
                    bool shifted = false);

    // The keyboard-map pictures are built from the same table: the owner sets this hook and it runs
    // after every successful build (modes 0, 1, 2 of the unshifted set, then of the shifted set).
    std::function<void(const TablicaZnakow&)> budujMapy;

    bool zbudowane() const { return wielkoscZnaku_ != 0; }
    int wielkoscZnaku() const { return wielkoscZnaku_; }  // 0 until the first build
    // A sheet not made yet is made here (null only when its memory cannot be had). At sizes where
    // one sheet is held, asking for one set drops the other: keep a copy, not the reference. Not
    // for two threads at once while a sheet may still be made.
    const QImage& arkusz(bool shifted) const;
    const QImage& glifyUnshifted() const { return arkusz(false); }
    const QImage& glifyShifted() const { return arkusz(true); }
    // Heap bytes of the sheets held now (for the memory benchmark).
    std::int64_t zajetaPamiec() const;
    // The background colour baked into the sheets; consumers that draw them transparently skip it.
    QRgb kolorPrzezroczysty() const { return kolorPrzezroczysty_; }
    // The table of the last successful build.
    const TablicaZnakow& tablica() const { return tablica_; }

    // Sheets are RGB32 so a block row is one memcpy and the workspace picture shares the format.
    static constexpr QImage::Format FORMAT = QImage::Format_RGB32;
    static bool DobraWielkosc(int s) { return s >= 8 && s <= 64 && s % 8 == 0; }
    // Whether the sheets of both sets at size S are held together.
    static bool ObaArkusze(int s) { return 2 * BajtyArkusza(s) <= MAKS_BAJTOW_ARKUSZY; }
    static std::int64_t BajtyArkusza(int s) { return std::int64_t(LICZBA_KOLOROW) * 256 * s * s * 4; }

private:
    struct Arkusz {
        QImage obraz;
        bool nieaktualny = false;  // `obraz` still shows an earlier build (or nothing)
    };
    // Makes the sheet of one set over `obraz` (or new memory); false when there is none.
    bool Zbuduj(Arkusz& a, bool shifted, QImage obraz) const;

    mutable std::array<Arkusz, 2> arkusze_;  // unshifted, shifted
    Paleta paleta_{};
    QRgb kolorPrzezroczysty_ = 0xFF000000u;
    int wielkoscZnaku_ = 0;
    TablicaZnakow tablica_;
};
