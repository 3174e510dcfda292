// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <cstdint>

struct Uslugi;

// The "Gotowe!" of the tool panels, with what their fields hold.
//
// The workspace size as typed (a text that is not a number keeps that side), made the default for
// new documents when `domyslne`. Refused on a read-only file, while a block floats and for a size
// outside the limits. Answers the size the workspace has afterwards.
struct Wymiary {
    std::int32_t kolumny, wiersze;
};
Wymiary ZmienWymiary(Uslugi& u, const QString& kolumny, const QString& wiersze, bool domyslne);
// Border and background colour, made the default when `domyslne`.
void ZmienKoloryEkranu(Uslugi& u, std::int32_t ramka, std::int32_t tlo, bool domyslne);
// Author and name, one step even when nothing was edited ("Gotowe!" always marks the document
// changed; no read-only check: the texts are not the picture); the author made the default when
// `domyslny`.
void ZmienWlasciwosci(Uslugi& u, const QString& autor, const QString& nazwa, bool domyslny);
