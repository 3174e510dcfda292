// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/geometria.h"

#include <algorithm>

GeometriaEkranu::GeometriaEkranu(int kolumny, int wiersze, const WidokEkranu& widok)
    : kolumny(std::max(kolumny, 0)),
      wiersze(std::max(wiersze, 0)),
      S(widok.wielkoscZnaku),
      B(WidokEkranu::GruboscRamki(widok.wielkoscZnaku)),
      O(widok.ramka ? B : 0),
      G(widok.siatka ? 1 : 0),
      szerokosc(std::int64_t(this->kolumny) * S + 2 * O + G * std::max<std::int64_t>(this->kolumny - 1, 0)),
      wysokosc(std::int64_t(this->wiersze) * S + 2 * O + G * std::max<std::int64_t>(this->wiersze - 1, 0))
{
}

bool GeometriaEkranu::komorkaPod(QPoint punkt, QPoint& komorka) const
{
    const int x = punkt.x() - O;
    const int y = punkt.y() - O;
    if (x < 0 || y < 0)
        return false;
    const int c = x / (S + G);
    const int r = y / (S + G);
    if (c >= kolumny || r >= wiersze || x % (S + G) >= S || y % (S + G) >= S)
        return false;
    komorka = QPoint(c, r);
    return true;
}

QRect GeometriaEkranu::zaznaczenie(int kursorWiersz, int kursorKolumna, int zaznaczenieWiersz,
                                   int zaznaczenieKolumna) const
{
    const int n = std::abs(kursorKolumna - zaznaczenieKolumna);
    const int m = std::abs(kursorWiersz - zaznaczenieWiersz);
    return QRect(lewa(std::min(kursorKolumna, zaznaczenieKolumna)), gora(std::min(kursorWiersz, zaznaczenieWiersz)),
                 S * (n + 1) + G * n, S * (m + 1) + G * m);
}

QRect GeometriaEkranu::kursor(int wiersz, int kolumna) const
{
    return QRect(lewa(kolumna) - 1, gora(wiersz) - 1, S + 2, S + 2);
}

QRect GeometriaEkranu::obszarWidoku(int wiersz, int kolumna) const
{
    const QRect k = kursor(wiersz, kolumna);
    return QRect(k.left() - S + 1, k.top() - S + 1, 3 * S, 3 * S);
}

QPoint PokazKursor(const QRect& cel, const QRect& widoczny)
{
    auto os = [](int poczatek, int dlugosc, int celPoczatek, int celDlugosc) {
        if (celPoczatek + celDlugosc > poczatek + dlugosc)
            poczatek = celPoczatek + celDlugosc - dlugosc;
        if (celPoczatek < poczatek)
            poczatek = celPoczatek;
        return std::max(poczatek, 0);
    };
    return QPoint(os(widoczny.left(), widoczny.width(), cel.left(), cel.width()),
                  os(widoczny.top(), widoczny.height(), cel.top(), cel.height()));
}

int NajwiekszePowiekszenie(int kolumny, int wiersze, WidokEkranu widok)
{
    for (int zoom = 3; zoom >= 1; --zoom) {
        widok.ustawPowiekszenie(zoom);
        if (GeometriaEkranu(kolumny, wiersze, widok).miesciSie())
            return zoom;
    }
    return 0;
}
