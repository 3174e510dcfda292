// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>

// The sixteen C64 colours as the user has them: values laid out 0x00BBGGRR, indexed by colour number.
using Paleta = std::array<std::uint32_t, 16>;

inline constexpr int LICZBA_KOLOROW = 16;

inline constexpr Paleta DOMYSLNA_PALETA = {
    0x000000, 0xFFFFFF, 0x364089, 0xC7BF7A, 0xAE468A, 0x41A968, 0xA2313E, 0x71DCD0,
    0x255F90, 0x00475C, 0x6D77BB, 0x555555, 0x808080, 0x88EAAC, 0xDA707C, 0xABABAB,
};

// 0x00BBGGRR (as stored in the settings) to the pixel value of an RGB32 picture, and back.
constexpr QRgb KolorPiksela(std::uint32_t bbggrr)
{
    return 0xFF000000u | ((bbggrr & 0xFFu) << 16) | (bbggrr & 0xFF00u) | ((bbggrr >> 16) & 0xFFu);
}
constexpr std::uint32_t KolorZPiksela(QRgb piksel)
{
    return ((piksel >> 16) & 0xFFu) | (piksel & 0xFF00u) | ((piksel & 0xFFu) << 16);
}

// The colour of `numer` in `paleta`; black for a number outside 0-15, so a bad byte never reads past the table.
inline QRgb KolorPalety(const Paleta& paleta, int numer)
{
    return numer >= 0 && numer < LICZBA_KOLOROW ? KolorPiksela(paleta[std::size_t(numer)]) : 0xFF000000u;
}

// The built-in Polish colour names; a language file may replace single names.
std::array<QString, 16> NazwyKolorowWbudowane();
