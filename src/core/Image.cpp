/*
 * Builds pixel buffers, fills and crops them row by row, and widens one- and two-byte rasters into
 * full pixels. Both constructors check the sides, then reserve, advise the kernel and only then
 * write, since the advice matters when pages are first touched. Cropping and filling clamp their
 * rectangles to the image before they take spans of its rows.
 */
#include "core/Image.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/core.h>
#include <sys/mman.h>

namespace core {
namespace {

/// Touching fresh memory 4 KiB at a time costs several times as much as drawing a large image into it.
void preferHugePages([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20U;
    // `align` moves `memory` up to the next 2 MiB boundary and takes the skipped part off `bytes`,
    // or gives null where no whole huge page fits. 5 MiB that start 1 MiB before a boundary leave
    // 4 MiB to advise.
    if (std::align(HUGE_PAGE, HUGE_PAGE, memory, bytes)) {
        madvise(memory, bytes - bytes % HUGE_PAGE, MADV_HUGEPAGE);
    }
#endif
}

void checkSides(int width, int height) {
    if (width < 0 || height < 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE) {
        throw std::invalid_argument(fmt::format("An image cannot be {} x {} pixels", width, height));
    }
}

}  // namespace

Image cropped(const Image& image, int x, int y, int width, int height) {
    Image result(width, height);
    const int left = std::clamp(x, 0, image.width());
    const int right = std::clamp(x + width, left, image.width());
    for (int line = std::max(y, 0); line < std::min(y + height, image.height()); ++line) {
        // With x -2, width 5 and an image 10 wide, columns 0 to 2 land in columns 2 to 4; the rest
        // keeps the transparent fill.
        std::ranges::copy(image.row(line).subspan(left, right - left), result.row(line - y).begin() + (left - x));
    }
    return result;
}

Pixel premultiply(std::uint32_t rgb, std::uint8_t alpha) {
    // Adding 127 before the division rounds to the nearest: 100 at alpha 50 is 5000 / 255, which
    // gives 20, not 19.
    const auto channel = [&](unsigned shift) { return ((((rgb >> shift) & 0xFFU) * alpha + 127) / 255) << shift; };
    return (Pixel{alpha} << 24U) | channel(16) | channel(8) | channel(0);
}

Image::Image(int width, int height, Pixel fill) : _width(width), _height(height) {
    checkSides(width, height);
    _pixels.reserve(indexOf(0, height));
    preferHugePages(_pixels.data(), _pixels.capacity() * sizeof(Pixel));
    _pixels.assign(indexOf(0, height), fill);
}

// The far edges in 64 bits, so that a rectangle that reaches past the largest int still ends at the image's edge.
void Image::fillRect(int x, int y, int width, int height, Pixel value) {
    const auto within = [](std::int64_t place, int side) {
        return static_cast<int>(std::clamp<std::int64_t>(place, 0, side));
    };
    const int left = within(x, _width);
    // A negative width would otherwise give a negative count, which `subspan` would take as a huge
    // one.
    const int right = std::max(left, within(std::int64_t{x} + width, _width));
    for (int line = within(y, _height); line < within(std::int64_t{y} + height, _height); ++line) {
        std::ranges::fill(row(line).subspan(left, right - left), value);
    }
}

ChannelImage::ChannelImage(int width, int height, Channels channels)
    : _width(width), _height(height), _channels(channels) {
    checkSides(width, height);
    _bytes.reserve(rowStart(height));
    preferHugePages(_bytes.data(), _bytes.capacity());
    _bytes.resize(rowStart(height));
}

Image ChannelImage::expanded() const {
    constexpr Pixel EACH_COLOUR = 0x010101;
    constexpr unsigned ALPHA_SHIFT = 24;
    Image image(_width, _height);
    for (int y = 0; y < _height; ++y) {
        const auto source = row(y);
        const auto target = image.row(y);
        for (int x = 0; x < _width; ++x) {
            // Grey is copied without multiplying by alpha, so it must be premultiplied already:
            // grey 0x40 with alpha 0x80 becomes 0x80404040.
            target[x] = _channels == Channels::Alpha
                            ? Pixel{source[x]} << ALPHA_SHIFT
                            : (Pixel{source[2 * x + 1]} << ALPHA_SHIFT) | (source[2 * x] * EACH_COLOUR);
        }
    }
    return image;
}

}  // namespace core
