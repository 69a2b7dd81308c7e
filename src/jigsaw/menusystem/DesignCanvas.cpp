/*
 * Maps canvas pixels to screen fractions by chaining two transforms: canvas to screen, then screen
 * to fractions centred on 0. Both screen sides must be non-zero, since the second step divides by
 * them.
 */
#include "jigsaw/menusystem/DesignCanvas.h"

namespace jigsaw {

DesignCanvas::DesignCanvas(bool landscape, core::Size screen, Place place)
    : width(landscape ? UI_WIDTH_LANDSCAPE : UI_WIDTH_PORTRAIT),
      height(landscape ? UI_HEIGHT_LANDSCAPE : UI_HEIGHT_PORTRAIT),
      _screen(screen) {
    const core::Point align = place == Place::Middle ? core::Point{0.5, 0.5} : core::Point{1, 0};
    _toFractions = inFractions(core::fitInside({width, height}, screen, align));
}

core::Rect DesignCanvas::toFractions(const core::Rect& pixels) const {
    return _toFractions.apply(pixels);
}

// Only the scale applies, as an offset cancels out between two points.
core::Point DesignCanvas::toFractions(core::Point distance) const {
    return {distance.x * _toFractions.scale.x, distance.y * _toFractions.scale.y};
}

core::Rect DesignCanvas::tableFractions() const {
    return inFractions(core::coverCentred({width, height}, _screen)).apply(core::Rect::ofSize({width, height}));
}

core::Transform DesignCanvas::inFractions(const core::Transform& toScreen) const {
    // On a screen 1200 wide, x = 300 becomes 300 / 1200 - 0.5 = -0.25.
    const core::Transform screenToFractions{{1 / _screen.width, 1 / _screen.height}, {-0.5, -0.5}};
    return toScreen.then(screenToFractions);
}

}  // namespace jigsaw
