// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/stanedycji.h"

#include "model/c64kvfile.h"

#include <algorithm>

// Derives the selection rectangle and the refusal lists that editing commands check. Zaznaczenie
// orders cursor and anchor so that the rectangle's first corner is top-left whichever way the
// selection was made: cursor (5,2) with anchor (1,7) gives rows 1 to 5, columns 2 to 7.
// OdmowaZmiany covers only read-only, OdmowaEdycji adds layer and mode refusals, and Rodzaj
// reduces a list to one kind.
Prostokat Zaznaczenie(const StanEdycji& s)
{
    return {std::min(s.kursorWiersz, s.zaznaczenieWiersz), std::min(s.kursorKolumna, s.zaznaczenieKolumna),
            std::max(s.kursorWiersz, s.zaznaczenieWiersz), std::max(s.kursorKolumna, s.zaznaczenieKolumna)};
}

QStringList OdmowaZmiany(const StanEdycji& stan)
{
    if (stan.tylkoDoOdczytu)
        return {QStringLiteral("plik_tylko_do_odczytu")};
    return {};
}

QStringList OdmowaEdycji(const c64kvfile& dokument, const StanEdycji& stan, std::int32_t warstwa)
{
    QStringList odmowa = OdmowaZmiany(stan);
    if (!odmowa.isEmpty())
        return odmowa;
    const kvklatka* klatka = dokument.klatka(stan.aktualnaKlatka);
    // A warstwa of -1 means the current layer. A missing frame or layer adds no layer key.
    const kvwarstwa* w = klatka ? klatka->warstwa(warstwa == -1 ? stan.aktualnaWarstwa : warstwa) : nullptr;
    if (w && w->niewidoczna)
        odmowa << QStringLiteral("warstwa_jest_niewidoczna");
    if (w && w->zablokowana)
        odmowa << QStringLiteral("warstwa_jest_zablokowana");
    if (stan.wklejanie())
        odmowa << QStringLiteral("trwa_ustawianie_obiektu");
    if (stan.wypelnianie)
        odmowa << QStringLiteral("trwa_floodfill");
    return odmowa;
}

// The checks run in order of priority, so a list holding both a locked-layer key and
// trwa_floodfill reports Tryb. Keys outside these give Inna.
RodzajOdmowy Rodzaj(const QStringList& odmowa)
{
    if (odmowa.isEmpty())
        return RodzajOdmowy::Brak;
    if (odmowa.contains(QStringLiteral("trwa_ustawianie_obiektu")) || odmowa.contains(QStringLiteral("trwa_floodfill")))
        return RodzajOdmowy::Tryb;
    if (odmowa.contains(QStringLiteral("warstwa_jest_niewidoczna")) || odmowa.contains(QStringLiteral("warstwa_jest_zablokowana")))
        return RodzajOdmowy::Warstwa;
    if (odmowa.contains(QStringLiteral("plik_tylko_do_odczytu")))
        return RodzajOdmowy::Plik;
    return RodzajOdmowy::Inna;
}
