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

bool ZestawGlifow::Zbuduj(Arkusz& a, bool shifted, QImage obraz) const
{
    if (!MoznaUzycPonownie(obraz, wielkoscZnaku_)) {
        obraz = QImage();
        obraz = QImage(QSize(LICZBA_KOLOROW * wielkoscZnaku_, 256 * wielkoscZnaku_), FORMAT);
        if (obraz.isNull())
            return false;
    }
    WypelnijArkusz(obraz, tablica_, shifted ? 128 : 0, wielkoscZnaku_, paleta_, kolorPrzezroczysty_);
    a.obraz = std::move(obraz);
    a.nieaktualny = false;
    return true;
}

bool ZestawGlifow::BudujZnaki(const TablicaZnakow& tablica, int wielkoscZnaku, const Paleta& paleta, int kolorTla,
                              bool shifted)
{
    if (!DobraWielkosc(wielkoscZnaku))
        return false;
    Arkusz& pokazany = arkusze_[shifted ? 1 : 0];
    Arkusz& drugi = arkusze_[shifted ? 0 : 1];
    // Built over the old sheet where it fits, else into new memory; out of memory, all stays as it was.
    QImage obraz = MoznaUzycPonownie(pokazany.obraz, wielkoscZnaku) ? std::move(pokazany.obraz)
                   : MoznaUzycPonownie(drugi.obraz, wielkoscZnaku) && !ObaArkusze(wielkoscZnaku)
                       ? std::move(drugi.obraz)
                       : QImage(QSize(LICZBA_KOLOROW * wielkoscZnaku, 256 * wielkoscZnaku), FORMAT);
    if (obraz.isNull())
        return false;
    paleta_ = paleta;
    kolorPrzezroczysty_ = KolorPalety(paleta, kolorTla);
    wielkoscZnaku_ = wielkoscZnaku;
    if (&tablica != &tablica_)
        tablica_ = tablica;
    // Its memory is held now; it is painted when first asked for (an empty workspace never asks,
    // so a start with a new document does not pay for it). The other set is made again when asked
    // for; memory of another size would only wait for that.
    pokazany.obraz = std::move(obraz);
    pokazany.nieaktualny = true;
    drugi.nieaktualny = true;
    if (!ObaArkusze(wielkoscZnaku) || !MoznaUzycPonownie(drugi.obraz, wielkoscZnaku))
        drugi.obraz = QImage();
    if (budujMapy)
        budujMapy(tablica_);
    return true;
}

const QImage& ZestawGlifow::arkusz(bool shifted) const
{
    Arkusz& a = arkusze_[shifted ? 1 : 0];
    if (!a.nieaktualny || !wielkoscZnaku_)
        return a.obraz;
    QImage obraz = std::move(a.obraz);
    Arkusz& drugi = arkusze_[shifted ? 0 : 1];
    if (!ObaArkusze(wielkoscZnaku_) && !drugi.obraz.isNull()) {
        // One sheet at this size: the other set's memory goes first, and serves this one if it can.
        if (!MoznaUzycPonownie(obraz, wielkoscZnaku_))
            obraz = std::move(drugi.obraz);
        drugi.obraz = QImage();
        drugi.nieaktualny = true;
    }
    // Out of memory: no sheet (no characters drawn, never a stale sheet of another size) until a
    // later call succeeds.
    if (!Zbuduj(a, shifted, std::move(obraz)))
        a.nieaktualny = true;
    return a.obraz;
}

std::int64_t ZestawGlifow::zajetaPamiec() const
{
    return std::int64_t(arkusze_[0].obraz.sizeInBytes()) + std::int64_t(arkusze_[1].obraz.sizeInBytes());
}
