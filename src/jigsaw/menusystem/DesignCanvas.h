#pragma once

#include "core/Geometry.h"

namespace jigsaw {

/// What the pages are designed on. It is stretched over the whole screen, each axis by itself, so that canvas pixel p
/// on an axis of canvas length L lies at the screen fraction p / L - 0.5 whatever the screen's shape.
struct DesignCanvas {
    static constexpr double UI_WIDTH_PORTRAIT = 600;
    static constexpr double UI_HEIGHT_PORTRAIT = 1024;
    static constexpr double UI_WIDTH_LANDSCAPE = 1024;
    static constexpr double UI_HEIGHT_LANDSCAPE = 600;

    explicit DesignCanvas(bool landscape)
        : width(landscape ? UI_WIDTH_LANDSCAPE : UI_WIDTH_PORTRAIT),
          height(landscape ? UI_HEIGHT_LANDSCAPE : UI_HEIGHT_PORTRAIT) {}

    /// From canvas pixels to the menus' own units: fractions of the screen, from -0.5 to 0.5.
    [[nodiscard]] core::Rect toFractions(const core::Rect& pixels) const {
        return {pixels.x / width - 0.5, pixels.y / height - 0.5, pixels.width / width, pixels.height / height};
    }
    /// A distance on the canvas, in fractions of the screen's width and height.
    [[nodiscard]] core::Point toFractions(core::Point distance) const {
        return {distance.x / width, distance.y / height};
    }
    /// Whether a part in that place covers the whole canvas, and so the whole screen.
    [[nodiscard]] bool isTable(const core::Rect& pixels) const { return pixels == core::Rect::ofSize({width, height}); }

    double width;
    double height;
};

}  // namespace jigsaw
