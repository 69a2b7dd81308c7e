#pragma once

#include <cstddef>

namespace platform {

/// What a picture file says of itself before a byte of its pixels is decoded, so that its cost can be judged first.
struct ImageHeader {
    enum class Kind { Png, Jpeg };

    Kind kind;
    std::size_t width;
    std::size_t height;

    [[nodiscard]] std::size_t pixels() const { return width * height; }
};

}  // namespace platform
