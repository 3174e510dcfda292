// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor colour: the sixteen items of the colour menu (Ctrl+1 … Ctrl+Shift+8).
#include "app/polecenia/kolory.h"

#include "app/polecenia/rejestr.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"

#include <algorithm>

// When the permission check refuses, nothing changes: neither the cursor colour nor the selection.
void UstawKolorKursora(Uslugi& u, std::int32_t kolor)
{
    if (!MoznaEdytowac(u))
        return;
    u.widok.UstawKolorKursora(kolor);
    // The message names the colour read back from the view after it was set, not the raw argument.
    u.komunikaty.Komunikat(QStringLiteral("zmieniono_kolor_pisaka"), u.komunikaty.NazwaKoloru(u.widok.kolorKursora()));
    SesjaEdycji& s = u.sesja.sesja();
    // A one-character selection keeps its cells as they are; only a larger selection is recoloured
    // with the new colour.
    if (!Zaznaczenie(s.stan()).jedenZnak())
        s.PokolorujZaznaczenie(u.widok.kolorKursora());
}

void RejestrujKolory(RejestrPolecen& r)
{
    static const char* const pozycje[16] = {"MKolor0", "MKolor1", "MKolor2",  "MKolor3",  "MKolor4",  "MKolor5",
                                            "MKolor6", "MKolor7", "MKolor8",  "MKolor9",  "MKolor10", "MKolor11",
                                            "MKolor12", "MKolor13", "MKolor14", "MKolor15"};
    // Item i sets colour i, so MKolor0 gives 0 and MKolor15 gives 15; each lambda captures its own
    // copy of i.
    for (int i = 0; i < 16; ++i)
        r.Dodaj(pozycje[i], [i](Uslugi& u) { UstawKolorKursora(u, i); });
}
