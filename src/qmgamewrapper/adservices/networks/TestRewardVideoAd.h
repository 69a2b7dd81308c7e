#pragma once

#include "qmgamewrapper/adservices/networks/NetworkAdapter.h"

namespace qmgamewrapper {

/// Always has a video, which is an overlay whose buttons let a tester choose the result.
class TestRewardVideoAd final : public NetworkAdapter {
public:
    explicit TestRewardVideoAd(const AdapterContext& context) : NetworkAdapter(context, "testRewardVideoAd") {
        log("Created Test Reward Video Ad");
        offerRewardedVideo();
    }

    bool isRewardedVideoAvailable(const RewardOffer& /*offer*/) override { return true; }
    void showRewardedVideo() override { _host.hooks.raiseOverlayLocation("rewardedVideoTesting"); }
};

}  // namespace qmgamewrapper
