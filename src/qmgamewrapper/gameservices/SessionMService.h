#pragma once

#include <functional>

#include "qmgamewrapper/device/Extension.h"
#include "qmgamewrapper/gameservices/IGameServicesAPI.h"
#include "qmgamewrapper/gameservices/StoreButton.h"

namespace qmgamewrapper {

class DebugLog;

/// Turns achievements into rewards, and shows those in place of adverts for as long as the player claims them.
class SessionMService final : public IGameServicesAPI {
public:
    static constexpr std::string_view EXTENSION_ID = "rewards.sessionM";

    using AdRequest = std::function<void(const std::string& location)>;

    [[nodiscard]] static bool isSupported(platform::DeviceExtensions& device) {
        return Extension(device, EXTENSION_ID).present();
    }

    /// Throws when the session cannot be started.
    SessionMService(platform::DeviceExtensions& device, std::string_view applicationId, const DebugLog& debug,
                    platform::Container& stage, const platform::Fonts& fonts, AdRequest showForcedAd);

    [[nodiscard]] std::string getName() const override { return "sessionM"; }
    void grantAchievement(std::string_view achievementId) override;
    void receiveGameState(std::string_view gameState) override;
    [[nodiscard]] bool disableAds() override;

private:
    static constexpr int MOST_CLOSINGS_IN_A_ROW = 2;

    void handleEvent(const platform::ExtensionEvent& event);
    void openPortal();
    void presentAchievement() const { _extension.send("presentActivity", {"ACHIEVEMENT"}); }
    [[nodiscard]] bool hasUnclaimedAchievement() const { return _extension.ask("getUnclaimedAchievement"); }
    [[nodiscard]] bool playerClaimsRewards() const { return _rewardsClosed <= MOST_CLOSINGS_IN_A_ROW; }

    Extension _extension;
    const DebugLog& _debug;
    AdRequest _showForcedAd;
    /// How many rewards in a row the player has closed without claiming them.
    int _rewardsClosed = 0;
    StoreButton _storeButton;
    core::Connection _events;
};

}  // namespace qmgamewrapper
