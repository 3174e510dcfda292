// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ekrany.h"

#include <algorithm>

WynikImportu DokumentZEkranow(std::vector<EkranPliku>& ekrany, std::uint8_t kolorRamki, std::uint8_t kolorTla,
                              bool shifted, const LimityImportu& limity)
{
    if (ekrany.empty())
        return WynikImportu::Blad(BladImportu::Uszkodzony, QStringLiteral("the file holds no screen"));
    // Width and height start at 1, so screens that are all 0 x 0 still give a 1 x 1 document. The
    // largest width and the largest height are taken separately: screens of 40 x 25 and 80 x 10
    // give an 80 x 25 document.
    std::int32_t w = 1, h = 1;
    for (const EkranPliku& e : ekrany) {
        w = std::max(w, e.szerokosc);
        h = std::max(h, e.wysokosc);
    }
    // Both bounds are checked before anything is allocated. The cell count is a 64-bit product
    // over every frame, so three screens at most 80 x 25 count 6000 cells.
    if (ekrany.size() > std::size_t(limity.klatki) ||
        std::uint64_t(w) * std::uint64_t(h) * ekrany.size() > limity.komorki)
        return WynikImportu::Blad(BladImportu::ZaDuzy, QStringLiteral("%1 screens of up to %2 x %3 cells are more than import takes")
                                                           .arg(ekrany.size())
                                                           .arg(w)
                                                           .arg(h));
    auto dokument = std::make_unique<c64kvfile>(w, h);
    dokument->rezerwuj(0, std::int32_t(ekrany.size()));
    for (std::size_t k = 0; k < ekrany.size(); ++k) {
        // Frame 0 is used as the new document already holds it; each later screen adds one frame
        // before frame k is looked up.
        if (k > 0)
            dokument->dodajKlatke(1);
        kvklatka* klatka = dokument->klatka(std::int32_t(k));
        EkranPliku& e = ekrany[k];
        klatka->czas = e.czas;
        kvwarstwa* warstwa = klatka->warstwa(0);
        warstwa->nazwa = e.nazwa;
        // Only the screen's own rows and width are copied, so `znaki` must hold at least szerokosc
        // × wysokosc cells. Cells past a smaller screen keep what the new document holds.
        for (std::int32_t r = 0; r < e.wysokosc; ++r)
            std::copy_n(e.znaki.begin() + std::ptrdiff_t(r) * e.szerokosc, e.szerokosc, warstwa->wiersz(r));
        // Frees each screen's cells once they are copied, so the caller's screens come back
        // emptied.
        e.znaki = {};
    }
    // Only the low four bits are kept, so 17 becomes 1.
    dokument->kolorRamki = std::uint8_t(kolorRamki & 15);
    dokument->kolorTla = std::uint8_t(kolorTla & 15);
    WynikImportu wynik;
    wynik.dokument = std::move(dokument);
    wynik.shifted = shifted;
    return wynik;
}
