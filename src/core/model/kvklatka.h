// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/kvwarstwa.h"

#include <memory>
#include <vector>

// A frame: a stack of layers (index 0 at the bottom) and its display time.
class kvklatka {
public:
    static constexpr std::int32_t DOMYSLNY_CZAS = 200;

    kvklatka(std::int32_t szerokosc, std::int32_t wysokosc, std::int32_t liczbaWarstw);

    // A frame of one empty layer whose cells are made only when something asks to change them;
    // until then readers see a shared empty layer. A file may hold millions of frames stored
    // without layers, each of which gets such a layer, in a few bytes each.
    static std::unique_ptr<kvklatka> ZPustaWarstwa(std::int32_t szerokosc, std::int32_t wysokosc);

    std::int32_t czas = DOMYSLNY_CZAS;  // milliseconds

    std::int32_t liczbaWarstw() const { return std::int32_t(warstwy_.size()) + (odlozona_ ? 1 : 0); }
    std::int32_t szerokosc() const { return szerokosc_; }
    std::int32_t wysokosc() const { return wysokosc_; }

    kvwarstwa* warstwa(std::int32_t i);
    const kvwarstwa* warstwa(std::int32_t i) const;

    std::int32_t dodajWarstwe();
    // Puts a layer at `indeks` (0 = bottom, liczbaWarstw() = top); an empty one when none is
    // given. Refused (nullptr, the layer dropped) for an index outside 0..liczbaWarstw() or a
    // layer of another size.
    kvwarstwa* wstawWarstwe(std::int32_t indeks, std::unique_ptr<kvwarstwa> warstwa = nullptr);
    // Takes the layer out of the frame and hands it over whole, so it can be put back later.
    std::unique_ptr<kvwarstwa> wyjmijWarstwe(std::int32_t indeks);
    // Moves the layer at `z` so that it ends at index `na`; the layers between shift by one.
    bool przeniesWarstwe(std::int32_t z, std::int32_t na);
    // A copy of every layer with its cells, name and flags, and the display time. The cells are
    // shared until either side writes them (kvwarstwa), so a copy costs little.
    std::unique_ptr<kvklatka> kopia() const;
    void zamienWarstwy(std::int32_t i, std::int32_t j);
    void usunWarstwe(std::int32_t i);
    bool zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc);

    std::size_t bajtyNaStercie() const;

private:
    // Makes the deferred empty layer real before the stack changes or a layer is handed out to write.
    void utworzOdlozona();

    // In this order a frame takes 40 bytes rather than 48, one heap block size less: a file may
    // hold millions of frames stored without layers.
    std::int32_t szerokosc_;
    std::vector<std::unique_ptr<kvwarstwa>> warstwy_;
    std::int32_t wysokosc_;
    bool odlozona_ = false;  // one empty layer not made yet (warstwy_ is then empty)
};
