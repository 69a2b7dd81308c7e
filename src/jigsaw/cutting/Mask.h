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
    /// What follows needs the rows, which a packed mask lacks: it throws `std::logic_error` for one.
    [[nodiscard]] std::span<std::uint8_t> row(int y) {
        checkRows();
        return std::span(_pixels).subspan(indexOf(0, y), _width);
    }
    [[nodiscard]] std::span<const std::uint8_t> row(int y) const {
        checkRows();
        return std::span(_pixels).subspan(indexOf(0, y), _width);
    }

    /// The rows one after the other.
    [[nodiscard]] std::span<std::uint8_t> pixels() {
        checkRows();
        return _pixels;
    }

    /// False beyond the raster.
    [[nodiscard]] bool isInside(int x, int y) const {
        if (!holds(x, y)) {
            return false;
        }
        if (_packed) {
            return ((_pixels[bitIndexOf(x, y) / BYTE_BITS] >> (x % BYTE_BITS)) & 1U) != 0;
        }
        return _pixels[indexOf(x, y)] == INSIDE;
    }

    /// Keeps the shape in an eighth of the memory, once nothing more is drawn into it or from it: it still tells its
    /// size and `isInside`, and `unpacked` gives its rows back.
    void pack();
    [[nodiscard]] bool packed() const { return _packed; }
    /// The same shape with its rows.
    [[nodiscard]] Mask unpacked() const;

    /// The smallest rectangle that holds the shape.
    [[nodiscard]] core::Rect bounds() const;

    /// These skip whatever lies beyond the raster.
    void set(int x, int y, std::uint8_t value) {
        if (holds(x, y)) {
            checkRows();
            _pixels[indexOf(x, y)] = value;
        }
    }
    void fillRect(int x, int y, int width, int height);
    /// `x` and `y` must not be negative.
    void paste(const Mask& source, int x, int y);

    bool operator==(const Mask&) const = default;

private:
    static constexpr int BYTE_BITS = 8;

    [[nodiscard]] bool holds(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }
    [[nodiscard]] std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }
    /// A packed row starts on a byte.
    [[nodiscard]] std::size_t bitIndexOf(int x, int y) const {
        return static_cast<std::size_t>(y) * packedRowBytes() * BYTE_BITS + x;
    }
    [[nodiscard]] std::size_t packedRowBytes() const { return (static_cast<std::size_t>(_width) + BYTE_BITS - 1) / 8; }
    void checkRows() const {
        if (_packed) {
            refuseRows();
        }
    }
    [[noreturn]] static void refuseRows();

    int _width = 0;
    int _height = 0;
    bool _packed = false;
    /// A byte a pixel, or once packed a bit.
    std::vector<std::uint8_t> _pixels;
};

}  // namespace jigsaw
