/*
 * Gives a cell its own four sides and the boxes around and within them. The corners are copied and
 * pushed outwards, the grid's lines are rebuilt between the copies, and the curves are then
 * sampled for their extent. The draws made on the way leave no trace in the shape; they only move
 * the caller's generator on.
 */
#include "jigsaw/cutting/JigsawCell.h"

#include <algorithm>
#include <limits>

namespace jigsaw {
namespace {

constexpr double CORNER_PUSH = 0.0025;
constexpr int BOUND_SAMPLES = 20;
constexpr double BOUND_SAMPLE_STEP = 0.05;
/// Makes up for what the samples of a curve miss.
constexpr double BOUND_SLACK = 0.0055;

struct Range {
    double least = std::numeric_limits<double>::max();
    double greatest = std::numeric_limits<double>::lowest();
};

Range rangeOf(const JigsawSide& side, double core::Point::* axis) {
    Range range;
    double t = 0;
    for (int sample = 0; sample < BOUND_SAMPLES; ++sample, t += BOUND_SAMPLE_STEP) {
        const double value = side.segment.at(t).*axis;
        range = {std::min(range.least, value), std::max(range.greatest, value)};
    }
    return {range.least - BOUND_SLACK, range.greatest + BOUND_SLACK};
}

JigsawGridPoint pushedCopy(const JigsawGridPoint& corner, core::Point direction, Random& random) {
    JigsawGridPoint copy = corner.clone(random);
    // The push comes after the copy, so `edge` is judged by the corner's own place. Pushed by {1,
    // -1}, a corner at (0.5, 0.5) lands on (0.5025, 0.4975).
    copy.position = copy.position + direction * CORNER_PUSH;
    return copy;
}

}  // namespace

void JigsawCell::cacheConnections(Random& random) {
    if (gotConnections) {
        return;
    }
    gotConnections = true;

    const auto topLeft = pushedCopy(*p1, {-1, -1}, random);
    const auto topRight = pushedCopy(*p2, {1, -1}, random);
    const auto bottomRight = pushedCopy(*p3, {1, 1}, random);
    const auto bottomLeft = pushedCopy(*p4, {-1, 1}, random);
    // Corners that follow each other must be joined by a grid line, as `lineTo` gives null
    // otherwise.
    topConnection = JigsawSide::cloneWithNewPoints(*p1->lineTo(*p2), topLeft, topRight, random);
    rightConnection = JigsawSide::cloneWithNewPoints(*p2->lineTo(*p3), topRight, bottomRight, random);
    bottomConnection = JigsawSide::cloneWithNewPoints(*p3->lineTo(*p4), bottomRight, bottomLeft, random);
    leftConnection = JigsawSide::cloneWithNewPoints(*p4->lineTo(*p1), bottomLeft, topLeft, random);

    const Range left = rangeOf(leftConnection, &core::Point::x);
    const Range top = rangeOf(topConnection, &core::Point::y);
    const Range right = rangeOf(rightConnection, &core::Point::x);
    const Range bottom = rangeOf(bottomConnection, &core::Point::y);
    // A left side sampled between 0.24 and 0.26 puts `outer.left` at 0.2345 and `inner.left` at
    // 0.2655.
    outer = {left.least, top.least, right.greatest, bottom.greatest};
    inner = {left.greatest, top.greatest, right.least, bottom.least};
}

}  // namespace jigsaw
