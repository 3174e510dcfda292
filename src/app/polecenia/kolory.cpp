// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor colour: the sixteen items of the colour menu (Ctrl+1 … Ctrl+Shift+8).
#include "app/polecenia/kolory.h"

#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"

#include <QObject>
#include <algorithm>

void UstawKolorKursora(KontekstPolecenia& k, std::int32_t kolor)
{
    if (!MoznaEdytowac(k))
        return;
    SesjaEdycji& s = k.Sesja();
    s.stan.kolorKursora = std::clamp(kolor, 0, 15);
    k.PokazKolorKursora();
    k.Komunikat(QStringLiteral("zmieniono_kolor_pisaka"), k.NazwaKoloru(s.stan.kolorKursora));
    const Prostokat p = Zaznaczenie(s.stan);
    if (!p.jedenZnak())
        if (const std::optional<Prostokat> zmiana = s.PokolorujZaznaczenie(s.stan.kolorKursora))
            k.OdrysujKomorki(*zmiana);
}

void RejestrujKolory(RejestrPolecen& r)
{
    static const char* const pozycje[16] = {"MKolor0", "MKolor1", "MKolor2",  "MKolor3",  "MKolor4",  "MKolor5",
                                            "MKolor6", "MKolor7", "MKolor8",  "MKolor9",  "MKolor10", "MKolor11",
                                            "MKolor12", "MKolor13", "MKolor14", "MKolor15"};
    for (int i = 0; i < 16; ++i)
        r.Dodaj(pozycje[i], [i](KontekstPolecenia& k, const QObject*) { UstawKolorKursora(k, i); });
}
