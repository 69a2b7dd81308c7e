/*
 * Bridges ChartBoost to the ad managers. The constructor subscribes to two events, then starts the
 * network with two settings and offers interstitials. A show request only hands the location on,
 * so its outcome is reported through those events.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

class ChartBoostAd final : public NetworkAdapter {
public:
    explicit ChartBoostAd(const AdapterContext& context) : NetworkAdapter(context, "chartboost") {
        log("Starting to create chartboost manager.");
        on("interstitialShown",
           [this](const core::Value& location) { log("Chartboost: on Interstitial showed: " + location.toText()); });
        // A failed load is what brings in the backup ad; the location appears only in the log.
        on("interstitialFailedToLoad", [this](const core::Value& location) {
            showBackupAd("Chartboost: on Interstitial failed to load: " + location.toText());
        });
        _sdk.call("start", {setting(keys::CHARTBOOST), setting(keys::CHARTBOOST_SIGNATURE)});
        log("ChartBoost Init Complete");
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        log("Showing ChartBoost Ad");
        logShowing(location);
        _sdk.call("showInterstitial", {location});
    }
};

}  // namespace qmgamewrapper
