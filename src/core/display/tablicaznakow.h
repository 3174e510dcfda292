// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The C64 character images of both sets, as read from "tablica_znakow.cbf". Entry n (0-127) is
// screen code n of the unshifted set, entry 128+n screen code n of the shifted set; reverse video
// is not stored. Each image is 8 row bytes, bit 7 = leftmost pixel (the character ROM's layout).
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

enum class WynikTablicy {
    Wczytano,
    BrakPliku,      // missing, unreadable or not a compressed text file
    ZaMaloLinii,    // fewer than 256 lines
    ZaKrotkaLinia,  // one of the first 256 lines holds fewer than 64 characters
    BladBudowy,     // the table was fine but the sheets could not be made (cell size, memory)
};

struct OdczytTablicy {
    WynikTablicy wynik = WynikTablicy::Wczytano;
    int linia = -1;        // 0-based line of a short line
    int liczbaLinii = 0;   // lines found, for the message
    explicit operator bool() const { return wynik == WynikTablicy::Wczytano; }
};

// Fills `tablica` from the lines of the table (position r*8+c of a line is pixel (r, c); a space is
// off, anything else on). Checks every line before writing: a refused table leaves `tablica` as it was.
OdczytTablicy TablicaZLinii(const QStringList& linie, TablicaZnakow& tablica);
// The same from the compressed file at `sciezka`.
OdczytTablicy WczytajTablice(const QString& sciezka, TablicaZnakow& tablica);
// A one-line English explanation of a refusal, for logs and the command-line tool.
QString OpisOdczytu(const OdczytTablicy& odczyt, const QString& sciezka);

inline constexpr char PLIK_TABLICY_ZNAKOW[] = "tablica_znakow.cbf";
