// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/kodowanie.h"

#include <QStringDecoder>
#include <array>

namespace {
// Unicode of the bytes 0x80-0xFF; the five unassigned bytes map to the C1 controls of the same
// value so that they survive a round trip.
constexpr std::array<char16_t, 128> gornaPolowa = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9
};

// Cuts at the first NUL: "ab\0cd" gives "ab"; text without a NUL is returned whole.
QString DoZnakuNul(QString tekst)
{
    const qsizetype nul = tekst.indexOf(QChar(u'\0'));
    if (nul >= 0)
        tekst.truncate(nul);
    return tekst;
}
}  // namespace

QString ZWindows1250(const QByteArray& bajty)
{
    // One UTF-16 unit per byte, so the text is as long as the input. Bytes below 0x80 are taken as
    // they are; a higher byte b is taken from the table at b - 0x80.
    QString t(bajty.size(), Qt::Uninitialized);
    QChar* d = t.data();
    for (qsizetype i = 0; i < bajty.size(); ++i) {
        const auto b = static_cast<unsigned char>(bajty[i]);
        d[i] = b < 0x80 ? QChar(b) : QChar(gornaPolowa[b - 0x80]);
    }
    return t;
}

bool DoWindows1250(const QString& tekst, QByteArray& bajty)
{
    // The output has one byte per UTF-16 unit. When false is returned, bajty holds only a partial
    // result, which KodujTekst drops.
    bajty.resize(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t z = tekst[i].unicode();
        if (z < 0x80) {
            bajty[i] = char(z);
            continue;
        }
        qsizetype b = 0;
        // A linear search of the 128 table entries; its index plus 0x80 is the byte.
        while (b < 128 && gornaPolowa[std::size_t(b)] != z)
            ++b;
        if (b == 128)
            return false;
        bajty[i] = char(0x80 + b);
    }
    return true;
}

QString DekodujTekst(const QByteArray& bajty)
{
    // The marks are tested in this order, and each is stripped before decoding. The NUL cut is
    // made on the decoded text.
    if (bajty.startsWith("\xEF\xBB\xBF"))
        return DoZnakuNul(QString::fromUtf8(bajty.mid(3)));
    if (bajty.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringDecoder::Utf16LE);
        return DoZnakuNul(d.decode(bajty.mid(2)));
    }
    if (bajty.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16BE);
        return DoZnakuNul(d.decode(bajty.mid(2)));
    }
    // Without a mark, every byte is read as Windows-1250, so any byte sequence decodes.
    return DoZnakuNul(ZWindows1250(bajty));
}

QByteArray KodujTekst(const QString& tekst)
{
    QByteArray bajty;
    // Text that fits is written without a mark, and DekodujTekst reads it back as Windows-1250.
    // Otherwise the UTF-8 mark lets DekodujTekst tell the two apart.
    if (DoWindows1250(tekst, bajty))
        return bajty;
    return QByteArray("\xEF\xBB\xBF") + tekst.toUtf8();
}

QStringList PodzielNaLinie(const QString& tekst)
{
    QStringList linie;
    qsizetype poczatek = 0;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar z = tekst[i];
        if (z != u'\r' && z != u'\n')
            continue;
        linie.append(tekst.mid(poczatek, i - poczatek));
        // CR LF ends one line, not two. "a\r\nb" gives ["a","b"], while "a\n\nb" gives
        // ["a","","b"].
        if (z == u'\r' && i + 1 < n && tekst[i + 1] == u'\n')
            ++i;
        poczatek = i + 1;
    }
    // A final terminator adds no empty line: "a\n" gives ["a"], and "" gives an empty list.
    if (poczatek < n)
        linie.append(tekst.mid(poczatek));
    return linie;
}
