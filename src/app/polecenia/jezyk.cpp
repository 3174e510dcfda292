// SPDX-License-Identifier: GPL-3.0-or-later
// The language chooser: the languages are the "lang_??.lng" files, the user's and the shipped ones.
#include "app/polecenia/rejestr.h"
#include "app/tojezyki.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "files/folderdanych.h"

void RejestrujJezyk(RejestrPolecen& r)
{
    r.Dodaj("GJezyk", [](Uslugi& u) {
        const MiejscaDanych& dane = u.ustawienia.dane();
        const QStringList pliki = dane.Nazwy(QStringLiteral("lang_??.lng"));
        if (pliki.isEmpty())
            return;
        TOJezyki okno(dane.Znajdz(QString::fromLatin1(PLIK_NAZW_JEZYKOW)), u.dialogi.Rodzic());
        okno.plikiJezykow = pliki;
        okno.WypelnijJezyki();
        okno.exec();
        u.dialogi.ZastosujJezyk();
    });
}
