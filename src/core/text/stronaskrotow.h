// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>

// The program's hooks into the shortcuts page, which is outside data:
// - "<!--#maximgid num=N-->" declares N toggleable pictures, the blocks whose IDs are
//   "obrazek1" … "obrazekN";
// - a picture source "name?rgb=R:G:B" asks for a PNG over that colour.

// N of the last "maximgid" directive of the page; 0 when there is none or N is not a number.
int LiczbaObrazkowStrony(const QString& html);

// The page without the elements whose IDs are "obrazek1" … "obrazekN" (start tag to its matching
// end tag; an element left open runs to the end of the page).
QString StronaBezObrazkow(const QString& html, int n);

// A picture source taken apart: the file name and the colour as 0x00BBGGRR. After "?rgb=" come
// R, G and B split at the first two ":"; missing or unreadable parts count as 0 and each part is
// cut to 8 bits. Without "?rgb=" the colour is `kolorDomyslny`.
struct ZrodloObrazka {
    QString plik;
    std::uint32_t kolor = 0;
};
ZrodloObrazka RozbierzZrodloObrazka(const QString& zrodlo, std::uint32_t kolorDomyslny);
