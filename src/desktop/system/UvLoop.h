#pragma once

#include <memory>

#include "core/EventLoop.h"

using uv_loop_t = struct uv_loop_s;

namespace desktop {

/// libuv's loop, run from the event loop's polls while it has work.
class UvLoop {
public:
    explicit UvLoop(core::EventLoop& events);
    /// Whatever was opened on it must have been let go of.
    ~UvLoop();

    [[nodiscard]] uv_loop_t* handle();
    /// Runs a callback of the program's from one of libuv's, which no exception may pass through.
    void deliver(const core::EventLoop::Callback& event) { _events.dispatch(event); }
    [[nodiscard]] core::EventLoop& events() { return _events; }

private:
    core::EventLoop& _events;
    /// Null until first used.
    std::unique_ptr<uv_loop_t> _loop;
    core::Connection _polling;
};

}  // namespace desktop
