// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a floating 40 x 25 block one cell, from the key event to the workspace picture updated,
// against a full redraw of the same document in the same run.
#include "dostepdookna.h"
#include "files/plikqlm.h"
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
    QLineEdit* edit1 = Kontrolka<QLineEdit>(o, "Edit1");
    edit1->setFocus();
    auto d = std::make_unique<c64kvfile>(40, 25);
    for (int w = 0; w < d->wysokosc(); ++w)
        for (int k = 0; k < d->szerokosc(); ++k)
            d->ustawZnak(0, 0, w, k, kvznak{std::uint8_t((w + k) % 16), std::uint8_t(w * 7 + k)});
    o.uslugi().sesja.Zamien(std::make_unique<SesjaEdycji>(std::move(d)));
    SesjaEdycji& s = o.uslugi().sesja.sesja();
    s.ZmienStan([&](StanEdycji& st) {
        st.zaznaczenieWiersz = st.zaznaczenieKolumna = 0;
        st.kursorWiersz = s.dokument().wysokosc() - 1;
        st.kursorKolumna = s.dokument().szerokosc() - 1;
    });
    Akcja(o, "MKopiuj")->trigger();
    Akcja(o, "MWklej")->trigger();
    QApplication::processEvents();

    // Right and left in turn, so the block stays near the corner.
    QKeyEvent prawo(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent lewo(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    bool wPrawo = true;
    const double ruch = Czas([&] {
        QApplication::sendEvent(edit1, wPrawo ? &prawo : &lewo);
        wPrawo = !wPrawo;
    });
    const double ekran = Czas([&] { TDostepDoOkna::RysujEkran(o); });
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit1, &esc);
    return ruch / ekran;
}

}  // namespace

KALEIDRA_WSKAZNIK("paste_ratio", WklejanieRatio);
