// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/podgladanimacji.h"

#include <algorithm>

PodgladAnimacji::PodgladAnimacji(Zegar zegar) : zegar_(std::move(zegar)) {}

// Rebuilds the tables from scratch: times {100, 0, 50} give czasy_ {100, 1, 50}, poczatki_ {0,
// 100, 101} and calosc_ 151. An empty list leaves the preview stopped.
void PodgladAnimacji::Start(const std::vector<std::int32_t>& czasy, std::int32_t odKlatki)
{
    czasy_.clear();
    poczatki_.clear();
    calosc_ = 0;
    for (const std::int32_t t : czasy) {
        poczatki_.push_back(calosc_);
        czasy_.push_back(std::max<std::int64_t>(t, 1));
        calosc_ += czasy_.back();
    }
    if (czasy_.empty())
        return;
    odKlatki = std::clamp<std::int32_t>(odKlatki, 0, std::int32_t(czasy_.size()) - 1);
    // Sets the clock origin back by the start of frame `odKlatki`, so the loop starts at that
    // frame.
    start_ = zegar_() - poczatki_[std::size_t(odKlatki)];
}

std::int64_t PodgladAnimacji::Pozycja() const
{
    const std::int64_t uplynelo = zegar_() - start_;
    // The second modulo keeps the position in [0, calosc_) even when the difference is negative.
    return ((uplynelo % calosc_) + calosc_) % calosc_;
}

std::int32_t PodgladAnimacji::KlatkaW(std::int64_t pozycja) const
{
    // upper_bound finds the first frame starting after `pozycja`; the one before it holds the
    // position: 100 gives frame 1, 99 frame 0.
    const auto it = std::upper_bound(poczatki_.begin(), poczatki_.end(), pozycja);
    return std::int32_t(it - poczatki_.begin()) - 1;
}

std::int32_t PodgladAnimacji::KlatkaTeraz() const
{
    return trwa() ? KlatkaW(Pozycja()) : -1;
}

std::int64_t PodgladAnimacji::DoZmiany() const
{
    if (!trwa())
        return -1;
    const std::int64_t p = Pozycja();
    const std::size_t i = std::size_t(KlatkaW(p));
    // The end of the current frame minus the position, so the answer is at least 1.
    return poczatki_[i] + czasy_[i] - p;
}
