// SPDX-License-Identifier: GPL-3.0-or-later
// Autosave as the user-interface thread pays for it: a copy of the document that shares the
// layers' cells and its hand-over to the autosave's own thread, which does the writing.
#include "display/ekran.h"
#include "files/autozapis.h"
#include "pomiar.h"

#include <QTemporaryDir>
#include <chrono>

namespace {


std::unique_ptr<c64kvfile> DuzyDokument()
{
    auto d = std::make_unique<c64kvfile>(4096, 4096);
    for (int w = 1; w < 8; ++w)
        d->klatka(0)->dodajWarstwe();
    for (int w = 0; w < 8; ++w)
        for (int r = 0; r < 4096; r += 7)
            d->warstwa(0, w)->wiersz(r)[r] = {std::uint8_t(w), std::uint8_t(r)};
    return d;
}

// One full redraw of a 40 x 25 workspace at zoom 2, the whole picture in view.
double PelneOdrysowanie()
{
    c64kvfile d(40, 25);
    for (kvznak& z : d.klatka(0)->warstwa(0)->znaki())
        z = {1, 65};
    ZestawGlifow glify;
    glify.BudujZnaki(TablicaWysylana(), 16, DOMYSLNA_PALETA, d.kolorTla);
    EkranRoboczy ekran;
    ekran.widok.wielkoscZnaku = 16;
    ScenaEkranu scena;
    scena.dokument = &d;
    scena.glify = &glify;
    scena.paleta = &DOMYSLNA_PALETA;
    ekran.UstawWidoczny(scena, ekran.geometria(d).prostokat());
    return Czas([&] { ekran.RysujEkran(scena); });
}

// One autosave of a 4096 x 4096 x 8 document, against that redraw.
double StosunekAutozapisu()
{
    const auto d = DuzyDokument();
    QTemporaryDir dir;
    Autozapis a(dir.path());
    const double autozapis = Czas([&] { a.Zapisz(d->kopia(), QStringLiteral("/a/obraz.qlm")); });
    a.Usun();
    a.Czekaj();
    return autozapis / PelneOdrysowanie();
}

// The first keystroke into a layer whose cells an autosave in progress still shares copies that
// layer (32 MB here) once; milliseconds.
double PierwszaEdycjaPodczasAutozapisu()
{
    const auto d = DuzyDokument();
    double najkrotszy = 1e30;
    for (int i = 0; i < 5; ++i) {
        const auto kopia = d->kopia();
        const auto start = std::chrono::steady_clock::now();
        d->ustawZnak(0, 3, 10, 10, {1, std::uint8_t(i)});
        const std::chrono::duration<double, std::milli> czas = std::chrono::steady_clock::now() - start;
        najkrotszy = std::min(najkrotszy, czas.count());
    }
    return najkrotszy;
}

}  // namespace

KALEIDRA_WSKAZNIK("autosave_ratio", StosunekAutozapisu);
KALEIDRA_WSKAZNIK("autosave_first_edit_ms", PierwszaEdycjaPodczasAutozapisu);
