/*
 * Serves AppLovin interstitials on demand and rewarded videos loaded ahead. Both kinds report
 * through the same load event, so two flags keep them apart: one says that a video is waiting, the
 * other that a request for an interstitial may still need a backup. The reward event then settles
 * how a shown video ended.
 */
#pragma once

#include <utility>

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"

namespace qmgamewrapper {

/// Interstitials and rewarded videos. Only an accepted reward preloads the next video.
class ApplovinAd final : public NetworkAdapter {
public:
    explicit ApplovinAd(const AdapterContext& context) : NetworkAdapter(context, "applovin") {
        log("Creating Applovin Ad");
        // Both handlers must be registered before the SDK is initialised and the first preload
        // starts.
        on("load", [this](const core::Value& event) { onLoad(event); });
        on("reward", [this](const core::Value& event) { onReward(event); });
        _sdk.call("setSdkKey", {buildValue("ads.appLovinSdkKey")});
        _sdk.call("setVerboseLogging", {true});
        _sdk.call("initialize");
        log("Applovin Preloading Reward Ad");
        _sdk.call("preloadRewardedVideo");
        offerInterstitials();
        offerRewardedVideo();
    }

    void showAd(const std::string& location) override {
        logShowing(location);
        // Set before the call, so that a failure reported during it already finds the request.
        _adRequested = true;
        _sdk.call("loadAndShowInterstitial");
    }

    bool isRewardedVideoAvailable(const RewardOffer& /*offer*/) override {
        track("isRewardVideoAvailable");
        log("AppLovin isRewardedVideoAvailable?  Returning:" + spelled(_rewardVideoAvailable));
        return _rewardVideoAvailable;
    }

    void showRewardedVideo() override {
        // One load is good for one showing; the flag stays down until another rewarded load
        // succeeds.
        _rewardVideoAvailable = false;
        _sdk.call("showRewardedVideo");
    }

private:
    void onLoad(const core::Value& event) {
        log("AppLovin adLoadEvent with adType:" + event.member("kind").toText());
        if (event.member("success").truthy()) {
            // The old value is kept with "or", so a successful interstitial load does not wipe out
            // a waiting video.
            _rewardVideoAvailable = _rewardVideoAvailable || event.member("kind") == "rewarded";
            log("AppLovin was succesful");
            return;
        }
        const auto error = event.member("error").toText();
        log(error == "noFill" ? "AppLovin Ad Failed, no fill." : "AppLovin Ad Failed, for someting else:" + error);
        // Reads and clears the flag in one step, so a request gets at most one backup. After one
        // showAd, a first failed load shows the backup and a second is only logged. A preload that
        // fails with no request open shows nothing.
        if (std::exchange(_adRequested, false)) {
            showBackupAd();
        }
    }

    void onReward(const core::Value& event) const {
        const auto& result = event.member("result");
        if (result == "accepted") {
            videoSuccess();
            _sdk.call("preloadRewardedVideo");
        } else if (result == "overQuota") {
            videoFail("AppLovin Ad Failed, over quota");
        } else if (result == "rejected") {
            videoFail("AppLovin Ad Failed, reward rejected by server");
        } else if (result == "declined") {
            videoFail("AppLovin Ad Failed, user declined");
        } else {
            // Catches every result not named above, a missing one included, so each reward event
            // ends in either success or failure.
            videoFail("AppLovin Ad Failed, with error:" + event.member("error").toText());
        }
    }

    // Raised by a successful load of the kind "rewarded" and lowered as soon as a video is shown.
    bool _rewardVideoAvailable = false;
    /// From a request for an interstitial until a load of either kind fails.
    bool _adRequested = false;
};

}  // namespace qmgamewrapper
