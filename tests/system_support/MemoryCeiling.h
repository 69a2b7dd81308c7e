#pragma once

#include <cstddef>

#include <gtest/gtest.h>

#include "system_support/ChildProcess.h"

namespace support {

/// What hostile content may bring the game to at most, measured from outside; a clean game peaks at 150 to 190 MiB.
inline constexpr std::size_t MEMORY_CEILING_MIB = 400;

/// Checks that `process`, which must still be running, has kept within the ceiling. The address sanitizer's shadow
/// and quarantine multiply what a program holds, so there the peak is only reported.
inline void expectWithinMemoryCeiling(const ChildProcess& process) {
    const auto peak = process.peakResidentMib();
#if defined(__SANITIZE_ADDRESS__)
    testing::Test::RecordProperty("peakResidentMib", static_cast<int>(peak));
#else
    EXPECT_LT(peak, MEMORY_CEILING_MIB) << "MiB at the peak";
#endif
}

}  // namespace support
