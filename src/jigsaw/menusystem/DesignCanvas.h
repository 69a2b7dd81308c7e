#pragma once

#include "core/Geometry.h"

namespace jigsaw {

/// What the pages are designed on. It is shown whole and undistorted, as large as the screen allows; the table, a part
/// that spans the whole canvas, covers the whole screen instead.
struct DesignCanvas {
    static constexpr double UI_WIDTH_PORTRAIT = 600;
    static constexpr double UI_HEIGHT_PORTRAIT = 1024;
    static constexpr double UI_WIDTH_LANDSCAPE = 1024;
    static constexpr double UI_HEIGHT_LANDSCAPE = 600;

    /// Where the canvas lies in the room that the screen leaves. A page without a table lies over the puzzle, and
    /// keeps to its corner of the screen.
    enum class Place { Middle, TopRight };

    DesignCanvas(bool landscape, core::Size screen, Place place = Place::Middle);

    /// From canvas pixels to the menus' own units: fractions of the screen, from -0.5 to 0.5.
    [[nodiscard]] core::Rect toFractions(const core::Rect& pixels) const;
    /// A distance on the canvas, in fractions of the screen's width and height.
    [[nodiscard]] core::Point toFractions(core::Point distance) const;
    /// Where the table goes, in the same fractions.
    [[nodiscard]] core::Rect tableFractions() const;
    [[nodiscard]] bool isTable(const core::Rect& pixels) const { return pixels == core::Rect::ofSize({width, height}); }

    double width;
    double height;

private:
    [[nodiscard]] core::Transform inFractions(const core::Transform& toScreen) const;

    core::Size _screen;
    core::Transform _toFractions;
};

}  // namespace jigsaw
