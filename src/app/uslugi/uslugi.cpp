// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uslugi/uslugi.h"

#include "app/uslugi/uchwytsesji.h"

void PokazOdmowe(Uslugi& u, const QStringList& komunikaty)
{
    u.komunikaty.Pokaz(komunikaty);
    // A mode (a floating block, armed fill) is finished on the workspace.
    if (Rodzaj(komunikaty) == RodzajOdmowy::Tryb)
        u.pulpit.Fokus();
}

bool MoznaZmieniac(Uslugi& u)
{
    const QStringList odmowa = OdmowaZmiany(u.sesja.sesja().stan());
    u.komunikaty.Pokaz(odmowa);
    return odmowa.isEmpty();
}

bool MoznaEdytowac(Uslugi& u, std::int32_t warstwa)
{
    const SesjaEdycji& s = u.sesja.sesja();
    const QStringList odmowa = OdmowaEdycji(s.dokument(), s.stan(), warstwa);
    PokazOdmowe(u, odmowa);
    return odmowa.isEmpty();
}
