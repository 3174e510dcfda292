// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ostatniepliki.h"

#include "app/uslugi/ustawieniaedytora.h"
#include "settings/ustawienia.h"

#include <QAction>
#include <QDir>
#include <QMenu>

void PokazOstatnie(QMenu& ostatnie, const QStringList& pliki)
{
    for (QAction* a : ostatnie.actions()) {
        bool ok = false;
        // mid(8) skips the eight characters of "MOstatni": for "MOstatni3" n is 3, and a name with
        // nothing numeric after the prefix fails toInt.
        const int n = a->objectName().mid(8).toInt(&ok);  // "MOstatniN"
        if (!a->objectName().startsWith(QLatin1String("MOstatni")) || !ok || n < 1)
            continue;
        const bool jest = n <= pliki.size();
        a->setVisible(jest);
        if (!jest)
            continue;
        // Item n shows entry n-1 of the list.
        const QString nazwa = QDir::toNativeSeparators(pliki[n - 1]);
        // Any '&' in the path is doubled so Qt does not take it as a mnemonic; only the leading
        // "&n" makes the digit the item's accelerator.
        a->setText(QStringLiteral("&%1 %2").arg(n).arg(QString(nazwa).replace(u'&', QLatin1String("&&"))));
        a->setToolTip(nazwa);
        a->setStatusTip(nazwa);
    }
    ostatnie.menuAction()->setEnabled(!pliki.isEmpty());
}

void SledzOstatnie(QMenu& plik, QMenu& ostatnie, const UstawieniaEdytora& ustawienia)
{
    // Filled at once, so the submenu is right even before the File menu first opens.
    PokazOstatnie(ostatnie, CzytajOstatnie(ustawienia.lista()));
    // `ostatnie` is the context object, so the connection ends when that menu is destroyed; the
    // lambda keeps references to the menu and the settings.
    QObject::connect(&plik, &QMenu::aboutToShow, &ostatnie,
                     [&ostatnie, &ustawienia] { PokazOstatnie(ostatnie, CzytajOstatnie(ustawienia.lista())); });
}
