// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/ekran.h"
#include "model/kvklatka.h"

#include <QRect>
#include <optional>
#include <vector>

// How a cell of a frame shows through its layers, the one walk the renderer and the eyedropper
// share: the visible layers from the top, the first whose cell holds a character shows it. The
// floating block shows over its layer (its empty cells let the layer's own cell show), and the
// empty cells just around it count as erased, which wipes the traces it left one cell away.
class WarstwyWidoczne {
public:
    WarstwyWidoczne(const kvklatka& klatka, const ObiektPlywajacy* wklejany)
    {
        for (std::int32_t i = klatka.liczbaWarstw() - 1; i >= 0; --i) {
            const kvwarstwa* w = klatka.warstwa(i);
            if (w->niewidoczna)
                continue;
            if (wklejany && i == wklejany->warstwa()) {
                indeksWklejania_ = int(warstwy_.size());
                wklejany_ = wklejany;
                obiekt_ = wklejany->obszar();
            }
            warstwy_.push_back(w);
            indeksy_.push_back(i);
        }
    }

    struct Komorka {
        kvznak znak;            // colour 0-15 where a layer shows a character, else empty
        bool wymazana = false;  // an erased cell (101) lies above: the background is painted there
    };

    Komorka Znak(int wiersz, int kolumna) const
    {
        Komorka k;
        for (std::size_t i = 0; i < warstwy_.size(); ++i) {
            const kvznak znak = ZnakWarstwy(i, wiersz, kolumna);
            if (znak.kolor == ZNAK_WYMAZANY) {
                k.wymazana = true;
                continue;
            }
            if (znak.kolor < 16) {
                k.znak = znak;
                break;
            }
        }
        return k;
    }

    // The renderer settles what it painted: erased cells above the shown one become empty (100).
    void RozliczWymazane(kvklatka& klatka, int wiersz, int kolumna) const
    {
        for (std::size_t i = 0; i < warstwy_.size(); ++i) {
            const kvznak znak = ZnakWarstwy(i, wiersz, kolumna);
            if (znak.kolor < 16)
                return;
            if (znak.kolor == ZNAK_WYMAZANY) {
                kvznak& komorka = klatka.warstwa(indeksy_[i])->wiersz(wiersz)[kolumna];
                if (komorka.kolor == ZNAK_WYMAZANY)
                    komorka.kolor = ZNAK_PUSTY;
            }
        }
    }

private:
    kvznak ZnakWarstwy(std::size_t i, int r, int c) const
    {
        kvznak znak = warstwy_[i]->wiersz(r)[c];
        if (int(i) != indeksWklejania_)
            return znak;
        const bool wierszObiektu = r >= obiekt_.top() && r <= obiekt_.bottom();
        if (wierszObiektu && c >= obiekt_.left() && c <= obiekt_.right()) {
            const kvznak z = wklejany_->znak(r - obiekt_.top(), c - obiekt_.left());
            if (z.kolor < 16)
                znak = z;
        } else if ((wierszObiektu && (c == obiekt_.left() - 1 || c == obiekt_.right() + 1)) ||
                   r == obiekt_.top() - 1 || r == obiekt_.bottom() + 1) {
            if (znak.kolor == ZNAK_PUSTY)
                znak.kolor = ZNAK_WYMAZANY;
        }
        return znak;
    }

    std::vector<const kvwarstwa*> warstwy_;
    std::vector<std::int32_t> indeksy_;  // each one's index in the frame
    int indeksWklejania_ = -1;
    const ObiektPlywajacy* wklejany_ = nullptr;
    QRect obiekt_;
};

// The eyedropper's read: the character (colour and code) that cell (wiersz, kolumna) of frame
// `klatka` shows, as the renderer draws it, the floating block included when given; nullopt where
// no layer shows one, or outside the frame.
std::optional<kvznak> ZnakNaEkranie(const c64kvfile& dokument, int klatka, int wiersz, int kolumna,
                                    const ObiektPlywajacy* wklejany = nullptr);
