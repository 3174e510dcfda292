// SPDX-License-Identifier: GPL-3.0-or-later
// One typed character, from the key event to the cell redrawn on the workspace picture, against a
// full redraw of the same 40 x 25 document at zoom 3x in the same run: a keystroke redraws one cell.
#include "dostepdookna.h"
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
    Akcja(o, "MWielkosc3")->trigger();
    Akcja(o, "MKrawedzie")->trigger();  // the cursor walks the whole screen
    QLineEdit* edit1 = Kontrolka<QLineEdit>(o, "Edit1");
    edit1->setFocus();
    QApplication::processEvents();
    SesjaEdycji& s = o.uslugi().sesja.sesja();

    // The events a key press brings: the shortcut check first, then the key itself.
    QKeyEvent nadpisanie(QEvent::ShortcutOverride, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    QKeyEvent klawisz(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    const double pisanie = Czas([&] {
        QApplication::sendEvent(edit1, &nadpisanie);
        QApplication::sendEvent(edit1, &klawisz);
        if (s.stan().kursorWiersz == s.dokument().wysokosc() - 1 && s.stan().kursorKolumna == s.dokument().szerokosc() - 1)
            s.ZmienStan([](StanEdycji& st) { st.kursorWiersz = st.kursorKolumna = st.zaznaczenieWiersz = st.zaznaczenieKolumna = 0; });
    });
    const double ekran = Czas([&] { TDostepDoOkna::RysujEkran(o); });
    s.OznaczZapisany();
    return pisanie / ekran;
}

}  // namespace

KALEIDRA_WSKAZNIK("keystroke_ratio", KlawiszRatio);
