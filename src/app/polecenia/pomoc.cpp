// SPDX-License-Identifier: GPL-3.0-or-later
// Help: the shortcuts window and the donation page (the manual has its own file).
#include "app/dotacja.h"
#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"
#include "app/toskroty.h"

namespace {

void MSkrotyKlawiszowe(KontekstPolecenia& k, const QObject*)
{
    // F1 while the window is open does nothing; a missing page is told in the message dialog.
    TOSkroty::Pokaz(k.Dane(), k.KodJezyka(), k.RodzicDialogow(),
                    [&k](const QString& tekst) { k.OknoBledu(tekst); });
}

void MDotacja(KontekstPolecenia& k, const QObject*)
{
    OtworzStroneDotacji(k.KodJezyka());
    k.FokusNaPulpit();
}

}  // namespace

void RejestrujPomoc(RejestrPolecen& r)
{
    r.Dodaj("MSkrotyKlawiszowe", MSkrotyKlawiszowe);
    r.Dodaj("MDotacja", MDotacja);
}
