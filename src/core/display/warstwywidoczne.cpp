// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/warstwywidoczne.h"

#include "model/c64kvfile.h"

#include <algorithm>

std::optional<kvznak> ZnakNaEkranie(const c64kvfile& d, int klatka, int wiersz, int kolumna,
                                    const ObiektPlywajacy* wklejany)
{
    const kvklatka* k = d.klatka(klatka);
    // The bounds are the smaller of the document's and the frame's sizes, so a frame of other
    // dimensions is never read past. A missing frame gives nullopt.
    if (!k || wiersz < 0 || kolumna < 0 || wiersz >= std::min(d.wysokosc(), k->wysokosc()) ||
        kolumna >= std::min(d.szerokosc(), k->szerokosc()))
        return std::nullopt;
    const kvznak znak = WarstwyWidoczne(*k, wklejany).Znak(wiersz, kolumna).znak;
    // A cell that no layer fills comes back from Znak without a character and is reported as
    // nullopt.
    return znak.maZnak() ? std::optional(znak) : std::nullopt;
}
