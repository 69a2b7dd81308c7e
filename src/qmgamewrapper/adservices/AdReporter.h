#pragma once

#include <string_view>

#include "core/Log.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper {

/// The three places where the ad code says what it does. Cheap to copy.
class AdReporter {
public:
    AdReporter(const core::Log& log, const DebugLog& debug, const TrackingManager& tracking)
        : _log(log), _debug(debug), _tracking(tracking) {}

    void trace(std::string_view line) const { _log.trace(line); }
    void log(std::string_view line) const { _debug.textDebug(line); }
    void track(std::string_view event) const { _tracking.trackCustomEvent(event); }

    void trackAndLog(std::string_view event) const {
        track(event);
        log(event);
    }

private:
    const core::Log& _log;
    const DebugLog& _debug;
    const TrackingManager& _tracking;
};

}  // namespace qmgamewrapper
