// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

struct Uslugi;

// Files dragged onto the window, sent on by their kind: a project file (".qlm") dropped on it opens
// as Open opens the file it is given, the save-changes question first; anything else is imported
// as "Importuj obraz…" imports the file chosen (a picture through the import dialog).
// The window owns it as a child; it watches the window's drag and drop events.
class TUpuszczanie : public QObject {
public:
    TUpuszczanie(QWidget* okno, Uslugi& uslugi);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    Uslugi& u_;
};
