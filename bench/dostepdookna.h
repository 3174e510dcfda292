// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks reach in the main window: the full redraw that is their baseline, and the
// controls they drive by form name.
#include "app/toglowne.h"

#include <QAction>
#include <QLineEdit>

class TDostepDoOkna {
public:
    static void RysujEkran(TOGlowne& o) { o.RysujEkran(); }
};

template <class T = QWidget>
T* Kontrolka(TOGlowne& o, const char* nazwa)
{
    return o.findChild<T*>(QString::fromLatin1(nazwa));
}

inline QAction* Akcja(TOGlowne& o, const char* nazwa) { return Kontrolka<QAction>(o, nazwa); }
