// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/geometria.h"
#include "display/paleta.h"
#include "display/zestawglifow.h"
#include "model/c64kvfile.h"
#include "model/obiektplywajacy.h"

#include <QImage>
#include <QRect>
#include <array>
#include <cstddef>

class QPainter;

// What one drawing reads: the document and the editor state around it. Built by the caller for
// each call, so a document replaced by New/Open is never held on to.
struct ScenaEkranu {
    const c64kvfile* dokument = nullptr;
    int aktualnaKlatka = 0;
    bool zestawShifted = false;
    const ZestawGlifow* glify = nullptr;
    const Paleta* paleta = nullptr;               // border and background fills
    // Set only while a pasted block floats; it shows over its layer index in whichever frame is
    // drawn, exported frames included.
    const ObiektPlywajacy* wklejany = nullptr;
};

// The workspace picture (`Image1`) and the drawing operations over it. Only the part of the picture
// the view shows is held: `UstawWidoczny` names it (picture coordinates) and draws what it newly
// uncovers; everything outside costs nothing until it is scrolled in. The main window owns one,
// shows `Pokaz` in the workspace widget, and after a change calls:
//   - RysujEkran(scena) after anything that touches many cells or the geometry (toggles, colours,
//     layers, frames, New/Open, resize), then repaints the widget at `geometria().rozmiar()`;
//   - RysujZnaki(scena, nullptr, r1, c1, r2, c2) after a local edit, then repaints that rectangle
//     (`ZmienionyObszar` gives it in picture pixels). A cell no visible layer shows gets the
//     background, whatever it held before, so the rectangle shows what the document holds.
// `zamykanie` makes every entry point return at once while the window closes.
//
// The held part lives in a picture of the view's size that wraps around in both directions: picture
// point (x, y) is stored at (x mod width, y mod height). Scrolling keeps every pixel where it is and
// draws only the uncovered strips.
class EkranRoboczy {
public:
    WidokEkranu widok;
    bool zamykanie = false;

    GeometriaEkranu geometria(const c64kvfile& dokument) const
    {
        return GeometriaEkranu(dokument.szerokosc(), dokument.wysokosc(), widok);
    }

    // Sets the part of the picture the view shows (clipped to the picture) and draws the part of it
    // not held yet. A view larger than the held picture, or less than half of it, reallocates it
    // and draws it all.
    void UstawWidoczny(const ScenaEkranu& scena, const QRect& widoczny);
    // The part held and up to date, in picture coordinates.
    QRect widoczny() const { return widoczny_; }
    // The wrapped picture itself (see above); null before the first view.
    const QImage& obraz() const { return obraz_; }
    // A rectangle of the held part as an ordinary picture (the parts not held stay black).
    QImage Fragment(const QRect& obszar) const;
    // Paints the held part of `obszar` with `malarz` set up in picture coordinates.
    void Pokaz(QPainter& malarz, const QRect& obszar) const;

    // Full redraw of the held part: background, border, every cell of the current frame, grid.
    // False while closing or without a document.
    bool RysujEkran(const ScenaEkranu& scena);

    // Draws cells of the inclusive rectangle; -1 for a first row/column means 0, for a last one the
    // last row/column; larger last values are clamped; a first value beyond the workspace draws
    // nothing. `cel` = nullptr draws into the workspace (only the part held). `numerKlatki` = -1
    // draws only the cells of the current frame; a frame index renders that frame: background and
    // border first, never the grid (export). Into a `cel` of its own the whole picture is meant,
    // from its top-left corner; cells that do not fit wholly in `cel` are skipped.
    void RysujZnaki(const ScenaEkranu& scena, QImage* cel, int pierwszyWiersz, int pierwszaKolumna,
                    int ostatniWiersz, int ostatniaKolumna, int numerKlatki = -1);
    // The usual call after a local edit: cells of the current frame into the workspace picture.
    void RysujZnaki(const ScenaEkranu& scena, int pierwszyWiersz, int pierwszaKolumna, int ostatniWiersz,
                    int ostatniaKolumna)
    {
        RysujZnaki(scena, nullptr, pierwszyWiersz, pierwszaKolumna, ostatniWiersz, ostatniaKolumna, -1);
    }

    // Dotted inverted grid lines into `cel` (a whole picture) when the grid is shown.
    void RysujSiatke(QImage& cel, const GeometriaEkranu& geometria) const;

    // Pixels of the cell rectangle r1..r2 x c1..c2 (same argument rules as RysujZnaki), for repaints.
    QRect ZmienionyObszar(const c64kvfile& dokument, int pierwszyWiersz, int pierwszaKolumna, int ostatniWiersz,
                          int ostatniaKolumna) const;

    // Heap bytes held for the picture (for the memory benchmark).
    std::size_t zajetaPamiec() const;

private:
    // Draws `obszar` (picture coordinates, held) afresh: background, border, cells, grid.
    void RysujObszar(const ScenaEkranu& scena, const QRect& obszar);

    QImage obraz_;
    QRect widoczny_;
    // The geometry `obraz_` was drawn for (columns, rows, S, O, G): what is held of another is stale.
    std::array<int, 5> ksztalt_{};
};

// A frame of the document rendered on its own, as still export writes it: background, border when
// `widok.ramka`, the cells of the visible layers, and the grid only when `zSiatka` and `widok.siatka`.
// Null when the frame does not exist, the sheets are missing, or the picture would be too large.
QImage RenderujKlatke(const ScenaEkranu& scena, const WidokEkranu& widok, int numerKlatki, bool zSiatka = false);

// The overlay shapes, for the widget that shows the picture (raster painting: XOR needs it).
// Selection block: silver fill and grey dotted outline, both XOR-ed over the picture.
void RysujZaznaczenie(QPainter& malarz, const QRect& prostokat);
// Cursor frame: red 1-pixel outline, no fill.
void RysujRamkeKursora(QPainter& malarz, const QRect& prostokat);
