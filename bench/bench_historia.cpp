// SPDX-License-Identifier: GPL-3.0-or-later
// The edit history: what it keeps for a burst of keystrokes, and what undoing a recolouring costs
// next to one full redraw of the workspace (the redraw the undo then asks is the same partial
// redraw typing uses).
#include "display/ekran.h"
#include "editing/klawisze.h"
#include "editing/sesja.h"
#include "files/tablicaznakow.h"
#include "pomiar.h"

#include <Qt>

namespace {

const TablicaZnakow& TABLICA = TablicaWysylana();

// Heap bytes the history holds after 1,000 single-cell keystrokes on a 400 x 250 document,
// per keystroke.
double BajtyNaKlawisz()
{
    SesjaEdycji s(std::make_unique<c64kvfile>(400, 250));
    s.ZmienStan([](StanEdycji& st) { st.przechodzenie = true; });
    const Klawisz k{Qt::Key_A, IndeksZKlawisza(Qt::Key_A), false, false};
    for (int i = 0; i < 1000; ++i)
        s.Klawisz(k, 14);
    return double(s.historia().bajtyNaStercie()) / 1000.0;
}

double StosunekCofniecia()
{
    auto d = std::make_unique<c64kvfile>(40, 25);
    for (kvznak& z : d->klatka(0)->warstwa(0)->znaki())
        z = {1, 65};
    SesjaEdycji s(std::move(d));
    s.ZmienStan([](StanEdycji& st) {
        st.kursorWiersz = 24;
        st.kursorKolumna = 39;
    });
    s.PokolorujZaznaczenie(7);
    // Undo and redo in turn, so every call finds a step to take.
    bool wstecz = true;
    const double cofniecie = Czas([&] {
        if (wstecz)
            s.Cofnij();
        else
            s.Powtorz();
        wstecz = !wstecz;
    });

    ZestawGlifow glify;
    glify.BudujZnaki(TABLICA, 16, DOMYSLNA_PALETA, s.dokument().kolorTla);
    EkranRoboczy ekran;
    ekran.widok.wielkoscZnaku = 16;
    ScenaEkranu scena;
    scena.dokument = &s.dokument();
    scena.glify = &glify;
    scena.paleta = &DOMYSLNA_PALETA;
    // The whole picture in view: a workspace with no view has nothing to draw.
    ekran.UstawWidoczny(scena, ekran.geometria(s.dokument()).prostokat());
    const double rysowanie = Czas([&] { ekran.RysujEkran(scena); });
    return cofniecie / rysowanie;
}

}  // namespace

KALEIDRA_WSKAZNIK("undo_bytes_per_cell", BajtyNaKlawisz);
KALEIDRA_WSKAZNIK("undo_ratio", StosunekCofniecia);
