#include "core/Image.h"

#include <algorithm>
#include <cmath>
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

/// The source pixels that make up one pixel of a shrunk side, and the share of each.
struct Taps {
    int first = 0;
    std::vector<float> shares;
};

/// A pixel of the shrunk side covers `from / to` source pixels, and so touches at most two more than that.
std::vector<Taps> tapsOf(int from, int to) {
    const double span = static_cast<double>(from) / to;
    std::vector<Taps> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double start = i * span;
        const double end = (i + 1) * span;
        Taps& tap = taps[static_cast<std::size_t>(i)];
        tap.first = static_cast<int>(start);
        for (int j = tap.first; j < std::min(from, static_cast<int>(std::ceil(end))); ++j) {
            tap.shares.push_back(
                static_cast<float>((std::min(end, j + 1.0) - std::max(start, static_cast<double>(j))) / span));
        }
    }
    return taps;
}

constexpr int CHANNELS = 4;
constexpr unsigned CHANNEL_BITS = 8;

/// One source row shrunk across, as `CHANNELS` values a pixel.
void shrinkRow(std::span<const Pixel> source, const std::vector<Taps>& across, std::vector<float>& row) {
    row.assign(across.size() * CHANNELS, 0);
    for (std::size_t x = 0; x < across.size(); ++x) {
        const Taps& tap = across[x];
        for (std::size_t k = 0; k < tap.shares.size(); ++k) {
            const Pixel pixel = source[static_cast<std::size_t>(tap.first) + k];
            for (unsigned c = 0; c < CHANNELS; ++c) {
                row[x * CHANNELS + c] += tap.shares[k] * static_cast<float>((pixel >> (c * CHANNEL_BITS)) & 0xFFU);
            }
        }
    }
}

}  // namespace

Image shrunk(const Image& image, int width, int height) {
    width = std::min(width, image.width());
    height = std::min(height, image.height());
    if (width == image.width() && height == image.height()) {
        return image;
    }
    Image result(width, height);
    if (width == 0 || height == 0) {
        return result;
    }
    const std::vector<Taps> across = tapsOf(image.width(), width);
    const std::vector<Taps> down = tapsOf(image.height(), height);
    // Rows are asked for in order, and two pixels of the result share at most one source row.
    std::vector<float> row;
    int rowShrunk = -1;
    std::vector<float> sum;
    for (int y = 0; y < height; ++y) {
        const Taps& tap = down[static_cast<std::size_t>(y)];
        sum.assign(static_cast<std::size_t>(width) * CHANNELS, 0);
        for (std::size_t k = 0; k < tap.shares.size(); ++k) {
            const int sourceRow = tap.first + static_cast<int>(k);
            if (sourceRow != rowShrunk) {
                shrinkRow(image.row(sourceRow), across, row);
                rowShrunk = sourceRow;
            }
            for (std::size_t i = 0; i < sum.size(); ++i) {
                sum[i] += tap.shares[k] * row[i];
            }
        }
        const auto target = result.row(y);
        for (std::size_t x = 0; x < target.size(); ++x) {
            Pixel pixel = 0;
            for (unsigned c = 0; c < CHANNELS; ++c) {
                const auto value = static_cast<Pixel>(std::clamp(std::lround(sum[x * CHANNELS + c]), 0L, 255L));
                pixel |= value << (c * CHANNEL_BITS);
            }
            target[x] = pixel;
        }
    }
    return result;
}

Pixel premultiply(std::uint32_t rgb, std::uint8_t alpha) {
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
            target[x] = _channels == Channels::Alpha
                            ? Pixel{source[x]} << ALPHA_SHIFT
                            : (Pixel{source[2 * x + 1]} << ALPHA_SHIFT) | (source[2 * x] * EACH_COLOUR);
        }
    }
    return image;
}

}  // namespace core
