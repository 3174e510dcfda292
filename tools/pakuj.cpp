// SPDX-License-Identifier: GPL-3.0-or-later
// kaleidra-pack: turns the readable data sources of the repository into the program's compressed
// data files, with the same writer the program uses.
//
//   kaleidra-pack charset SOURCE.txt OUT.cbf   character table (entries "znak N" + 8 rows of '#'/'.')
//   kaleidra-pack text SOURCE.txt OUT          any UTF-8 text, line by line (languages, lists)

#include "files/spakowany.h"
#include "zrodloznakow.h"

#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

int Blad(const QString& tekst)
{
    std::fprintf(stderr, "kaleidra-pack: %s\n", qPrintable(tekst));
    return 1;
}

bool CzytajZrodlo(const QString& sciezka, QStringList& linie)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    linie = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString& l : linie)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return true;
}

int PakujZnaki(const QString& zrodlo, const QString& cel)
{
    QStringList tablica;
    QString blad;
    if (!CzytajZrodloZnakow(zrodlo, tablica, blad))
        return Blad(blad);
    return ZapiszSpakowany(cel, tablica.join("\r\n") + "\r\n") ? 0 : Blad("cannot write " + cel);
}

int PakujTekst(const QString& zrodlo, const QString& cel)
{
    QStringList linie;
    if (!CzytajZrodlo(zrodlo, linie))
        return Blad("cannot read " + zrodlo);
    while (!linie.isEmpty() && linie.last().isEmpty())
        linie.removeLast();
    return ZapiszSpakowany(cel, linie.join("\r\n") + "\r\n") ? 0 : Blad("cannot write " + cel);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return Blad("usage: kaleidra-pack charset|text SOURCE OUT");
    const QString tryb = QString::fromLocal8Bit(argv[1]);
    const QString zrodlo = QString::fromLocal8Bit(argv[2]);
    const QString cel = QString::fromLocal8Bit(argv[3]);
    if (tryb == "charset")
        return PakujZnaki(zrodlo, cel);
    if (tryb == "text")
        return PakujTekst(zrodlo, cel);
    return Blad("unknown mode " + tryb);
}
