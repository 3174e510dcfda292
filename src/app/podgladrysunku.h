// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <vector>

// The shape a line or rectangle tool would draw, shown over the workspace picture while it is
// dragged: each cell as the block the renderer would copy for it. It never takes the mouse.
class TPodgladRysunku : public QWidget {
public:
    // `komorka` answers a cell's rectangle on the picture; `blok` the picture of the value drawn.
    TPodgladRysunku(QWidget* rodzic, std::function<QRect(QPoint)> komorka);

    void Pokaz(const std::vector<QPoint>& komorki, const QImage& blok);
    const std::vector<QPoint>& komorki() const { return komorki_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<QRect(QPoint)> komorka_;
    std::vector<QPoint> komorki_;
    QImage blok_;
};
