// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The 8-bit code page of the data files is Windows-1250, so files exchanged with Polish systems
// read the same everywhere.
QString ZWindows1250(const QByteArray& bajty);
// nullopt-like: false when some character has no Windows-1250 byte.
bool DoWindows1250(const QString& tekst, QByteArray& bajty);

// Bytes of a data file as text: a UTF-8 or UTF-16 byte-order mark is honoured and removed,
// otherwise the bytes are Windows-1250; a NUL ends the text.
QString DekodujTekst(const QByteArray& bajty);
// Windows-1250 when every character fits, otherwise UTF-8 with a byte-order mark.
QByteArray KodujTekst(const QString& tekst);
// Lines end at CR LF, a lone CR or a lone LF.
QStringList PodzielNaLinie(const QString& tekst);
