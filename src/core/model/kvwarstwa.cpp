// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/kvwarstwa.h"

#include <algorithm>
#include <atomic>
#include <utility>

kvwarstwa::kvwarstwa(std::int32_t szerokosc, std::int32_t wysokosc)
    : szerokosc_(std::max(szerokosc, 0)), wysokosc_(std::max(wysokosc, 0))
{
    znaki_ = std::make_shared<kvznak[]>(liczbaZnakow());
}

kvwarstwa::kvwarstwa(std::int32_t szerokosc, std::int32_t wysokosc, BezWypelnienia)
    : szerokosc_(std::max(szerokosc, 0)), wysokosc_(std::max(wysokosc, 0))
{
    // Storage only: a cell is two plain bytes, so the memory holds cells as soon as it is written.
    znaki_ = std::shared_ptr<kvznak[]>(static_cast<kvznak*>(::operator new[](liczbaZnakow() * sizeof(kvznak))),
                                       [](kvznak* p) { ::operator delete[](p); });
}

void kvwarstwa::odlacz()
{
    if (znaki_.use_count() > 1) {
        auto wlasne = std::make_shared<kvznak[]>(liczbaZnakow());
        std::copy_n(znaki_.get(), liczbaZnakow(), wlasne.get());
        znaki_ = std::move(wlasne);
        return;
    }
    // The copy that shared these cells may have been let go on another thread just now: its last
    // reads come before the writes that follow (the count dropped with release order).
    std::atomic_thread_fence(std::memory_order_acquire);
}

kvznak* kvwarstwa::znak(std::int32_t w, std::int32_t k)
{
    if (w < 0 || k < 0 || k >= szerokosc_ || w >= wysokosc_)
        return nullptr;
    odlacz();
    return &znaki_[std::size_t(w) * std::size_t(szerokosc_) + std::size_t(k)];
}

const kvznak* kvwarstwa::znak(std::int32_t w, std::int32_t k) const
{
    if (w < 0 || k < 0 || k >= szerokosc_ || w >= wysokosc_)
        return nullptr;
    return &znaki_[std::size_t(w) * std::size_t(szerokosc_) + std::size_t(k)];
}

bool kvwarstwa::zmienRozmiar(std::int32_t szerokosc, std::int32_t wysokosc)
{
    if (szerokosc < 1 || wysokosc < 1)
        return false;
    auto nowe = std::make_shared<kvznak[]>(std::size_t(szerokosc) * std::size_t(wysokosc));
    const std::int32_t wiersze = std::min(wysokosc, wysokosc_);
    const std::int32_t kolumny = std::min(szerokosc, szerokosc_);
    const kvwarstwa& stara = *this;
    for (std::int32_t w = 0; w < wiersze; ++w)
        std::copy_n(stara.wiersz(w), kolumny, nowe.get() + std::size_t(w) * std::size_t(szerokosc));
    znaki_ = std::move(nowe);
    szerokosc_ = szerokosc;
    wysokosc_ = wysokosc;
    return true;
}

void kvwarstwa::zamienZnaki(std::int32_t w1, std::int32_t k1, std::int32_t w2, std::int32_t k2)
{
    kvznak* a = znak(w1, k1);
    kvznak* b = znak(w2, k2);
    if (a && b)
        std::swap(*a, *b);
}
