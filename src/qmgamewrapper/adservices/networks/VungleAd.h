/*
 * Plays interstitials and rewarded videos through one extension and decides from the viewing time
 * whether a reward was earned. Both kinds end in adViewed, so _showingRewardedVideo remembers
 * which was started last. The show methods set it before they play, and onAdViewed reads and
 * clears it.
 */
#pragma once

#include <utility>

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Interstitials and rewarded videos, which end with the same event.
class VungleAd final : public NetworkAdapter {
public:
    explicit VungleAd(const AdapterContext& context) : NetworkAdapter(context, "vungle") {
        on("adViewed", [this](const core::Value& view) { onAdViewed(view); });
        on("adFinished",
           [this](const core::Value& productSheet) { log("Vungle on Ad Finished:" + productSheet.toText()); });
        logEvents({{"adStarted", "Vungle onAdStarted"}});
        // Returns without throwing when the extension is missing, so the constructor still goes on
        // to register.
        start();
        offerInterstitials();
        offerRewardedVideo();
    }

    void showAd(const std::string& location) override {
        logShowing(location);
        // Cleared before playing, so that the view event of an interstitial cannot earn a reward.
        _showingRewardedVideo = false;
        if (!isAdAvailable()) {
            showBackupAd("No Ad available from Vungle.  Showing backup.");
            return;
        }
        log("Displaying interstitial ad...");
        _sdk.call("playAd");
    }

    bool isRewardedVideoAvailable(const RewardOffer& /*offer*/) override {
        log("Vungle isRewardVideoAvailable:" + spelled(isAdAvailable()));
        return isAdAvailable();
    }

    void showRewardedVideo() override {
        // Set before the call, since the view event may come from inside it. It stays false when
        // there is nothing to play.
        _showingRewardedVideo = isAdAvailable();
        if (!_showingRewardedVideo) {
            videoFail("No rewarded videos are available.");
            return;
        }
        log("Calling rewarded vungle video");
        _sdk.call("playIncentivizedAd", {"", true});
    }

private:
    /// More than this part of a video earns the reward.
    static constexpr double COMPLETE_FRACTION = 0.9;

    [[nodiscard]] bool isAdAvailable() const { return _sdk.ask("isAdAvailable"); }

    void start() const {
        if (!_sdk.present()) {
            log("Vungle is not supported.  Most likely its extension is missing.");
            return;
        }
        const auto appId = setting(keys::VUNGLE);
        // The extension takes a list of ids as its one argument, so the single id is wrapped in a
        // list of one.
        const core::Value appIds(core::Value::List(1, appId));
        log("Vungle Initialized:" + appId.toText());
        _sdk.call("start", {appIds});
        _sdk.call("setBackKeyClosesIncentivizedAd", {true});
    }

    void onAdViewed(const core::Value& view) {
        log("Vungle Ad Complete.  Was it rewarded:" + spelled(_showingRewardedVideo));
        if (!std::exchange(_showingRewardedVideo, false)) {
            return;
        }
        const auto& watched = view.member("watched");
        const auto& length = view.member("length");
        log("Calculating Length");
        log("Watched:" + watched.toText());
        log("Length:" + length.toText());
        log("watched" + watched.toText() + " of " + length.toText() + " second video.");
        // Watching 28 of 30 seconds gives about 0.93 and succeeds; 24 of 30 gives 0.8 and fails. A
        // length of 0 would make the division meaningless, so there any watched time counts.
        if (length.toNumber() == 0 ? watched.toNumber() > 0
                                   : watched.toNumber() / length.toNumber() > COMPLETE_FRACTION) {
            log("reward success");
            videoSuccess();
        } else {
            videoFail("reward fail");
        }
    }

    bool _showingRewardedVideo = false;
};

}  // namespace qmgamewrapper
