// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/narzedzia.h"

#include "editing/przeksztalcenia.h"
#include "editing/wypelnianie.h"
#include "model/c64kvfile.h"

#include <algorithm>

namespace {

std::optional<WynikNarzedzia> Odmowa(const c64kvfile& d, const StanEdycji& s)
{
    QStringList klucze = OdmowaEdycji(d, s);
    if (klucze.isEmpty())
        return std::nullopt;
    WynikNarzedzia w;
    w.fokusNaPulpit = OdmowaOddajeFokus(klucze);
    w.komunikaty = std::move(klucze);
    w.odmowa = true;
    return w;
}

}  // namespace

WynikNarzedzia OdbijZaznaczenie(c64kvfile& d, const StanEdycji& s, bool wPoziomie)
{
    if (auto odmowa = Odmowa(d, s))
        return *odmowa;
    WynikNarzedzia w;
    w.zmiana = wPoziomie ? OdbijWPoziomie(d, s.aktualnaKlatka, s.aktualnaWarstwa, Zaznaczenie(s))
                         : OdbijWPionie(d, s.aktualnaKlatka, s.aktualnaWarstwa, Zaznaczenie(s));
    w.zmieniono = w.zmiana.has_value();
    return w;
}

WynikNarzedzia UzbrojWypelnianie(const c64kvfile& d, StanEdycji& s)
{
    if (auto odmowa = Odmowa(d, s))
        return *odmowa;
    s.wypelnianie = true;
    return {};
}

WynikNarzedzia WypelnijOdKursora(c64kvfile& d, StanEdycji& s, std::int32_t kod)
{
    WynikNarzedzia w;
    const kvznak wartosc{std::uint8_t(std::clamp(s.kolorKursora, 0, 15)), std::uint8_t(kod)};
    w.zmiana = WypelnijObszar(d, s.aktualnaKlatka, s.aktualnaWarstwa, s.kursorWiersz, s.kursorKolumna, wartosc);
    w.zmieniono = w.zmiana.has_value();
    s.wypelnianie = false;
    return w;
}

WynikNarzedzia RamkaZaznaczenia(c64kvfile& d, const StanEdycji& s, StylRamki styl)
{
    if (auto odmowa = Odmowa(d, s))
        return *odmowa;
    WynikNarzedzia w;
    w.zmiana = RysujRamke(d, s.aktualnaKlatka, s.aktualnaWarstwa, Zaznaczenie(s), styl, s.kolorKursora, s.negatyw);
    w.zmieniono = w.zmiana.has_value();
    w.fokusNaPulpit = true;
    return w;
}
