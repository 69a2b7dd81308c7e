#pragma once

#include "qmgamewrapper/device/Extension.h"
#include "qmgamewrapper/gameservices/IGameServicesAPI.h"

namespace qmgamewrapper {

class DebugLog;

/// GameCircle's leaderboards and achievements, under the game's own ids.
class AmazonGameCircleService final : public IGameServicesAPI {
public:
    static constexpr std::string_view EXTENSION_ID = "games.gameCircle";

    /// Asks for each feature whose name `setting` holds anywhere, in any case.
    AmazonGameCircleService(platform::DeviceExtensions& device, std::string_view setting, const DebugLog& debug);

    void initialize() override;
    [[nodiscard]] std::string getName() const override { return "amazongamecircle"; }
    /// Shows all leaderboards.
    void displayScoreboard(std::string_view scoreboardId) override;
    void submitScore(std::string_view scoreboardId, double score, std::string_view extra) override;
    void displayAchievements() override { _extension.send("showAchievements"); }
    void grantAchievement(std::string_view achievementId) override;

private:
    void logReadiness(const platform::ExtensionEvent& event) const;

    Extension _extension;
    const DebugLog& _debug;
    core::Value::List _features;
    core::Connection _events;
};

}  // namespace qmgamewrapper
