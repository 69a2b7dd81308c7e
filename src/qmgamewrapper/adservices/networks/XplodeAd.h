#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

/// The one network with a more-games page. It never reports a failure.
class XplodeAd final : public NetworkAdapter {
public:
    explicit XplodeAd(const AdapterContext& context) : NetworkAdapter(context, "xplode") {
        const auto appHandle = subSetting(keys::XPLODE, "appHandle");
        logEvents({{"initialized", "Xplode is init complete."}});
        log("Starting Xplode instance with appHandle:" + appHandle.toText());
        _sdk.call("initialize", {appHandle, subSetting(keys::XPLODE, "appSecret")});
        offerInterstitials();
    }

    void showAd(const std::string& location) override {
        log("Xplode showAd location:" + location);
        // The network knows the promotion by this spelling.
        _sdk.call("presentPromotion", {"intersitial"});
    }

    [[nodiscard]] bool isSupportsMoreGames() const override {
        log("Xplode supports more games.");
        return true;
    }

    void showMoreGames() override {
        log("Xplode presents more games.");
        _sdk.call("presentPromotion", {"moregames"});
    }
};

}  // namespace qmgamewrapper
