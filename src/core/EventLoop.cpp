/*
 * Runs timers, tweens, polls and frame listeners, each batch or single timer as one event through
 * `dispatch`. Exceptions from callbacks end in `guard`, which logs them and emits `uncaughtError`,
 * so the loop carries on. Objects handed to `retire` live until the outermost event is over, which
 * lets a callback discard something that is still in use further up the stack. Timers sit in a map
 * ordered by due time.
 */
#include "core/EventLoop.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace core {
namespace {

// The quadratic curve starts fast: halfway through, 0.5 becomes 0.75.
double ease(Easing easing, double t) {
    return easing == Easing::QuadraticOut ? t * (2 - t) : t;
}

}  // namespace

struct EventLoop::TimerSlot final : Handle::Registration {
    [[nodiscard]] bool active() const override { return loop != nullptr; }

    void cancel() override {
        if (loop) {
            // `loop` is null whenever the timer is not in `_timers`, so cancelling twice does
            // nothing.
            std::exchange(loop, nullptr)->_timers.erase(key);
        }
    }

    EventLoop* loop = nullptr;
    // The due time, then a running number, so timers due together fire in the order they were
    // scheduled.
    TimerKey key;
    std::optional<Duration> interval;
    Callback callback;
};

struct EventLoop::TweenSlot final : Handle::Registration {
    [[nodiscard]] bool active() const override { return stepping.active(); }
    void cancel() override { stepping.cancel(); }

    void step(Duration now) {
        // A duration of zero is over at the first step, which also avoids dividing by it below. A
        // late frame still ends at exactly 1.
        const bool last = now - start >= options.duration;
        if (options.onStep) {
            const double t = last ? 1 : toMilliseconds(now - start) / toMilliseconds(options.duration);
            options.onStep(ease(options.easing, t));
        }
        // `onStep` may have cancelled the tween, and then `onComplete` must not run.
        if (last && active()) {
            cancel();
            if (options.onComplete) {
                options.onComplete();
            }
        }
    }

    TweenOptions options;
    Duration start{};
    Connection stepping;
};

EventLoop::~EventLoop() {
    // Comes first, while the timers still exist, since a retired object's destructor may cancel
    // some.
    destroyRetired();
    for (const auto& [key, timer] : _timers) {
        // A handle may outlive the loop; its `cancel` then finds null instead of a destroyed map.
        timer->loop = nullptr;
    }
}

Timer EventLoop::after(Duration delay, Callback callback) {
    return startTimer(delay, std::nullopt, std::move(callback));
}

Timer EventLoop::every(Duration interval, Callback callback) {
    return startTimer(interval, interval, std::move(callback));
}

Tween EventLoop::tween(TweenOptions options) {
    auto slot = std::make_shared<TweenSlot>();
    slot->options = std::move(options);
    slot->start = now();
    // Locked for the step, since a callback may drop the tween's only handle.
    slot->stepping = connectGuarded(_tweens, [this, weak = std::weak_ptr(slot)] { weak.lock()->step(now()); });
    return Tween(std::move(slot));
}

Connection EventLoop::onFrame(Callback callback) {
    return connectGuarded(_frame, std::move(callback));
}

Connection EventLoop::onPoll(Callback callback) {
    return connectGuarded(_poll, std::move(callback));
}

Connection EventLoop::keepFramesComing() {
    // The listener does nothing: holding the connection is the request.
    return _framesWanted.connect([] {});
}

Connection EventLoop::hurryFrames() {
    return _framesHurried.connect([] {});
}

void EventLoop::retire(std::shared_ptr<void> object) {
    _retired.push_back(std::move(object));
}

void EventLoop::retireLast(std::shared_ptr<void> object) {
    _retiredLast.push_back(std::move(object));
}

void EventLoop::dispatch(const Callback& event) {
    ++_eventDepth;
    guard(event);
    // A nested event leaves the retired objects to the outer one, which may still be using them.
    // The depth drops only afterwards, so an event raised by a destructor counts as nested too.
    if (_eventDepth == 1) {
        destroyRetired();
    }
    --_eventDepth;
}

void EventLoop::runTimers() {
    // Timers scheduled during this run have to wait for the next, or one that restarts itself with
    // no delay would never let it end. With 7 scheduled so far and the time at 500, {500, 6} fires
    // and {500, 7} does not.
    const TimerKey limit{now(), _timersStarted};
    while (!_timers.empty() && _timers.begin()->first < limit) {
        dispatch([this] { fireEarliestTimer(); });
    }
}

void EventLoop::runPolls() {
    dispatch([this] { _poll.emit(); });
}

void EventLoop::runFrame() {
    dispatch([this] {
        _tweens.emit();
        _frame.emit();
    });
}

std::optional<Duration> EventLoop::nextDeadline() const {
    if (_timers.empty()) {
        return std::nullopt;
    }
    return _timers.begin()->first.first;
}

Timer EventLoop::startTimer(Duration delay, std::optional<Duration> interval, Callback callback) {
    auto timer = std::make_shared<TimerSlot>();
    timer->interval = interval;
    timer->callback = std::move(callback);
    // A negative delay counts as none.
    schedule(timer, now() + std::max(delay, Duration::zero()));
    return Timer(std::move(timer));
}

void EventLoop::schedule(const std::shared_ptr<TimerSlot>& timer, Duration due) {
    timer->loop = this;
    timer->key = {due, _timersStarted++};
    _timers.emplace(timer->key, timer);
}

void EventLoop::fireEarliestTimer() {
    // A copy of the pointer, which keeps the timer alive when `cancel` takes it out of the map.
    const auto timer = _timers.begin()->second;
    timer->cancel();
    if (!timer->interval) {
        // Moved out, so that what the callback captured is released after the call even if a
        // handle remains.
        std::exchange(timer->callback, nullptr)();
        return;
    }
    const auto interval = std::max(*timer->interval, Duration(1));
    const auto nextBeat = timer->key.first + interval;
    // Keeps to the beat, but skips beats that were missed. Due at 100 with an interval of 50, a
    // timer that fires at 110 is next due at 150, and one that fires at 170 at 220. It is
    // scheduled before the callback, which can therefore cancel it.
    schedule(timer, nextBeat > now() ? nextBeat : now() + interval);
    timer->callback();
}

// One listener that throws on every frame must not starve the others.
Connection EventLoop::connectGuarded(Signal<>& signal, Callback callback) {
    return signal.connect([this, callback = std::move(callback)] { guard(callback); });
}

void EventLoop::guard(const Callback& callback) {
    std::string message;
    try {
        callback();
        return;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        message = "unknown error";
    }
    _log.error(message);
    uncaughtError.emit(message);
}

void EventLoop::destroyRetired() {
    // Destructors may retire more objects. Each round works on a list taken out of `_retired`, so
    // additions do not disturb it, and `_retiredLast` waits until none are left.
    while (!_retired.empty()) {
        for (auto& object : std::exchange(_retired, {})) {
            object.reset();
        }
    }
    _retiredLast.clear();
}

}  // namespace core
