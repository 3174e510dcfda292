// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/zestawglifow.h"

#include <cstring>
#include <vector>

namespace {

// Fills one sheet: for each character and pixel row, the normal and the reverse scanline are
// assembled once and copied P times, so every pixel of the sheet is written exactly once.
void WypelnijArkusz(QImage& arkusz, const TablicaZnakow& tablica, int pierwszaLinia, int s,
                    const Paleta& paleta, QRgb tlo)
{
    const int p = s / 8;
    const int szerokosc = LICZBA_KOLOROW * s;
    std::vector<QRgb> normalny(static_cast<std::size_t>(szerokosc));
    std::vector<QRgb> negatyw(static_cast<std::size_t>(szerokosc));
    QRgb kolory[LICZBA_KOLOROW];
    for (int k = 0; k < LICZBA_KOLOROW; ++k)
        kolory[k] = KolorPalety(paleta, k);
    const std::size_t bajtyWiersza = std::size_t(szerokosc) * sizeof(QRgb);
    uchar* bity = arkusz.bits();
    const qsizetype bpl = arkusz.bytesPerLine();
    const bool shifted = pierwszaLinia != 0;
    for (int n = 0; n < 128; ++n) {
        for (int r = 0; r < 8; ++r) {
            const std::uint8_t bajt = tablica.wierszKodu(n, shifted, r);
            const std::uint8_t bajtNegatywu = tablica.wierszKodu(n + 128, shifted, r);
            QRgb* a = normalny.data();
            QRgb* b = negatyw.data();
            for (int k = 0; k < LICZBA_KOLOROW; ++k)
                for (int c = 0; c < 8; ++c) {
                    const QRgb przod = (bajt >> (7 - c)) & 1 ? kolory[k] : tlo;
                    const QRgb tyl = (bajtNegatywu >> (7 - c)) & 1 ? kolory[k] : tlo;
                    for (int i = 0; i < p; ++i) {
                        *a++ = przod;
                        *b++ = tyl;
                    }
                }
            for (int i = 0; i < p; ++i) {
                const qsizetype y = qsizetype(n) * s + r * p + i;
                std::memcpy(bity + y * bpl, normalny.data(), bajtyWiersza);
                std::memcpy(bity + (y + qsizetype(128) * s) * bpl, negatyw.data(), bajtyWiersza);
            }
        }
    }
}

// The old sheet is built over when it fits and nobody else holds it: fresh memory costs more in
// page faults than the whole build.
bool MoznaUzycPonownie(const QImage& stary, int s)
{
    return stary.size() == QSize(LICZBA_KOLOROW * s, 256 * s) && stary.format() == ZestawGlifow::FORMAT &&
           stary.isDetached();
}

}  // namespace

bool ZestawGlifow::BudujZnaki(const TablicaZnakow& tablica, int wielkoscZnaku, const Paleta& paleta, int kolorTla)
{
    if (!DobraWielkosc(wielkoscZnaku))
        return false;
    const bool stary = MoznaUzycPonownie(glifyUnshifted_, wielkoscZnaku);
    QImage unshifted = stary ? std::move(glifyUnshifted_)
                             : QImage(QSize(LICZBA_KOLOROW * wielkoscZnaku, 256 * wielkoscZnaku), FORMAT);
    if (unshifted.isNull()) {
        // Out of memory: the old sheet goes back untouched.
        if (stary)
            glifyUnshifted_ = std::move(unshifted);
        return false;
    }
    const QRgb tlo = KolorPalety(paleta, kolorTla);
    WypelnijArkusz(unshifted, tablica, 0, wielkoscZnaku, paleta, tlo);
    glifyUnshifted_ = std::move(unshifted);
    shiftedNieaktualny_ = true;
    paleta_ = paleta;
    kolorPrzezroczysty_ = tlo;
    wielkoscZnaku_ = wielkoscZnaku;
    if (&tablica != &tablica_)
        tablica_ = tablica;
    if (budujMapy)
        budujMapy(tablica_);
    return true;
}

const QImage& ZestawGlifow::glifyShifted() const
{
    if (!shiftedNieaktualny_)
        return glifyShifted_;
    const bool stary = MoznaUzycPonownie(glifyShifted_, wielkoscZnaku_);
    QImage shifted = stary ? std::move(glifyShifted_)
                           : QImage(QSize(LICZBA_KOLOROW * wielkoscZnaku_, 256 * wielkoscZnaku_), FORMAT);
    if (shifted.isNull()) {
        // Out of memory: the previous sheet stays in use and the next call tries again.
        if (stary)
            glifyShifted_ = std::move(shifted);
        return glifyShifted_;
    }
    WypelnijArkusz(shifted, tablica_, 128, wielkoscZnaku_, paleta_, kolorPrzezroczysty_);
    glifyShifted_ = std::move(shifted);
    shiftedNieaktualny_ = false;
    return glifyShifted_;
}
