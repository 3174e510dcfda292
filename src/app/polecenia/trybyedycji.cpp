// SPDX-License-Identifier: GPL-3.0-or-later
// The editing modes: reverse video (which also reverses the selection), edge crossing and the
// keyboard mode. The modes live in the session's state; the menu items and buttons show it.
#include "app/polecenia/rejestr.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"

namespace {

void MNegatyw(Uslugi& u)
{
    SesjaEdycji& s = u.sesja.sesja();
    if (!MoznaEdytowac(u))
        return;
    const bool negatyw = !s.stan().negatyw;
    s.ZmienStan([negatyw](StanEdycji& st) { st.negatyw = negatyw; });
    u.pulpit.Fokus();
    u.komunikaty.Komunikat(negatyw ? QStringLiteral("negatyw_on") : QStringLiteral("negatyw_off"));
    s.OdwrocZaznaczenie();
}

void MKrawedzie(Uslugi& u)
{
    SesjaEdycji& s = u.sesja.sesja();
    const bool przechodzenie = !s.stan().przechodzenie;
    s.ZmienStan([przechodzenie](StanEdycji& st) { st.przechodzenie = przechodzenie; });
    u.pulpit.Fokus();
    u.komunikaty.Komunikat(przechodzenie ? QStringLiteral("multiline_on") : QStringLiteral("multiline_off"));
}

// A menu item (or Caps Lock, the shortcut of the next mode's item) selects its own mode; the
// button (-1) advances to the next one.
void Tryb(Uslugi& u, std::int32_t tryb)
{
    SesjaEdycji& s = u.sesja.sesja();
    if (tryb < 0)
        tryb = NastepnyTryb(s.stan().trybKlawiatury);
    s.ZmienStan([tryb](StanEdycji& st) { st.trybKlawiatury = tryb; });
    const char* klucze[] = {"tryb_znakow_normalny", "tryb_znakow_shift", "tryb_znakow_commodore"};
    u.komunikaty.Komunikat(QString::fromLatin1(klucze[tryb]));
    u.pulpit.Fokus();
}

}  // namespace

void RejestrujTrybyEdycji(RejestrPolecen& r)
{
    r.Dodaj("MNegatyw", MNegatyw);
    r.Dodaj("MKrawedzie", MKrawedzie);
    r.Dodaj("MTrybN", [](Uslugi& u) { Tryb(u, 0); });
    r.Dodaj("MTrybS", [](Uslugi& u) { Tryb(u, 1); });
    r.Dodaj("MTrybC", [](Uslugi& u) { Tryb(u, 2); });
    r.Dodaj("GZmienTryb", [](Uslugi& u) { Tryb(u, -1); });
}
