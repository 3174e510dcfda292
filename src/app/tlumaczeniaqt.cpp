// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tlumaczeniaqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

bool ZaladujTlumaczeniaQt(const QString& kodJezyka)
{
    // Owned by the application object, so it goes with it.
    static QPointer<QTranslator> tlumacz;
    // Removing the previous translator first means a second call replaces the language rather than
    // adding a second translation on top.
    if (tlumacz) {
        QCoreApplication::removeTranslator(tlumacz);
        delete tlumacz;
    }
    const QString kod = kodJezyka.isEmpty() ? QStringLiteral("pl") : kodJezyka;
    // English needs no translator, since Qt's built-in texts are English; the old one is already
    // gone.
    if (kod == QStringLiteral("en"))
        return true;
    auto* nowy = new QTranslator(QCoreApplication::instance());
    if (!nowy->load(QStringLiteral("qtbase_") + kod, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load leaves no translator installed, so Qt falls back to English.
        delete nowy;
        return false;
    }
    QCoreApplication::installTranslator(nowy);
    tlumacz = nowy;
    return true;
}
