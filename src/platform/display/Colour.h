#pragma once

#include <cstdint>

namespace platform {

struct Colour {
    /// 0xRRGGBB.
    std::uint32_t rgb = 0;
    double alpha = 1;

    bool operator==(const Colour&) const = default;
};

}  // namespace platform
