/*
 * Creates an AppSponsor interstitial for the configured zone, loads it at startup and presents it
 * on request if it is ready.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Asks for one load; further ones are up to the network.
class AppSponsorAd final : public NetworkAdapter {
public:
    explicit AppSponsorAd(const AdapterContext& context) : NetworkAdapter(context, "appsponsor") {
        const auto zoneId = setting(keys::APPSPONSOR);
        // These events are only logged. After "loadFailed" the backup comes with the next request,
        // when the ad turns out not to be ready. Set up before the load so that its events are
        // seen.
        logEventCodes("AppSponsor Ad status:",
                      {"adCached", "adWillAppear", "adWillDisappear", "loadFailed", "rewardEnded"});
        log("Starting AppSponsor Instance. ZoneID:" + zoneId.toText());
        _sdk.call("createInterstitial", {zoneId});
        log("AppSponsor : Intersitial Unit Created");
        _sdk.call("load");
        log("AppSponsor Preload Started");
        log("AppSponsor Events setup");
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        log("AppSponsor trying to show an ad");
        // Asked at the moment of showing, since the load runs on its own and may not have
        // finished.
        if (!_sdk.ask("isReady")) {
            showBackupAd("AppSponsor: Its not ready.  Showing a backup.");
            return;
        }
        log("AppSponsor Ad.showAd isReady");
        logShowing(location);
        _sdk.call("presentAd");
    }
};

}  // namespace qmgamewrapper
