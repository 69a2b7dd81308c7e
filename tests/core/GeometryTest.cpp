/*
 * Fixes the edge rules of rectangles and the arithmetic of transforms through tables of cases.
 * Rectangles are half-open and ignore empty partners when united; transforms must be undone by
 * invert and chain in the order in which then is read.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/Geometry.h"

namespace core {
namespace {

// The right edge lies at 10 + 30 = 40 and the bottom at 20 + 40 = 60, both outside. Half-open
// edges keep a point on a shared border from belonging to two neighbours. NAN fails every ordered
// comparison, so it counts as outside.
TEST(Rect, OwnsItsTopAndLeftEdgesOnly) {
    const Rect rect{10, 20, 30, 40};
    const struct {
        Point point;
        bool inside;
    } cases[] = {{{10, 20}, true},  {{39.999, 59.999}, true}, {{40, 30}, false},
                 {{20, 60}, false}, {{9.999, 30}, false},     {{20, NAN}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ',' << c.point.y);
        EXPECT_EQ(rect.contains(c.point), c.inside);
    }
    EXPECT_FALSE((Rect{10, 20, 0, 40}.contains({10, 20}))) << "an empty rectangle holds nothing";
}

// The third case shares only the edge x = 10, which leaves no area in common. The fourth is empty:
// were it not ignored, the union would stretch to -50. Each case is tried both ways round, since
// order must not matter.
TEST(Rect, UnitesAndIntersectsIgnoringWhatIsEmpty) {
    const Rect a{0, 0, 10, 10};
    const struct {
        Rect other;
        Rect united, intersected;
    } cases[] = {
        {{5, 5, 10, 10}, {0, 0, 15, 15}, {5, 5, 5, 5}},
        {{20, 0, 5, 5}, {0, 0, 25, 10}, {}},
        {{10, 0, 5, 5}, {0, 0, 15, 10}, {}},
        {{-50, -50, 0, 0}, a, {}},
        {{2, 3, 4, 5}, a, {2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << ',' << c.other.y << ' ' << c.other.width);
        EXPECT_EQ(a.united(c.other), c.united);
        EXPECT_EQ(c.other.united(a), c.united);
        EXPECT_EQ(a.intersected(c.other), c.intersected);
        EXPECT_EQ(c.other.intersected(a), c.intersected);
    }
    EXPECT_EQ(Rect::between({5, 1}, {1, 7}), (Rect{1, 1, 4, 6}));
    // The amounts apply to both sides: width 10 + 2 * 2 = 14, height 10 - 2 * 1 = 8. Below, 10 - 2
    // * 5 leaves a width of 0.
    EXPECT_EQ(a.inflated(2, -1), (Rect{-2, 1, 14, 8}));
    EXPECT_TRUE(a.inflated(-5, 0).empty());
}

TEST(Transform, InvertsWhatItApplies) {
    const Transform cases[] = {
        {}, {{2, 2}, {10, -4}}, {{0.5, 3}, {0, 0}}, {{-1, 1}, {100, 0}}, {{1.25, 0.8}, {-7.5, 33}},
    };
    for (const Transform& transform : cases) {
        SCOPED_TRACE(testing::Message() << transform.scale.x << ',' << transform.scale.y);
        for (const Point point : {Point{0, 0}, Point{13, -7}, Point{-0.25, 1e6}}) {
            const Point back = transform.invert(transform.apply(point));
            EXPECT_NEAR(back.x, point.x, 1e-9);
            EXPECT_NEAR(back.y, point.y, 1e-9);
        }
        const Rect mapped = transform.apply(Rect{1, 2, 3, 4});
        // Scaling the width of 3 by -1 alone would give -3, and contains would then reject every
        // point.
        EXPECT_GE(mapped.width, 0) << "a mirrored rectangle keeps a positive size";
        EXPECT_TRUE(mapped.contains(transform.apply(Point{2.5, 4})));
    }
}

TEST(Transform, ComposesInnerFirst) {
    const Transform inner{{2, 3}, {1, 1}};
    const Transform outer{{-1, 0.5}, {10, 20}};
    const Transform both = inner.then(outer);
    for (const Point point : {Point{0, 0}, Point{4, -2}, Point{0.5, 100}}) {
        // Exact equality holds because binary fractions represent these values exactly. Inverting
        // the vertical scale of 1.5 does not come out even, hence the tolerance below.
        EXPECT_EQ(both.apply(point), outer.apply(inner.apply(point)));
        const Point back = both.invert(both.apply(point));
        EXPECT_NEAR(back.x, point.x, 1e-12);
        EXPECT_NEAR(back.y, point.y, 1e-12);
    }
    EXPECT_EQ(Transform().then(outer), outer);
    EXPECT_EQ(inner.then(Transform()), inner);
}

}  // namespace
}  // namespace core
