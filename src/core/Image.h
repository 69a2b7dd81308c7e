#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace core {

/// 0xAARRGGBB with the colour already multiplied by the alpha; the bytes B, G, R, A on a little-endian machine.
using Pixel = std::uint32_t;

/// The pixel of the plain colour 0xRRGGBB at an opacity from 0 to 255.
Pixel premultiply(std::uint32_t rgb, std::uint8_t alpha);

/// A raster image in memory: rows from the top, without padding.
class Image {
public:
    static constexpr int MAX_SIDE = 16384;

    Image() = default;
    /// Throws `std::invalid_argument` for a side that is negative or above `MAX_SIDE`.
    Image(int width, int height, Pixel fill = 0);

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] bool empty() const { return _pixels.empty(); }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }

    [[nodiscard]] std::span<Pixel> pixels() { return _pixels; }
    [[nodiscard]] std::span<const Pixel> pixels() const { return _pixels; }
    [[nodiscard]] std::span<Pixel> row(int y) { return pixels().subspan(indexOf(0, y), _width); }
    [[nodiscard]] std::span<const Pixel> row(int y) const { return pixels().subspan(indexOf(0, y), _width); }

    /// Transparent outside the image.
    [[nodiscard]] Pixel pixel(int x, int y) const { return contains(x, y) ? _pixels[indexOf(x, y)] : 0; }
    /// Replaces the pixels without blending; what lies outside the image is skipped.
    void fillRect(int x, int y, int width, int height, Pixel value);

    bool operator==(const Image&) const = default;

private:
    [[nodiscard]] std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace core
