// SPDX-License-Identifier: GPL-3.0-or-later
// The recent files of the File menu: item N opens the N-th file of the list the settings keep.
#include "app/polecenia/pliki.h"
#include "app/polecenia/rejestr.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "settings/ustawienia.h"

#include <QFileInfo>

namespace {

void OtworzOstatni(Uslugi& u, int i)
{
    ListaNazw& lista = u.ustawienia.lista();
    QStringList pliki = CzytajOstatnie(lista);
    if (i >= pliki.size())
        return;
    const QString plik = pliki[i];
    // A file that is gone leaves the list at once, before any question about the open document.
    if (!QFileInfo::exists(plik)) {
        pliki.removeAt(i);
        ZapiszOstatnie(lista, pliki);
        u.ustawienia.Zapisz();
        u.komunikaty.Komunikat(QStringLiteral("ostatni_brak"), plik);
        u.pulpit.Fokus();
        return;
    }
    OtworzWskazany(u, plik);
}

}  // namespace

void RejestrujOstatnie(RejestrPolecen& r)
{
    static constexpr const char* POZYCJE[MAKS_OSTATNICH] = {"MOstatni1", "MOstatni2", "MOstatni3", "MOstatni4",
                                                             "MOstatni5", "MOstatni6", "MOstatni7", "MOstatni8"};
    for (int i = 0; i < MAKS_OSTATNICH; ++i)
        r.Dodaj(POZYCJE[i], [i](Uslugi& u) { OtworzOstatni(u, i); });
}
