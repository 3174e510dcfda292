// SPDX-License-Identifier: GPL-3.0-or-later
// Layers and frames in the window, against a full redraw of the same picture in the same run:
// going to the next frame (the picture, the frame panel and the layer list rebuilt) and a click on
// a layer's eye in a frame of 100 layers (the history step, the list row and the picture).
#include "dostepdookna.h"
#include "app/warstwyklatki.h"
#include "pomiar.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

namespace {

// A 40 x 25 document of `klatki` frames of `warstwy` layers, each layer with a band of characters.
std::unique_ptr<c64kvfile> Dokument(int klatki, int warstwy)
{
    auto d = std::make_unique<c64kvfile>(40, 25);
    for (int w = 1; w < warstwy; ++w)
        d->klatka(0)->dodajWarstwe();
    for (int k = 1; k < klatki; ++k)
        d->dodajKlatke(warstwy);
    for (int k = 0; k < klatki; ++k)
        for (int w = 0; w < warstwy; ++w)
            for (int r = w % 25; r < 25; r += 3)
                for (int c = 0; c < 40; c += 1 + w % 3)
                    d->ustawZnak(k, w, r, c, kvznak{std::uint8_t((k + w) % 16), std::uint8_t(r * 7 + c + w)});
    return d;
}

std::unique_ptr<TOGlowne> Okno(std::unique_ptr<c64kvfile> d)
{
    static QTemporaryDir dom;
    qputenv("XDG_DATA_HOME", dom.filePath("data").toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dom.filePath("config"));
    auto o = std::make_unique<TOGlowne>();
    o->show();
    QApplication::processEvents();
    o->uslugi().sesja.Zamien(std::make_unique<SesjaEdycji>(std::move(d)));
    Akcja(*o, "MManadzerWarstw")->trigger();
    Akcja(*o, "MMenadzerKlatek")->trigger();
    QApplication::processEvents();
    return o;
}

double KlatkaRatio()
{
    auto o = Okno(Dokument(20, 8));
    QAction* dalej = Akcja(*o, "MKlatkiNastepna");
    QAction* pierwsza = Akcja(*o, "MKlatkiPierwsza");
    const SesjaEdycji& s = o->uslugi().sesja.sesja();
    const double przejscie = Czas([&] {
        (s.stan().aktualnaKlatka == s.dokument().liczbaKlatek() - 1 ? pierwsza : dalej)->trigger();
    });
    const double ekran = Czas([&] { TDostepDoOkna::RysujEkran(*o); });
    return przejscie / ekran;
}

double ListaRatio()
{
    auto o = Okno(Dokument(1, 100));
    QTreeView* lista = Kontrolka<QTreeView>(*o, "listawarstwy");
    const QModelIndex oko = lista->model()->index(lista->model()->rowCount() - 1 - 50, ModelWarstw::KolumnaWidocznosc);
    const double klik = Czas([&] { emit lista->clicked(oko); });
    const double ekran = Czas([&] { TDostepDoOkna::RysujEkran(*o); });
    o->uslugi().sesja.sesja().OznaczZapisany();
    return klik / ekran;
}

}  // namespace

KALEIDRA_WSKAZNIK("frame_switch_ratio", KlatkaRatio);
KALEIDRA_WSKAZNIK("layer_list_ratio", ListaRatio);
