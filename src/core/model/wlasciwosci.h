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

// "Gotowe!" with its check box: the panel's author becomes the settings' `def_autor` for new
// documents (the texts go into the document as a step of the edit history).
void ZapiszDomyslnegoAutora(ListaNazw& ustawienia, const QString& autor);

// The author a new document starts with (`def_autor`, empty when missing).
QString DomyslnyAutor(const ListaNazw& ustawienia);
