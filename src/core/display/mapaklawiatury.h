// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/tablicaznakow.h"
#include "editing/klawisze.h"

#include <QImage>
#include <QPoint>
#include <array>
#include <optional>
#include <cstdint>

// The keyboard map: over the keyboard picture (535 x 120) an overlay shows, on each of the 49
// character keys, the C64 character the key types in a keyboard mode and character set.
inline constexpr int SZEROKOSC_MAPY = 535;
inline constexpr int WYSOKOSC_MAPY = 120;

// Top-left corner of each key's 16 x 16 character area on the keyboard picture (key order of
// `znakiKlawiszy`).
extern const std::array<QPoint, LICZBA_KLAWISZY> pozycjeKlawiszy;

// The default of the settings value `kolor_mapy` (0x00BBGGRR): pure blue.
inline constexpr std::uint32_t DOMYSLNY_KOLOR_MAPY = 0xFF0000u;

// The colour an overlay is filled with and made transparent by: magenta, or dark grey when the map
// colour itself is magenta, so the characters never vanish.
constexpr std::uint32_t KolorPrzezroczystyMapy(std::uint32_t kolorMapy)
{
    return (kolorMapy & 0xFFFFFFu) == 0xFF00FFu ? 0x505050u : 0xFF00FFu;
}

// The overlay of keyboard mode `tryb` (0 normal, 1 Shift, 2 Commodore) and set `zestawShifted`:
// ARGB32, the transparent colour with alpha 0 everywhere but the characters, which are drawn in
// normal video, each pixel a 2 x 2 square in `kolorMapy` (0x00BBGGRR). An empty image for a bad mode.
QImage BudujMape(const TablicaZnakow& tablica, int tryb, bool zestawShifted, std::uint32_t kolorMapy);

// The marker of the key that types the brush character: a frame 2 px wide around the key's
// character area (from 2 px outside it), in `kolorMapy`, opaque. Solid (`pelna`) when the keyboard mode shown
// types the character with that key, dashed when another mode (Shift or Commodore) is needed.
void OznaczKlawisz(QImage& mapa, int klawisz, bool pelna, std::uint32_t kolorMapy);

// The six overlays (modes 0, 1, 2 of the unshifted set, then of the shifted set), given their
// table and colour with the glyph sheets; each is built the first time it is asked for, so a start
// pays for the one shown only.
class MapyKlawiatury {
public:
    // Takes the table and the colour; the overlays built before are let go.
    void Buduj(const TablicaZnakow& tablica, std::uint32_t kolorMapy);
    // The overlay to show; an empty image before the first build or for a bad mode.
    const QImage& mapa(int tryb, bool zestawShifted) const;
    bool zbudowane() const { return tablica_.has_value(); }
    std::uint32_t kolorMapy() const { return kolorMapy_; }

private:
    std::optional<TablicaZnakow> tablica_;
    std::uint32_t kolorMapy_ = 0;
    mutable std::array<QImage, 2 * LICZBA_TRYBOW> mapy_;
};
