/*
 * Drives one rewarded-video network through its device extension, from user id to credited reward.
 * Construction starts the extension, init asks for the user id, and the answer leads to start,
 * which listens, initialises the videos and offers itself to the reward manager. From then on the
 * extension's events set the readiness flag that the manager's questions are answered from.
 */
#pragma once

#include <utility>

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Rewarded videos only. Registers once it has a user id.
class SupersonicAd final : public NetworkAdapter {
public:
    explicit SupersonicAd(const AdapterContext& context) : NetworkAdapter(context, "supersonic") {
        log("Creating Supersonic Manager");
        _sdk.call("start");
    }

    void init() override {
        log("Supersonic Manager(" + _applicationKey.toText() + ") - get the Ad Id");
        requestUserId("Supersonic Manager", [this](const std::string& userId) { start(userId); });
    }

    bool isRewardedVideoAvailable(const RewardOffer& /*offer*/) override { return _rewardReady; }

    void showRewardedVideo() override {
        if (_rewardReady) {
            track("showingRewardVideo");
            _sdk.call("showRewardedVideo");
        } else {
            trackAndLog("showAttemptFail");
            videoFail();
        }
    }

private:
    void start(const std::string& userId) {
        log("Supersonic Init - " + _applicationKey.toText() + " / " + userId);
        // The handlers go in before initRewardedVideo, because the extension may answer from
        // inside that call.
        on("rewardedVideoInitialized", [this](const core::Value& adUnits) { onOffers(adUnits); });
        on("initializationFailed", [this](const core::Value& message) { onError(message.toText()); });
        on("noMoreOffers", [this](const core::Value&) { onOffers(0); });
        on("adCredited", [this](const core::Value& message) { onCredited(message.toText()); });
        on("videoClosed", [this](const core::Value&) { onClosed(); });
        _sdk.call("initRewardedVideo", {_applicationKey, userId});
        offerRewardedVideo();
    }

    void onOffers(const core::Value& count) {
        // A count of 3 makes the video ready and logs "offerCount-3"; noMoreOffers arrives here as
        // 0 and clears the flag.
        _rewardReady = count.toNumber() > 0;
        trackAndLog(_rewardReady ? "onOffersAvailable" : "onNoOffersAvailable");
        if (_rewardReady) {
            log("offerCount-" + count.toText());
        }
    }

    void onError(const std::string& message) {
        trackAndLog("onError");
        // Goes straight to the reporter, so the message is tracked without the network's name
        // behind it.
        _reporter.trackAndLog("errorDetails-" + message);
        _rewardReady = false;
    }

    void onCredited(const std::string& message) {
        track("rewardComplete");
        log(named("rewardComplete") + " (" + message + ")");
        _completed = true;
        videoSuccess();
    }

    void onClosed() {
        // Closing after a credit only clears the flag, as onCredited has already reported success.
        // Closing without one is the failure, so each close leaves the flag false for the next
        // video.
        if (!std::exchange(_completed, false)) {
            trackAndLog("rewardFail");
            videoFail();
        }
    }

    core::Value _applicationKey = subSetting(keys::SUPERSONIC, "applicationKey");
    bool _rewardReady = false;
    /// From a video's credit to its close.
    bool _completed = false;
};

}  // namespace qmgamewrapper
