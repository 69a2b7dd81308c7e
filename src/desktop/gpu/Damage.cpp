#include "desktop/gpu/Damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace desktop {
namespace {

/// Covers the pixels at the edges of triangles, which sampling may tint.
constexpr double MARGIN = 1;

}  // namespace

core::Rect boundsOf(const Draw& draw, core::Size size) {
    const core::Rect whole = core::Rect::ofSize(size);
    const auto& position = draw.attributes[0];
    const auto values = position.vertices.view();
    if (!draw.program || !draw.program->readsAttribute(0) || position.count == 0 || position.stride <= 0) {
        return whole;
    }
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    double top = -left;
    double bottom = left;
    const auto stride = static_cast<std::size_t>(position.stride);
    for (const auto index : draw.indices.view()) {
        const std::size_t first = index * stride + static_cast<std::size_t>(position.offset);
        if (first + static_cast<std::size_t>(position.count) > values.size()) {
            return whole;
        }
        const auto vertex = values.subspan(first, static_cast<std::size_t>(position.count));
        const auto& m = draw.matrix;
        const std::array<double, 4> in{vertex[0], vertex.size() > 1 ? vertex[1] : 0.0,
                                       vertex.size() > 2 ? vertex[2] : 0.0, vertex.size() > 3 ? vertex[3] : 1.0};
        const auto row = [&](std::size_t r) {
            return m[4 * r] * in[0] + m[4 * r + 1] * in[1] + m[4 * r + 2] * in[2] + m[4 * r + 3] * in[3];
        };
        const double w = row(3);
        if (!(w > 0) || !std::isfinite(row(0) / w) || !std::isfinite(row(1) / w)) {
            return whole;
        }
        left = std::min(left, row(0) / w);
        right = std::max(right, row(0) / w);
        top = std::max(top, row(1) / w);
        bottom = std::min(bottom, row(1) / w);
    }
    if (left > right) {
        return {};
    }
    // From clip space, y up, to pixels, y down.
    const auto across = [&](double clip) { return (clip + 1) / 2 * size.width; };
    const auto down = [&](double clip) { return (1 - clip) / 2 * size.height; };
    const auto pixels = core::Rect::between({std::floor(across(left)) - MARGIN, std::floor(down(top)) - MARGIN},
                                            {std::ceil(across(right)) + MARGIN, std::ceil(down(bottom)) + MARGIN});
    return pixels.intersected(whole);
}

// The draws are matched in order, each new one with the next equal old one. Those left unmatched on either side
// are the change: outside them every pixel meets the same draws in the same order.
core::Rect changedArea(const Pass& before, const Pass& after, core::Size size) {
    if (before.clearColour != after.clearColour) {
        return core::Rect::ofSize(size);
    }
    core::Rect changed;
    auto next = before.draws.begin();
    for (const auto& draw : after.draws) {
        const auto same = std::find(next, before.draws.end(), draw);
        if (same == before.draws.end()) {
            changed = changed.united(boundsOf(draw, size));
            continue;
        }
        for (; next != same; ++next) {
            changed = changed.united(boundsOf(*next, size));
        }
        ++next;
    }
    for (; next != before.draws.end(); ++next) {
        changed = changed.united(boundsOf(*next, size));
    }
    return changed;
}

}  // namespace desktop
