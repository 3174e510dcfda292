// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: one step of the session's history, refused where editing is.
#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"

namespace {

void Krok(KontekstPolecenia& k, bool naprzod)
{
    SesjaEdycji& s = k.Sesja();
    const QStringList odmowa = s.OdmowaCofniecia();
    if (!odmowa.isEmpty()) {
        for (const QString& klucz : odmowa)
            k.Komunikat(klucz);
        if (OdmowaOddajeFokus(odmowa))
            k.FokusNaPulpit();
        return;
    }
    const QString nazwa = naprzod ? s.historia().KluczPowtorzenia() : s.historia().KluczCofniecia();
    const std::optional<Odrysowanie> o = naprzod ? s.Powtorz() : s.Cofnij();
    if (!o)
        return;
    OdrysujKrok(k, *o);
    k.Komunikat(naprzod ? QStringLiteral("krok_powtorzono") : QStringLiteral("krok_cofnieto"), QString(), nazwa);
}

}  // namespace

void RejestrujHistorie(RejestrPolecen& r)
{
    r.Dodaj("MCofnij", [](KontekstPolecenia& k, const QObject*) { Krok(k, false); });
    r.Dodaj("MPowtorz", [](KontekstPolecenia& k, const QObject*) { Krok(k, true); });
}
