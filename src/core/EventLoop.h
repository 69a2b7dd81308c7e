#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/Handle.h"
#include "core/Log.h"
#include "core/Signal.h"

namespace core {

enum class Easing { Linear, QuadraticOut };

struct TweenOptions {
    Duration duration{};
    Easing easing = Easing::QuadraticOut;
    /// Called once a frame with the eased progress, the last time with exactly 1.
    std::function<void(double progress)> onStep;
    std::function<void()> onComplete;
};

/// The one thread's timers, tweens and frames. It never sleeps: whoever drives it (the desktop, or a test with
/// its own clock) calls `runTimers`, `runPolls` and `runFrame`, and hands in outside events through `dispatch`.
class EventLoop {
public:
    using Callback = std::function<void()>;

    EventLoop(const Clock& clock, const Log& log) : _clock(clock), _log(log) {}
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    ~EventLoop();

    [[nodiscard]] const Clock& clock() const { return _clock; }
    [[nodiscard]] Duration now() const { return _clock.now(); }

    Timer after(Duration delay, Callback callback);
    /// Beats that were missed while the program was busy are dropped, not made up for.
    Timer every(Duration interval, Callback callback);
    /// Runs `callback` as an event of its own, as soon as possible.
    Timer post(Callback callback) { return after(Duration::zero(), std::move(callback)); }
    /// Tweens step at the start of each frame, before the frame listeners.
    Tween tween(TweenOptions options);
    Connection onFrame(Callback callback);
    /// For sources of outside events (sockets, transfers), which must look for work without blocking.
    Connection onPoll(Callback callback);
    /// Keeps frames coming while it is held, for work that goes on from frame to frame without always showing, so
    /// that whoever drives the loop does not let it sleep. Tweens count as such work by themselves.
    Connection keepFramesComing();
    /// Has each frame start as soon as the one before it has ended, rather than on the next beat, while it is held: for
    /// work that the player waits for, each of whose frames takes longer than a beat anyway, such as a cut.
    Connection hurryFrames();

    /// Keeps an object that may be on the call stack until the current event has finished. Retired objects are
    /// destroyed in the order of their retirement.
    void retire(std::shared_ptr<void> object);
    /// The same for a module's library, which must also outlast whatever is retired after it.
    void retireLast(std::shared_ptr<void> object);

    /// Runs `event`, logs any exception that escapes it, and then destroys what was retired.
    void dispatch(const Callback& event);
    /// Fires the timers that are due, earliest first. Those started meanwhile wait for the next call.
    void runTimers();
    void runPolls();
    void runFrame();
    [[nodiscard]] bool hasPolls() const { return _poll.hasListeners(); }
    /// Whether a tween runs, or frames are kept coming.
    [[nodiscard]] bool wantsFrames() const { return _tweens.hasListeners() || _framesWanted.hasListeners(); }
    [[nodiscard]] bool hurried() const { return _framesHurried.hasListeners(); }
    /// When the earliest timer is due, on the loop's clock.
    [[nodiscard]] std::optional<Duration> nextDeadline() const;

    /// Carries the message of each exception that escaped an event.
    Signal<const std::string&> uncaughtError;

private:
    struct TimerSlot;
    struct TweenSlot;
    /// The due time, then the order of starting.
    using TimerKey = std::pair<Duration, std::uint64_t>;

    Timer startTimer(Duration delay, std::optional<Duration> interval, Callback callback);
    void schedule(const std::shared_ptr<TimerSlot>& timer, Duration due);
    void fireEarliestTimer();
    Connection connectGuarded(Signal<>& signal, Callback callback);
    void guard(const Callback& callback);
    void destroyRetired();

    const Clock& _clock;
    const Log& _log;
    std::map<TimerKey, std::shared_ptr<TimerSlot>> _timers;
    std::uint64_t _timersStarted = 0;
    Signal<> _tweens;
    Signal<> _frame;
    Signal<> _poll;
    Signal<> _framesWanted;
    Signal<> _framesHurried;
    std::vector<std::shared_ptr<void>> _retired;
    std::vector<std::shared_ptr<void>> _retiredLast;
    int _eventDepth = 0;
};

}  // namespace core
