// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QRect>
#include <cstdint>

// Zooms of the workspace: cell sizes 8 to 64 pixels. Pictures written out (export, command line)
// keep to 1x-3x.
inline constexpr int MAKS_POWIEKSZENIE = 8;
inline constexpr int MAKS_POWIEKSZENIE_EKSPORTU = 3;

// The View menu toggles the renderer follows: cell size (zoom), border, grid.
struct WidokEkranu {
    int wielkoscZnaku = 16;  // S = 8 x zoom: 8 (1x), 16 (2x, default), 24 (3x) … 64 (8x)
    bool ramka = true;
    bool siatka = false;

    int powiekszenie() const { return wielkoscZnaku / 8; }
    // 1 to MAKS_POWIEKSZENIE; anything else is ignored.
    void ustawPowiekszenie(int zoom)
    {
        if (zoom >= 1 && zoom <= MAKS_POWIEKSZENIE)
            wielkoscZnaku = 8 * zoom;
    }
    // B: 32 at 1x, 64 at every larger zoom.
    static int GruboscRamki(int wielkoscZnaku) { return wielkoscZnaku <= 8 ? 32 : 64; }
};

// One picture of a whole frame (export, command line) is refused above this: Qt's images, and so
// the image writers, hold less than 2^31 bytes (4 bytes a pixel).
inline constexpr std::int64_t MAKS_BAJTOW_OBRAZU = (std::int64_t(1) << 31) - 1;

// Where everything lies in the workspace picture for a workspace of `kolumny` x `wiersze` cells.
struct GeometriaEkranu {
    GeometriaEkranu(int kolumny, int wiersze, const WidokEkranu& widok);

    int kolumny;
    int wiersze;
    int S;  // cell size
    int B;  // border thickness
    int O;  // border offset: B when the border is shown, else 0
    int G;  // 1 when the grid is shown, else 0
    std::int64_t szerokosc;  // W (64-bit: a huge workspace is detected, never overflowed)
    std::int64_t wysokosc;   // H

    // Whether the whole picture can be one image (the workspace itself never holds it whole).
    bool miesciSie() const
    {
        return szerokosc > 0 && wysokosc > 0 && szerokosc <= INT32_MAX / 4 && wysokosc <= INT32_MAX &&
               szerokosc * 4 * wysokosc <= MAKS_BAJTOW_OBRAZU;
    }
    QRect prostokat() const { return QRect(QPoint(0, 0), rozmiar()); }
    QSize rozmiar() const { return QSize(int(szerokosc), int(wysokosc)); }

    int lewa(int kolumna) const { return O + kolumna * (S + G); }
    int gora(int wiersz) const { return O + wiersz * (S + G); }
    QRect komorka(int wiersz, int kolumna) const { return QRect(lewa(kolumna), gora(wiersz), S, S); }
    // Grid line between column c-1 and c (c = 1 … kolumny-1), and between row r-1 and r.
    int liniaPionowa(int c) const { return O + c * S + c - 1; }
    int liniaPozioma(int r) const { return O + r * S + r - 1; }
    int krokPrzewijania() const { return S + G; }

    // Cell (x = column, y = row) under a picture point; false on the border or a grid line.
    bool komorkaPod(QPoint punkt, QPoint& komorka) const;

    // The overlay shapes over the picture.
    // Selection block spanned by the cursor and the anchor, both ends included.
    QRect zaznaczenie(int kursorWiersz, int kursorKolumna, int zaznaczenieWiersz, int zaznaczenieKolumna) const;
    // Cursor frame: (S+2) x (S+2), enclosing the cursor cell.
    QRect kursor(int wiersz, int kolumna) const;
    // Area kept in view: the cursor cell and one cell around it (3S x 3S).
    QRect obszarWidoku(int wiersz, int kolumna) const;
};

// The largest zoom up to MAKS_POWIEKSZENIE_EKSPORTU (3, 2 or 1) at which a whole frame of
// `kolumny` x `wiersze` cells, with the border and grid of `widok`, fits in one image; 0 when not
// even 1x does. Callers of RenderujKlatke name it when they refuse a picture that is too large.
int NajwiekszePowiekszenie(int kolumny, int wiersze, WidokEkranu widok);

// PokazKursor: the new top-left of the visible part `widoczny` of the picture after the least
// scroll that brings `cel` fully into view (left/top win when `cel` is larger than the view).
QPoint PokazKursor(const QRect& cel, const QRect& widoczny);

// After a zoom (or any new geometry): `widoczny`'s top-left when `cel` is wholly in view, else the
// top-left that centres `cel` in a view of that size (never below 0; the scroll bars keep it inside
// the picture). A cursor that would leave the view comes back to its middle.
QPoint WysrodkujGdyPoza(const QRect& cel, const QRect& widoczny);

// "Fit to window": the largest zoom (1 to MAKS_POWIEKSZENIE) at which the whole picture of
// `kolumny` x `wiersze` cells, with the border and grid of `widok`, fits in `okno` pixels; 1 when
// not even 1x does.
int PowiekszenieDoOkna(int kolumny, int wiersze, WidokEkranu widok, QSize okno);

// Zooming around a point: the scroll offsets (top-left of the view in picture coordinates) after
// the change from `stara` to `nowa` geometry that keep the picture point under `mysz` (a point of
// the view, `widok` pixels large, scrolled to `przewiniecie`) over the same place of the same cell,
// or of the border. Kept inside the new picture, 0 where it is smaller than the view.
QPoint PrzewiniecieWokolPunktu(const GeometriaEkranu& stara, const GeometriaEkranu& nowa, QPoint mysz,
                               QPoint przewiniecie, QSize widok);
