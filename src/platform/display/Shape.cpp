/*
 * Keeps figures in the order drawn, joins their bounds into one area and finds whether a point
 * falls on a filled box.
 */
#include "platform/display/Shape.h"

#include <algorithm>

namespace platform {
namespace {

core::Rect boundsOf(const Box& box) {
    // Half of an outline lies outside the box: a width of 4 adds 2 to each side.
    const double overhang = box.outline ? box.outline->width / 2 : 0;
    return box.rect.inflated(overhang, overhang);
}

core::Rect boundsOf(const Line& line) {
    return core::Rect::between(line.from, line.to).inflated(line.stroke.width / 2, line.stroke.width / 2);
}

}  // namespace

void Shape::draw(Figure figure) {
    _figures.push_back(std::move(figure));
    invalidate();
}

void Shape::clear() {
    // Comes first, while the figures still give the bounds that were painted.
    invalidate();
    _figures.clear();
}

core::Rect Shape::contentBounds() const {
    core::Rect area;
    for (const auto& figure : _figures) {
        area = area.united(std::visit([](const auto& drawn) { return boundsOf(drawn); }, figure));
    }
    return area;
}

DisplayObject* Shape::hitContent(core::Point local) {
    const bool hit = std::ranges::any_of(_figures, [&](const Figure& figure) {
        const auto* box = std::get_if<Box>(&figure);
        return box && (box->fill || !box->gradient.empty()) && box->rect.contains(local);
    });
    return hit ? this : nullptr;
}

}  // namespace platform
