// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/narzedzia.h"

#include "editing/przeksztalcenia.h"
#include "editing/wypelnianie.h"
#include "model/c64kvfile.h"

#include <algorithm>

namespace {

// Turns the keys from OdmowaEdycji into a refusal result; an empty list means editing is allowed
// and gives nullopt, so callers go on to the tool.
std::optional<WynikNarzedzia> Odmowa(const c64kvfile& d, const StanEdycji& s)
{
    QStringList klucze = OdmowaEdycji(d, s);
    if (klucze.isEmpty())
        return std::nullopt;
    WynikNarzedzia w;
    // Rodzaj has to read the keys before they are moved into komunikaty; in the other order it
    // would classify an emptied list.
    w.odmowa = Rodzaj(klucze);
    w.komunikaty = std::move(klucze);
    return w;
}

}  // namespace

// The permission check comes first; a flip that answers nullopt (no such frame or layer) gives a
// result with no refusal and bezLustra 0.
WynikNarzedzia OdbijZaznaczenie(PisarzKomorek& pisarz, const StanEdycji& s, bool wPoziomie, const OpcjeOdbicia& opcje)
{
    if (auto odmowa = Odmowa(pisarz.dokument(), s))
        return *odmowa;
    const std::optional<WynikOdbicia> w = wPoziomie ? OdbijWPoziomie(pisarz, Zaznaczenie(s), opcje)
                                                    : OdbijWPionie(pisarz, Zaznaczenie(s), opcje);
    WynikNarzedzia wynik;
    wynik.bezLustra = w ? w->bezLustra : 0;
    return wynik;
}

// Only arms the fill: no cell is written until WypelnijOdKursora runs.
WynikNarzedzia UzbrojWypelnianie(const c64kvfile& d, StanEdycji& s)
{
    if (auto odmowa = Odmowa(d, s))
        return *odmowa;
    s.wypelnianie = true;
    return {};
}

// Asks no permission itself; the colour is clamped to 0..15 (20 gives 15, -3 gives 0) and `kod`
// keeps its low byte (300 gives 44). The fill is disarmed after every call.
WynikNarzedzia WypelnijOdKursora(PisarzKomorek& pisarz, StanEdycji& s, std::int32_t kod, std::int32_t kolor)
{
    const kvznak wartosc{std::uint8_t(std::clamp(kolor, 0, 15)), std::uint8_t(kod)};
    WypelnijObszar(pisarz, s.kursorWiersz, s.kursorKolumna, wartosc);
    s.wypelnianie = false;
    return {};
}

// The rectangle RysujRamke answers is dropped, so a selection too thin for a frame gives an empty
// result with no message.
WynikNarzedzia RamkaZaznaczenia(PisarzKomorek& pisarz, const StanEdycji& s, StylRamki styl, std::int32_t kolor)
{
    if (auto odmowa = Odmowa(pisarz.dokument(), s))
        return *odmowa;
    RysujRamke(pisarz, Zaznaczenie(s), styl, kolor, s.negatyw);
    return {};
}
