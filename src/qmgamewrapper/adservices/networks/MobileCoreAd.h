/*
 * Adapts mobileCore, using an offerwall for interstitials and game states for the sticky advert.
 * The constructor listens to all statuses before starting the network, then offers interstitials.
 * A failed offerwall is reported through a status, which calls the backup.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"

namespace qmgamewrapper {

/// Shows its offerwall as the interstitial, and a sticky advert from the end of a game to the next game state.
class MobileCoreAd final : public NetworkAdapter {
public:
    explicit MobileCoreAd(const AdapterContext& context) : NetworkAdapter(context, "mobilecore") {
        onAny([this](const platform::ExtensionEvent& status) { onStatus(status); });
        _sdk.call("start", {buildValue("ads.mobileCoreDeveloperHash"), "debug", "allUnits"});
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        logShowing(location);
        _sdk.call("showOfferwall");
    }

    void receiveGameState(const std::string& gameState) override {
        if (gameState == "game_end") {
            log("Showing stickee");
            _sdk.call("showStickee");
            return;
        }
        // Every state other than "game_end" comes here, so the extension is asked first and the
        // hide call is made only when a sticky advert is visible.
        log("Checking for visible stickeze");
        if (_sdk.ask("isStickeeShowing")) {
            log("Hiding the Stickeez");
            _sdk.call("hideStickee");
        }
    }

private:
    void onStatus(const platform::ExtensionEvent& status) const {
        log("Mobilecore Status:" + status.code);
        log("Mobilecore Status:" + status.data.toText());
        // The failure is recognised by the status data, not by its code.
        if (status.data == "offerwallShowError") {
            showBackupAd("Mobilecore failed.  Showing backup.");
        }
    }
};

}  // namespace qmgamewrapper
