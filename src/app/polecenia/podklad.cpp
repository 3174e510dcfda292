// SPDX-License-Identifier: GPL-3.0-or-later
// View → "Obraz podkładu…": the reference picture traced over, chosen for the document shown.
#include "app/podklad.h"
#include "app/polecenia/rejestr.h"
#include "app/tdialogpodkladu.h"
#include "app/uslugi/uslugi.h"

namespace {

void MPodklad(Uslugi& u)
{
    TPodklad* podklad = TPodklad::Okna(u.dialogi.Rodzic());
    if (!podklad)
        return;
    TDialogPodkladu okno(u.dialogi.Rodzic(), podklad->podklad());
    u.dialogi.Przetlumacz();
    if (okno.exec() == QDialog::Accepted && !podklad->Ustaw(okno.wynik()))
        u.komunikaty.Komunikat(QStringLiteral("podklad_nieczytelny"), okno.wynik()->obraz);
    u.pulpit.Fokus();
}

}  // namespace

void RejestrujPodklad(RejestrPolecen& r)
{
    r.Dodaj("MPodklad", MPodklad);
}
