#include "qmgamewrapper/calls/PlainCommands.h"

#include "qmgamewrapper/calls/AdCalls.h"
#include "qmgamewrapper/device/RatePrompt.h"
#include "qmgamewrapper/loading/CallTable.h"
#include "qmgamewrapper/settings/WrapperLog.h"

namespace qmgamewrapper {

void PlainCommands::offerTo(CallTable& commands) const {
    commands.add("qmLog", [this](const std::string& text) { logFromAPI(text); });
    commands.add("customCommand", [this](const std::string& command) { customCommand(command); });
    commands.add("qmChangeProfile", [this] { log("onChangeProfile function"); });
    commands.add("qmReceiveStat", [this](const std::string& name, const std::string& value, bool /*showLeaderboard*/,
                                         const std::string& type) {
        log("Stat Received, Name:" + name + " value:" + value + " statType:" + type);
    });
}

void PlainCommands::logFromAPI(const std::string& text) const {
    debug.textDebug("Log From API:" + text);
    log("API log:" + text);
}

void PlainCommands::customCommand(const std::string& command) const {
    logFromAPI("Custom Command:" + command);
    if (command == "show3rdpartyad") {
        adCalls.showAdvertisement("gameEndScreen");
    } else if (command == "incrementRateBox") {
        ratePrompt.incrementEventCount();
    }
}

}  // namespace qmgamewrapper
