#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

/// 0xAARRGGBB with the colour already multiplied by the alpha; the bytes B, G, R, A on a little-endian machine.
using Pixel = std::uint32_t;

/// The pixel of the plain colour 0xRRGGBB at an opacity from 0 to 255.
Pixel premultiply(std::uint32_t rgb, std::uint8_t alpha);

/// Room that some pixels hold in a budget while they live, given back when the lease goes.
class PixelLease {
public:
    virtual ~PixelLease() = default;

    /// What the room was taken for, as the one who asked named it.
    [[nodiscard]] virtual const std::string& what() const = 0;
    [[nodiscard]] virtual std::size_t pixels() const = 0;
    /// As much room again in the same budget, for another copy of the pixels (a texture of them, say); null, after a
    /// line that names `what`, where there is none.
    [[nodiscard]] virtual std::shared_ptr<const PixelLease> again(std::string_view what) const = 0;
};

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

    /// The room that a decoder took for these pixels, which every copy of the image shares and the last one gives
    /// back; null for an image that was not decoded.
    [[nodiscard]] const std::shared_ptr<const PixelLease>& lease() const { return _lease; }
    void hold(std::shared_ptr<const PixelLease> lease) { _lease = std::move(lease); }

    /// The pixels alone, not where they were made.
    bool operator==(const Image& other) const {
        return _width == other._width && _height == other._height && _pixels == other._pixels;
    }

private:
    [[nodiscard]] std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
    std::shared_ptr<const PixelLease> _lease;
};

/// The pixels of `image` in that rectangle; transparent where it reaches beyond the image.
Image cropped(const Image& image, int x, int y, int width, int height);

/// A raster of one or two bytes a pixel, for pictures that have no colour: alpha alone, or grey and then alpha. A
/// texture of one samples as the `Image` that `expanded` gives, black or grey, in a quarter or a half of the memory.
class ChannelImage {
public:
    enum class Channels : std::uint8_t { Alpha = 1, GreyAlpha = 2 };

    ChannelImage() = default;
    /// Transparent black. Throws `std::invalid_argument` as `Image` does.
    ChannelImage(int width, int height, Channels channels);

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] Channels channels() const { return _channels; }
    [[nodiscard]] int bytesPerPixel() const { return static_cast<int>(_channels); }
    [[nodiscard]] bool empty() const { return _bytes.empty(); }

    [[nodiscard]] std::span<const std::uint8_t> bytes() const { return _bytes; }
    /// `bytesPerPixel` bytes for each pixel of the row.
    [[nodiscard]] std::span<std::uint8_t> row(int y) { return std::span(_bytes).subspan(rowStart(y), rowBytes()); }
    [[nodiscard]] std::span<const std::uint8_t> row(int y) const {
        return std::span(_bytes).subspan(rowStart(y), rowBytes());
    }

    /// The same picture in colour: the grey in every colour, or black.
    [[nodiscard]] Image expanded() const;

    bool operator==(const ChannelImage&) const = default;

private:
    [[nodiscard]] std::size_t rowBytes() const { return static_cast<std::size_t>(_width) * bytesPerPixel(); }
    [[nodiscard]] std::size_t rowStart(int y) const { return static_cast<std::size_t>(y) * rowBytes(); }

    int _width = 0;
    int _height = 0;
    Channels _channels = Channels::Alpha;
    std::vector<std::uint8_t> _bytes;
};

}  // namespace core
