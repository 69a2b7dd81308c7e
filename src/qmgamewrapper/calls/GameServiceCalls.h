#pragma once

#include <string>
#include <string_view>

#include "core/Handle.h"

namespace qmgamewrapper {

class DebugLog;
class GameWrapper;
class IGameServicesAPI;
class TestMessage;
class WrapperLog;

/// What a game may ask of leaderboards and achievements.
class GameServiceCalls {
public:
    GameServiceCalls(IGameServicesAPI& services, const TestMessage& testMessage, const DebugLog& debug,
                     const WrapperLog& log)
        : _services(services), _testMessage(testMessage), _debug(debug), _log(log) {}

    void offerTo(GameWrapper& game);
    /// White space in the id is dropped.
    void grantAchievement(std::string_view achievementId) const;

private:
    void displayScoreboard(const std::string& id) const;
    void submitScore(const std::string& id, double score, const std::string& extra) const;

    IGameServicesAPI& _services;
    const TestMessage& _testMessage;
    const DebugLog& _debug;
    const WrapperLog& _log;
    core::Handles _offered;
};

}  // namespace qmgamewrapper
