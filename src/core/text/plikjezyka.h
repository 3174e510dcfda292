// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "base/listanazw.h"

#include <QString>
#include <QStringList>
#include <functional>

// Language files ("lang_xx.lng"): a message section of Name=Value lines, the line "koniec=koniec",
// then a component section of Path=Value lines addressing controls of named windows.

// The two sections of a read language file. The marker line stays at the end of `komunikaty`;
// empty lines of the component section are dropped. A file without the marker is all components.
struct SekcjeJezyka {
    QStringList komunikaty;
    QStringList komponenty;
};
SekcjeJezyka PodzielPlikJezyka(const QStringList& linie);

// One component entry taken apart: the path split at every "." and the value with every
// backslash-r-backslash-n turned into CR LF. An entry without "=" gives an empty path.
struct WpisKomponentu {
    QStringList sciezka;
    QString wartosc;
};
WpisKomponentu RozbierzWpis(const QString& linia);

// Entries of the main window ("OGlowne…") are used up by one application; the others wait until
// their window exists.
bool WpisOknaGlownego(const QString& linia);

// Applies every entry in order through `ustaw` and removes the main window's entries from the list.
void ZastosujWpisy(QStringList& tekstyKomponentow,
                   const std::function<void(const QStringList& sciezka, const QString& wartosc)>& ustaw);

// The language code of a file name "lang_xx.lng": the two characters after "lang_"; empty when
// the name has another shape.
QString KodJezyka(const QString& nazwaPliku);

// The composed hint-bar message: each key gives its language text, or itself when that is empty;
// `tekst` is appended unchanged. No separators are inserted.
QString ZlozKomunikat(const ListaNazw& teksty, const QString& klucz, const QString& tekst, const QString& klucz2);
