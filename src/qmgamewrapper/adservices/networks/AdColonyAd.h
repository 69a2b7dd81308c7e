/*
 * Plays AdColony rewarded videos for one zone and turns the network's status events into success
 * or failure. Availability is asked of the SDK each time, both when the host checks and again
 * before showing. The outcome comes later, in a status code that carries the reward result.
 */
#pragma once

#include "core/Text.h"
#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Rewarded videos only.
class AdColonyAd final : public NetworkAdapter {
public:
    explicit AdColonyAd(const AdapterContext& context) : NetworkAdapter(context, "adcolony") {
        log("Creating AdColony Manager");
        if (_sdk.present()) {
            const auto appId = subSetting(keys::ADCOLONY, "appID");
            // Listens before configuring, so that statuses raised by the configuration are not
            // missed.
            onAny([this](const platform::ExtensionEvent& status) { onStatus(status.code); });
            _sdk.call("configure", {APP_VERSION, appId, _rewardZone});
            log("Adcolony Configure complete.  Using appID:" + appId.toText() + " and zoneID:" + _rewardZone.toText());
        }
        offerRewardedVideo();
    }

    bool isRewardedVideoAvailable(const RewardOffer& /*offer*/) override {
        const bool available = hasVideo();
        log("AdColony isRewardVideoAvailable:" + spelled(available));
        return available;
    }

    void showRewardedVideo() override {
        if (hasVideo()) {
            _sdk.call("showRewardedVideo", {_rewardZone, false});
        } else {
            // The video may have gone since the host's check, so the request is answered with a
            // failure instead of being left open.
            videoFail("AdColony reward video not available");
        }
    }

private:
    static constexpr const char* APP_VERSION = "1.0";

    [[nodiscard]] bool hasVideo() const { return _sdk.ask("isRewardedVideoAvailable", {_rewardZone}); }

    void onStatus(const std::string& code) const {
        log("AdColony: StatusEvent:" + code);
        if (!core::contains(code, "V4VCReward")) {
            return;
        }
        // "V4VCReward|true|5" splits into three fields, the second "true", and counts as success.
        // "V4VCReward|false" fails, and so does a bare "V4VCReward", where the size check prevents
        // a read past the end.
        if (const auto fields = core::split(code, '|'); fields.size() > 1 && fields[1] == "true") {
            videoSuccess();
        } else {
            videoFail();
        }
    }

    // Initialised before the constructor body runs, which passes it to the SDK.
    core::Value _rewardZone = subSetting(keys::ADCOLONY, "rewardZone");
};

}  // namespace qmgamewrapper
