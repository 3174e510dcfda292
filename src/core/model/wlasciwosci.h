// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLocale>
#include <QString>
#include <optional>

class c64kvfile;
class ListaNazw;

// The document's properties as the author panel shows and edits them.

// The date of the first save, stored as "yyyymmddhhnnss" (exactly 14 digits), in the long date
// and the long time format of `jezyk` joined by one space. Nothing for any other text, and for
// digits that name no real date or time (month 13, hour 25).
std::optional<QString> TekstDaty(const QString& data, const QLocale& jezyk);

// What the panel's date field shows: the date as above, else `brakDanych` (the language's
// "brak_danych_data").
QString PoleDaty(const QString& data, const QLocale& jezyk, const QString& brakDanych);

// "Gotowe!": the panel's author and name go into the document; with `domyslny` the author also
// becomes the settings' `def_autor` for new documents. Answers whether the settings changed and
// must be written.
bool ZastosujWlasciwosci(c64kvfile& dokument, const QString& autor, const QString& nazwa, bool domyslny,
                         ListaNazw& ustawienia);

// The author a new document starts with (`def_autor`, empty when missing).
QString DomyslnyAutor(const ListaNazw& ustawienia);
