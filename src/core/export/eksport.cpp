// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/eksport.h"

#include <algorithm>

ZrodloKlatek KlatkiDokumentu(const ScenaEkranu& scena, const WidokEkranu& widok)
{
    ZrodloKlatek z;
    if (!scena.dokument)
        return z;
    WidokEkranu bezSiatki = widok;
    bezSiatki.siatka = false;
    const GeometriaEkranu g(scena.dokument->szerokosc(), scena.dokument->wysokosc(), bezSiatki);
    z.liczba = scena.dokument->liczbaKlatek();
    z.rozmiar = g.miesciSie() ? g.rozmiar() : QSize();
    z.pikselC64 = std::max(1, widok.wielkoscZnaku / 8);
    if (scena.paleta)
        z.paleta = *scena.paleta;
    z.obraz = [scena, bezSiatki](int k) { return RenderujKlatke(scena, bezSiatki, k, false); };
    const c64kvfile* d = scena.dokument;
    z.czas = [d](int k) {
        const kvklatka* klatka = d->klatka(k);
        return klatka ? klatka->czas : kvklatka::DOMYSLNY_CZAS;
    };
    return z;
}

QImage ObrazStopklatki(const ScenaEkranu& scena, const WidokEkranu& widok)
{
    return RenderujKlatke(scena, widok, scena.aktualnaKlatka, true);
}
