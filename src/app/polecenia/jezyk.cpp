// SPDX-License-Identifier: GPL-3.0-or-later
// The language chooser: the languages are the "lang_??.lng" files of the data folder.
#include "app/polecenia/rejestr.h"
#include "app/tojezyki.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "files/folderdanych.h"

#include <QDir>

void RejestrujJezyk(RejestrPolecen& r)
{
    r.Dodaj("GJezyk", [](Uslugi& u) {
        const QString folder = u.ustawienia.folderDanych();
        const QStringList pliki =
            QDir(folder).entryList({QStringLiteral("lang_??.lng")}, QDir::Files | QDir::Hidden | QDir::System);
        if (pliki.isEmpty())
            return;
        TOJezyki okno(SciezkaNazwJezykow(folder), u.dialogi.Rodzic());
        okno.plikiJezykow = pliki;
        okno.WypelnijJezyki();
        okno.exec();
        u.dialogi.ZastosujJezyk();
    });
}
