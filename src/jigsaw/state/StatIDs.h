#pragma once

#include <cstdint>

/// The numbers by which the host's game-data service knows the game's statistics.
namespace jigsaw::StatIDs {

/// Carries the solving time in milliseconds.
inline constexpr std::int32_t JIGSAW_COMPLETE = 28;
inline constexpr std::int32_t JIGSAW_QUIT_INCOMPLETE = 29;
inline constexpr std::int32_t JIGSAW_SELECT_CUT = 33;
inline constexpr std::int32_t JIGSAW_SLICE_TIME = 34;

}  // namespace jigsaw::StatIDs
