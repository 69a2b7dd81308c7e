#pragma once

#include <string>

#include "qmgamewrapper/adservices/networks/HyprMXExtension.h"
#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/adservices/networks/RetryTimer.h"

namespace qmgamewrapper {

/// Rewarded videos only. Registers once it has a user id, and from then on keeps an offer prepared.
class HyprMX final : public NetworkAdapter {
public:
    explicit HyprMX(const AdapterContext& context);

    void init() override;
    bool isRewardedVideoAvailable(const RewardOffer& offer) override;
    void showRewardedVideo() override;
    void pause() override { _retryTimer.stop(); }
    void resume() override { _retryTimer.start(); }

private:
    void start(const std::string& userId);
    void onEvent(const std::string& name);
    void onPrepared(const std::string& trackedAs, bool ready);
    void checkReadiness();
    void recheck();

    HyprMXExtension _hyprmxExtension;
    bool _rewardReady = false;
    /// Asks again for a missing offer.
    RetryTimer _retryTimer;
    /// Refreshes a prepared one.
    RetryTimer _longRetryTimer;
};

}  // namespace qmgamewrapper
