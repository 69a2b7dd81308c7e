/*
 * Adapts LoopMe: the constructor sets up logging, creates the interstitial, starts the network
 * with the app key, requests a load and offers interstitials. Each show request then asks the
 * extension whether the advert is ready.
 */
#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// Asks for one load; further ones are up to the network.
class LoopMeAd final : public NetworkAdapter {
public:
    explicit LoopMeAd(const AdapterContext& context) : NetworkAdapter(context, "loopme") {
        const auto appKey = setting(keys::LOOPME);
        // These events only write to the log; a failed load or an expired advert calls no backup
        // by itself.
        logEvents({{"loadSucceeded", "LoopMe - load success "},
                   {"loadFailed", "LoopMe - load fail "},
                   {"shown", "LoopMe - show ad "},
                   {"hidden", "LoopMe - hide ad"},
                   {"leftApplication", "LoopMe - leave app "},
                   {"clicked", "LoopMe - ad clicked"},
                   {"exitYes", "LoopMe - exit yes "},
                   {"exitNo", "LoopMe - exit no"},
                   {"expired", "LoopMe - ad expired"}});
        _sdk.call("createInterstitial");
        log("Starting LoopMe Instance with app key:" + appKey.toText());
        _sdk.call("start", {appKey});
        _sdk.call("load");
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        // Readiness is asked for at each request and not stored, so this check alone chooses
        // between the advert and the backup.
        if (!_sdk.ask("isReady")) {
            showBackupAd("LoopMe - ad is not ready.  Showing backup.");
            return;
        }
        log("LoopMe - ad is ready.  Showing it.");
        _sdk.call("show");
        logShowing(location);
    }
};

}  // namespace qmgamewrapper
