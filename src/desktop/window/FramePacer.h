#pragma once

#include <algorithm>
#include <chrono>

#include "core/Clock.h"

namespace desktop {

/// Decides when frames run. Waking up costs far more than a frame that changes nothing, so once nothing has happened
/// for a while the program dozes: it still runs every frame, but in bunches, and wakes a few times a second.
class FramePacer {
public:
    static constexpr core::Duration DOZE_AFTER = std::chrono::seconds(1);
    /// How late the first frame of a bunch runs.
    static constexpr core::Duration NAP = std::chrono::milliseconds(100);

    /// Input has come, the picture has changed, or something is being waited for.
    void noteActivity(core::Duration now) { _lastActivity = now; }
    [[nodiscard]] bool dozing(core::Duration now) const { return now - _lastActivity >= DOZE_AFTER; }
    [[nodiscard]] core::Duration wakeTime(core::Duration now) const {
        return dozing(now) ? _nextFrame + NAP : _nextFrame;
    }

    /// True when a frame is due, which then counts as run. Frames missed while busy or suspended are dropped.
    bool takeFrame(core::Duration now, core::Duration frameTime) {
        if (now < _nextFrame) {
            return false;
        }
        _nextFrame = std::max(_nextFrame + frameTime, dozing(now) ? now - NAP : now);
        return true;
    }

private:
    core::Duration _nextFrame{};
    core::Duration _lastActivity{};
};

}  // namespace desktop
