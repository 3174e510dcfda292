// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/kvznak.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// A layer: a grid of cells stored row after row in one contiguous array.
class kvwarstwa {
public:
    kvwarstwa(std::int32_t szerokosc, std::int32_t wysokosc);

    bool zablokowana = false;
    bool niewidoczna = false;
    QString nazwa;

    std::int32_t szerokosc() const { return szerokosc_; }
    std::int32_t wysokosc() const { return wysokosc_; }

    // None (nullptr) when the position lies outside the grid.
    kvznak* znak(std::int32_t wiersz, std::int32_t kolumna);
    const kvznak* znak(std::int32_t wiersz, std::int32_t kolumna) const;

    // Whole rows for the loops that walk the grid (renderer, files, tools).
    kvznak* wiersz(std::int32_t wiersz) { return znaki_.data() + std::size_t(wiersz) * std::size_t(szerokosc_); }
    const kvznak* wiersz(std::int32_t wiersz) const { return znaki_.data() + std::size_t(wiersz) * std::size_t(szerokosc_); }
    std::span<kvznak> znaki() { return znaki_; }
    std::span<const kvznak> znaki() const { return znaki_; }

    // Keeps the picture anchored top-left; false and no change when a size is below 1.
    bool zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc);
    // Exchanges two cells when all four indexes lie inside the grid.
    void zamienZnaki(std::int32_t wiersz1, std::int32_t kolumna1, std::int32_t wiersz2, std::int32_t kolumna2);

    std::size_t bajtyNaStercie() const { return znaki_.capacity() * sizeof(kvznak); }

private:
    std::vector<kvznak> znaki_;
    std::int32_t szerokosc_;
    std::int32_t wysokosc_;
};
