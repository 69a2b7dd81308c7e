/*
 * Loads and shows an AdMob interstitial in a single step on each request, with nothing fetched
 * ahead. Success therefore shows only in later events, and a failure event passes the request to
 * the backups.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Registers even where it is not supported, and then hands every request to the backups.
class AdMobAd final : public NetworkAdapter {
public:
    explicit AdMobAd(const AdapterContext& context) : NetworkAdapter(context, "admob") {
        // The handlers are in place before the SDK starts, so its first events already reach them.
        on("failedToReceiveAd", [this](const core::Value& reason) { onFailure(reason.toText()); });
        logEvents({{"adReceived", "Received ad."},
                   {"screenPresented", "Screen Presented."},
                   {"screenDismissed", "Screen Dismissed."},
                   {"leftApplication", "Leave Application."}});
        if (_sdk.present()) {
            _sdk.call("start", {_adUnitId});
            log("admob v4.3.0 Initialized!");
            log("with id:" + _adUnitId.toText());
        } else {
            log(NOT_SUPPORTED);
        }
        offerInterstitials();
    }

    void showAd(const std::string& /*location*/) override {
        log("Calling admob intersitial.");
        if (_sdk.present()) {
            _sdk.call("loadAndShowInterstitial", {_adUnitId});
        } else {
            showBackupAd(NOT_SUPPORTED);
        }
    }

private:
    static constexpr std::string_view NOT_SUPPORTED = "admob is not supported.";

    void onFailure(const std::string& reason) const {
        log("ERROR receiving ad, reason: '" + reason + "'");
        track("adFailed");
        // A second event ends in the reason, so that failures can be told apart: for the reason
        // "timeout" it ends in "-timeout".
        _reporter.track(named("adFailed") + "-" + reason);
        // Passes no text, as the reason has been logged above.
        showBackupAd();
    }

    // Read before the constructor body, which starts the SDK with it.
    core::Value _adUnitId = setting(keys::ADMOB);
};

}  // namespace qmgamewrapper
