// SPDX-License-Identifier: GPL-3.0-or-later
// The rules every animation writer keeps: frame times and the last flush. The video module is
// built with this file too.
#include "export/eksport.h"

#include <QFileDevice>

#include <algorithm>
#include <climits>

int CzasKlatki(int czas)
{
    return std::max(czas, 1);
}

int OpoznienieGif(int czas)
{
    return std::min(CzasKlatki(czas), 65535) / 10;
}

int PowtorzeniaKlatki(int czas, int T)
{
    const long long c = CzasKlatki(czas), t = CzasKlatki(T);
    return int(std::clamp<long long>((c + t / 2) / t, 1, INT_MAX));
}

int SkalaMp4(int pikselC64)
{
    const int p = std::max(pikselC64, 1);
    return p % 2 == 0 ? 1 : 2;
}

QString OproznijUrzadzenie(QIODevice& plik)
{
    auto* f = qobject_cast<QFileDevice*>(&plik);
    if (!f || f->flush())
        return {};
    return f->errorString().isEmpty() ? QStringLiteral("write failed") : f->errorString();
}
