#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qmgamewrapper/adservices/AdEnvironment.h"
#include "qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper {

/// The whole of the host's advertising: the pair of managers that the settings choose, and an adapter for each
/// network that they name. Make it before anything else listens for keys: the HL channel takes the back key first.
class AdMediation {
public:
    /// Logs whatever fails to start, and goes on.
    explicit AdMediation(AdEnvironment environment);
    ~AdMediation();

    [[nodiscard]] IInterstitialAdManager& interstitialAdManager() const;
    [[nodiscard]] IRewardAdManager& rewardAdManager() const;

    /// Drops the functions that the game supplied, and takes its offer off the stage. For when it is unloaded.
    void forgetGame();

    /// Does nothing unless the publisher's mediation is in use.
    void reportGameStateToPublisher(const std::string& state);
    /// False, with nothing scheduled, unless the publisher's mediation is in use.
    bool scheduleLocalNotification(double delaySeconds, const std::string& title, const std::string& message);
    /// True when the HL channel has opened its own more-games screen, which stands in for the host's.
    bool showChannelMoreGames();
};

}  // namespace qmgamewrapper
