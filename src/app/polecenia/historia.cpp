// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: one step of the session's history, refused where editing is. What the step
// changed is told by the session; the views follow.
#include "app/polecenia/rejestr.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"

namespace {

void Krok(Uslugi& u, bool naprzod)
{
    SesjaEdycji& s = u.sesja.sesja();
    if (const QStringList odmowa = s.OdmowaCofniecia(); !odmowa.isEmpty()) {
        PokazOdmowe(u, odmowa);
        return;
    }
    const QString nazwa = naprzod ? s.historia().KluczPowtorzenia() : s.historia().KluczCofniecia();
    if (!(naprzod ? s.Powtorz() : s.Cofnij()))
        return;
    u.komunikaty.Komunikat(naprzod ? QStringLiteral("krok_powtorzono") : QStringLiteral("krok_cofnieto"), QString(),
                           nazwa);
}

}  // namespace

void RejestrujHistorie(RejestrPolecen& r)
{
    r.Dodaj("MCofnij", [](Uslugi& u) { Krok(u, false); });
    r.Dodaj("MPowtorz", [](Uslugi& u) { Krok(u, true); });
}
