/*
 * Works out grid points, plugs and the curves between points. Points and plugs draw their values
 * while they are constructed, so the order of construction shapes the cut. A side takes its curve
 * from the corners it is given but points to the grid line's own plug, so the cells on both sides
 * share one.
 */
#include "jigsaw/cutting/JigsawGrid.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {
namespace {

constexpr double FIRST_PLUG_POSITION = 0.4;
constexpr double PLUG_POSITION_RANGE = 0.2;
/// How far a curve's anchors lie from its ends, as a part of its chord.
constexpr double PULL = 0.24;

bool isNearBorder(double fraction) {
    return fraction < JigsawGridPoint::EDGE_DISTANCE || fraction > 1 - JigsawGridPoint::EDGE_DISTANCE;
}

// Between two border points the pull is 0, which makes the curve straight. Traced from the other
// end, the direction turns by half a circle and the anchors swap, so the same two points give the
// same curve.
CubicBezier cacheSegment(const JigsawGridPoint& from, const JigsawGridPoint& to) {
    const core::Point chord = to.position - from.position;
    const double pullDist = from.edge && to.edge ? 0 : PULL * std::sqrt(chord.x * chord.x + chord.y * chord.y);
    const double dir = std::atan2(chord.y, chord.x);
    const auto pull = [&](const JigsawGridPoint& end) {
        return core::Point{std::cos(end.rotation + dir), std::sin(end.rotation + dir)} * pullDist;
    };
    return {from.position, from.position + pull(from), to.position - pull(to), to.position};
}

}  // namespace

JigsawGridPoint::JigsawGridPoint(core::Point place, Random& random, double maxRot, double minRot)
    : position(place),
      edge(isNearBorder(place.x) || isNearBorder(place.y)),
      rotation(minRot + random.nextDouble() * maxRot) {}

JigsawGridPoint JigsawGridPoint::clone(Random& random) const {
    // A range of 0 cancels the draw and keeps the rotation, while `edge` is judged anew from the
    // present position.
    return {position, random, 0, rotation};
}

JigsawGridLine* JigsawGridPoint::lineTo(const JigsawGridPoint& other) const {
    // Ends are compared by address, so `other` must be the grid's own point, not a clone.
    const auto found = std::ranges::find_if(
        connections, [&](const JigsawGridLine* line) { return line->point1 == &other || line->point2 == &other; });
    return found == connections.end() ? nullptr : *found;
}

// The draws follow the order in which the members are declared, not the order of this list.
JigsawPlug::JigsawPlug(Random& random)
    : position(FIRST_PLUG_POSITION + random.nextDouble() * PLUG_POSITION_RANGE), direction(random.nextDouble() < 0.5) {}

core::Point CubicBezier::at(double t) const {
    const double u = 1 - t;
    return control1 * (u * u * u) + anchor1 * (3 * u * u * t) + anchor2 * (3 * u * t * t) + control2 * (t * t * t);
}

JigsawSide JigsawSide::cloneWithNewPoints(JigsawGridLine& line, const JigsawGridPoint& from, const JigsawGridPoint& to,
                                          Random& random) {
    [[maybe_unused]] const JigsawPlug discarded(random);
    return {.segment = cacheSegment(from, to), .plug = &line.plug, .isEdge = from.edge && to.edge};
}

}  // namespace jigsaw
