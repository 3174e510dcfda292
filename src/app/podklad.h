// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/podklady.h"

#include <QImage>
#include <QObject>
#include <optional>

class QPainter;
class QRect;
class QWidget;
class TObrazRoboczy;
struct Uslugi;

// The reference picture traced over: shown in the workspace under the cursor and the selection,
// at its opacity over the cells, fitted to the cells with its aspect kept and centred (as import
// places a picture). It lives in the widget's painting only, so it never reaches the cells, the
// renderer's picture or an export. It belongs to the document file: the settings remember it per
// file, another session brings its own, and a document first saved keeps the one it had.
// The window owns it as a child.
class TPodklad : public QObject {
public:
    TPodklad(QWidget* okno, Uslugi& uslugi, TObrazRoboczy& obraz);

    // The one of the window `okno` (nullptr without one).
    static TPodklad* Okna(QWidget* okno);

    const std::optional<PodkladDokumentu>& podklad() const { return podklad_; }
    // Shows `podklad` (nullopt: none) and remembers it for the document; a picture that cannot be
    // read is refused and answers false, keeping what there was.
    bool Ustaw(const std::optional<PodkladDokumentu>& podklad);
    // Paints the part of the picture within `obszar` (workspace picture coordinates).
    void Rysuj(QPainter& p, const QRect& obszar) const;

private:
    void WczytajDlaDokumentu();
    void Zapamietaj();

    Uslugi& u_;
    TObrazRoboczy& obraz_;
    std::optional<PodkladDokumentu> podklad_;
    QImage obrazek_;
    QString zapamietanyDla_;  // the document file it is remembered under, empty while it has none
};
