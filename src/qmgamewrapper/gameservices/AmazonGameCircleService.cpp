/*
 * Passes scores, achievements and requests to show them on to the GameCircle extension. The
 * constructor turns the setting's text into a list of features, and `initialize` then listens for
 * events and starts the service with that list. Readiness events only reach the debug log, so no
 * call here waits for them.
 */
#include "qmgamewrapper/gameservices/AmazonGameCircleService.h"

#include <cmath>

#include "core/Text.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {
namespace {

constexpr int COMPLETE_PERCENT = 100;

}  // namespace

AmazonGameCircleService::AmazonGameCircleService(platform::DeviceExtensions& device, std::string_view setting,
                                                 const DebugLog& debug)
    : _extension(device, EXTENSION_ID), _debug(debug) {
    // Both sides are lowered, so "LEADERBOARDS,whispersync" gives Leaderboards and Whispersync, in
    // the order of this list and not of the setting.
    for (const auto* feature : {"Achievements", "Leaderboards", "Whispersync"}) {
        if (core::contains(core::toLower(setting), core::toLower(feature))) {
            _features.emplace_back(feature);
        }
    }
    initialize();
}

void AmazonGameCircleService::initialize() {
    const core::Value features(_features);
    _debug.textDebug("Creating game circle with features:" + features.toText());
    // Connected before "start" is sent, so that a readiness event raised during that call is not
    // missed.
    _events = _extension.onAny([this](const platform::ExtensionEvent& event) { logReadiness(event); });
    _extension.send("start", {features});
}

void AmazonGameCircleService::displayScoreboard(std::string_view scoreboardId) {
    _debug.textDebug("Showing Leaderboard:" + std::string(scoreboardId));
    _extension.send("showLeaderboards");
}

void AmazonGameCircleService::submitScore(std::string_view scoreboardId, double score, std::string_view /*extra*/) {
    // The fraction is cut towards zero: 1234.9 goes out as 1234 and -2.7 as -2. Infinity and NaN
    // become 0.
    _extension.send("submitScore", {scoreboardId, std::isfinite(score) ? std::trunc(score) : 0});
}

void AmazonGameCircleService::grantAchievement(std::string_view achievementId) {
    _extension.send("submitAchievement", {achievementId, COMPLETE_PERCENT});
}

void AmazonGameCircleService::logReadiness(const platform::ExtensionEvent& event) const {
    if (event.code == "serviceReady") {
        _debug.textDebug("Gamecircle is ready to be used. " + event.data.toText());
    } else if (event.code == "serviceNotReady") {
        _debug.textDebug("Gamecircle NOT READY " + event.data.toText());
    }
}

}  // namespace qmgamewrapper
