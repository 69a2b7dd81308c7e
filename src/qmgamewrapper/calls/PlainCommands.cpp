/*
 * Registers the game's simple commands, which write to the logs; two custom command texts also
 * trigger an advert or count towards the rate prompt.
 */
#include "qmgamewrapper/calls/PlainCommands.h"

#include "qmgamewrapper/calls/AdCalls.h"
#include "qmgamewrapper/device/RatePrompt.h"
#include "qmgamewrapper/loading/CallTable.h"
#include "qmgamewrapper/settings/WrapperLog.h"

namespace qmgamewrapper {

void PlainCommands::offerTo(CallTable& commands) {
    _offered += commands.add("qmLog", [this](const std::string& text) { logFromAPI(text); });
    _offered += commands.add("customCommand", [this](const std::string& command) { customCommand(command); });
    _offered += commands.add("qmChangeProfile", [this] { _log("onChangeProfile function"); });
    // The unnamed flag is not used, but it keeps its place in the signature so that the type is
    // still taken from the fourth argument.
    _offered += commands.add("qmReceiveStat", [this](const std::string& name, const std::string& value,
                                                     bool /*showLeaderboard*/, const std::string& type) {
        _log("Stat Received, Name:" + name + " value:" + value + " statType:" + type);
    });
}

void PlainCommands::logFromAPI(const std::string& text) const {
    _debug.textDebug("Log From API:" + text);
    _log("API log:" + text);
}

// The command is logged before it is compared, so an unknown one leaves a trace and has no other
// effect.
void PlainCommands::customCommand(const std::string& command) const {
    logFromAPI("Custom Command:" + command);
    if (command == "show3rdpartyad") {
        _adCalls.showAdvertisement("gameEndScreen");
    } else if (command == "incrementRateBox") {
        _ratePrompt.incrementEventCount();
    }
}

}  // namespace qmgamewrapper
