#include "platform/display/PaintCost.h"

#include <cmath>

#include "platform/display/Container.h"

namespace platform {
namespace {

struct Painted {
    /// All that the node and those inside it may touch, in the coordinates of `shown`.
    core::Rect reach;
    double area = 0;
};

Painted painted(const DisplayObject& node, const core::Transform& outer, const core::Rect& shown,
                const PaintCounting& counting) {
    if (!(node.visible() || counting.hiddenToo) || !(node.alpha() > 0)) {
        return {};
    }
    const auto toShown = node.transform().then(outer);
    auto reach = toShown.apply(node.paintBounds());
    if (!std::isfinite(areaOf(reach.intersected(shown)))) {
        return {};
    }
    Painted inside;
    if (const auto* container = dynamic_cast<const Container*>(&node)) {
        for (const auto& child : container->children()) {
            const auto part = painted(*child, toShown, shown, counting);
            inside.area += part.area;
            inside.reach = inside.reach.united(part.reach);
        }
    } else {
        inside.area = areaOf(reach.intersected(shown));
    }
    // A container's bounds leave out its hidden children, which may show in another state.
    reach = reach.united(inside.reach);
    const bool layer = node.alpha() < 1 || !node.shadows().empty() || counting.fading.contains(&node);
    if (layer) {
        const auto layerArea = areaOf(reach.intersected(shown.inflated(counting.layerMargin, counting.layerMargin)));
        inside.area += layerArea * (1 + counting.shadowWeight * static_cast<double>(node.shadows().size()));
    }
    return {reach, inside.area};
}

}  // namespace

double areaOf(const core::Rect& rect) {
    return rect.empty() ? 0 : rect.width * rect.height;
}

double paintedArea(const DisplayObject& root, const core::Rect& shown, const PaintCounting& counting) {
    return painted(root, {}, shown, counting).area;
}

}  // namespace platform
