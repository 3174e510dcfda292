// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/tablicaznakow.h"

#include <QString>
#include <QStringList>

// Reading the character table; the table itself is handed to the glyph sheets (display/).
enum class WynikTablicy {
    Wczytano,
    BrakPliku,      // missing, unreadable or not a compressed text file
    ZaMaloLinii,    // fewer than 256 lines
    ZaKrotkaLinia,  // one of the first 256 lines holds fewer than 64 characters
    BladBudowy,     // the table was fine but the glyph sheets made from it could not be (cell size, memory)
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
