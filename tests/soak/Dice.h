/*
 * Turns the seeded source's next() into whole numbers, odds, durations, points and picked
 * elements. Adding, dropping or reordering a draw changes all the later ones under the same seed.
 */
#pragma once

#include <cmath>
#include <iterator>

#include "core/Clock.h"
#include "core/Geometry.h"
#include "core/RandomSource.h"

namespace soak {

/// All the chance of a run, so that its seed replays it.
class Dice final : public core::RandomSource {
public:
    using RandomSource::RandomSource;

    int below(int limit) { return static_cast<int>(next() * limit); }
    bool oneIn(int cases) { return below(cases) == 0; }
    core::Duration upTo(core::Duration limit) { return std::chrono::duration_cast<core::Duration>(limit * next()); }
    core::Point pointIn(const core::Rect& area) {
        // Braces evaluate from left to right, so x takes its draw before y with any compiler.
        return {std::floor(area.x + next() * area.width), std::floor(area.y + next() * area.height)};
    }
    template <class Range>
    auto oneOf(const Range& range) {
        // Gives a copy, and needs a range that is not empty.
        return *std::next(std::begin(range), below(static_cast<int>(std::size(range))));
    }
};

}  // namespace soak
