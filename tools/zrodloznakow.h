// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readable source of the character table (data/charset/tablica_znakow.txt), shared by the
// build-time tools: entries "znak N" followed by 8 rows of 8 pixels, '#' on and '.' off; lines
// starting with ';' are comments.

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

// Reads the 256 entries as the program's table lines: 64 characters each, row by row, a space for
// a pixel that is off. False with a message naming the file and line on any fault.
inline bool CzytajZrodloZnakow(const QString& zrodlo, QStringList& tablica, QString& blad)
{
    QFile f(zrodlo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        blad = "cannot read " + zrodlo;
        return false;
    }
    const QStringList linie = QString::fromUtf8(f.readAll()).split(u'\n');
    tablica.clear();
    QString obraz;
    int numer = 0;
    for (int i = 0; i < linie.size(); ++i) {
        const QString l = linie[i].trimmed();
        if (l.isEmpty() || l.startsWith(u';'))
            continue;
        const QString gdzie = QString("%1:%2: ").arg(zrodlo).arg(i + 1);
        if (l.startsWith("znak ")) {
            if (!obraz.isEmpty()) {
                blad = gdzie + "previous character has fewer than 8 rows";
                return false;
            }
            const QString nr = l.mid(5).section(u';', 0, 0).trimmed();
            if (nr.toInt() != numer || nr != QString::number(numer)) {
                blad = gdzie + QString("expected character %1").arg(numer);
                return false;
            }
            continue;
        }
        static const QRegularExpression inne("[^#.]");
        if (l.size() != 8 || l.contains(inne)) {
            blad = gdzie + "a row is 8 characters of '#' and '.'";
            return false;
        }
        obraz += QString(l).replace(u'.', u' ');
        if (obraz.size() == 64) {
            tablica.append(obraz);
            obraz.clear();
            ++numer;
        }
    }
    if (tablica.size() != 256 || !obraz.isEmpty()) {
        blad = QString("%1: expected 256 characters, found %2").arg(zrodlo).arg(tablica.size());
        return false;
    }
    return true;
}
