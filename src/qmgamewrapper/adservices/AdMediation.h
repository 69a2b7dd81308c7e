#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "qmgamewrapper/adservices/AdEnvironment.h"
#include "qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "qmgamewrapper/adservices/IRewardAdManager.h"

namespace qmgamewrapper {

class Pellmore;
class RewardAdManagerPellmore;

/// The whole of the host's advertising: the pair of managers that the settings choose, and an adapter for each
/// network that they name. Make it before anything else listens for keys: the HL channel takes the back key first.
class AdMediation {
public:
    /// Logs whatever fails to start, and goes on.
    explicit AdMediation(AdEnvironment environment);
    ~AdMediation();

    [[nodiscard]] IInterstitialAdManager& interstitialAdManager() const { return *_interstitialAdManager; }
    [[nodiscard]] IRewardAdManager& rewardAdManager() const { return *_rewardAdManager; }

    /// Drops the functions that the game supplied, and takes its offer off the stage. For when it is unloaded.
    void forgetGame() const { _rewardAdManager->forgetGame(); }

    /// Does nothing unless the publisher's mediation is in use.
    void reportGameStateToPublisher(const std::string& state) const;
    /// False, with nothing scheduled, unless the publisher's mediation is in use.
    [[nodiscard]] bool scheduleLocalNotification(double delaySeconds, const std::string& title,
                                                 const std::string& message) const;
    /// True when the HL channel has opened its own more-games screen, which stands in for the host's.
    [[nodiscard]] bool showChannelMoreGames() const;

private:
    void createOwnPair();
    void createPublisherPair(const Pellmore& pellmore);
    [[nodiscard]] platform::HttpRequest gameDataRequest(const std::string& call) const;

    AdEnvironment _host;
    std::unique_ptr<IInterstitialAdManager> _interstitialAdManager;
    std::unique_ptr<IRewardAdManager> _rewardAdManager;
    /// The same object as `_rewardAdManager`, or null.
    RewardAdManagerPellmore* _publisher = nullptr;
    std::vector<std::unique_ptr<AdNetworkBase>> _networks;
};

}  // namespace qmgamewrapper
