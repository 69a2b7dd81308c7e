#pragma once

#include <string>
#include <utility>

#include "qmgamewrapper/adservices/AdReporter.h"
#include "qmgamewrapper/adservices/RewardOffer.h"

namespace qmgamewrapper {

/// An ad network as the managers see it. They may call any operation on any network; a network answers only by
/// calling `showBackupAd`, `videoSuccess` or `videoFail` of a manager, at once or later.
class AdNetworkBase {
public:
    AdNetworkBase(std::string networkName, AdReporter reporter)
        : _reporter(reporter), _networkName(std::move(networkName)) {
        _reporter.log("Created Ad Provider:" + _networkName);
    }
    AdNetworkBase(const AdNetworkBase&) = delete;
    AdNetworkBase& operator=(const AdNetworkBase&) = delete;
    virtual ~AdNetworkBase() = default;

    /// The key by which the server's lists select the network.
    [[nodiscard]] const std::string& networkName() const { return _networkName; }

    /// The part of starting that may fail after a manager has been given this object, which is kept even then.
    virtual void init() {}

    virtual void showAd(const std::string& location) { logShowing(location); }
    /// The video may have gone since it was said to be available.
    virtual void showRewardedVideo() {}
    /// Answers without waiting for the network.
    virtual bool isRewardedVideoAvailable(const RewardOffer& /*offer*/) { return false; }
    /// True for a network with opt-in and result screens of its own, which also tells the game the result itself.
    [[nodiscard]] virtual bool includesRewardUI() const { return false; }
    [[nodiscard]] virtual bool isSupportsMoreGames() const { return false; }
    virtual void showMoreGames() {}
    virtual void receiveGameState(const std::string& /*gameState*/) {}
    virtual void pause() {}
    virtual void resume() {}

    /// For information: what makes a network a rewarded one is its registration.
    bool supportsRewardedVideo = false;

protected:
    void logShowing(const std::string& location) const {
        _reporter.log("Showing ad in location:" + location + " using provider:" + _networkName);
    }

    AdReporter _reporter;

private:
    std::string _networkName;
};

}  // namespace qmgamewrapper
