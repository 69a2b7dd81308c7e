#pragma once

#include <cstdlib>
#include <initializer_list>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "core/Image.h"

namespace support {

inline constexpr core::Pixel BLACK = 0xFF000000;
inline constexpr core::Pixel RED = 0xFFFF0000;
inline constexpr core::Pixel GREEN = 0xFF00FF00;
inline constexpr core::Pixel BLUE = 0xFF0000FF;
inline constexpr core::Pixel WHITE = 0xFFFFFFFF;

inline core::Image plainImage(core::Pixel colour) {
    return {4, 4, colour};
}

/// Red and green above, blue and white below: it shows which way up it is drawn.
inline core::Image quartersImage() {
    core::Image image(64, 64, RED);
    image.fillRect(32, 0, 32, 32, GREEN);
    image.fillRect(0, 32, 32, 32, BLUE);
    image.fillRect(32, 32, 32, 32, WHITE);
    return image;
}

struct Probe {
    int x;
    int y;
    core::Pixel colour;
};

/// Whether red, green and blue at each probe are as expected, give or take a GPU's rounding.
inline testing::AssertionResult shows(const core::Image& image, std::initializer_list<Probe> probes,
                                      int tolerance = 2) {
    for (const auto& [x, y, expected] : probes) {
        const core::Pixel found = image.pixel(x, y);
        for (const unsigned shift : {0U, 8U, 16U}) {
            if (std::abs(static_cast<int>(found >> shift & 0xFFU) - static_cast<int>(expected >> shift & 0xFFU)) >
                tolerance) {
                return testing::AssertionFailure()
                       << fmt::format("({}, {}) is {:08X}, not {:08X}", x, y, found, expected);
            }
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace support
