/*
 * Shows AdBuddiz interstitials through the SDK; a failure event hands the request on to a backup
 * ad.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/ALSettings.h"

namespace qmgamewrapper {

class AdBudizAd final : public NetworkAdapter {
public:
    explicit AdBudizAd(const AdapterContext& context) : NetworkAdapter(context, "adbudiz") {
        // An application id of "com.example.game" gives the key "air.com.example.game".
        const auto publisherKey = "air." + _host.settings.applicationId;
        // Registered before the first SDK call, so that a failure during the calls below is
        // handled too.
        on("failedToShow", [this](const core::Value& error) { showBackupAd("Adbuddiz Failed:" + error.toText()); });
        _sdk.call("cacheAds");
        _sdk.call("setAndroidPublisherKey", {publisherKey});
        log("Creating Adbuddiz Manager with key:" + publisherKey);
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        logShowing(location);
        log("Showing Adbuddiz Ad");
        _sdk.call("showAd");
    }
};

}  // namespace qmgamewrapper
