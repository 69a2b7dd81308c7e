#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Stage.h"

namespace platform {

core::Point DropShadow::offset() const {
    const double radians = angleDegrees * std::numbers::pi / 180;
    return core::Point{std::cos(radians), std::sin(radians)} * distance;
}

void DisplayObject::removeFromParent() {
    if (_parent) {
        _parent->removeChild(*this);
    }
}

core::Transform DisplayObject::transformToStage() const {
    return _parent ? _transform.then(_parent->transformToStage()) : _transform;
}

void DisplayObject::setPosition(core::Point position) {
    change(_transform.offset, position);
}

void DisplayObject::setScale(core::Point scale) {
    change(_transform.scale, scale);
}

void DisplayObject::setVisible(bool visible) {
    change(_visible, visible);
}

void DisplayObject::setAlpha(double alpha) {
    change(_alpha, std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0));
}

void DisplayObject::setShadows(std::vector<DropShadow> shadows) {
    change(_shadows, std::move(shadows));
}

core::Rect DisplayObject::paintBounds() const {
    return withShadows(inkBounds());
}

DisplayObject* DisplayObject::hitTest(core::Point point) {
    return _visible && pointerEnabled ? hitContent(_transform.invert(point)) : nullptr;
}

void DisplayObject::invalidate() const {
    if (!_stage) {
        return;
    }
    core::Rect area = inkBounds();
    for (const DisplayObject* node = this; node; node = node->_parent) {
        if (!node->_visible) {
            return;
        }
        area = node->_transform.apply(node->withShadows(area));
    }
    _stage->addDamage(area);
}

DisplayObject* DisplayObject::hitContent(core::Point local) {
    return contentBounds().contains(local) ? this : nullptr;
}

core::Rect DisplayObject::withShadows(core::Rect area) const {
    if (area.empty()) {
        return area;
    }
    for (const auto& shadow : _shadows) {
        const auto reach = [&](double blur) { return (std::ceil(blur / 2) + 1) * shadow.quality; };
        const auto cast = core::Transform{.offset = shadow.offset()}.apply(area);
        area = area.united(cast.inflated(reach(shadow.blurX), reach(shadow.blurY)));
    }
    return area;
}

}  // namespace platform
