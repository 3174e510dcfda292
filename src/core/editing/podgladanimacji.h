// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// The Play button's loop over the frames, each shown for its own time, from the frame that was
// current. It only reads the times given at the start; the document is never touched. The clock is
// injected (milliseconds, never going back) so tests can drive it.
class PodgladAnimacji {
public:
    using Zegar = std::function<std::int64_t()>;
    explicit PodgladAnimacji(Zegar zegar);

    // Times of 0 ms or less count as 1 ms, as in the export.
    void Start(const std::vector<std::int32_t>& czasy, std::int32_t odKlatki);
    void Stop() { czasy_.clear(); }
    bool trwa() const { return !czasy_.empty(); }

    // The frame to show now; -1 when stopped.
    std::int32_t KlatkaTeraz() const;
    // Milliseconds until the frame shown changes (for a single-shot timer); -1 when stopped.
    std::int64_t DoZmiany() const;

private:
    // Position inside one loop of the animation, in milliseconds, and the frame at that position.
    std::int64_t Pozycja() const;
    std::int32_t KlatkaW(std::int64_t pozycja) const;

    Zegar zegar_;
    std::vector<std::int64_t> czasy_;
    std::vector<std::int64_t> poczatki_;  // start of each frame within the loop
    std::int64_t calosc_ = 0;
    std::int64_t start_ = 0;              // clock reading at which the loop position was 0
};
