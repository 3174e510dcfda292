// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wyborjezyka.h"

#include <QSettings>

// Opens the settings store afresh on each call; an absent "lang" key gives an empty string through
// toString.
QString WybranyJezyk()
{
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Tessellon")).value(QStringLiteral("lang")).toString();
}

void ZapiszWybranyJezyk(const QString& kod)
{
    QSettings rejestr(QStringLiteral("Varnholt"), QStringLiteral("Tessellon"));
    // An empty code removes the key instead of storing an empty value, so a later read gives empty
    // either way.
    if (kod.isEmpty())
        rejestr.remove(QStringLiteral("lang"));
    else
        rejestr.setValue(QStringLiteral("lang"), kod);
}

