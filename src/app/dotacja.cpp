// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dotacja.h"

#include <QDesktopServices>
#include <QUrl>

#ifndef KALEIDRA_SITE_ROOT
// Without a site root given at build time, DotacjaDostepna answers false and AdresDotacji answers
// an empty string.
#define KALEIDRA_SITE_ROOT ""
#endif

bool DotacjaDostepna()
{
    // A root of spaces alone counts as none.
    return !QStringLiteral(KALEIDRA_SITE_ROOT).trimmed().isEmpty();
}

QString KodDotacji(const QString& kodJezyka)
{
    if (kodJezyka.isEmpty())
        return QStringLiteral("pl");
    if (kodJezyka == QStringLiteral("pl") || kodJezyka == QStringLiteral("en") || kodJezyka == QStringLiteral("es"))
        return kodJezyka;
    return QStringLiteral("en");
}

QString AdresDotacji(const QString& kodJezyka)
{
    QString korzen = QStringLiteral(KALEIDRA_SITE_ROOT).trimmed();
    if (korzen.isEmpty())
        return {};
    // A root without a trailing slash gets one, so the language code always follows a separator.
    if (!korzen.endsWith(u'/'))
        korzen += u'/';
    // The code is always one of "pl", "en" and "es", so only three pages can be reached.
    return korzen + KodDotacji(kodJezyka) + QStringLiteral("/paypal/kaleidra_app/");
}

void OtworzStroneDotacji(const QString& kodJezyka)
{
    const QString adres = AdresDotacji(kodJezyka);
    if (!adres.isEmpty())
        QDesktopServices::openUrl(QUrl(adres));
}
