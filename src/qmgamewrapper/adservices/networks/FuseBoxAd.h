/*
 * Drives the Fusebox network through a question and an answer. The constructor listens, starts a
 * session and offers interstitials; a show request then asks whether an advert is available, and
 * the answer either shows it or leads to a backup. Two flags link these steps: one tells that the
 * session has started, the other that a request may still be owed a backup.
 */
#pragma once

#include <utility>

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Asks the network for an advert at each request, and shows it when the answer comes.
class FuseBoxAd final : public NetworkAdapter {
public:
    explicit FuseBoxAd(const AdapterContext& context) : NetworkAdapter(context, "fusebox") {
        const auto key = setting(keys::FUSE);
        // Listening comes before `startSession`, so that a session reported at once still sets
        // `_isReady`.
        listen();
        log("Fusebox created with key:" + key.toText());
        _sdk.call("startSession", {key});
        offerInterstitials();
    }

    void showAd(const std::string& /*location*/) override {
        // Until the session starts, a request goes straight to the backup and leaves
        // `_adRequested` alone.
        if (!_isReady) {
            showBackupAd("Fusebox, hasn't been initialized yet. Showing backup ad.");
            return;
        }
        _adRequested = true;
        log("Fuse, showAd(), checking if one is available.");
        _sdk.call("checkAdAvailable");
    }

private:
    void listen() {
        on("sessionStarted", [this](const core::Value&) {
            log("Fuxebox session start. Setting isReady to true.");
            _isReady = true;
        });
        on("availabilityChecked", [this](const core::Value& answer) { onAvailability(answer); });
        on("adNotAvailable", [this](const core::Value&) { checkBackup(); });
        on("log", [this](const core::Value& level) { log("Fusebox log:" + level.toText()); });
        logEvents({{"configurationReceived", "Fusebox App Configuration Received"},
                   {"interstitialClosed", "Fusebox did close intersitial"},
                   {"availabilityError", "Fusebox Ad error"},
                   {"adAvailable", "Fusebox Ad Available"},
                   {"adCompleted", "Fusebox completed."}});
    }

    void onAvailability(const core::Value& answer) {
        const auto& error = answer.member("error");
        // Both conditions must hold: error 0 with an available advert shows it, but error 3 goes
        // to the backup check even if `available` is true.
        if (error.toNumber() == 0 && answer.member("available").truthy()) {
            log("Fusebox is availble, showing it.");
            logShowing("fuseCallBack");
            _sdk.call("showAd");
        } else {
            log("Fusebox is not available. Error:" + error.toText());
            checkBackup();
        }
    }

    void checkBackup() {
        log("Fusebox, check calling backup.");
        // Reading the flag also clears it, so two negative answers to one request call one backup:
        // the first finds true, the second false.
        if (std::exchange(_adRequested, false)) {
            showBackupAd("Fusebox, calling backup ad.");
        } else {
            log("Fusebox, An ad was not requested so we don't to a backup");
        }
    }

    bool _isReady = false;
    /// Stays set after an advert was shown, until a backup is called.
    bool _adRequested = false;
};

}  // namespace qmgamewrapper
