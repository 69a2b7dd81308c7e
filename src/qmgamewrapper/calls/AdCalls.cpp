/*
 * Registers the calls and commands by which a game reaches the adverts, and passes them on to the
 * managers of the mediation. `offerTo` does all the registering for one game; from then on control
 * enters through the registered handlers. Interstitials pass through `showAdvertisement`, where a
 * test message can take the advert's place, while rewarded video calls go straight to the rewarded
 * manager. When the game unloads, the mediation is told to forget it.
 */
#include "qmgamewrapper/calls/AdCalls.h"

#include "qmgamewrapper/adservices/AdMediation.h"
#include "qmgamewrapper/calls/TestMessage.h"
#include "qmgamewrapper/loading/GameMessages.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/settings/WrapperLog.h"

namespace qmgamewrapper {

void AdCalls::offerTo(GameWrapper& game) {
    // A location that the game leaves out becomes an empty text. The extra data is accepted, so
    // that the call keeps its two parameters, but not used.
    _offered +=
        game.calls.add("showAdvertisement", [this](const OptionalText& location, const OptionalText& /*extraData*/) {
            showAdvertisement(location.value_or(""));
        });
    _offered += game.calls.add("chartBoostShowInterstitial",
                               [this](const OptionalText& location) { showAdvertisement(location.value_or("")); });
    offerRewardedVideos(game.calls);

    // Older games still make these calls.
    _offered +=
        game.calls.add("initChartBoost", [](const std::string& /*appId*/, const std::string& /*appSignature*/) {});
    _offered += game.calls.add("initPocketChange", [](const std::string& /*id*/) {});
    // Registered with empty handlers, so that the names stay known and the calls do nothing.
    for (const auto* name : {"chartBoostShowMoreApps", "showRewardScreen", "showShopScreen"}) {
        _offered += game.calls.add(name, [] {});
    }

    // This handler and the next keep a reference to `game`, which must therefore outlive their
    // registration. Both tell the game first and the manager second. With a manager whose `pause`
    // and `resume` are empty, the message to the game is the whole effect.
    _offered += game.commands.add("qmRequestPauseGame", [this, &game] {
        game.notifyGame(messages::GAME_PAUSING);
        _ads.rewardAdManager().pause();
    });
    _offered += game.commands.add("qmRequestResumeGame", [this, &game] {
        game.notifyGame(messages::GAME_RESUMED);
        _ads.rewardAdManager().resume();
    });
    _unloading = game.gameUnloaded.connect([this] { _ads.forgetGame(); });
}

void AdCalls::showAdvertisement(const std::string& location) const {
    _debug.textDebug("show advertisement:" + location);
    _log("Calling show advertisment with location: " + location);
    // `show` decides: when it returns true, the message stands in for the advert and no manager is
    // asked.
    if (!_testMessage.show("Full screen ad called with location:\n" + location +
                           "\n\nThe actual ad system used will change over time. We monitor and adjust to run the "
                           "best performing networks.")) {
        _ads.interstitialAdManager().showAd(location, IInterstitialAdManager::View::Ordinary);
    }
}

void AdCalls::offerRewardedVideos(CallTable& calls) {
    // Offers an operation of the manager under its own name.
    const auto forward = [&]<class Result, class... Parameters>(const std::string& name,
                                                                Result (IRewardAdManager::*operation)(Parameters...)) {
        // Captures the name and the operation by value, since the handler runs long after
        // `forward` is gone. The manager is looked up at each call and not kept from registration.
        _offered += calls.add(name, [this, name, operation](Parameters... arguments) {
            _debug.textDebug("GameWrapper:" + name);
            return (_ads.rewardAdManager().*operation)(std::move(arguments)...);
        });
    };
    forward("requestRewardedVideo", &IRewardAdManager::requestRewardedVideo);
    forward("requestRewardedVideoFiltered", &IRewardAdManager::requestRewardedVideoFiltered);
    forward("isRewardedVideoAvailableFiltered", &IRewardAdManager::isRewardedVideoAvailableFiltered);
    forward("customOptIn", &IRewardAdManager::customOptIn);
    forward("customOptInFiltered", &IRewardAdManager::customOptInFiltered);
    forward("supplyRewardUI", &IRewardAdManager::supplyRewardUI);
    forward("changeMediabrixZone", &IRewardAdManager::changeMediabrixZone);
    forward("listenForCurrencyEvent", &IRewardAdManager::listenForCurrencyEvent);
    forward("showCurrencyOffer", &IRewardAdManager::showCurrencyOffer);

    // Not forwarded, because the manager takes one `RewardOffer` where the game passes up to four
    // texts. Each one missing is filled with `RewardOffer::REPLACE`: given only the type "help",
    // the offer is "help" followed by three times that mark. An empty text is not missing and goes
    // through as it is.
    _offered +=
        calls.add("isRewardedVideoAvailable", [this](const OptionalText& type, const OptionalText& title,
                                                     const OptionalText& offer, const OptionalText& confirmation) {
            _debug.textDebug("GameWrapper:isRewardedVideoAvailable");
            const auto* unset = RewardOffer::REPLACE;
            return _ads.rewardAdManager().isRewardedVideoAvailable(
                {type.value_or(unset), title.value_or(unset), offer.value_or(unset), confirmation.value_or(unset)});
        });
}

}  // namespace qmgamewrapper
