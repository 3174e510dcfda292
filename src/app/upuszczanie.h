// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

struct Uslugi;

// Files dragged onto the window: a project file (".qlm") dropped on it opens as Open opens the file
// it is given, the save-changes question first; anything else is refused with a message naming it.
// The window owns it as a child; it watches the window's drag and drop events.
class TUpuszczanie : public QObject {
public:
    TUpuszczanie(QWidget* okno, Uslugi& uslugi);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    Uslugi& u_;
};
