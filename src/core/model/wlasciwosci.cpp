// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/wlasciwosci.h"

#include "base/listanazw.h"
#include "model/c64kvfile.h"

#include <QDate>
#include <QTime>
#include <algorithm>

std::optional<QString> TekstDaty(const QString& data, const QLocale& jezyk)
{
    if (data.size() != 14 || !std::all_of(data.begin(), data.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    // Date and time are read apart: as one local date-time, an hour skipped by a clock change
    // would make a real save time unreadable.
    const QDate dzien(data.left(4).toInt(), data.mid(4, 2).toInt(), data.mid(6, 2).toInt());
    const QTime czas(data.mid(8, 2).toInt(), data.mid(10, 2).toInt(), data.mid(12, 2).toInt());
    if (!dzien.isValid() || !czas.isValid())
        return std::nullopt;
    return jezyk.toString(dzien, QLocale::LongFormat) + u' ' + jezyk.toString(czas, QLocale::LongFormat);
}

QString PoleDaty(const QString& data, const QLocale& jezyk, const QString& brakDanych)
{
    return TekstDaty(data, jezyk).value_or(brakDanych);
}

void ZapiszDomyslnegoAutora(ListaNazw& ustawienia, const QString& autor)
{
    // One settings line holds the value: a line break would start a line of its own.
    QString jednaLinia = autor;
    jednaLinia.replace(u'\r', u' ').replace(u'\n', u' ');
    ustawienia.ustawWartosc(QStringLiteral("def_autor"), jednaLinia);
}

QString DomyslnyAutor(const ListaNazw& ustawienia)
{
    return ustawienia.wartosc(QStringLiteral("def_autor"));
}
