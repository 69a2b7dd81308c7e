#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "core/Clock.h"
#include "core/Geometry.h"
#include "qmgamewrapper/promotion/InGameAd.h"

namespace qmgamewrapper {

class AdCalls;
class GameWrapper;

/// The house-advert box that a game opens, steps and removes with its commands.
class GameAdvertBox {
public:
    /// With the setting "gas" a box also asks for an interstitial, but never two within this time.
    static constexpr std::chrono::seconds INTERSTITIAL_INTERVAL{45};

    GameAdvertBox(const PromotionServices& services, const AdCalls& adCalls, const WrapperLog& log)
        : _services(services), _adCalls(adCalls), _log(log) {}

    void offerTo(GameWrapper& game);

private:
    void show(core::Point position);
    void askForInterstitial();

    PromotionServices _services;
    const AdCalls& _adCalls;
    const WrapperLog& _log;
    std::unique_ptr<InGameAd> _inGameAd;
    std::optional<core::Duration> _lastAdShown;
    core::Connection _unloading;
    core::Handles _offered;
};

}  // namespace qmgamewrapper
