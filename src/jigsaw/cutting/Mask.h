#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Geometry.h"

namespace jigsaw {

/// A shape as a raster of one byte a pixel, each either `OUTSIDE` or `INSIDE`.
class Mask {
public:
    static constexpr std::uint8_t OUTSIDE = 0;
    static constexpr std::uint8_t INSIDE = 1;

    Mask() = default;
    Mask(int width, int height) : _width(width), _height(height), _pixels(indexOf(0, height), OUTSIDE) {}

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] std::span<std::uint8_t> row(int y) { return std::span(_pixels).subspan(indexOf(0, y), _width); }
    [[nodiscard]] std::span<const std::uint8_t> row(int y) const {
        return std::span(_pixels).subspan(indexOf(0, y), _width);
    }

    /// False beyond the raster.
    [[nodiscard]] bool isInside(int x, int y) const { return holds(x, y) && _pixels[indexOf(x, y)] == INSIDE; }

    /// The smallest rectangle that holds the shape.
    [[nodiscard]] core::Rect bounds() const;

    /// These skip whatever lies beyond the raster.
    void set(int x, int y, std::uint8_t value) {
        if (holds(x, y)) {
            _pixels[indexOf(x, y)] = value;
        }
    }
    void fillRect(int x, int y, int width, int height);
    /// `x` and `y` must not be negative.
    void paste(const Mask& source, int x, int y);

    bool operator==(const Mask&) const = default;

private:
    [[nodiscard]] bool holds(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }
    [[nodiscard]] std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace jigsaw
