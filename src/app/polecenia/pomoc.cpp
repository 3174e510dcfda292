// SPDX-License-Identifier: GPL-3.0-or-later
// Help: the shortcuts window and the donation page (the manual has its own file).
#include "app/dotacja.h"
#include "app/polecenia/rejestr.h"
#include "app/toskroty.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"

namespace {

void MSkrotyKlawiszowe(Uslugi& u)
{
    // F1 while the window is open does nothing; a missing page is told in the message dialog.
    TOSkroty::Pokaz(u.ustawienia.dane(), u.ustawienia.kodJezyka(), u.dialogi.Rodzic(),
                    [&u](const QString& tekst) { u.dialogi.Blad(tekst); });
}

void MDotacja(Uslugi& u)
{
    OtworzStroneDotacji(u.ustawienia.kodJezyka());
    u.pulpit.Fokus();
}

}  // namespace

void RejestrujPomoc(RejestrPolecen& r)
{
    r.Dodaj("MSkrotyKlawiszowe", MSkrotyKlawiszowe);
    r.Dodaj("MDotacja", MDotacja);
}
