#pragma once

#include <string_view>

#include "core/Log.h"
#include "core/Signal.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {

/// The log that a game's developer reads: in the program's own output, and in the test console where there is one.
class WrapperLog {
public:
    static constexpr int INFO = 0;
    static constexpr int ERROR = 2;

    explicit WrapperLog(const core::Log& log) : _log(log) {}

    void operator()(std::string_view message, int level = INFO) const {
        _log.written.emit(level == INFO ? core::Log::Level::Trace : core::Log::Level::Error, message);
        written.emit(message, level);
    }

    core::Signal<std::string_view, int> written;

private:
    const core::Log& _log;
};

inline void logToBoth(const WrapperLog& log, const DebugLog& debug, std::string_view line) {
    log(line);
    debug.textDebug(line);
}

}  // namespace qmgamewrapper
