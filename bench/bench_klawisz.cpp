// SPDX-License-Identifier: GPL-3.0-or-later
// One typed character, from the key event to the cell redrawn on the workspace picture, against a
// full redraw of the same 40 x 25 document at zoom 3x in the same run: a keystroke redraws one cell.
#include "app/toglowne.h"
#include "pomiar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

namespace {

double KlawiszRatio()
{
    static QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    TOGlowne o;
    o.show();
    QApplication::processEvents();
    o.Akcja(QStringLiteral("MWielkosc3"))->trigger();
    o.Akcja(QStringLiteral("MKrawedzie"))->trigger();  // the cursor walks the whole screen
    o.Edit1->setFocus();
    QApplication::processEvents();

    // The events a key press brings: the shortcut check first, then the key itself.
    QKeyEvent nadpisanie(QEvent::ShortcutOverride, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QKeyEvent klawisz(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    const double pisanie = Czas([&] {
        QApplication::sendEvent(o.Edit1, &nadpisanie);
        QApplication::sendEvent(o.Edit1, &klawisz);
        if (o.Stan().kursorWiersz == o.Dokument().wysokosc() - 1 && o.Stan().kursorKolumna == o.Dokument().szerokosc() - 1)
            o.Stan().kursorWiersz = o.Stan().kursorKolumna = o.Stan().zaznaczenieWiersz = o.Stan().zaznaczenieKolumna = 0;
    });
    const double ekran = Czas([&] { o.RysujEkran(); });
    o.sesja->OznaczZapisany();
    return pisanie / ekran;
}

}  // namespace

KALEIDRA_WSKAZNIK("keystroke_ratio", KlawiszRatio);
