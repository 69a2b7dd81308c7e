/*
 * Drives the pacer with made-up times instead of a clock, so results are exact and hours pass at
 * once. One helper takes frames until the pacer refuses, and another jumps from wake to wake as a
 * main loop would, adding timers and activity.
 */
#include <gtest/gtest.h>

#include "desktop/window/FramePacer.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;

// 50 frames a second.
constexpr core::Duration FRAME_TIME = 20ms;

int takeDueFrames(FramePacer& pacer, core::Duration now) {
    int frames = 0;
    // Time stands still here, so this ends because a frame taken moves the next one past now.
    while (pacer.takeFrame(now, FRAME_TIME)) {
        ++frames;
    }
    return frames;
}

/// Wakes when the pacer asks to, or at the next timer, and gives the frames run until `end`.
int framesUntil(FramePacer& pacer, core::Duration end, core::Duration timerInterval, bool active) {
    int frames = 0;
    core::Duration nextTimer = timerInterval;
    for (core::Duration now{}; now < end;) {
        if (active) {
            pacer.noteActivity(now);
        }
        if (now >= nextTimer) {
            pacer.notePoke();
            nextTimer += timerInterval;
        }
        frames += takeDueFrames(pacer, now);
        // No wake time means that the pacer is at rest, and the next timer alone ends the sleep.
        now = std::min(pacer.wakeTime(now).value_or(nextTimer), nextTimer);
    }
    return frames;
}

TEST(FramePacer, RunsEveryFrameWhileActiveAndOnlyAfterATimerOnceStill) {
    FramePacer active;
    EXPECT_NEAR(framesUntil(active, 10s, 1s, true), 500, 1);

    // A second of frames before it counts as still, then one after each of the nine timers.
    FramePacer still;
    // The timers fall at 1 to 9 seconds; the one at 10 is past the end.
    EXPECT_NEAR(framesUntil(still, 10s, 1s, false), 50 + 9, 1);
    EXPECT_FALSE(still.wakeTime(10s));
}

TEST(FramePacer, DoesNotMakeUpForALongAbsenceAndWakesAtOnce) {
    FramePacer pacer;
    // One frame, not the 180000 that an hour would hold.
    EXPECT_EQ(takeDueFrames(pacer, 1h), 1);
    pacer.noteActivity(1h + 5ms);
    EXPECT_EQ(pacer.wakeTime(1h + 5ms), 1h + FRAME_TIME);
    EXPECT_EQ(takeDueFrames(pacer, 1h + FRAME_TIME), 1);
}

TEST(FramePacer, RunsAHurriedFrameAtOnceAndTheBeatStartsAgainFromIt) {
    FramePacer pacer;
    pacer.noteActivity(0ms);
    EXPECT_EQ(takeDueFrames(pacer, 0ms), 1);
    EXPECT_EQ(pacer.wakeTime(3ms), FRAME_TIME);
    EXPECT_EQ(pacer.wakeTime(3ms, true), 3ms);
    EXPECT_TRUE(pacer.takeFrame(3ms, FRAME_TIME, true));
    EXPECT_TRUE(pacer.takeFrame(40ms, FRAME_TIME, true)) << "as soon as a long frame has ended";
    // The beat counts from the frame at 40 ms, so the next is due at 60. Counted from the one at 3
    // ms, a frame would have been due at 43.
    EXPECT_FALSE(pacer.takeFrame(45ms, FRAME_TIME));
    EXPECT_EQ(pacer.wakeTime(45ms), 40ms + FRAME_TIME);
    EXPECT_EQ(takeDueFrames(pacer, 40ms + FRAME_TIME), 1);
}

}  // namespace
}  // namespace desktop
