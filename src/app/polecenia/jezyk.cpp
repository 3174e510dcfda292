// SPDX-License-Identifier: GPL-3.0-or-later
// The language chooser: the languages are the "lang_??.lng" files of the data folder.
#include "app/polecenia/kontekst.h"
#include "app/polecenia/rejestr.h"
#include "app/tojezyki.h"
#include "files/folderdanych.h"

#include <QDir>

void RejestrujJezyk(RejestrPolecen& r)
{
    r.Dodaj("GJezyk", [](KontekstPolecenia& k, const QObject*) {
        const QString folder = k.FolderDanych();
        const QStringList pliki =
            QDir(folder).entryList({QStringLiteral("lang_??.lng")}, QDir::Files | QDir::Hidden | QDir::System);
        if (pliki.isEmpty())
            return;
        TOJezyki okno(SciezkaNazwJezykow(folder), k.RodzicDialogow());
        okno.plikiJezykow = pliki;
        okno.WypelnijJezyki();
        okno.exec();
        k.ZastosujJezyk();
    });
}
