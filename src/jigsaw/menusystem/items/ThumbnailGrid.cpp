/*
 * Divides an area of the design canvas into cells for the level selector. The constructor settles
 * columns, origin and pitch in canvas pixels; `cell` converts to screen fractions, and `badge`
 * builds on its result.
 */
#include "jigsaw/menusystem/items/ThumbnailGrid.h"

namespace jigsaw {
namespace {

// In canvas pixels.
constexpr core::Rect PORTRAIT_AREA{37, 313, 530, 650};
constexpr core::Rect LANDSCAPE_AREA{31, 277, 961, 295};
constexpr double GAP = 5;
constexpr double PRESS_OFFSET = 2;

/// Of the cell's longer side.
constexpr double BADGE_SHARE = 0.25;
/// How much of a badge lies beyond its cell.
constexpr double BADGE_OVERHANG = 0.25;

struct GridShape {
    int columns;
    double rows;
};

// The rows only set the pitch, so they may be fractional: 15 portrait pictures fill 3 rows of a
// height meant for 3.5, leaving half a row free below.
GridShape shapeFor(bool landscape, int pictureCount) {
    if (pictureCount <= 12) {
        return {4, 3};
    }
    if (landscape) {
        return {6, 4};
    }
    if (pictureCount == 15) {
        return {5, 3.5};
    }
    return {pictureCount <= 16 ? 4 : 5, 4};
}

}  // namespace

ThumbnailGrid::ThumbnailGrid(const DesignCanvas& canvas, int pictureCount, std::optional<core::Point> origin)
    : _landscape(canvas.width > canvas.height), _canvas(canvas) {
    const bool landscape = _landscape;
    const core::Rect area = landscape ? LANDSCAPE_AREA : PORTRAIT_AREA;
    const GridShape shape = shapeFor(landscape, pictureCount);
    _columns = shape.columns;
    _origin = origin.value_or(area.topLeft());
    // The pitch comes from the area even when `origin` replaces its corner. Twelve portrait
    // pictures get 530 / 4 = 132.5 by 650 / 3, about 216.7.
    _pitch = {area.width / shape.columns, area.height / shape.rows};
}

core::Rect ThumbnailGrid::cell(int picture) const {
    // With 4 columns, picture 6 lies in column 2 of row 1, both counted from 0.
    const int column = picture % _columns;
    const int row = picture / _columns;
    return _canvas.toFractions(
        {_origin.x + column * _pitch.width, _origin.y + row * _pitch.height, _pitch.width - GAP, _pitch.height - GAP});
}

core::Rect ThumbnailGrid::badge(int picture, core::Size screen) const {
    const core::Rect thumbnail = cell(picture);
    // Measured in screen pixels and then divided by each dimension, because equal fractions of
    // width and height would not make a square.
    const double side = BADGE_SHARE * (_landscape ? thumbnail.width * screen.width : thumbnail.height * screen.height);
    const double width = side / screen.width;
    const double height = side / screen.height;
    return {thumbnail.right() - width * (1 - BADGE_OVERHANG), thumbnail.y - height * BADGE_OVERHANG, width, height};
}

core::Point ThumbnailGrid::pressOffset() const {
    return _canvas.toFractions(core::Point{PRESS_OFFSET, PRESS_OFFSET});
}

}  // namespace jigsaw
