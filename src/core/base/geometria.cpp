// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/geometria.h"

#include <algorithm>
#include <cmath>

// Negative counts become 0. Width sums the cells, both border offsets and one grid pixel between
// each pair of neighbours, all in 64 bits. Example: 40 columns at 2x with a border and no grid
// gives 40*16 + 2*64 = 768.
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
    // Subtracting O puts the first cell at 0, so a negative value means the point is on the near
    // border.
    const int x = punkt.x() - O;
    const int y = punkt.y() - O;
    if (x < 0 || y < 0)
        return false;
    // Each cell takes a step of S+G pixels, and the last G pixels of a step are the grid line.
    const int c = x / (S + G);
    const int r = y / (S + G);
    // The remainder test refuses grid lines. With S=16 and G=1, x=16 leaves remainder 16, which is
    // not below S. A c or r past the last cell means the far border.
    if (c >= kolumny || r >= wiersze || x % (S + G) >= S || y % (S + G) >= S)
        return false;
    komorka = QPoint(c, r);
    return true;
}

QRect GeometriaEkranu::zaznaczenie(int kursorWiersz, int kursorKolumna, int zaznaczenieWiersz,
                                   int zaznaczenieKolumna) const
{
    // The spans in cells do not depend on which end is left or top. The block covers n+1 cells and
    // the n grid lines between them.
    const int n = std::abs(kursorKolumna - zaznaczenieKolumna);
    const int m = std::abs(kursorWiersz - zaznaczenieWiersz);
    return QRect(lewa(std::min(kursorKolumna, zaznaczenieKolumna)), gora(std::min(kursorWiersz, zaznaczenieWiersz)),
                 S * (n + 1) + G * n, S * (m + 1) + G * m);
}

QRect GeometriaEkranu::kursor(int wiersz, int kolumna) const
{
    // The frame is one pixel larger on every side, so it sits around the cell rather than on its
    // pixels.
    return QRect(lewa(kolumna) - 1, gora(wiersz) - 1, S + 2, S + 2);
}

QRect GeometriaEkranu::obszarWidoku(int wiersz, int kolumna) const
{
    const QRect k = kursor(wiersz, kolumna);
    // This starts S pixels before the cell's left and top and spans three cell sizes.
    return QRect(k.left() - S + 1, k.top() - S + 1, 3 * S, 3 * S);
}

QPoint PokazKursor(const QRect& cel, const QRect& widoczny)
{
    // First scroll so the target's far edge is in view, then so its near edge is; the second step
    // wins when the target is larger than the view. Example: a view at 0 of width 100 and a target
    // at 150 of width 20 give 70.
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

QPoint WysrodkujGdyPoza(const QRect& cel, const QRect& widoczny)
{
    if (widoczny.contains(cel))
        return widoczny.topLeft();
    // Only negative results are clamped; the far side is left to the caller.
    const QPoint srodek = cel.center() - QPoint(widoczny.width() / 2, widoczny.height() / 2);
    return QPoint(std::max(srodek.x(), 0), std::max(srodek.y(), 0));
}

int NajwiekszePowiekszenie(int kolumny, int wiersze, WidokEkranu widok)
{
    // Counting down from the largest zoom means the first one that fits is the answer.
    for (int zoom = MAKS_POWIEKSZENIE_EKSPORTU; zoom >= 1; --zoom) {
        widok.ustawPowiekszenie(zoom);
        if (GeometriaEkranu(kolumny, wiersze, widok).miesciSie())
            return zoom;
    }
    return 0;
}

int PowiekszenieDoOkna(int kolumny, int wiersze, WidokEkranu widok, QSize okno)
{
    // The loop stops above 1, so 1 is returned both when 1x fits and when nothing fits.
    for (int zoom = MAKS_POWIEKSZENIE; zoom > 1; --zoom) {
        widok.ustawPowiekszenie(zoom);
        const GeometriaEkranu g(kolumny, wiersze, widok);
        if (g.szerokosc <= okno.width() && g.wysokosc <= okno.height())
            return zoom;
    }
    return 1;
}

namespace {

// One axis of a picture point in the new geometry: on the first border, in the cells (the same cell,
// the same fraction of it, a grid line staying with its cell), or on the far border.
double OsPoZmianie(double x, int o, int krok, std::int64_t dlugosc, int o2, int krok2, std::int64_t dlugosc2)
{
    // Before the first border ends, the point scales by the ratio of the two border widths. When
    // the old border is 0, x passes unchanged.
    if (x < o)
        return o ? x * o2 / o : x;
    // On the far border, the distance from the far edge is kept, scaled by the same border ratio.
    if (x >= double(dlugosc - o))
        return double(dlugosc2) - (double(dlugosc) - x) * (o ? double(o2) / o : 1.0);
    // Inside the cells, the position counted in cell steps is kept. For example, x-o=24 at step 17
    // is 1.41 steps, which at step 33 lands 46.6 pixels past o2.
    return o2 + (x - o) / krok * krok2;
}

}  // namespace

QPoint PrzewiniecieWokolPunktu(const GeometriaEkranu& stara, const GeometriaEkranu& nowa, QPoint mysz,
                               QPoint przewiniecie, QSize widok)
{
    // The middle of the pixel under the pointer, so the same pixel row and column come back.
    const double x = przewiniecie.x() + mysz.x() + 0.5;
    const double y = przewiniecie.y() + mysz.y() + 0.5;
    const double x2 = OsPoZmianie(x, stara.O, stara.S + stara.G, stara.szerokosc, nowa.O, nowa.S + nowa.G,
                                  nowa.szerokosc);
    const double y2 = OsPoZmianie(y, stara.O, stara.S + stara.G, stara.wysokosc, nowa.O, nowa.S + nowa.G,
                                  nowa.wysokosc);
    auto os = [](double punkt, int mysz, std::int64_t dlugosc, int okno) {
        // The scroll is the new point minus the pointer's offset, floored and clamped to 0 through
        // length minus window. A picture narrower than the view scrolls to 0.
        const std::int64_t najwiecej = std::max<std::int64_t>(dlugosc - okno, 0);
        return int(std::clamp<std::int64_t>(std::int64_t(std::floor(punkt - mysz)), 0, najwiecej));
    };
    return QPoint(os(x2, mysz.x(), nowa.szerokosc, widok.width()), os(y2, mysz.y(), nowa.wysokosc, widok.height()));
}
