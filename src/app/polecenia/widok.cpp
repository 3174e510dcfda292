// SPDX-License-Identifier: GPL-3.0-or-later
// View options: border, grid, cell size (items and zoom buttons), keyboard map, status bar, tool
// strip and the character set. Each sets the view state; the menus, buttons and the workspace show it.
#include "app/polecenia/rejestr.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"

namespace {

void Ramka(Uslugi& u)
{
    WidokEkranu w = u.widok.widok();
    w.ramka = !w.ramka;
    u.widok.UstawWidok(w);
    u.komunikaty.Komunikat(w.ramka ? QStringLiteral("ramka_on") : QStringLiteral("ramka_off"));
}

void Siatka(Uslugi& u)
{
    WidokEkranu w = u.widok.widok();
    w.siatka = !w.siatka;
    u.widok.UstawWidok(w);
}

void Wielkosc(Uslugi& u, int powiekszenie)
{
    // Told first: new sheets that cannot be built say why, and that stays.
    u.komunikaty.Komunikat(QStringLiteral("zmieniono_wielkosc_komorki"));
    WidokEkranu w = u.widok.widok();
    w.ustawPowiekszenie(powiekszenie);
    u.widok.UstawWidok(w);
}

// The zoom buttons step through the sizes and give the keyboard back.
void Powieksz(Uslugi& u, int krok)
{
    const int nowe = u.widok.widok().powiekszenie() + krok;
    if (nowe >= 1 && nowe <= MAKS_POWIEKSZENIE)
        Wielkosc(u, nowe);
    u.pulpit.Fokus();
}

void Pasek(Uslugi& u, bool Paski::*pasek)
{
    Paski p = u.widok.paski();
    p.*pasek = !(p.*pasek);
    u.widok.UstawPaski(p);
}

}  // namespace

void RejestrujWidok(RejestrPolecen& r)
{
    r.Dodaj("MRamka", Ramka);
    r.Dodaj("MSiatka", Siatka);
    static const char* const wielkosci[MAKS_POWIEKSZENIE] = {"MWielkosc1", "MWielkosc2", "MWielkosc3", "MWielkosc4",
                                                             "MWielkosc5", "MWielkosc6", "MWielkosc7", "MWielkosc8"};
    for (int i = 0; i < MAKS_POWIEKSZENIE; ++i)
        r.Dodaj(wielkosci[i], [i](Uslugi& u) { Wielkosc(u, i + 1); });
    // The largest zoom whose whole picture fits the view.
    r.Dodaj("MWielkoscOkno", [](Uslugi& u) {
        const c64kvfile& d = u.sesja.sesja().dokument();
        Wielkosc(u, PowiekszenieDoOkna(d.szerokosc(), d.wysokosc(), u.widok.widok(), u.pulpit.RozmiarWidoku()));
    });
    // The grid button gives the keyboard back.
    r.Dodaj("GSiatka", [](Uslugi& u) {
        Siatka(u);
        u.pulpit.Fokus();
    });
    r.Dodaj("GZoomPlus", [](Uslugi& u) { Powieksz(u, 1); });
    r.Dodaj("GZoomMinus", [](Uslugi& u) { Powieksz(u, -1); });
    r.Dodaj("MMapa", [](Uslugi& u) { Pasek(u, &Paski::mapa); });
    r.Dodaj("MStatus", [](Uslugi& u) { Pasek(u, &Paski::status); });
    r.Dodaj("MPrzybornik", [](Uslugi& u) { Pasek(u, &Paski::przybornik); });
    r.Dodaj("MZestawZnakow", [](Uslugi& u) {
        const bool shifted = !u.widok.zestawShifted();
        u.widok.UstawZestaw(shifted);
        u.komunikaty.Komunikat(shifted ? QStringLiteral("shifted_on") : QStringLiteral("shifted_off"));
    });
}
