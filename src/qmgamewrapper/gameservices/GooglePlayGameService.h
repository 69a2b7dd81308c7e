#pragma once

#include <functional>

#include "qmgamewrapper/device/Extension.h"
#include "qmgamewrapper/gameservices/IGameServicesAPI.h"

namespace qmgamewrapper {

class ALSettings;
class DebugLog;

/// Google Play's leaderboards and achievements, whose ids are the sub-settings of "goo". One failed sign-in
/// switches the service off for the run.
class GooglePlayGameService final : public IGameServicesAPI {
public:
    static constexpr std::string_view EXTENSION_ID = "games.googlePlay";

    using GameNotifier = std::function<void(const std::string& message)>;

    GooglePlayGameService(platform::DeviceExtensions& device, const ALSettings& settings, const DebugLog& debug,
                          GameNotifier notifyGame);

    void initialize() override;
    [[nodiscard]] std::string getName() const override { return "GooglePlayGameServices"; }
    /// While the player is signed out these two only start a sign-in.
    void displayScoreboard(std::string_view scoreboardId) override;
    void submitScore(std::string_view scoreboardId, double score, std::string_view extra) override;
    void displayAchievements() override;
    void grantAchievement(std::string_view achievementId) override;

private:
    void handleEvent(std::string_view code);
    [[nodiscard]] bool needsSignIn() const { return _available && !_extension.ask("isSignedIn"); }
    /// Logs the refusal under the name `operation`.
    [[nodiscard]] bool checkSupported(std::string_view operation) const;
    /// Null for an id that the setting does not map.
    [[nodiscard]] core::Value playId(std::string_view gameId) const;

    Extension _extension;
    const ALSettings& _settings;
    const DebugLog& _debug;
    GameNotifier _notifyGame;
    bool _initialized = false;
    /// The device has the service; a failed sign-in does not change this.
    bool _available = false;
    bool _supported = false;
    core::Connection _events;
};

}  // namespace qmgamewrapper
