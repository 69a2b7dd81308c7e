#include <gtest/gtest.h>

#include "core/Geometry.h"

namespace core {
namespace {

TEST(Geometry, FitsAndCoversWithOneScaleAndShareTheRoomByTheAlignment) {
    const struct {
        Size area;
        Point align;
        Transform fit, cover;
    } cases[] = {
        {{2048, 1200}, {0.5, 0.5}, {{2, 2}, {0, 0}}, {{2, 2}, {0, 0}}},
        {{800, 1200}, {0.5, 0.5}, {{0.78125, 0.78125}, {0, 365.625}}, {{2, 2}, {-624, 0}}},
        {{2048, 600}, {0.5, 0.5}, {{1, 1}, {512, 0}}, {{2, 2}, {0, -300}}},
        {{2048, 600}, {1, 0}, {{1, 1}, {1024, 0}}, {{2, 2}, {0, -300}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area.width);
        EXPECT_EQ(fitInside({1024, 600}, c.area, c.align), c.fit);
        EXPECT_EQ(coverCentred({1024, 600}, c.area), c.cover);
    }
}

}  // namespace
}  // namespace core
