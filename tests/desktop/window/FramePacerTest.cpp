#include <gtest/gtest.h>

#include "desktop/window/FramePacer.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

constexpr core::Duration FRAME_TIME = 20ms;

int takeDueFrames(FramePacer& pacer, core::Duration now) {
    int frames = 0;
    while (pacer.takeFrame(now, FRAME_TIME)) {
        ++frames;
    }
    return frames;
}

TEST(FramePacer, DozingKeepsTheFrameRateWithFewerWakings) {
    for (const bool active : {true, false}) {
        FramePacer pacer;
        int frames = 0;
        int wakings = 0;
        for (core::Duration now{}; now < 10s; now = pacer.wakeTime(now), ++wakings) {
            if (active) {
                pacer.noteActivity(now);
            }
            frames += takeDueFrames(pacer, now);
        }
        EXPECT_NEAR(frames, 500, 6);
        EXPECT_NEAR(wakings, active ? 500 : 125, 1);
    }
}

TEST(FramePacer, DoesNotMakeUpForALongAbsenceAndWakesAtOnce) {
    FramePacer pacer;
    EXPECT_LE(takeDueFrames(pacer, 1h), 7);
    pacer.noteActivity(1h + 5ms);
    EXPECT_EQ(pacer.wakeTime(1h + 5ms), 1h + FRAME_TIME);
}

}  // namespace
}  // namespace desktop
