/*
 * Finds a network with a video for the game's offer, asks the player to opt in and passes the
 * outcome back as a message. An availability check stores the offer and the chosen provider, which
 * the next request and the opt-in answer use, so the check must come first. The opt-in is skipped
 * for networks with screens of their own, and otherwise put by the game's function or the built-in
 * screens. Starting the video clears the provider; the network's `videoSuccess` or `videoFail`
 * ends in `finish`.
 */
#include "qmgamewrapper/adservices/RewardAdManager.h"

#include "core/Serialisation.h"
#include "platform/net/HttpClient.h"
#include "qmgamewrapper/adservices/AdNetworkBase.h"
#include "qmgamewrapper/adservices/AdResults.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/IHostedGame.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

std::vector<std::string> realNetworks() {
    return {"mediabrix", "hyprmx", "supersonic", "inmobi", "adcolony"};
}

/// The build's own wording takes the standard one's place even when the game spelled that out.
void applyDefault(std::string& text, const std::string& standard, const std::optional<std::string>& ownWording = {}) {
    // With "Well played" as the build's wording, both the placeholder and "Good job!" become "Well
    // played", while "You won" is kept.
    if (text == RewardOffer::REPLACE || text == standard) {
        text = ownWording.value_or(standard);
    }
}

}  // namespace

RewardAdManager::RewardAdManager(platform::HttpClient& http, const platform::HttpRequest& orderRequest,
                                 const ALSettings& settings, std::unique_ptr<RewardScreens> screens, IHostedGame& game,
                                 AdReporter reporter)
    : _settings(settings),
      _screens(std::move(screens)),
      _game(game),
      _reporter(reporter),
      _rewardedAdPriorityList(realNetworks()) {
    _reporter.log("Reward Ad Manager Created v2");
    // Last in the order, so that it serves when none of the others has a video.
    _rewardedAdPriorityList.emplace_back("testRewardVideoAd");
    _handles += _screens->accepted.connect([this] { userOptIn(); });
    _handles += _screens->declined.connect([this] { userCancel(); });
    requestOrder(http, orderRequest);
}

void RewardAdManager::requestOrder(platform::HttpClient& http, const platform::HttpRequest& request) {
    _reporter.log("Rewarded Ad flow request:" + request.url);
    _handles += http.send(request, [this](const platform::HttpResponse& response) {
        if (response.error) {
            _reporter.log("RewardAdManager: error receiving json data");
        } else {
            jsonReady(response.body);
        }
    });
}

void RewardAdManager::jsonReady(const std::string& text) {
    _reporter.log("Rewarded Ad Network jsonReady." + text);
    const auto reply = core::parseJson(text, core::texts::SERVICE_REPLY);
    if (!reply) {
        _reporter.trace("RewardAdManager: error getting needed information from json data");
        // Puts back the starting order, but without the test network.
        _rewardedAdPriorityList = realNetworks();
    } else if (reply->is(core::Value::Kind::List)) {
        // The reply replaces the order whole: a network that it leaves out is not chosen, and an
        // empty list leaves no rewarded videos. A readable reply of another kind changes nothing.
        _rewardedAdPriorityList.clear();
        for (const auto& name : reply->asList()) {
            _reporter.log("Rewarded Ad Network jsonReady: added " + name.toText());
            _rewardedAdPriorityList.push_back(name.toText());
        }
    }
}

bool RewardAdManager::isRewardedVideoAvailable(const RewardOffer& offer) {
    _reporter.log("Rewarded Media Video Type:" + offer.videoType);
    _reporter.track("isRewardedVideoAvailable-" + offer.videoType);
    // Kept and given its final wording before the search, because the networks are asked with
    // `_offer`.
    _offer = offer;
    updateText();
    _rewardedVideoProvider = getRewardedVideoProvider();
    if (!_rewardedVideoProvider) {
        _reporter.log("RewardAdManager:: no ad providers found");
        _reporter.track("isRewardedVideoAvailable-fail-" + offer.videoType);
        return false;
    }
    // The network is asked a second time, and this later answer is the one that the game gets.
    return _rewardedVideoProvider->isRewardedVideoAvailable(_offer);
}

void RewardAdManager::updateText() {
    applyDefault(_offer.videoTitle, "Good job!", _settings.getSubSetting(keys::MEDIABRIX, "achievementText"));
    applyDefault(_offer.bonusOffer, "Get a bonus!", _settings.getSubSetting(keys::MEDIABRIX, "rewardText"));
    applyDefault(_offer.bonusConfirmation, "Bonus Awarded!");
    _reporter.log("Updating Text.  Video Title:" + _offer.videoTitle);
    _screens->setTexts(_offer);
}

AdNetworkBase* RewardAdManager::getRewardedVideoProvider() const {
    _reporter.log("getRewardedVideoProvider");
    _reporter.track("rewardStats-getRewardedVideoProvider");
    // Priority decides, not registration: with "mediabrix" before "hyprmx", a ready hyprmx is
    // chosen only when mediabrix is absent or has no video.
    for (const auto& name : _rewardedAdPriorityList) {
        _reporter.log("find: " + name);
        for (auto* network : _adProviders.all()) {
            _reporter.log("check: " + network->networkName());
            if (network->networkName() == name && hasVideo(*network)) {
                _reporter.log("found:" + name);
                return network;
            }
        }
    }
    return nullptr;
}

bool RewardAdManager::hasVideo(AdNetworkBase& network) const {
    _reporter.track("rewardStats-check-" + network.networkName());
    const bool available = network.isRewardedVideoAvailable(_offer);
    _reporter.track("rewardStats-" + network.networkName() + (available ? "-success" : "-fail"));
    return available;
}

void RewardAdManager::requestRewardedVideo() {
    _reporter.log("RewardAdManager::requestRewardedVideo");
    _reporter.track("requestRewardedVideo-" + _offer.videoType);
    // Null when no availability check has found a network, or when a video has used up the choice.
    if (!_rewardedVideoProvider) {
        _reporter.log("No rewarded video providers found");
        _reporter.track("requestRewardedVideo-noproviders");
        _game.notifyGame(adresults::REWARD_VIDEO_FAIL);
    } else if (_rewardedVideoProvider->includesRewardUI()) {
        startVideo();
    } else if (_showOptInFunction) {
        showCustomOptIn();
    } else {
        showOptIn();
    }
}

// Needs a provider; `requestRewardedVideo` has tested for one before either caller runs.
void RewardAdManager::announceOptIn(const std::string& step) const {
    _reporter.log("RewardAdManager::" + step);
    for (const auto& event : rewardStats(step, _offer.videoType, _rewardedVideoProvider->networkName())) {
        _reporter.track(event);
    }
}

void RewardAdManager::showCustomOptIn() const {
    announceOptIn("showCustomOptIn");
    // A copy, since the game may supply another function from inside this one.
    const auto show = _showOptInFunction;
    show({_offer.videoType, _offer.videoTitle});
}

void RewardAdManager::showOptIn() {
    announceOptIn("showOptIn");
    // When the screen cannot be shown the game hears of a failure, but the provider stays chosen
    // for another request.
    if (!_screens->showOptIn()) {
        _game.notifyGame(adresults::REWARD_VIDEO_FAIL);
    }
}

void RewardAdManager::supplyRewardUI(core::Value::Function showFunction) {
    _reporter.log("RewardAdManager:supplyRewardUI");
    _showOptInFunction = std::move(showFunction);
}

void RewardAdManager::customOptIn(bool optIn) {
    // An answer that comes after the video has started, or after `forgetGame`, finds no provider
    // and is dropped.
    if (!_rewardedVideoProvider) {
        return;
    }
    const auto* step = optIn ? "customOptIn" : "customOptOut";
    for (const auto& event : rewardStats(step, _offer.videoType, _rewardedVideoProvider->networkName())) {
        _reporter.trackAndLog(event);
    }
    // Opting out is just tracked: unlike `userCancel`, it sends the game no message, and the
    // provider stays chosen.
    if (optIn) {
        startVideo();
    }
}

void RewardAdManager::userOptIn() {
    if (_rewardedVideoProvider) {
        _reporter.log("RewardAdManager::userOptIn");
        _reporter.track("rewardStats-userOptIn-" + _rewardedVideoProvider->networkName());
        startVideo();
    }
}

void RewardAdManager::userCancel() {
    _reporter.log("RewardAdManager::userCancel");
    if (_rewardedVideoProvider) {
        _reporter.track("rewardStats-userCancel-" + _rewardedVideoProvider->networkName());
    }
    _screens->closeOptIn();
    _game.notifyGame(adresults::REWARD_VIDEO_FAIL);
}

// Needs a provider, which each caller has tested for.
void RewardAdManager::startVideo() {
    _reporter.track("ShowRewardedVideoCalled-" + _rewardedVideoProvider->networkName());
    _rewardedVideoProvider->showRewardedVideo();
    // One choice serves one video: a second request without a new availability check is answered
    // with a failure.
    _rewardedVideoProvider = nullptr;
}

void RewardAdManager::videoSuccess() {
    _reporter.log("RewardAdManager: Reward Video Success");
    finish(adresults::REWARD_VIDEO_COMPLETE, RewardScreens::Result::Success);
}

void RewardAdManager::videoFail() {
    _reporter.log("RewardAdManager: Reward Video Failed");
    finish(adresults::REWARD_VIDEO_FAIL, RewardScreens::Result::Failure);
}

void RewardAdManager::finish(std::string_view message, RewardScreens::Result result) {
    _screens->closeOptIn();
    _game.notifyGame(message);
    // The built-in result screen is left out while the game has an opt-in function of its own.
    if (!_showOptInFunction) {
        _screens->showResult(result);
    }
}

void RewardAdManager::pause() {
    _reporter.log("RewardAdManager - pause");
    // Goes to every registered network, not just the chosen one. It walks the live list, so no
    // network may register or leave from inside the call.
    for (auto* network : _adProviders.all()) {
        network->pause();
    }
}

void RewardAdManager::resume() {
    _reporter.log("RewardAdManager - resume");
    for (auto* network : _adProviders.all()) {
        network->resume();
    }
}

void RewardAdManager::forgetGame() {
    _showOptInFunction = {};
    // Makes a late opt-in answer do nothing. The order of priority and the registered networks
    // stay as they are.
    _rewardedVideoProvider = nullptr;
    _screens->closeAll();
}

}  // namespace qmgamewrapper
