// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/polozenieokna.h"

#include "base/listanazw.h"

#include <QList>
#include <algorithm>
#include <QStringList>

namespace {
const QString KLUCZ = QStringLiteral("okno_polozenie");
}

std::optional<QRect> CzytajPolozenieOkna(const ListaNazw& ustawienia)
{
    const QStringList czesci = ustawienia.wartosc(KLUCZ).split(u',');
    if (czesci.size() != 4)
        return std::nullopt;
    int liczby[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        liczby[i] = czesci[i].trimmed().toInt(&ok);
        // Beyond any screen there is: rectangle arithmetic on such numbers would overflow.
        if (!ok || liczby[i] < -MAKS_WSPOLRZEDNEJ || liczby[i] > MAKS_WSPOLRZEDNEJ)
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

std::optional<QRect> DopasujPolozenieOkna(const QRect& zapamietane, const QList<QRect>& ekrany, const QSize& widoczne)
{
    if (ekrany.isEmpty() || !zapamietane.isValid())
        return std::nullopt;
    // The top edge on the screen too: the title bar above it is where the window is grabbed.
    auto doChwycenia = [&](const QRect& e, const QRect& r) {
        const QRect wspolne = e & r;
        return wspolne.width() >= widoczne.width() && wspolne.height() >= widoczne.height() && r.top() >= e.top();
    };
    for (const QRect& e : ekrany) {
        if (!doChwycenia(e, zapamietane))
            continue;
        if (zapamietane.width() <= e.width() && zapamietane.height() <= e.height())
            return zapamietane;
        // Never larger than the screen it is on (a window as large as a hand-edited settings file
        // may ask would take memory for its picture out of all proportion), and then on it.
        QRect r(zapamietane.topLeft(), zapamietane.size().boundedTo(e.size()));
        r.moveTo(std::clamp(r.left(), e.left(), e.right() - r.width() + 1),
                 std::clamp(r.top(), e.top(), e.bottom() - r.height() + 1));
        return r;
    }
    QRect r(QPoint(0, 0), zapamietane.size().boundedTo(ekrany.first().size()));
    r.moveCenter(ekrany.first().center());
    return r;
}
