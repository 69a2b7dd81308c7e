#pragma once

#include <cstdint>

#include "jigsaw/state/Difficulty.h"

namespace jigsaw {

/// All that a cut follows from. The same recipe always gives the same pieces and the same order in the tray, which
/// is why a saved game holds nothing else of its cut.
struct CutRecipe {
    std::uint32_t seed = 0;
    PieceCounts grid;
    /// How far each inner point of the grid may move along each axis, in fractions of the picture.
    double jitter = 0;

    bool operator==(const CutRecipe&) const = default;
};

}  // namespace jigsaw
