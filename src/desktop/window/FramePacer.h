#pragma once

#include <chrono>
#include <optional>

#include "core/Clock.h"

namespace desktop {

/// Decides when frames run: at the stage's rate while anything happens. Once nothing has for a while, and nothing
/// is being waited for, the program sleeps: only input or a timer can change what a frame shows, so it runs one frame
/// after either, and goes on at the full rate if that frame showed something new.
class FramePacer {
public:
    static constexpr core::Duration STILL_AFTER = std::chrono::seconds(1);

    /// Input has come, the picture has changed, or something moves or is being waited for.
    void noteActivity(core::Duration now) {
        _lastActivity = now;
        _poked = true;
    }
    /// A timer has fired, which may have changed what the next frame shows.
    void notePoke() { _poked = true; }

    [[nodiscard]] bool still(core::Duration now) const { return now - _lastActivity >= STILL_AFTER; }
    /// None while the program may sleep until input or a timer comes. Hurried frames are due at once.
    [[nodiscard]] std::optional<core::Duration> wakeTime(core::Duration now, bool hurried = false) const {
        if (still(now) && !_poked) {
            return std::nullopt;
        }
        return hurried ? std::min(now, _nextFrame) : _nextFrame;
    }

    /// True when a frame is due, which then counts as run. Frames missed while busy or asleep are dropped.
    bool takeFrame(core::Duration now, core::Duration frameTime, bool hurried = false) {
        if ((now < _nextFrame && !hurried) || (still(now) && !_poked)) {
            return false;
        }
        _poked = false;
        // A frame a little late keeps the beat; after a longer gap, or a hurried frame, the beat starts again.
        _nextFrame = (!hurried && now - _nextFrame < frameTime ? _nextFrame : now) + frameTime;
        return true;
    }

private:
    core::Duration _nextFrame{};
    core::Duration _lastActivity{};
    bool _poked = true;
};

}  // namespace desktop
