#pragma once

#include <string_view>

#include "core/Log.h"
#include "core/Signal.h"

namespace qmgamewrapper {

/// The host's debug log. Where its lines go is decided by the setting "dbg"; by default they go nowhere.
class DebugLog {
public:
    /// The tag of the host's lines in the device log.
    static constexpr std::string_view TAG = "QMGameWrapper";

    /// `mode` is "true" for the device log, the trace output and the console, or "logcat" for the device log alone.
    DebugLog(const core::Log& log, std::string_view mode)
        : _log(log), _showDebug(mode == "true"), _showDebugLogcat(_showDebug || mode == "logcat") {}

    void textDebug(std::string_view line) const;

    core::Signal<std::string_view> deviceLine;
    core::Signal<std::string_view> consoleLine;

private:
    const core::Log& _log;
    bool _showDebug;
    bool _showDebugLogcat;
};

}  // namespace qmgamewrapper
