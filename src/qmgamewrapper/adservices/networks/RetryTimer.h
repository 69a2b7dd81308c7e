#pragma once

#include <utility>

#include "core/EventLoop.h"

namespace qmgamewrapper {

/// A one-shot wait that is left alone when it is started again, and begins afresh once it has been stopped.
class RetryTimer {
public:
    RetryTimer(core::EventLoop& loop, core::Duration delay, core::EventLoop::Callback onExpiry)
        : _loop(loop), _delay(delay), _onExpiry(std::move(onExpiry)) {}

    [[nodiscard]] bool running() const { return _timer.active(); }
    void stop() { _timer = {}; }

    void start() {
        if (!running()) {
            _timer = _loop.after(_delay, _onExpiry);
        }
    }

private:
    core::EventLoop& _loop;
    core::Duration _delay;
    core::EventLoop::Callback _onExpiry;
    core::Timer _timer;
};

}  // namespace qmgamewrapper
