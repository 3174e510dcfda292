// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/kvznak.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

// A layer: a grid of cells stored row after row in one contiguous array.
//
// A copy of a layer shares its cells until one of the two writes: every accessor that can write
// (the non-const `znak`, `wiersz`, `znaki`, and whatever changes the grid) first makes the cells
// this layer's own. So a copy of a document can be written out on another thread while the
// original is edited; no write can reach the copy.
class kvwarstwa {
    struct BezWypelnienia {};

public:
    kvwarstwa(std::int32_t szerokosc, std::int32_t wysokosc);

    // A layer whose cells `wypelnij` writes straight into its fresh storage (a std::span<kvznak>
    // of szerokosc * wysokosc cells, row after row), with no empty cells put there first: the
    // readers of big files build layers so. `wypelnij` must write every cell or answer false; on
    // false the storage is let go and the answer is nullptr.
    template <typename Wypelnij>
    static std::unique_ptr<kvwarstwa> ZeZnakow(std::int32_t szerokosc, std::int32_t wysokosc, Wypelnij&& wypelnij)
    {
        auto w = std::make_unique<kvwarstwa>(szerokosc, wysokosc, BezWypelnienia{});
        if (!wypelnij(std::span<kvznak>(w->znaki_.get(), w->liczbaZnakow())))
            return nullptr;
        return w;
    }
    // For ZeZnakow only (the tag cannot be named outside the class).
    kvwarstwa(std::int32_t szerokosc, std::int32_t wysokosc, BezWypelnienia);

    bool zablokowana = false;
    bool niewidoczna = false;
    QString nazwa;

    std::int32_t szerokosc() const { return szerokosc_; }
    std::int32_t wysokosc() const { return wysokosc_; }

    // None (nullptr) when the position lies outside the grid.
    kvznak* znak(std::int32_t wiersz, std::int32_t kolumna);
    const kvznak* znak(std::int32_t wiersz, std::int32_t kolumna) const;

    // Whole rows for the loops that walk the grid (renderer, files, tools).
    kvznak* wiersz(std::int32_t wiersz)
    {
        odlacz();
        return znaki_.get() + std::size_t(wiersz) * std::size_t(szerokosc_);
    }
    const kvznak* wiersz(std::int32_t wiersz) const
    {
        return znaki_.get() + std::size_t(wiersz) * std::size_t(szerokosc_);
    }
    std::span<kvznak> znaki()
    {
        odlacz();
        return {znaki_.get(), liczbaZnakow()};
    }
    std::span<const kvznak> znaki() const { return {znaki_.get(), liczbaZnakow()}; }

    // Keeps the picture anchored top-left; false and no change when a size is below 1.
    bool zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc);
    // Exchanges two cells when all four indexes lie inside the grid.
    void zamienZnaki(std::int32_t wiersz1, std::int32_t kolumna1, std::int32_t wiersz2, std::int32_t kolumna2);

    // Whether the cells are shared with a copy still (the next write copies them).
    bool wspoldzielona() const { return znaki_.use_count() > 1; }

    std::size_t bajtyNaStercie() const { return liczbaZnakow() * sizeof(kvznak); }

private:
    std::size_t liczbaZnakow() const { return std::size_t(szerokosc_) * std::size_t(wysokosc_); }
    // Makes the cells this layer's own before a write.
    void odlacz();

    std::shared_ptr<kvznak[]> znaki_;
    std::int32_t szerokosc_;
    std::int32_t wysokosc_;
};
