// SPDX-License-Identifier: GPL-3.0-or-later
// Export (menu item "MEksportuj", button GEksport): the export dialog over the current frame and view.
#include "app/polecenia/rejestr.h"
#include "app/tdialogpliku.h"
#include "app/toeksport.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uslugi.h"
#include "base/listanazw.h"

namespace {

void Eksportuj(Uslugi& u)
{
    TOEksport::Dane dane;
    // The scene as the workspace draws it, a floating block included.
    dane.scena = u.pulpit.Scena();
    dane.widok = u.widok.widok();
    dane.teksty = u.komunikaty.Teksty();
    dane.dialogZapisu = u.dialogi.DialogZapisu();
    dane.sciezkaEksportu = u.dialogi.SciezkaEksportu();
    dane.poczatekC64 = u.pulpit.KomorkaWidoku();
    TOEksport okno(std::move(dane), u.dialogi.Rodzic());
    u.dialogi.Przetlumacz();
    okno.pokazBledy = [&u](const QStringList& bledy) { u.dialogi.Blad(bledy.join(QLatin1Char('\n'))); };
    okno.exec();
    // A format written with a warning says so in the message line.
    for (const QString& ostrzezenie : okno.ostrzezenia())
        u.komunikaty.Komunikat(QString(), ostrzezenie);
    u.dialogi.SciezkaEksportu() = okno.sciezkaEksportu();
    u.pulpit.Fokus();
}

}  // namespace

void RejestrujEksport(RejestrPolecen& r)
{
    r.Dodaj("MEksportuj", Eksportuj);
}
