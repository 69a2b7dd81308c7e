/*
 * Works from edges and corners and gets widths and heights by subtraction, for unions,
 * intersections and transformed rectangles alike.
 */
#include "core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace core {

Rect Rect::between(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect Rect::united(const Rect& other) const {
    if (empty() || other.empty()) {
        return empty() ? other : *this;
    }
    return between({std::min(x, other.x), std::min(y, other.y)},
                   {std::max(right(), other.right()), std::max(bottom(), other.bottom())});
}

Rect Rect::intersected(const Rect& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    const Rect common{left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    // Rectangles that are apart or merely touch give a zero or negative side; all such results
    // become the same zero rectangle.
    return common.empty() ? Rect{} : common;
}

Rect Rect::inflated(double dx, double dy) const {
    return {x - dx, y - dy, width + 2 * dx, height + 2 * dy};
}

Rect Transform::apply(const Rect& rect) const {
    // A negative scale swaps the corners and `between` sorts them again: x from 1 to 3, scaled by
    // -1, becomes -3 to -1.
    return Rect::between(apply(rect.topLeft()), apply(Point{rect.right(), rect.bottom()}));
}

Transform Transform::then(const Transform& outer) const {
    return {{scale.x * outer.scale.x, scale.y * outer.scale.y}, outer.apply(offset)};
}

}  // namespace core
