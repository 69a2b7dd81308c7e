/*
 * Declares the object that registers these commands and holds their handles; its handlers use the
 * references given at construction, so what those refer to must outlive it.
 */
#pragma once

#include <string>

#include "core/Handle.h"

namespace qmgamewrapper {

class AdCalls;
class CallTable;
class DebugLog;
class RatePrompt;
class WrapperLog;

/// The game's commands that do little more than write to the logs.
class PlainCommands {
public:
    PlainCommands(const AdCalls& adCalls, const RatePrompt& ratePrompt, const DebugLog& debug, const WrapperLog& log)
        : _adCalls(adCalls), _ratePrompt(ratePrompt), _debug(debug), _log(log) {}

    // The handlers registered here capture `this`, so the object must stay at its address while
    // they can be called.
    void offerTo(CallTable& commands);

private:
    // Writes to both logs, each with its own prefix; `customCommand` goes through it too.
    void logFromAPI(const std::string& text) const;
    void customCommand(const std::string& command) const;

    const AdCalls& _adCalls;
    const RatePrompt& _ratePrompt;
    const DebugLog& _debug;
    const WrapperLog& _log;
    core::Handles _offered;
};

}  // namespace qmgamewrapper
