#pragma once

#include <memory>
#include <vector>

#include "qmgamewrapper/gameservices/IGameServicesAPI.h"

namespace qmgamewrapper {

/// All game services as one: each call goes to every service in the order of adding, until one throws.
class GameServicesManager final : public IGameServicesAPI {
public:
    void addProvider(std::unique_ptr<IGameServicesAPI> service) { _activeServices.push_back(std::move(service)); }

    [[nodiscard]] std::string getName() const override { return "Game Service Manager"; }
    void openOverlay() override;
    void displayScoreboard(std::string_view scoreboardId) override;
    void hideScoreboard() override;
    void submitScore(std::string_view scoreboardId, double score, std::string_view extra) override;
    void displayAchievements() override;
    void grantAchievement(std::string_view achievementId) override;
    void receiveGameState(std::string_view gameState) override;
    /// These ask every service, and say yes if any does.
    [[nodiscard]] bool hasAchievement(std::string_view achievementId) override;
    [[nodiscard]] bool disableAds() override;

private:
    std::vector<std::unique_ptr<IGameServicesAPI>> _activeServices;
};

}  // namespace qmgamewrapper
