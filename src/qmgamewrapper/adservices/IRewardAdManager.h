#pragma once

#include <optional>
#include <string>

#include "core/Handle.h"
#include "core/Value.h"
#include "qmgamewrapper/adservices/RewardOffer.h"

namespace qmgamewrapper {

class AdNetworkBase;

/// A named placement of the publisher's mediation.
using FilterName = std::optional<std::string>;

/// Rewarded videos, whichever mediation serves them. A game asks `isRewardedVideoAvailable`, then calls
/// `requestRewardedVideo`, and hears the result as a message.
class IRewardAdManager {
public:
    virtual ~IRewardAdManager() = default;

    /// Also keeps the offer, and chooses the network, for the next request.
    virtual bool isRewardedVideoAvailable(const RewardOffer& offer) = 0;
    virtual bool isRewardedVideoAvailableFiltered(const std::string& videoType, const FilterName& filterName) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void requestRewardedVideo() = 0;
    virtual void requestRewardedVideoFiltered(const std::string& videoType, const FilterName& filterName) = 0;

    /// The game's own opt-in screen: it is called with the video's type and title, and answered with `customOptIn`.
    /// An empty function returns to the built-in screens.
    virtual void supplyRewardUI(core::Value::Function showFunction) = 0;
    /// Called with the amount of each grant of virtual currency.
    virtual void listenForCurrencyEvent(core::Value::Function currencyFunction) = 0;
    virtual void customOptIn(bool optIn) = 0;
    virtual void customOptInFiltered(bool optIn, const FilterName& filterName) = 0;

    /// For adapters. The registration lasts as long as the handle.
    [[nodiscard]] virtual core::Connection includeAdProvider(AdNetworkBase& adProvider) = 0;
    /// The outcome of a video. Either may come from inside the adapter's `showRewardedVideo`.
    virtual void videoSuccess() = 0;
    virtual void videoFail() = 0;

    virtual void showCurrencyOffer() = 0;
    virtual void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                                     const std::string& rewardText, bool useCustomUI, const std::string& zone) = 0;

    /// The game is being unloaded: drops the functions that it supplied and takes its offer off the stage.
    virtual void forgetGame() = 0;
};

}  // namespace qmgamewrapper
