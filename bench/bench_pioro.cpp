// SPDX-License-Identifier: GPL-3.0-or-later
// One cell of a pen stroke on a 4096 x 4096 document of 8 layers at 8x, from the mouse event to the
// repainted workspace widget, against a full redraw and repaint of a 40 x 25 document at the same
// zoom in the same run: a stroke redraws one cell at a time.
#include "app/kontrolki.h"
#include "dostepdookna.h"
#include "pomiar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

namespace {

std::unique_ptr<c64kvfile> DuzePlotno()
{
    auto d = std::make_unique<c64kvfile>(4096, 4096);
    for (int i = 1; i < 8; ++i)
        d->klatka(0)->dodajWarstwe();
    // Every other cell of each layer holds a character, so each cell walks several layers.
    for (int w = 0; w < 8; ++w) {
        std::uint32_t i = 0;
        for (kvznak& z : d->klatka(0)->warstwa(w)->znaki())
            if ((++i + std::uint32_t(w)) % 2)
                z = {std::uint8_t((i + std::uint32_t(w)) % 16), std::uint8_t(i * 7u)};
    }
    return d;
}

void Mysz(QWidget* obraz, QEvent::Type typ, QPoint punkt)
{
    const Qt::MouseButton przycisk = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons wcisniete = typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent z(typ, QPointF(punkt), QPointF(obraz->mapToGlobal(punkt)), przycisk, wcisniete, Qt::NoModifier);
    QApplication::sendEvent(obraz, &z);
}

double StrokeRatio()
{
    static QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    TOGlowne o;
    o.resize(1280, 900);
    o.show();
    QApplication::processEvents();
    Akcja(o, "MWielkosc8")->trigger();
    QApplication::processEvents();
    auto* obraz = Kontrolka<TObrazRoboczy>(o, "Image1");

    // The baseline: the whole 40 x 25 picture drawn and painted.
    const double ekran = Czas([&] {
        TDostepDoOkna::RysujEkran(o);
        obraz->repaint();
    });

    o.uslugi().sesja.Zamien(std::make_unique<SesjaEdycji>(DuzePlotno()));
    QApplication::processEvents();
    auto* box = Kontrolka<QScrollArea>(o, "box");
    box->horizontalScrollBar()->setValue(2000 * 64);
    box->verticalScrollBar()->setValue(2000 * 64);
    QApplication::processEvents();
    Akcja(o, "MMyszP")->trigger();

    // The stroke walks ten cells of a row in view to and fro, in the next colour at each turn, so
    // every event paints one cell anew.
    const QPoint poczatek = obraz->widoczny().topLeft() + QPoint(96, 96);
    int krok = 0, kierunek = 1, kolor = 0;
    Mysz(obraz, QEvent::MouseButtonPress, poczatek);
    const double pioro = Czas([&] {
        if (krok + kierunek < 0 || krok + kierunek > 9) {
            kierunek = -kierunek;
            kolor = (kolor + 1) % 16;
            o.uslugi().widok.UstawKolorKursora(kolor);
        }
        krok += kierunek;
        Mysz(obraz, QEvent::MouseMove, poczatek + QPoint(krok * 64, 0));
        QApplication::processEvents();
    });
    Mysz(obraz, QEvent::MouseButtonRelease, poczatek);
    o.uslugi().sesja.sesja().OznaczZapisany();
    return pioro / ekran;
}

}  // namespace

KALEIDRA_WSKAZNIK("stroke_ratio", StrokeRatio);
