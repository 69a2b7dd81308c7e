/*
 * Initialises AppNext with its configured key and shows its popup whenever an interstitial is
 * asked for.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Never reports a failure.
class AppNextAd final : public NetworkAdapter {
public:
    explicit AppNextAd(const AdapterContext& context) : NetworkAdapter(context, "appnext") {
        log("Starting AppNext Instance");
        _sdk.call("initialize", {setting(keys::APPNEXT)});
        _sdk.call("setOffersEmailSignUp", {false});
        // Comes last, so the SDK has been initialised before a request for an ad can arrive.
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        logShowing(location);
        log("Showing AppNext Ad");
        _sdk.call("showPopup");
    }
};

}  // namespace qmgamewrapper
