/*
 * Turns a game's achievement and leaderboard calls into calls on the game service behind
 * `IGameServicesAPI`. Granting, showing a scoreboard and submitting a score first write to the
 * logs and then try `TestMessage`; the service is reached only when no message was shown. The
 * remaining calls go to the service directly, apart from `usingGameServices`, which is answered
 * here with a fixed true.
 */
#include "qmgamewrapper/calls/GameServiceCalls.h"

#include "core/Numbers.h"
#include "qmgamewrapper/calls/TestMessage.h"
#include "qmgamewrapper/gameservices/IGameServicesAPI.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/settings/WrapperLog.h"

namespace qmgamewrapper {

void GameServiceCalls::offerTo(GameWrapper& game) {
    auto& calls = game.calls;
    _offered += calls.add("usingGameServices", [] { return true; });
    _offered += calls.add("getGameServicesName", [this] { return _services.getName(); });
    _offered += calls.add("grantAchievement", [this](const std::string& id) { grantAchievement(id); });
    _offered += calls.add("hasAchievement", [this](const std::string& id) { return _services.hasAchievement(id); });
    _offered += calls.add("showAchievements", [this] { _services.displayAchievements(); });
    _offered += calls.add("displayScoreboard", [this](const std::string& id) { displayScoreboard(id); });
    _offered += calls.add("hideScoreboard", [this] { _services.hideScoreboard(); });
    _offered += calls.add("submitScore", [this](const std::string& id, double score, const std::string& extra) {
        submitScore(id, score, extra);
    });

    // This command reaches the service without the `TestMessage` step that the call
    // `displayScoreboard` goes through.
    _offered += game.commands.add("qmShowLeaderBoard", [this](const std::string& name) {
        _log("Show leaderboard command received for stat: " + name);
        _services.displayScoreboard(name);
    });
}

void GameServiceCalls::grantAchievement(std::string_view achievementId) const {
    // Cleaning comes first so that the log, the message and the service all see the same id:
    // "level 1" is granted as "level1".
    const auto id = core::removeWhitespace(achievementId);
    logToBoth(_log, _debug, "achievement granted:" + id);
    // On the desktop `show` puts up the message and returns true, so the service is not called. On
    // any other platform it returns false and the grant goes ahead.
    if (!_testMessage.show("Achievement granted with id:\n" + id +
                           "\n\nThe actual achievement system used will vary by environment.")) {
        _services.grantAchievement(id);
    }
}

void GameServiceCalls::displayScoreboard(const std::string& id) const {
    logToBoth(_log, _debug, "DisplayScoreboard: " + id);
    if (!_testMessage.show("Display Leaderboard with id:\n" + id +
                           "\n\nThe actual leaderboard system used will vary by environment.")) {
        _services.displayScoreboard(id);
    }
}

// `extra` goes to the service alone and appears in neither the logs nor the message. The two logs
// get the same words with different line breaks, hence the two separate writes in place of
// `logToBoth`.
void GameServiceCalls::submitScore(const std::string& id, double score, const std::string& extra) const {
    const auto submitting = "Submitting score of:" + core::formatNumber(score) + "\n with leaderboard id:";
    const std::string hint = "If you want to display a leaderboard you must call displayScoreboard";
    _log(submitting + "\n" + id + "\n" + hint);
    _debug.textDebug(submitting + id + hint);
    if (!_testMessage.show(submitting + id + "\n\n " + hint)) {
        _services.submitScore(id, score, extra);
    }
}

}  // namespace qmgamewrapper
