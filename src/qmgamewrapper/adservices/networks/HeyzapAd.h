/*
 * Adapts Heyzap: the constructor listens for failures, starts the network with the publisher key
 * and then offers interstitials. Showing is a request without a location, which is used only for
 * logging.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

class HeyzapAd final : public NetworkAdapter {
public:
    explicit HeyzapAd(const AdapterContext& context) : NetworkAdapter(context, "heyzap") {
        const auto publisherKey = setting(keys::HEYZAP);
        // A failed show calls the backup, whereas a failed fetch is only logged.
        on("showFailed", [this](const core::Value&) { showBackupAd("Heyzap Ad Failed"); });
        logEvents({{"fetchFailed", "Heyzap Fetch Failed"}});
        log("Trying to start Heyzap instance with publisherKey:" + publisherKey.toText());
        _sdk.call("start", {publisherKey});
        log("Heyzap Instance created succesfully");
        log("Setting up Heyzap Events");
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        log("Heyzap showAd()");
        _sdk.call("showInterstitial");
        log("Heyzap showAd() completed");
        logShowing(location);
    }
};

}  // namespace qmgamewrapper
