#pragma once

#include <cstdint>
#include <memory>

#include "jigsaw/pieces/JigsawPieceGroup.h"
#include "jigsaw/pieces/LiveSlicerJob.h"
#include "jigsaw/state/Difficulty.h"
#include "support/TestPlatform.h"

namespace support {

inline constexpr std::uint32_t TEST_SEED = 4350034;

struct CutOrder {
    jigsaw::PieceCounts counts{7, 3};
    double jitter = 0.04;
    core::Size picture{1006, 471.5625};
    std::uint32_t seed = TEST_SEED;

    [[nodiscard]] jigsaw::CutRecipe recipe() const { return {.seed = seed, .grid = counts, .jitter = jitter}; }
};

/// The grid as the game makes it.
jigsaw::JigsawSlicer makeGrid(const CutOrder& order);
/// A finished job, with the game's own plug.
std::shared_ptr<jigsaw::LiveSlicerJob> cut(const CutOrder& order, const TestPlatform& machine);

}  // namespace support
