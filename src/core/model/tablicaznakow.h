// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>

// The C64 character images of both sets, as the shipped table "tablica_znakow.cbf" holds them
// (files/ reads it, display/ draws from it). Entry n (0-127) is screen code n of the unshifted set,
// entry 128+n screen code n of the shifted set; reverse video is not stored. Each image is 8 row bytes, bit 7 = leftmost pixel (the character ROM's layout).
struct TablicaZnakow {
    static constexpr int LICZBA_ZNAKOW = 256;
    static constexpr int DLUGOSC_LINII = 64;

    std::array<std::array<std::uint8_t, 8>, LICZBA_ZNAKOW> znaki{};

    // Image of screen code `kod` (0-127 of either set, 128-255 taken as reverse of kod-128).
    const std::array<std::uint8_t, 8>& znak(int kod, bool shifted) const
    {
        return znaki[std::size_t((kod & 0x7F) + (shifted ? 128 : 0))];
    }
    bool piksel(int linia, int wiersz, int kolumna) const
    {
        return (znaki[std::size_t(linia)][std::size_t(wiersz)] >> (7 - kolumna)) & 1;
    }
    // Row `wiersz` of screen code `kod` (0-255) as the machine shows it: codes 128-255 are the
    // inverse of codes 0-127, except that the ROM's reverse "@" keeps row 5, column 5 off.
    std::uint8_t wierszKodu(int kod, bool shifted, int wiersz) const
    {
        const std::uint8_t bajt = znak(kod, shifted)[std::size_t(wiersz)];
        if (kod < 128)
            return bajt;
        const std::uint8_t odwrotny = std::uint8_t(~bajt);
        return kod == 128 && wiersz == 5 ? std::uint8_t(odwrotny & ~0x04) : odwrotny;
    }
    bool pikselKodu(int kod, bool shifted, int wiersz, int kolumna) const
    {
        return (wierszKodu(kod, shifted, wiersz) >> (7 - kolumna)) & 1;
    }
};
