// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "display/ekran.h"
#include "model/kvklatka.h"

#include <QRect>
#include <optional>
#include <vector>

// How a cell of a frame shows through its layers, the one walk the renderer and the eyedropper
// share: the visible layers from the top, the first whose cell holds a character shows it. The
// floating block shows over its layer (its empty cells let the layer's own cell show). Empty and
// erased cells let the layers below show, and the background under all.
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
        }
    }

    struct Komorka {
        kvznak znak;  // colour 0-15 where a layer shows a character, else empty
    };

    Komorka Znak(int wiersz, int kolumna) const
    {
        for (std::size_t i = 0; i < warstwy_.size(); ++i) {
            const kvznak znak = ZnakWarstwy(i, wiersz, kolumna);
            if (znak.maZnak())
                return {znak};
        }
        return {};
    }

private:
    kvznak ZnakWarstwy(std::size_t i, int r, int c) const
    {
        kvznak znak = warstwy_[i]->wiersz(r)[c];
        if (int(i) != indeksWklejania_)
            return znak;
        if (obiekt_.contains(c, r)) {
            const kvznak z = wklejany_->znak(r - obiekt_.top(), c - obiekt_.left());
            if (z.maZnak())
                znak = z;
        }
        return znak;
    }

    std::vector<const kvwarstwa*> warstwy_;
    int indeksWklejania_ = -1;
    const ObiektPlywajacy* wklejany_ = nullptr;
    QRect obiekt_;
};

// The eyedropper's read: the character (colour and code) that cell (wiersz, kolumna) of frame
// `klatka` shows, as the renderer draws it, the floating block included when given; nullopt where
// no layer shows one, or outside the frame.
std::optional<kvznak> ZnakNaEkranie(const c64kvfile& dokument, int klatka, int wiersz, int kolumna,
                                    const ObiektPlywajacy* wklejany = nullptr);
