// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/polozenieokna.h"

#include "base/listanazw.h"

#include <QList>
#include <QStringList>

namespace {
const QString KLUCZ = QStringLiteral("okno_polozenie");
}

// The value must split into exactly four comma-separated integers, with spaces around each
// allowed. A width or height of zero or less reads as none, so "10,20,0,300" gives nullopt.
std::optional<QRect> CzytajPolozenieOkna(const ListaNazw& ustawienia)
{
    const QStringList czesci = ustawienia.wartosc(KLUCZ).split(u',');
    if (czesci.size() != 4)
        return std::nullopt;
    int liczby[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        liczby[i] = czesci[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (liczby[2] <= 0 || liczby[3] <= 0)
        return std::nullopt;
    return QRect(liczby[0], liczby[1], liczby[2], liczby[3]);
}

void ZapiszPolozenieOkna(ListaNazw& ustawienia, const QRect& p)
{
    ustawienia.ustawWartosc(KLUCZ, QStringLiteral("%1,%2,%3,%4").arg(p.x()).arg(p.y()).arg(p.width()).arg(p.height()));
}

// Screens are tried in order. The first one whose overlap with the remembered rectangle is at
// least `widoczne` in both directions, with the window's top not above the screen's top, keeps the
// rectangle unchanged. Otherwise the size is capped to the first screen and the window is centred
// there: 3000x900 on a 1920x1080 screen becomes 1920x900.
std::optional<QRect> DopasujPolozenieOkna(const QRect& zapamietane, const QList<QRect>& ekrany, const QSize& widoczne)
{
    if (ekrany.isEmpty() || !zapamietane.isValid())
        return std::nullopt;
    for (const QRect& e : ekrany) {
        const QRect wspolne = e & zapamietane;
        // The top edge on the screen too: the title bar above it is where the window is grabbed.
        if (wspolne.width() >= widoczne.width() && wspolne.height() >= widoczne.height()
            && zapamietane.top() >= e.top())
            return zapamietane;
    }
    QRect r(QPoint(0, 0), zapamietane.size().boundedTo(ekrany.first().size()));
    r.moveCenter(ekrany.first().center());
    return r;
}
