#pragma once

#include <cstddef>
#include <optional>

#include "core/Bytes.h"

namespace platform {

/// What a PNG or JPEG file says of itself before a byte of it is decoded, so that its cost can be judged first.
struct ImageHeader {
    enum class Kind { Png, Jpeg };

    Kind kind;
    std::size_t width;
    std::size_t height;

    [[nodiscard]] std::size_t pixels() const { return width * height; }

    /// Nothing for bytes that are no PNG or JPEG. A JPEG also needs its end marker, since a decoder would make up the
    /// rest of a file that was cut short.
    static std::optional<ImageHeader> read(core::ByteView bytes);
};

}  // namespace platform
