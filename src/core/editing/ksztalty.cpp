// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ksztalty.h"

#include <algorithm>
#include <cstdlib>

std::vector<QPoint> KomorkiLinii(QPoint od, QPoint do_)
{
    // Always walked from the upper (then left) end, so the cells do not depend on the direction of
    // the drag; answered from `od`.
    const bool odwrotnie = std::make_pair(od.y(), od.x()) > std::make_pair(do_.y(), do_.x());
    // Example: `od` (0,0) to `do_` (3,1) gives dx 3, dy -1, starting error 2. The walk visits
    // (0,0), (1,0), (2,1), (3,1): that is max(3, 1) + 1 = 4 cells.
    QPoint a = odwrotnie ? do_ : od;
    const QPoint b = odwrotnie ? od : do_;
    const int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    std::vector<QPoint> komorki;
    komorki.reserve(std::size_t(std::max(dx, -dy)) + 1);
    // Kept in 64 bits so that doubling it into `e2` cannot overflow an int.
    std::int64_t blad = std::int64_t(dx) + dy;
    for (;;) {
        komorki.push_back(a);
        if (a == b)
            break;
        const std::int64_t e2 = 2 * blad;
        if (e2 >= dy) {
            blad += dy;
            a.rx() += sx;
        }
        if (e2 <= dx) {
            blad += dx;
            a.ry() += sy;
        }
    }
    // The cells were collected from the upper end. Reversing them puts the list back in order from
    // `od`.
    if (odwrotnie)
        std::reverse(komorki.begin(), komorki.end());
    return komorki;
}

QPoint KoniecLinii45(QPoint od, QPoint do_)
{
    // 64-bit so the squared sums below cannot overflow. Example: dx 10, dy 3 gives 169 < 200, so
    // the row is kept. dx 10, dy 5 gives 225, which passes neither test, so the result is the
    // diagonal with side 5.
    const std::int64_t dx = do_.x() - od.x(), dy = do_.y() - od.y();
    const std::int64_t ax = std::abs(dx), ay = std::abs(dy);
    // The sectors meet at 22.5 degrees off each axis: |dy| < (sqrt 2 - 1) |dx| keeps the row, which
    // is (|dx| + |dy|)^2 < 2 dx^2 in whole numbers.
    if ((ax + ay) * (ax + ay) < 2 * ax * ax)
        return QPoint(do_.x(), od.y());
    if ((ax + ay) * (ax + ay) < 2 * ay * ay)
        return QPoint(od.x(), do_.y());
    // The diagonal uses the shorter side in both directions, keeping each coordinate's sign.
    const std::int64_t bok = std::min(ax, ay);
    return QPoint(int(od.x() + (dx < 0 ? -bok : bok)), int(od.y() + (dy < 0 ? -bok : bok)));
}

QPoint RogKwadratu(QPoint rog1, QPoint rog2)
{
    const int dx = rog2.x() - rog1.x(), dy = rog2.y() - rog1.y();
    // When either difference is zero the side is 0 and `rog1` itself comes back.
    const int bok = std::min(std::abs(dx), std::abs(dy));
    return QPoint(rog1.x() + (dx < 0 ? -bok : bok), rog1.y() + (dy < 0 ? -bok : bok));
}

Prostokat ProstokatMiedzy(QPoint rog1, QPoint rog2)
{
    return {std::min(rog1.y(), rog2.y()), std::min(rog1.x(), rog2.x()), std::max(rog1.y(), rog2.y()),
            std::max(rog1.x(), rog2.x())};
}

std::vector<OdcinekWiersza> OdcinkiProstokata(const Prostokat& p, bool wypelniony)
{
    std::vector<OdcinekWiersza> odcinki;
    // A rectangle with its ends reversed yields no runs.
    if (p.wiersz2 < p.wiersz1 || p.kolumna2 < p.kolumna1)
        return odcinki;
    // An outline needs at most two runs for each inner row plus the top and bottom rows, 2 × (rows
    // - 1) in all. A filled rectangle needs one per row, so this reserve covers both.
    odcinki.reserve(std::size_t(p.wiersz2 - p.wiersz1) * 2 + 2);
    for (std::int32_t r = p.wiersz1; r <= p.wiersz2; ++r) {
        if (wypelniony || r == p.wiersz1 || r == p.wiersz2) {
            odcinki.push_back({r, p.kolumna1, p.kolumna2});
            continue;
        }
        odcinki.push_back({r, p.kolumna1, p.kolumna1});
        if (p.kolumna2 != p.kolumna1)
            odcinki.push_back({r, p.kolumna2, p.kolumna2});
    }
    return odcinki;
}
