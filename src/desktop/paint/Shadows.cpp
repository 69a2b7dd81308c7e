/*
 * Draws a shadow into an image and tells how far it can reach. Both functions derive whole-pixel
 * offsets, radii and passes through the same `Spread`, so the reach agrees with what is drawn.
 * Casting copies the moved opacity into a mask, blurs it, and only then changes the image, pixel
 * by pixel. The image does not grow, so room for the reach must already be around the shape.
 */
#include "desktop/paint/Shadows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace desktop {
namespace {

/// These bound the work that a shadow from a data file can ask for.
constexpr double MAX_BLUR_PIXELS = 255;
constexpr double MAX_OFFSET_PIXELS = 512;
constexpr int MAX_PASSES = 4;

double bounded(double value, double low, double high) {
    // `std::clamp` would let NaN through, and converting that to an integer is undefined.
    return std::isnan(value) ? 0 : std::clamp(value, low, high);
}

/// A shadow's lengths along one axis, in pixels.
struct Extent {
    // A negative scale turns the offset round but not the blur. A blur of 10 at scale 1.5 is 15
    // pixels wide, which gives a radius of 7.
    Extent(double nodeOffset, double nodeBlur, double scale)
        : offset(static_cast<int>(std::lround(bounded(nodeOffset * scale, -MAX_OFFSET_PIXELS, MAX_OFFSET_PIXELS)))),
          radius(static_cast<int>(bounded(nodeBlur * std::abs(scale), 0, MAX_BLUR_PIXELS) / 2)) {}

    int offset;
    int radius;
};

// The quality is the number of blur passes; at 0 the shadow keeps hard edges.
struct Spread {
    Spread(const platform::DropShadow& shadow, core::Point scale)
        : x(shadow.offset().x, shadow.blurX, scale.x),
          y(shadow.offset().y, shadow.blurY, scale.y),
          passes(std::clamp(shadow.quality, 0, MAX_PASSES)) {}

    Extent x;
    Extent y;
    int passes;
};

/// One opacity for each pixel of an image.
class Mask {
public:
    Mask(const core::Image& image, int dx, int dy)
        : _width(image.width()), _height(image.height()), _values(image.pixels().size()) {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                // Reading against the offset moves the shape along it: with `dx` 3, x 10 takes the
                // opacity at 7. Near the edges these coordinates lie outside the image.
                _values[y * _width + x] = image.pixel(x - dx, y - dy) >> 24U;
            }
        }
    }

    [[nodiscard]] const std::vector<std::uint8_t>& values() const { return _values; }

    // Blurring rows and then columns spreads each value over a rectangle, at a cost that does not
    // grow with the radius.
    void blur(int radiusX, int radiusY) {
        for (int y = 0; y < _height; ++y) {
            blurLine(y * _width, 1, _width, radiusX);
        }
        for (int x = 0; x < _width; ++x) {
            blurLine(x, _width, _height, radiusY);
        }
    }

private:
    void blurLine(int first, int step, int length, int radius) {
        _sums.resize(length + 1);
        for (int i = 0; i < length; ++i) {
            // Entry i holds the sum of the first i values, and entry 0 stays 0. All sums are ready
            // before the values are overwritten in place.
            _sums[i + 1] = _sums[i] + _values[first + i * step];
        }
        const int box = 2 * radius + 1;
        for (int i = 0; i < length; ++i) {
            // The window is cut at the ends but still divided by the whole box, so what lies
            // outside counts as transparent. With radius 1, the values 0, 255, 0 all become (255 +
            // 1) / 3 = 85.
            const int sum = _sums[std::min(i + radius + 1, length)] - _sums[std::max(i - radius, 0)];
            _values[first + i * step] = (sum + radius) / box;
        }
    }

    int _width;
    int _height;
    std::vector<std::uint8_t> _values;
    std::vector<int> _sums;
};

core::Pixel faded(core::Pixel pixel, double factor) {
    const auto channel = [&](unsigned shift) {
        return static_cast<core::Pixel>((pixel >> shift & 0xFFU) * factor) << shift;
    };
    // Scaling alpha along with the colours keeps the pixel multiplied by its alpha.
    return channel(24) | channel(16) | channel(8) | channel(0);
}

/// `cover` is the opacity of the node's moved and blurred shape at the pixel.
core::Pixel shadowed(core::Pixel pixel, int cover, const platform::DropShadow& shadow) {
    const double own = (pixel >> 24U) / 255.0;
    // Strength applies before the limit, so 2 turns a cover of 100 into 200 and one of 200 into
    // 255, which hardens soft edges.
    const double depth = bounded((shadow.inner ? 255 - cover : cover) * shadow.strength, 0, 255) / 255 *
                         bounded(shadow.colour.alpha, 0, 1);
    if (depth == 0) {
        return shadow.knockout ? 0 : pixel;
    }
    // An outer shadow shows only through what the pixel leaves transparent: at depth 0.5 it adds
    // 127 to an empty pixel and nothing to an opaque one. An inner one stays within the shape and
    // replaces part of its colour, hence `kept`.
    const auto alpha = static_cast<std::uint8_t>(255 * depth * (shadow.inner ? own : 1 - own));
    const double kept = shadow.knockout ? 0 : shadow.inner ? 1 - depth : 1;
    return faded(pixel, kept) + core::premultiply(shadow.colour.rgb, alpha);
}

}  // namespace

core::Point shadowReach(const platform::DropShadow& shadow, core::Point scale) {
    const Spread spread(shadow, scale);
    const auto reach = [&](Extent axis) {
        // Each pass spreads the shape by one more radius: offset -4, radius 7 and 2 passes reach 4
        // + 14 = 18.
        return static_cast<double>(std::abs(axis.offset) + axis.radius * spread.passes);
    };
    return {reach(spread.x), reach(spread.y)};
}

void castShadow(core::Image& image, const platform::DropShadow& shadow, core::Point scale) {
    const Spread spread(shadow, scale);
    Mask mask(image, spread.x.offset, spread.y.offset);
    for (int pass = 0; pass < spread.passes; ++pass) {
        mask.blur(spread.x.radius, spread.y.radius);
    }
    const auto pixels = image.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = shadowed(pixels[i], mask.values()[i], shadow);
    }
}

}  // namespace desktop
