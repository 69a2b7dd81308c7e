/*
 * Chooses one pair of ad managers, interstitial and reward, and hands both to the ad networks. A
 * publisher in the settings selects the publisher's pair, otherwise the host builds its own, which
 * asks the game-data service for its network lists. If either choice fails, a publisher pair
 * without its extension takes its place, so the accessors always have an object to return. The
 * environment is stored first, since everything made afterwards draws on it.
 */
#include "qmgamewrapper/adservices/AdMediation.h"

#include "platform/io/BuildValues.h"
#include "qmgamewrapper/adservices/InterstitialAdManager.h"
#include "qmgamewrapper/adservices/RewardAdManager.h"
#include "qmgamewrapper/adservices/networks/AdNetworks.h"
#include "qmgamewrapper/adservices/networks/HualeAd.h"
#include "qmgamewrapper/adservices/publisher/InterstitialAdManagerPellmore.h"
#include "qmgamewrapper/adservices/publisher/RewardAdManagerPellmore.h"
#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/Guard.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

/// Ample for lists of networks, whose every entry may grow a hundredfold or be walked at each request.
constexpr std::size_t MAX_REPLY_BYTES = std::size_t{64} << 10U;

}  // namespace

AdMediation::AdMediation(AdEnvironment environment) : _host(std::move(environment)) {
    const auto failure = failureOf([this] {
        // Only the presence of the setting counts here, not its value or the store context.
        if (_host.settings.has(keys::PUBLISHER)) {
            createPublisherPair(Pellmore(_host.extensions, _host.debug));
        } else {
            createOwnPair();
        }
    });
    if (failure) {
        _host.debug.textDebug("Error initializing ad managers!!");
        _host.debug.textDebug(*failure);
        // Without its extension this pair does nothing, which spares every caller a test for null.
        createPublisherPair(Pellmore());
    }
    // Both pointers are set on either path by now, which makes it valid to dereference them.
    _networks = startAdNetworks({_host, *_interstitialAdManager, *_rewardAdManager});
}

// Members go in reverse order, so the networks are destroyed before the managers they were given.
AdMediation::~AdMediation() = default;

void AdMediation::createOwnPair() {
    const auto reporter = _host.reporter();
    const auto query = core::encodeQuery({{"c", _host.platformName},
                                          {"o", _host.hostStage.orientation()},
                                          {"p", _host.settings.applicationId},
                                          {"d", _host.kova.getKOVA()}});
    // Takes the hooks while the environment's owner is still under construction; they are for use
    // at a later request, not here.
    InterstitialVetoes vetoes(_host.settings, _host.deviceObject, RatePrompt(_host.extensions), _host.hooks, reporter);
    _interstitialAdManager = std::make_unique<InterstitialAdManager>(
        _host.http, gameDataRequest("network?" + query), _host.random, _host.settings, std::move(vetoes), reporter);

    auto screens =
        std::make_unique<RewardScreens>(_host.loop, _host.screens, _host.files, _host.hostStage, _host.game, reporter);
    _rewardAdManager = std::make_unique<RewardAdManager>(_host.http, gameDataRequest("getRewardedAdOrder"),
                                                         _host.settings, std::move(screens), _host.game, reporter);
}

// Callers pass a temporary, so neither manager may keep a reference to `pellmore`.
void AdMediation::createPublisherPair(const Pellmore& pellmore) {
    _interstitialAdManager = std::make_unique<InterstitialAdManagerPellmore>(pellmore, _host.game, _host.reporter());
    auto rewards = std::make_unique<RewardAdManagerPellmore>(pellmore, _host.settings, _host.game, _host.reporter());
    // Taken before the move, which leaves `rewards` null. The object itself stays where it is, and
    // `_rewardAdManager` remains its sole owner.
    _publisher = rewards.get();
    _rewardAdManager = std::move(rewards);
}

// The call "getRewardedAdOrder" becomes the service's base followed by "/api/getRewardedAdOrder",
// so the base should have no slash at its end. Replies are limited to 64 × 1024 = 65,536 bytes.
platform::HttpRequest AdMediation::gameDataRequest(const std::string& call) const {
    return {.url = _host.build.get("service.gameData") + "/api/" + call, .maxReplyBytes = MAX_REPLY_BYTES};
}

void AdMediation::reportGameStateToPublisher(const std::string& state) const {
    if (_publisher) {
        _publisher->reportGameState(state);
    }
}

bool AdMediation::scheduleLocalNotification(double delaySeconds, const std::string& title,
                                            const std::string& message) const {
    if (_publisher) {
        _publisher->scheduleLocalNotification(delaySeconds, title, message);
    }
    return _publisher != nullptr;
}

bool AdMediation::showChannelMoreGames() const {
    // Without the channel setting the second half is skipped, so nothing is called or logged. With
    // it, a failure in the channel is logged and gives false.
    return _host.settings.has(keys::HL_CHANNEL) && guarded(_host.debug, "Hua not active.  Showing regular more games.",
                                                           [this] { HualeAd::showChannelMoreGames(_host.extensions); });
}

}  // namespace qmgamewrapper
