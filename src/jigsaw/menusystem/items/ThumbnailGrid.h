#pragma once

#include <optional>

#include "core/Geometry.h"
#include "jigsaw/menusystem/DesignCanvas.h"

namespace jigsaw {

/// Where the level selector's thumbnails and badges lie. Rectangles are in screen fractions.
class ThumbnailGrid {
public:
    /// `origin`, in canvas pixels, moves the grid from its usual place.
    ThumbnailGrid(const DesignCanvas& canvas, int pictureCount, std::optional<core::Point> origin = std::nullopt);

    /// Pictures beyond the last row continue below it.
    [[nodiscard]] core::Rect cell(int picture) const;
    /// A square on a screen of that size, over the cell's top-right corner.
    [[nodiscard]] core::Rect badge(int picture, core::Size screen) const;
    /// How far a pressed thumbnail moves.
    [[nodiscard]] core::Point pressOffset() const;

private:
    bool _landscape;
    DesignCanvas _canvas;
    int _columns = 0;
    /// In canvas pixels; the pitch is a cell with its gap.
    core::Point _origin;
    core::Size _pitch;
};

}  // namespace jigsaw
