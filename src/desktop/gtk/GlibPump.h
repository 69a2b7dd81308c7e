#pragma once

#include "core/EventLoop.h"

namespace desktop {

/// Runs GLib's main context from the event loop's polls, but only while something needs it.
class GlibPump {
public:
    explicit GlibPump(core::EventLoop& loop) : _loop(loop) {}

    [[nodiscard]] core::EventLoop& loop() const { return _loop; }
    /// Keeps it running while the handle lives, and a little longer for whatever is then being torn down.
    core::Handle keepRunning();

private:
    void release();

    core::EventLoop& _loop;
    int _users = 0;
    core::Connection _polling;
    core::Timer _stop;
};

}  // namespace desktop
