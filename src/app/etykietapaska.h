// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLabel>

// The text of a status panel: it keeps its whole text, draws it shortened with "…" when the
// panel is narrower, and then shows the whole text as its tool tip. It asks for little room of its
// own, so a long text never pushes its neighbours out of the bar.
class TEtykietaPaska : public QLabel {
    Q_OBJECT
public:
    explicit TEtykietaPaska(QWidget* rodzic);

    QSize minimumSizeHint() const override;
    // Whether the text is drawn shortened at the current width.
    bool skrocona() const;

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* zdarzenie) override;
};
