/*
 * Adapts GameHouse, whose show call answers directly with a result text. The constructor starts
 * the network and its requests before offering interstitials; the events are only logged, so the
 * backup decision rests on that result.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Never registers where it is not supported.
class GameHouseAd final : public NetworkAdapter {
public:
    explicit GameHouseAd(const AdapterContext& context) : NetworkAdapter(context, "gamehouse") {
        if (!_sdk.present()) {
            return;
        }
        logEventCodes("gamehouse onAdEvent:", {"adReceived", "adFailed", "adOpened", "adClosed", "leftApplication"});
        _sdk.call("start", {setting(keys::GAMEHOUSE)});
        _sdk.call("beginRequestingInterstitials");
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        logShowing(location);
        const auto result = _sdk.call("presentInterstitial", {"interstitial"}).toText();
        log("Show AdResult from gamehouse Adapter:" + result);
        // Only the exact text "presented" counts as success; "failed" or an empty result calls the
        // backup.
        if (result == "presented") {
            log("Ad displayed!");
        } else {
            showBackupAd("Ad failed for:" + networkName());
        }
    }
};

}  // namespace qmgamewrapper
