// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/kvklatka.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

// Layers are added one at a time, each of the frame's size.
kvklatka::kvklatka(std::int32_t szerokosc, std::int32_t wysokosc, std::int32_t liczbaWarstw)
    : szerokosc_(szerokosc), wysokosc_(wysokosc)
{
    for (std::int32_t i = 0; i < liczbaWarstw; ++i)
        dodajWarstwe();
}

namespace {

// One empty layer of each size that readers of deferred frames have asked for; kept for the run.
const kvwarstwa* WspolnaPustaWarstwa(std::int32_t szerokosc, std::int32_t wysokosc)
{
    // The map and its layers are never freed, so a returned pointer stays valid for the run. The
    // mutex serialises lookups and creation in the map.
    static std::mutex straz;
    static std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<const kvwarstwa>> warstwy;
    const std::lock_guard blokada(straz);
    auto& w = warstwy[{szerokosc, wysokosc}];
    if (!w)
        w = std::make_unique<const kvwarstwa>(szerokosc, wysokosc);
    return w.get();
}

}  // namespace

std::unique_ptr<kvklatka> kvklatka::ZPustaWarstwa(std::int32_t szerokosc, std::int32_t wysokosc)
{
    // The frame is built with no layers and only flagged, so liczbaWarstw() reports 1 while
    // nothing is allocated.
    auto k = std::make_unique<kvklatka>(szerokosc, wysokosc, 0);
    k->odlozona_ = true;
    return k;
}

void kvklatka::utworzOdlozona()
{
    if (!odlozona_)
        return;
    warstwy_.push_back(std::make_unique<kvwarstwa>(szerokosc_, wysokosc_));
    odlozona_ = false;
}

kvwarstwa* kvklatka::warstwa(std::int32_t i)
{
    if (i < 0 || i >= liczbaWarstw())
        return nullptr;
    // Any write access makes the deferred layer real first, so later writes do not reach the
    // shared layer.
    utworzOdlozona();
    return warstwy_[std::size_t(i)].get();
}

const kvwarstwa* kvklatka::warstwa(std::int32_t i) const
{
    if (i < 0 || i >= liczbaWarstw())
        return nullptr;
    // While deferred, index 0 is the only valid one, and it reads from the shared empty layer of
    // this size.
    if (odlozona_)
        return WspolnaPustaWarstwa(szerokosc_, wysokosc_);
    return warstwy_[std::size_t(i)].get();
}

std::int32_t kvklatka::dodajWarstwe()
{
    // The deferred layer is made first so it keeps index 0 and the new layer goes above it.
    utworzOdlozona();
    warstwy_.push_back(std::make_unique<kvwarstwa>(szerokosc_, wysokosc_));
    return liczbaWarstw();
}

kvwarstwa* kvklatka::wstawWarstwe(std::int32_t indeks, std::unique_ptr<kvwarstwa> w)
{
    if (indeks < 0 || indeks > liczbaWarstw())
        return nullptr;
    utworzOdlozona();
    if (!w)
        w = std::make_unique<kvwarstwa>(szerokosc_, wysokosc_);
    else if (w->szerokosc() != szerokosc_ || w->wysokosc() != wysokosc_)
        return nullptr;
    return warstwy_.insert(warstwy_.begin() + indeks, std::move(w))->get();
}

std::unique_ptr<kvwarstwa> kvklatka::wyjmijWarstwe(std::int32_t indeks)
{
    if (indeks < 0 || indeks >= liczbaWarstw())
        return nullptr;
    utworzOdlozona();
    auto w = std::move(warstwy_[std::size_t(indeks)]);
    warstwy_.erase(warstwy_.begin() + indeks);
    return w;
}

bool kvklatka::przeniesWarstwe(std::int32_t z, std::int32_t na)
{
    if (z < 0 || na < 0 || z >= liczbaWarstw() || na >= liczbaWarstw())
        return false;
    // While deferred there is one layer, so both indices are 0.
    if (odlozona_)
        return true;  // the only layer stays where it is
    auto poczatek = warstwy_.begin();
    if (z < na)
        std::rotate(poczatek + z, poczatek + z + 1, poczatek + na + 1);
    else if (z > na)
        std::rotate(poczatek + na, poczatek + z, poczatek + z + 1);
    return true;
}

std::unique_ptr<kvklatka> kvklatka::kopia() const
{
    auto k = std::make_unique<kvklatka>(szerokosc_, wysokosc_, 0);
    k->czas = czas;
    // A deferred frame stays deferred in the copy. Real layers are copied through kvwarstwa's copy
    // constructor.
    k->odlozona_ = odlozona_;
    k->warstwy_.reserve(warstwy_.size());
    for (const auto& w : warstwy_)
        k->warstwy_.push_back(std::make_unique<kvwarstwa>(*w));
    return k;
}

void kvklatka::zamienWarstwy(std::int32_t i, std::int32_t j)
{
    // While deferred, only 0 and 0 can pass the checks, so the swap is skipped.
    if (i >= 0 && j >= 0 && i < liczbaWarstw() && j < liczbaWarstw() && !odlozona_)
        std::swap(warstwy_[std::size_t(i)], warstwy_[std::size_t(j)]);
}

void kvklatka::usunWarstwe(std::int32_t i)
{
    if (i < 0 || i >= liczbaWarstw())
        return;
    // Removing the deferred layer first makes it and then erases it, leaving a frame with no
    // layers.
    utworzOdlozona();
    warstwy_.erase(warstwy_.begin() + i);
}

bool kvklatka::zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc)
{
    if (szerokosc < 1 || wysokosc < 1)
        return false;
    // A deferred layer stays deferred: it is empty at any size.
    bool wszystkie = true;
    for (auto& w : warstwy_)
        wszystkie = w->zmienRozmiar(szerokosc, wysokosc) && wszystkie;
    // A frame still deferred gets its layer at the new size once it is made.
    szerokosc_ = szerokosc;
    wysokosc_ = wysokosc;
    return wszystkie;
}

std::size_t kvklatka::bajtyNaStercie() const
{
    // A deferred layer adds nothing, since the shared empty layer belongs to no frame.
    std::size_t suma = warstwy_.capacity() * sizeof(warstwy_[0]);
    for (const auto& w : warstwy_)
        suma += sizeof(kvwarstwa) + w->bajtyNaStercie();
    return suma;
}
