// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on the workspace with the mouse: the pen, the line and the rectangle, and a floating
// block dragged into place. The window hands the picture's mouse events here first; with no block
// floating, the selection tool leaves them to the window.
#include "editing/ksztalty.h"

#include <QEvent>
#include <QPoint>
#include <optional>
#include <vector>

class QMouseEvent;
struct Uslugi;
class GeometriaEkranu;

// What a press does with the pen: the modifier read at the press holds for the whole stroke.
enum class RodzajPociagniecia {
    Maluj,       // the brush character in the cursor colour
    TylkoKolor,  // Shift: the cursor colour, characters kept
    TylkoZnak,   // Alt: the brush character, colours kept
    Wymaz,       // the right button: empty cells
};

class RysowanieMysza {
public:
    explicit RysowanieMysza(Uslugi& uslugi) : u_(uslugi) {}

    // Each answers whether the event was taken (a drawing tool is chosen or a stroke goes on).
    bool Wcisniecie(const QMouseEvent& zdarzenie);
    bool Ruch(const QMouseEvent& zdarzenie);
    bool Puszczenie(const QMouseEvent& zdarzenie);

    // The cells a line or rectangle being dragged would write (x = column, y = row); empty when
    // none is being dragged.
    const std::vector<QPoint>& podglad() const { return podglad_; }
    // The cell value the preview shows.
    bool podgladWymazuje() const { return rodzaj_ == RodzajPociagniecia::Wymaz; }

private:
    GeometriaEkranu Geometria() const;
    // The floating block: a press on it starts a drag, a click (no cell changed) places it.
    bool MyszBloku(QEvent::Type typ, QPoint punkt);
    // Writes `komorki` into the current layer as one transaction; pen strokes continue one burst.
    void Maluj(const std::vector<QPoint>& komorki, const char* klucz, bool pioro);
    void Pipeta(QPoint punkt);
    std::vector<QPoint> Ksztalt(QPoint punkt, Qt::KeyboardModifiers modyfikatory) const;

    Uslugi& u_;
    bool trwa_ = false;
    RodzajPociagniecia rodzaj_ = RodzajPociagniecia::Maluj;
    QPoint ostatni_;                // the picture point of the last event of a stroke
    std::optional<QPoint> poczatek_;  // the first cell of a line or rectangle
    std::vector<QPoint> podglad_;
    std::optional<QPoint> chwyt_;  // the cell of the block held by the mouse
    bool blokPrzesuniety_ = false;
};
