/*
 * Sends a line nowhere, to the device signal alone, or to device, trace and console in turn.
 */
#include "qmgamewrapper/settings/DebugLog.h"

#include <string>

namespace qmgamewrapper {

void DebugLog::textDebug(std::string_view line) const {
    if (_showDebugLogcat) {
        deviceLine.emit(line);
    }
    if (_showDebug) {
        _log.trace("[DEBUG] " + std::string(line));
        consoleLine.emit(line);
    }
}

}  // namespace qmgamewrapper
