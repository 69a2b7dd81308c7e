/*
 * Pins down the order, lifetimes and re-entrancy of signals and of the event loop's timers,
 * tweens, frame listeners and retired objects. The loop tests inherit a loop with a settable
 * clock: a test assigns clock.time, then runs the timers or a frame by hand, so nothing here waits
 * for real time. Connections and timers are owning handles, and dropping one ends what it stands
 * for.
 */
#include <gmock/gmock.h>

#include "core/EventLoop.h"
#include "support/VirtualLoop.h"

namespace core {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// In the first round, first drops itself and second, and the newly joined late has to wait. It
// goes on using its captures after dropping itself, so emit must keep a running callback alive. In
// the second round late destroys the signal, so last is never reached and its connection turns
// inactive.
TEST(Signal, MayBeChangedAndDestroyedWhileItFires) {
    auto signal = std::make_unique<Signal<int>>();
    std::string heard;
    Connection first;
    Connection second;
    Connection late;
    first = signal->connect([&](int) {
        first = {};
        second = {};
        late = signal->connect([&](int) {
            heard += "late ";
            signal.reset();
        });
        heard += "first ";
    });
    second = signal->connect([&](int) { heard += "second "; });

    signal->emit(1);
    EXPECT_EQ(heard, "first ");

    const auto last = signal->connect([&](int) { heard += "last "; });
    signal->emit(2);
    EXPECT_EQ(heard, "first late ");
    EXPECT_FALSE(last.active());
}

struct EventLoopTest : testing::Test, support::VirtualLoop {};

TEST_F(EventLoopTest, FiresTimersByDueTimeThenByAge) {
    std::vector<int> fired;
    Handles timers;
    timers += loop.after(20ms, [&] { fired.push_back(3); });
    timers += loop.after(10ms, [&] { fired.push_back(1); });
    timers += loop.after(10ms, [&] { fired.push_back(2); });
    Timer doomed = loop.after(25ms, [&] { fired.push_back(0); });
    timers += loop.after(21ms, [&] { doomed = {}; });

    // All five timers are overdue by now, so one run must sort them by due time. The one due at 21
    // ms cancels the one due at 25 ms within that same run.
    clock.time = 1s;
    loop.runTimers();

    EXPECT_THAT(fired, ElementsAre(1, 2, 3));
    EXPECT_FALSE(loop.nextDeadline());
}

TEST_F(EventLoopTest, RepeatsWithoutDriftAndDropsMissedBeats) {
    int beats = 0;
    const auto timer = loop.every(100ms, [&] { ++beats; });
    clock.time = 130ms;
    loop.runTimers();
    // The next beat counts from the due time of 100 ms, not from the late run at 130 ms, which
    // would give 230 ms. At 10 s the many missed beats shrink to a single one.
    EXPECT_EQ(loop.nextDeadline(), 200ms);

    clock.time = 10s;
    loop.runTimers();
    EXPECT_EQ(beats, 2);
}

TEST_F(EventLoopTest, ATimerThatPostsItselfCannotStarveTheFrames) {
    int runs = 0;
    Timer timer;
    const std::function<void()> again = [&] {
        ++runs;
        timer = loop.post(again);
    };
    timer = loop.post(again);
    // What is posted during a run waits for the next run; otherwise this call would never return.
    loop.runTimers();
    EXPECT_EQ(runs, 1);
}

TEST_F(EventLoopTest, CancellingReleasesACallbackAtOnce) {
    const auto token = std::make_shared<int>();
    Handles handles;
    handles += loop.after(1h, [token] {});
    handles += loop.onFrame([token] {});
    handles += loop.tween({.duration = 1h, .onStep = [token](double) {}});
    handles.clear();
    // Only the test's own reference is left, so no callback lingers until its hour is up.
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(EventLoopTest, TweensEaseEndOnOneAndMayBeReplacedFromTheirOwnStep) {
    std::vector<double> steps;
    int completions = 0;
    Tween tween =
        loop.tween({100ms, Easing::QuadraticOut, [&](double t) { steps.push_back(t); }, [&] { ++completions; }});
    for (const auto time : {50ms, 170ms, 200ms}) {
        clock.time = time;
        loop.runFrame();
    }
    // Half of the duration eases to 1 - (1 - 0.5)² = 0.75. The frame at 170 ms is past the end and
    // is held to 1, and the one at 200 ms brings no further step.
    EXPECT_THAT(steps, ElementsAre(0.75, 1));
    EXPECT_FALSE(tween.active());

    // The step drops its own tween, so the completion that would follow is not called and the
    // count stays at 1.
    tween = loop.tween({0ms, Easing::Linear, [&](double) { tween = {}; }, [&] { ++completions; }});
    loop.runFrame();
    EXPECT_EQ(completions, 1);
}

TEST_F(EventLoopTest, WantsFramesWhileATweenRunsOrWhileAskedTo) {
    EXPECT_FALSE(loop.wantsFrames());
    Tween tween = loop.tween({100ms, Easing::Linear, {}, {}});
    Connection kept = loop.keepFramesComing();
    tween = {};
    EXPECT_TRUE(loop.wantsFrames());
    kept = {};
    EXPECT_FALSE(loop.wantsFrames());

    tween = loop.tween({100ms, Easing::Linear, {}, {}});
    EXPECT_TRUE(loop.wantsFrames());
    clock.time = 100ms;
    loop.runFrame();
    EXPECT_FALSE(loop.wantsFrames()) << "a finished tween";
}

TEST_F(EventLoopTest, LogsWhatEscapesAListenerAndGoesOn) {
    int frames = 0;
    const auto failing = loop.onFrame([] { throw std::runtime_error("broken"); });
    const auto counting = loop.onFrame([&] { ++frames; });
    runFrames(2);
    EXPECT_EQ(frames, 2);
    // Two entries for two frames: a listener that throws stays connected.
    EXPECT_THAT(log.errors, ElementsAre("broken", "broken"));
}

TEST_F(EventLoopTest, DestroysRetiredObjectsInOrderAfterTheOutermostEvent) {
    std::string order;
    const auto retire = [&](char name) {
        loop.retire(std::make_shared<Handle>(Handle::onCancel([&order, name] { order += name; })));
    };
    loop.dispatch([&] {
        retire('a');
        loop.dispatch([&] { retire('b'); });
        order += '.';
    });
    // The dot comes first because the end of the inner dispatch destroys nothing.
    EXPECT_EQ(order, ".ab");
}

}  // namespace
}  // namespace core
