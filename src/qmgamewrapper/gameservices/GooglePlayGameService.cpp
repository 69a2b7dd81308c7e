/*
 * Drives the Google Play extension and reports the results of score submissions to the game. Two
 * flags steer it: `_available` records that "create" worked and lets scoreboard and score calls
 * start a sign-in, while `_supported` also falls on a failed sign-in and then stops the requests
 * themselves. Later outcomes arrive as events in `handleEvent`.
 */
#include "qmgamewrapper/gameservices/GooglePlayGameService.h"

#include <utility>

#include "core/Nullable.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

GooglePlayGameService::GooglePlayGameService(platform::DeviceExtensions& device, const ALSettings& settings,
                                             const DebugLog& debug, GameNotifier notifyGame)
    : _extension(device, EXTENSION_ID), _settings(settings), _debug(debug), _notifyGame(std::move(notifyGame)) {
    _debug.textDebug("Creating GooglePlay Game Service");
    initialize();
}

void GooglePlayGameService::initialize() {
    // The constructor has already run this, so a further call returns here and neither creates the
    // service nor connects the events twice.
    if (std::exchange(_initialized, true)) {
        return;
    }
    _available = _extension.send("create");
    _supported = _available;
    if (!_supported) {
        return _debug.textDebug("GooglePlay Service Not Supported");
    }
    // Connected before "signIn" is sent, so that its outcome cannot be missed.
    _events = _extension.onAny([this](const platform::ExtensionEvent& event) { handleEvent(event.code); });
    _extension.send("signIn");
}

void GooglePlayGameService::displayScoreboard(std::string_view scoreboardId) {
    // When the device lacks the service, `needsSignIn` is false without asking the extension, and
    // `checkSupported` then logs the refusal.
    if (needsSignIn()) {
        _extension.send("signIn");
    } else if (checkSupported("DisplayScoreboard")) {
        _extension.send("showLeaderboard", {playId(scoreboardId)});
    }
}

void GooglePlayGameService::submitScore(std::string_view scoreboardId, double score, std::string_view /*extra*/) {
    if (needsSignIn()) {
        // The score is not kept for after the sign-in; only a new call submits it.
        _debug.textDebug("Submit Score, but GooglePlay service not signed in");
        _extension.send("signIn");
    } else if (checkSupported("Submit Score") && !_extension.send("submitScore", {playId(scoreboardId), score})) {
        // Reached when the request itself could not be sent. For one that was sent, the result
        // comes later, from the submitScore events in `handleEvent`.
        _notifyGame("qmScoreSubmitFailed");
    }
}

void GooglePlayGameService::displayAchievements() {
    // Unlike the scoreboard and score calls, this one and `grantAchievement` start no sign-in.
    if (checkSupported("DisplayAchievements")) {
        _extension.send("showAchievements");
    }
}

void GooglePlayGameService::grantAchievement(std::string_view achievementId) {
    if (checkSupported("Grant Achievement")) {
        _extension.send("unlockAchievement", {playId(achievementId)});
    }
}

void GooglePlayGameService::handleEvent(std::string_view code) {
    if (code == "signInSucceeded") {
        _debug.textDebug("Signed into GooglePlay Services.");
    } else if (code == "signInFailed") {
        _debug.textDebug("something went wrong signing into GooglePlay Services.");
        // Nothing sets this back to true; a later "signInSucceeded" is only logged.
        _supported = false;
    } else if (code == "submitScoreSucceeded") {
        _notifyGame("qmScoreSubmitSuccess");
    } else if (code == "submitScoreFailed") {
        _notifyGame("qmScoreSubmitFailed");
    }
}

bool GooglePlayGameService::checkSupported(std::string_view operation) const {
    if (!_supported) {
        _debug.textDebug(std::string(operation) + ", but GooglePlay service is not supported");
    }
    return _supported;
}

core::Value GooglePlayGameService::playId(std::string_view gameId) const {
    // The sub-setting named by the game's id holds the id that is sent to Google Play.
    return core::orNull(_settings.getSubSetting(keys::GOOGLE_PLAY_GAMES, gameId));
}

}  // namespace qmgamewrapper
