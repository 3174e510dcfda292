#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Compressed text files (.cdf, .lng, .cbf): one bzip2 stream (block size 9) of text lines.

// Replaces `lista` with the lines of the file and returns true. Returns false and leaves `lista`
// as it was when the file is missing, unreadable, damaged or not bzip2 at all.
bool WczytajSpakowany(const QString& sciezka, QStringList& lista);
// Writes `tekst` through a temporary file in the same folder that replaces the target only when
// complete: any failure returns false and leaves an existing file intact.
bool ZapiszSpakowany(const QString& sciezka, const QString& tekst);

// The in-memory halves, also used by the build's packer and the fuzz targets.
std::optional<QStringList> RozpakujLinie(const QByteArray& spakowane);
std::optional<QByteArray> RozpakujBzip2(const QByteArray& spakowane);
QByteArray SpakujBzip2(const QByteArray& dane);

// Decompressed data files are small; anything larger than this is taken for a damaged file.
inline constexpr qsizetype MAKS_ROZPAKOWANY = 64 * 1024 * 1024;
