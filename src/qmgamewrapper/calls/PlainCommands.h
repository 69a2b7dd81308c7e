#pragma once

#include <string>

namespace qmgamewrapper {

class AdCalls;
class CallTable;
class DebugLog;
class RatePrompt;
class WrapperLog;

/// The game's commands that do little more than write to the logs.
struct PlainCommands {
    void offerTo(CallTable& commands) const;

    const AdCalls& adCalls;
    const RatePrompt& ratePrompt;
    const DebugLog& debug;
    const WrapperLog& log;

private:
    void logFromAPI(const std::string& text) const;
    void customCommand(const std::string& command) const;
};

}  // namespace qmgamewrapper
