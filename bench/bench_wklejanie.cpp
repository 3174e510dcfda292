// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a floating 40 x 25 block one cell, from the key event to the workspace picture updated,
// against a full redraw of the same document in the same run.
#include "app/toglowne.h"
#include "pomiar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

namespace {

double WklejanieRatio()
{
    static QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    TOGlowne o;
    o.show();
    QApplication::processEvents();
    o.Edit1->setFocus();
    for (int w = 0; w < o.Dokument().wysokosc(); ++w)
        for (int k = 0; k < o.Dokument().szerokosc(); ++k)
            o.Dokument().ustawZnak(0, 0, w, k, kvznak{std::uint8_t((w + k) % 16), std::uint8_t(w * 7 + k)});
    o.Stan().zaznaczenieWiersz = o.Stan().zaznaczenieKolumna = 0;
    o.Stan().kursorWiersz = o.Dokument().wysokosc() - 1;
    o.Stan().kursorKolumna = o.Dokument().szerokosc() - 1;
    o.Akcja(QStringLiteral("MKopiuj"))->trigger();
    o.Akcja(QStringLiteral("MWklej"))->trigger();
    QApplication::processEvents();

    // Right and left in turn, so the block stays near the corner.
    QKeyEvent prawo(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent lewo(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    bool wPrawo = true;
    const double ruch = Czas([&] {
        QApplication::sendEvent(o.Edit1, wPrawo ? &prawo : &lewo);
        wPrawo = !wPrawo;
    });
    const double ekran = Czas([&] { o.RysujEkran(); });
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(o.Edit1, &esc);
    o.sesja->OznaczZapisany();
    return ruch / ekran;
}

}  // namespace

KALEIDRA_WSKAZNIK("paste_ratio", WklejanieRatio);
