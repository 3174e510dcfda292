#pragma once
#include "display/geometria.h"
#include "display/paleta.h"
#include "display/zestawglifow.h"
#include "model/c64kvfile.h"

#include <QImage>
#include <QRect>

class QPainter;

// The floating pasted block as the renderer sees it; the clipboard store implements it.
class ObiektPlywajacy {
public:
    virtual ~ObiektPlywajacy() = default;
    // `warstwaWklejania`: the layer of the current frame the block floats over.
    virtual int warstwa() const = 0;
    // Position and size in cells: x = column X, y = row Y, width w, height h.
    virtual QRect obszar() const = 0;
    // The block's own cell (0-based inside the block); a colour byte of 16 or more is empty.
    virtual kvznak znak(int wiersz, int kolumna) const = 0;
};

// What one drawing reads: the document and the editor state around it. Built by the caller for
// each call, so a document replaced by New/Open is never held on to.
struct ScenaEkranu {
    c64kvfile* dokument = nullptr;  // not const: cells waiting for repaint (101) are set to 100
    int aktualnaKlatka = 0;
    bool zestawShifted = false;
    const ZestawGlifow* glify = nullptr;
    const Paleta* paleta = nullptr;               // border and background fills
    // Set only while a pasted block floats; it shows over its layer index in whichever frame is
    // drawn, exported frames included.
    const ObiektPlywajacy* wklejany = nullptr;
};

// The workspace picture (`Image1`) and the drawing operations over it. The main window owns one,
// shows `obraz()` in the workspace widget, and after a change calls:
//   - RysujEkran(scena) after anything that touches many cells or the geometry (toggles, colours,
//     layers, frames, New/Open, resize), then repaints the widget at `obraz().size()`;
//   - RysujZnaki(scena, nullptr, r1, c1, r2, c2) after a local edit, then repaints that rectangle
//     (`ZmienionyObszar` gives it in picture pixels).
// `zamykanie` makes every entry point return at once while the window closes.
class EkranRoboczy {
public:
    WidokEkranu widok;
    bool zamykanie = false;

    const QImage& obraz() const { return obraz_; }
    GeometriaEkranu geometria(const c64kvfile& dokument) const
    {
        return GeometriaEkranu(dokument.szerokosc(), dokument.wysokosc(), widok);
    }

    // Full redraw: background, border, every cell of the current frame, grid. False (and a null
    // picture) when the workspace is too large for one picture.
    bool RysujEkran(const ScenaEkranu& scena);

    // Draws cells of the inclusive rectangle; -1 for a first row/column means 0, for a last one the
    // last row/column; larger last values are clamped; a first value beyond the workspace draws
    // nothing. `cel` = nullptr draws into the workspace picture. `numerKlatki` = -1 draws only the
    // cells of the current frame; a frame index renders that frame: background and border first,
    // never the grid (export). Cells that do not fit in `cel` are skipped.
    void RysujZnaki(const ScenaEkranu& scena, QImage* cel, int pierwszyWiersz, int pierwszaKolumna,
                    int ostatniWiersz, int ostatniaKolumna, int numerKlatki = -1);
    // The usual call after a local edit: cells of the current frame into the workspace picture.
    void RysujZnaki(const ScenaEkranu& scena, int pierwszyWiersz, int pierwszaKolumna, int ostatniWiersz,
                    int ostatniaKolumna)
    {
        RysujZnaki(scena, nullptr, pierwszyWiersz, pierwszaKolumna, ostatniWiersz, ostatniaKolumna, -1);
    }

    // Dotted inverted grid lines into `cel` when the grid is shown.
    void RysujSiatke(QImage& cel, const GeometriaEkranu& geometria) const;

    // Pixels of the cell rectangle r1..r2 x c1..c2 (same argument rules as RysujZnaki), for repaints.
    QRect ZmienionyObszar(const c64kvfile& dokument, int pierwszyWiersz, int pierwszaKolumna, int ostatniWiersz,
                          int ostatniaKolumna) const;

private:
    // `tloPustych`: a cell no layer shows is painted with the background (full redraws, where the
    // picture was not filled first); otherwise it is left as it is.
    void RysujKomorki(const ScenaEkranu& scena, QImage* cel, int pierwszyWiersz, int pierwszaKolumna,
                      int ostatniWiersz, int ostatniaKolumna, int numerKlatki, bool tloPustych) const;

    QImage obraz_;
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
