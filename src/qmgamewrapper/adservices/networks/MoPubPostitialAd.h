#pragma once

#include "qmgamewrapper/device/Extension.h"

namespace qmgamewrapper {

/// Starts IQzone's software, which from then on follows the application by itself. No manager knows of it.
class MoPubPostitialAd {
public:
    explicit MoPubPostitialAd(platform::DeviceExtensions& device) { Extension(device, "ads.iqzone").call("start"); }
};

}  // namespace qmgamewrapper
