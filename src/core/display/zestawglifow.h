// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/paleta.h"
#include "model/tablicaznakow.h"

#include <QImage>
#include <functional>

// The two glyph sheets, `glifyUnshifted` and `glifyShifted`: every screen code (rows 0-255) in every
// colour (columns 0-15) as S x S blocks painted over the background colour, so drawing a cell is
// one block copy. Rows 128-255 hold the reverse-video forms. The main window owns one of these.
class ZestawGlifow {
public:
    // Rebuilds both sheets from the character table (read by files/) for cell size S (8, 16 or 24),
    // the palette and the background colour number. False for a bad S or sheets that cannot be
    // allocated; the previous sheets and table then stay in use.
    bool BudujZnaki(const TablicaZnakow& tablica, int wielkoscZnaku, const Paleta& paleta, int kolorTla);

    // The keyboard-map pictures are built from the same table: the owner sets this hook and it runs
    // after every successful build (modes 0, 1, 2 of the unshifted set, then of the shifted set).
    std::function<void(const TablicaZnakow&)> budujMapy;

    bool zbudowane() const { return !glifyUnshifted_.isNull(); }
    int wielkoscZnaku() const { return wielkoscZnaku_; }  // 0 until the first build
    const QImage& glifyUnshifted() const { return glifyUnshifted_; }
    // The shifted sheet is built when first asked for: most work never leaves the unshifted set,
    // and start-up need not pay for it.
    const QImage& glifyShifted() const;
    const QImage& arkusz(bool shifted) const { return shifted ? glifyShifted() : glifyUnshifted_; }
    // The background colour baked into the sheets; consumers that draw them transparently skip it.
    QRgb kolorPrzezroczysty() const { return kolorPrzezroczysty_; }
    // The table of the last successful build.
    const TablicaZnakow& tablica() const { return tablica_; }

    // Sheets are RGB32 so a block row is one memcpy and the workspace picture shares the format.
    static constexpr QImage::Format FORMAT = QImage::Format_RGB32;
    static bool DobraWielkosc(int s) { return s == 8 || s == 16 || s == 24; }

private:
    QImage glifyUnshifted_;
    mutable QImage glifyShifted_;
    mutable bool shiftedNieaktualny_ = false;  // glifyShifted_ still shows the previous build
    Paleta paleta_{};
    QRgb kolorPrzezroczysty_ = 0xFF000000u;
    int wielkoscZnaku_ = 0;
    TablicaZnakow tablica_;
};
