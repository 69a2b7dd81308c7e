#pragma once

#include "platform/Application.h"
#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"

namespace qmgamewrapper {

/// The HL channel, which also takes the back key for a quit flow of its own.
class HualeAd final : public NetworkAdapter {
public:
    explicit HualeAd(const AdapterContext& context) : NetworkAdapter(context, "huale") {
        requireExtension();
        log("Huale Ad System Created");
        _listeners += _host.application.keyDown.connect([this](platform::KeyEvent& key) { onKeyDown(key); });
        offerInterstitials();
    }

    /// Throws when the extension is missing or fails.
    static void showChannelMoreGames(platform::DeviceExtensions& device) {
        Extension(device, "ads.huale").call("showMoreGames");
    }

    void showAd(const std::string& location) override {
        log("Showing HualeAd.");
        logShowing(location);
        _sdk.call("showAd", {MODE_INTERSTITIAL, PLACEMENT_LEVEL_PASSED});
    }

private:
    static constexpr int MODE_INTERSTITIAL = 2;
    static constexpr int PLACEMENT_LEVEL_PASSED = 102;

    void onKeyDown(platform::KeyEvent& key) const {
        if (key.keyCode == platform::keys::BACK) {
            key.defaultPrevented = true;
            key.stopped = true;
            _sdk.call("quit");
        }
    }
};

}  // namespace qmgamewrapper
