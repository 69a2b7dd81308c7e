#pragma once

#include <string>
#include <string_view>

namespace qmgamewrapper {

/// Outside software that keeps leaderboards, achievements or rewards. Ids are the game's own. A service overrides
/// what it offers; the rest does nothing.
class IGameServicesAPI {
public:
    virtual ~IGameServicesAPI() = default;

    /// Each service calls this on itself when it is made.
    virtual void initialize() {}
    [[nodiscard]] virtual std::string getName() const = 0;
    virtual void openOverlay() {}
    virtual void displayScoreboard(std::string_view /*scoreboardId*/) {}
    virtual void hideScoreboard() {}
    virtual void submitScore(std::string_view /*scoreboardId*/, double /*score*/, std::string_view /*extra*/) {}
    virtual void displayAchievements() {}
    virtual void grantAchievement(std::string_view /*achievementId*/) {}
    [[nodiscard]] virtual bool hasAchievement(std::string_view /*achievementId*/) { return false; }
    virtual void receiveGameState(std::string_view /*gameState*/) {}
    /// Whether the service wants the next interstitial advert left out.
    [[nodiscard]] virtual bool disableAds() { return false; }
};

}  // namespace qmgamewrapper
