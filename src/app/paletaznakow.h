// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QWidget>

// The character palette of its tool panel: the 16 x 16 grid of a set's characters, drawn from the
// glyph sheets (ObrazPalety), with the brush character framed. A click picks a code.
class TPaletaZnakow : public QWidget {
    Q_OBJECT
public:
    // The side of one place on screen, whatever the workspace's cell size.
    static constexpr int POLE = 15;

    explicit TPaletaZnakow(QWidget* rodzic);

    // The grid's picture (`negatyw`: reverse typing, the places showing the other forms) and the
    // brush character to frame.
    void Pokaz(const QImage& obraz, bool negatyw, int znakPedzla);
    const QImage& obraz() const { return obraz_; }
    // The code of the place under widget point `punkt`, -1 outside the grid.
    int KodPod(QPoint punkt) const;
    QSize sizeHint() const override { return QSize(16 * POLE, 16 * POLE); }
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void wybrano(int kod);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* zdarzenie) override;

private:
    QImage obraz_;
    bool negatyw_ = false;
    int znakPedzla_ = -1;
};
