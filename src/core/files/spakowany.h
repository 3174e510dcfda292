// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Compressed text files (.cdf, .lng, .cbf): one bzip2 stream (block size 9) of text lines.

// Replaces `lista` with the lines of the file and returns true. Returns false and leaves `lista`
// as it was when the file is missing, not a regular file, unreadable, damaged, not bzip2 at all,
// or unpacks to more than MAKS_ROZPAKOWANY bytes or MAKS_LINII lines.
bool WczytajSpakowany(const QString& sciezka, QStringList& lista);
// Writes `tekst` through a temporary file in the same folder that replaces the target only when
// complete: any failure returns false and leaves an existing file intact.
bool ZapiszSpakowany(const QString& sciezka, const QString& tekst);

// The in-memory halves, also used by the build's packer and the fuzz targets.
std::optional<QStringList> RozpakujLinie(const QByteArray& spakowane);
std::optional<QByteArray> RozpakujBzip2(const QByteArray& spakowane);
QByteArray SpakujBzip2(const QByteArray& dane);

// Decompressed data files are small (the largest, the character table, some tens of kilobytes and a
// few thousand lines); anything larger, or with more lines, is taken for a damaged file.
inline constexpr qsizetype MAKS_ROZPAKOWANY = 4 * 1024 * 1024;
inline constexpr qsizetype MAKS_LINII = 32768;
