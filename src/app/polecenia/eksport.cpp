// SPDX-License-Identifier: GPL-3.0-or-later
// Export (menu item "MEksportuj", button GEksport): the export dialog over the current frame and view.
#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"
#include "app/toeksport.h"

namespace {

void Eksportuj(KontekstPolecenia& k)
{
    TOEksport::Dane dane;
    // The scene as the workspace draws it, a floating block included.
    dane.scena = k.Scena();
    dane.widok = k.Widok();
    dane.teksty = k.Teksty();
    dane.dialogZapisu = k.DialogZapisu();
    dane.sciezkaEksportu = k.SciezkaEksportu();
    dane.poczatekC64 = k.KomorkaWidoku();
    TOEksport okno(std::move(dane), k.RodzicDialogow());
    k.ZastosujJezykOkna();
    okno.pokazBledy = [&k](const QStringList& bledy) { k.PokazBladPliku(bledy.join(QLatin1Char('\n'))); };
    okno.exec();
    k.SciezkaEksportu() = okno.sciezkaEksportu();
    k.FokusNaPulpit();
}

}  // namespace

void RejestrujEksport(RejestrPolecen& r)
{
    r.Dodaj("MEksportuj", [](KontekstPolecenia& k, const QObject*) { Eksportuj(k); });
}
