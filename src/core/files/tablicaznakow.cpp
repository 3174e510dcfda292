// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/tablicaznakow.h"

#include "files/spakowany.h"

// Refuses before writing anything: the count of lines is checked first, then the length of each of
// the first LICZBA_ZNAKOW lines, so a refused table leaves `tablica` untouched. Lines after those,
// and characters past DLUGOSC_LINII, are never looked at.
OdczytTablicy TablicaZLinii(const QStringList& linie, TablicaZnakow& tablica)
{
    OdczytTablicy odczyt;
    odczyt.liczbaLinii = int(linie.size());
    if (linie.size() < TablicaZnakow::LICZBA_ZNAKOW) {
        odczyt.wynik = WynikTablicy::ZaMaloLinii;
        return odczyt;
    }
    for (int i = 0; i < TablicaZnakow::LICZBA_ZNAKOW; ++i)
        if (linie[i].size() < TablicaZnakow::DLUGOSC_LINII) {
            odczyt.wynik = WynikTablicy::ZaKrotkaLinia;
            odczyt.linia = i;
            return odczyt;
        }
    for (int i = 0; i < TablicaZnakow::LICZBA_ZNAKOW; ++i) {
        const QChar* z = linie[i].constData();
        for (int r = 0; r < 8; ++r) {
            std::uint8_t bajt = 0;
            for (int c = 0; c < 8; ++c)
                bajt = std::uint8_t(bajt << 1 | (z[r * 8 + c] != u' '));
            tablica.znaki[std::size_t(i)][std::size_t(r)] = bajt;
        }
    }
    return odczyt;
}

OdczytTablicy WczytajTablice(const QString& sciezka, TablicaZnakow& tablica)
{
    QStringList linie;
    if (!WczytajSpakowany(sciezka, linie))
        return {WynikTablicy::BrakPliku, -1, 0};
    return TablicaZLinii(linie, tablica);
}

QString OpisOdczytu(const OdczytTablicy& odczyt, const QString& sciezka)
{
    switch (odczyt.wynik) {
    case WynikTablicy::Wczytano:
        return {};
    case WynikTablicy::BrakPliku:
        return QString("character table %1 is missing or not a compressed text file").arg(sciezka);
    case WynikTablicy::ZaMaloLinii:
        return QString("character table %1 has %2 lines, 256 are needed").arg(sciezka).arg(odczyt.liczbaLinii);
    case WynikTablicy::ZaKrotkaLinia:
        return QString("character table %1: line %2 is shorter than 64 characters")
            .arg(sciezka)
            .arg(odczyt.linia + 1);
    case WynikTablicy::BladBudowy:
        return QString("glyph sheets could not be built from %1 (cell size or memory)").arg(sciezka);
    }
    // Reached only for a value outside the enum's named cases.
    return {};
}
