/*
 * Runs three kinds of rewarded advert through the mediation extension, with a table holding what
 * differs between them. The extension's events fill and empty a set of ready placements, from
 * which availability is answered. A request resolves the kind from the current video type, then
 * either shows the advert at once or hands over to the game's own opt-in, whose answer comes back
 * through customOptIn or customOptInFiltered. Grants, dismissals and failures are tracked and
 * passed to the game as messages.
 */
#include "qmgamewrapper/adservices/publisher/RewardAdManagerPellmore.h"

#include <algorithm>

#include "core/Numbers.h"
#include "qmgamewrapper/adservices/AdResults.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/IHostedGame.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

// The filter names shared with the extension. The first is the neutral kind's default; the second
// has readiness of its own.
constexpr const char* FIRST_NEUTRAL = "firstNeutral";
constexpr const char* SECOND_NEUTRAL = "secondNeutral";

// For tracking names only: an absent text is written out as "null".
std::string spelled(const Pellmore::Text& text) {
    return text.value_or("null");
}

}  // namespace

/// One kind of rewarded advert: the extension's operations and events for it, and its tracking events.
struct RewardAdManagerPellmore::Kind {
    // A given filter wins. A null one becomes "firstNeutral" for the neutral kind, and stays null
    // for the kinds without a default.
    [[nodiscard]] FilterName orDefault(const FilterName& filter) const {
        return filter || !defaultFilter ? filter : defaultFilter;
    }

    /// Readiness is kept by kind, and for a kind with named filters once more for all but its default one.
    [[nodiscard]] std::string placement(const FilterName& filter = {}) const {
        // For the neutral kind, null and "firstNeutral" give "neutral", while "secondNeutral"
        // gives "neutral2". The success kind gives "success" whatever the filter, as it has no
        // default to differ from.
        const bool other = defaultFilter && orDefault(filter) != defaultFilter;
        return std::string(tag) + (other ? "2" : "");
    }

    // What currentKind searches by, so it must differ between kinds.
    std::string_view videoType;
    // Serves twice: as the stem of the readiness key and as the tag handed to the extension when
    // showing.
    const char* tag;
    /// Null for a kind whose one filter has no name.
    const char* defaultFilter;
    // Pointers to members let request and show serve the three kinds with the same lines.
    Pellmore::Text (Pellmore::*networkName)(const Pellmore::Text& filter) const;
    bool (Pellmore::*providesGUI)(const Pellmore::Text& filter) const;
    void (Pellmore::*show)(const Pellmore::Text& tag, const Pellmore::Text& filter) const;
    struct {
        const char *ready, *unavailable, *granted, *dismissed, *failed;
    } events;
    // Spelled out because they do not follow the tag: the success kind's names end in "achieve".
    // Readiness has no entry, as it is not tracked.
    struct {
        const char *granted, *dismissed, *failed;
    } tracked;
};

// Filled by position. The event and tracking names are all plain strings, so two in the wrong
// order still compile but send the wrong message to the game.
const RewardAdManagerPellmore::Kind RewardAdManagerPellmore::KINDS[] = {
    {REWARD_VIDEO_ACHIEVEMENT,
     "success",
     nullptr,
     &Pellmore::getSuccessAdNetworkName,
     &Pellmore::doesSuccessAdProvideGUI,
     &Pellmore::showSuccessAd,
     {PellmoreEvent::PELLMORE_SUCCESS_REWARDED_AD_READY, PellmoreEvent::PELLMORE_SUCCESS_REWARDED_AD_UNAVAILABLE,
      PellmoreEvent::PELLMORE_SUCCESS_REWARD_GRANTED, PellmoreEvent::PELLMORE_SUCCESS_REWARDED_AD_DISMISSED,
      PellmoreEvent::PELLMORE_SUCCESS_REWARDED_AD_FAILED},
     {"rewardComplete-pellmore-achieve", "rewardDismissed-pellmore-achieve", "rewardFail-pellmore-achieve"}},
    {REWARD_VIDEO_HELP,
     "helper",
     nullptr,
     &Pellmore::getHelperAdNetworkName,
     &Pellmore::doesHelperAdProvideGUI,
     &Pellmore::showHelperAd,
     {PellmoreEvent::PELLMORE_HELPER_REWARDED_AD_READY, PellmoreEvent::PELLMORE_HELPER_REWARDED_AD_UNAVAILABLE,
      PellmoreEvent::PELLMORE_HELPER_REWARD_GRANTED, PellmoreEvent::PELLMORE_HELPER_REWARDED_AD_DISMISSED,
      PellmoreEvent::PELLMORE_HELPER_REWARDED_AD_FAILED},
     {"rewardComplete-pellmore-helper", "rewardDismissed-pellmore-help", "rewardFail-pellmore-help"}},
    {REWARD_VIDEO_STANDARD,
     "neutral",
     FIRST_NEUTRAL,
     &Pellmore::getNeutralAdNetworkName,
     &Pellmore::doesNeutralAdProvideGUI,
     &Pellmore::showNeutralAd,
     {PellmoreEvent::PELLMORE_NEUTRAL_REWARDED_AD_READY, PellmoreEvent::PELLMORE_NEUTRAL_REWARDED_AD_UNAVAILABLE,
      PellmoreEvent::PELLMORE_NEUTRAL_REWARD_GRANTED, PellmoreEvent::PELLMORE_NEUTRAL_REWARDED_AD_DISMISSED,
      PellmoreEvent::PELLMORE_NEUTRAL_REWARDED_AD_FAILED},
     {"rewardComplete-pellmore-standard", "rewardDismissed-pellmore-standard", "rewardFail-pellmore-standard"}},
};

RewardAdManagerPellmore::RewardAdManagerPellmore(Pellmore pellmore, const ALSettings& settings, IHostedGame& game,
                                                 AdReporter reporter)
    : _pellmore(std::move(pellmore)), _game(game), _reporter(reporter) {
    // From here on use the members: the pellmore parameter has been moved from.
    _reporter.log("RewardAdManagerPellmore Created");
    // Listening comes first: the extension may report readiness from inside its set-up.
    for (const auto& kind : KINDS) {
        listenTo(kind);
    }
    _listeners += _pellmore.on(PellmoreEvent::PELLMORE_VIRTUAL_CURRENCY_GRANTED,
                               [this](const PellmoreEvent& event) { currencyGranted(event.param); });
    setUpKinds(settings);
    // Comes after setUpKinds, since it tells the extension that the set-up made there is finished.
    _pellmore.rewardedAdSetupComplete();
}

// Applies the publisher's settings kind by kind. A switch counts as on only when its text is
// exactly "true"; an absent one leaves the kind unconfigured.
void RewardAdManagerPellmore::setUpKinds(const ALSettings& settings) const {
    const auto setting = [&](std::string_view name) { return settings.getSubSetting(keys::PUBLISHER, name); };
    // Skips the call when the keywords setting is absent, so the extension gets no filter rather
    // than a null one.
    const auto setFilter = [&](auto operation, const FilterName& name, std::string_view key) {
        if (const auto keywords = setting(key)) {
            (_pellmore.*operation)(name, keywords);
        }
    };
    const bool useGameGUI = setting("customUI") == "true";
    if (setting("includeSuccess") == "true") {
        setFilter(&Pellmore::filterSuccessAds, std::nullopt, "successFilter");
        _pellmore.setSuccessAdsAutoMode(setting("successTitle"), setting("successText"), useGameGUI);
    }
    if (setting("includeHelper") == "true") {
        setFilter(&Pellmore::filterHelperAds, std::nullopt, "helperFilter");
        setHelperAutoMode(setting("helperTitle"), setting("helperText"), useGameGUI);
    }
    if (setting("includeNeutral") == "true") {
        setFilter(&Pellmore::filterNeutralAds, FIRST_NEUTRAL, "neutralFilter");
        _pellmore.setNeutralAdsAutoMode(setting("neutralTitle"), setting("neutralText"), useGameGUI);
    }
    // Adds just a filter; the auto mode of the neutral kind is set in the block above.
    if (setting("includeSecondNeutral") == "true") {
        setFilter(&Pellmore::filterNeutralAds, SECOND_NEUTRAL, "secondNeutralFilter");
    }
}

// Fits two texts into the helper's four: the title is the caption, the text is the reward, and the
// enticement and button label are fixed. Set-up and changeMediabrixZone share it so that both word
// the advert alike.
void RewardAdManagerPellmore::setHelperAutoMode(const Pellmore::Text& title, const Pellmore::Text& text,
                                                bool useGameGUI) const {
    _pellmore.setHelperAdsAutoMode(title, "Reward:", text, "OK", useGameGUI);
}

// The handlers keep a reference to the kind, which is sound only because KINDS lasts for the whole
// program. Do not pass a temporary.
void RewardAdManagerPellmore::listenTo(const Kind& kind) {
    listen(kind.events.ready, [this, &kind](const auto& filter) { _ready.insert(kind.placement(filter)); });
    listen(kind.events.unavailable, [this, &kind](const auto& filter) { _ready.erase(kind.placement(filter)); });
    listen(kind.events.granted, [this, &kind](const auto&) {
        _reporter.track(kind.tracked.granted);
        // Set before the game is told, so that the flag already holds if the game acts from inside
        // the message. The dismissal that follows reads it.
        _rewardGranted = true;
        _game.notifyGame(adresults::REWARD_VIDEO_COMPLETE);
    });
    listen(kind.events.dismissed, [this, &kind](const auto&) {
        _reporter.track(kind.tracked.dismissed);
        // Grant then dismissal sends complete, then dismissed; a dismissal alone sends a failure.
        // The flag is cleared by the next request, not here.
        _game.notifyGame(_rewardGranted ? adresults::REWARD_VIDEO_DISMISSED : adresults::REWARD_VIDEO_FAIL);
    });
    listen(kind.events.failed, [this, &kind](const auto&) {
        _reporter.track(kind.tracked.failed);
        _game.notifyGame(adresults::REWARD_VIDEO_FAIL);
    });
}

// Wraps a handler so that the event is logged first and the handler needs only the param.
void RewardAdManagerPellmore::listen(const std::string& type, std::function<void(const std::string& param)> handler) {
    _listeners += _pellmore.on(type, [this, handler = std::move(handler)](const PellmoreEvent& event) {
        log(event.type);
        handler(event.param);
    });
}

void RewardAdManagerPellmore::currencyGranted(const std::string& amount) const {
    log("currencyGranted::" + amount);
    // A copy, since the game may supply another function from inside this one.
    if (const auto receive = _currencyFunction) {
        // "25" gives the game 25. Text that is no integer gives 0, and the function is still
        // called.
        receive({core::toInt32(core::parseInteger(amount).value_or(0))});
    }
}

// Null when the current video type matches no kind, so callers must check before use.
const RewardAdManagerPellmore::Kind* RewardAdManagerPellmore::currentKind() const {
    const auto* found = std::ranges::find(KINDS, _currentVideoType, &Kind::videoType);
    return found == std::end(KINDS) ? nullptr : found;
}

// Answers from the stored events without asking the extension. An unknown video type is simply not
// ready.
bool RewardAdManagerPellmore::isReady(const FilterName& filterName) const {
    const auto* kind = currentKind();
    return kind && _ready.contains(kind->placement(filterName));
}

// More than a question: it stores the type and title that a later requestRewardedVideo works with,
// so it has to come first.
bool RewardAdManagerPellmore::isRewardedVideoAvailable(const RewardOffer& offer) {
    _reporter.track("isRewardedVideoAvailable-" + offer.videoType);
    _currentVideoType = offer.videoType;
    _currentVideoTitle = offer.videoTitle;
    return isReady(std::nullopt);
}

bool RewardAdManagerPellmore::isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                               const FilterName& filterName) {
    _reporter.track("isRewardedVideoAvailableFiltered-" + videoType + "-" + spelled(filterName));
    // Only the type is replaced; the title stays as the last unfiltered question left it.
    _currentVideoType = videoType;
    return isReady(filterName);
}

// Takes no type of its own and uses the current one, whichever method set it last.
void RewardAdManagerPellmore::requestRewardedVideo() {
    _reporter.track("requestRewardedVideo-" + _currentVideoType);
    request(std::nullopt, false);
}

void RewardAdManagerPellmore::requestRewardedVideoFiltered(const std::string& videoType, const FilterName& filterName) {
    _reporter.track("requestRewardedVideoFiltered-" + videoType + "-" + spelled(filterName));
    _currentVideoType = videoType;
    request(filterName, true);
}

// Shared by both requests. `filtered` says whether the game named a filter itself, which decides
// if the extension is asked about its opt-in with that filter or with null.
void RewardAdManagerPellmore::request(const FilterName& filterName, bool filtered) {
    // Forgets the previous advert's grant, which would otherwise make a dismissal of this one look
    // rewarded.
    _rewardGranted = false;
    const auto* kind = currentKind();
    if (!kind) {
        return;
    }
    const auto filter = kind->orDefault(filterName);
    // Kept for the opt-in tracking, which happens later. A kind without named filters is asked
    // with null even if the game gave a name.
    _currentProvider = spelled((_pellmore.*kind->networkName)(kind->defaultFilter ? filter : std::nullopt));
    // A copy, so that the function being run survives if the game supplies another from inside it.
    const auto showOptIn = _customUIFunction;
    // The advert is shown directly when the extension brings its own opt-in or the game has
    // supplied none.
    if ((_pellmore.*kind->providesGUI)(filtered ? filter : std::nullopt) || !showOptIn) {
        show(*kind, filter);
        return;
    }
    trackOptIn("showCustomOptIn", spelled((_pellmore.*kind->networkName)(filter)));
    // Nothing is shown yet: the advert waits until the game answers with an opt-in.
    showOptIn({_currentVideoType, _currentVideoTitle});
}

// Reached from a request directly or from an accepted opt-in. The kind's pointer picks
// showSuccessAd, showHelperAd or showNeutralAd.
void RewardAdManagerPellmore::show(const Kind& kind, const FilterName& filterName) {
    log(std::string("show - ") + kind.tag);
    _ready.erase(kind.placement());
    (_pellmore.*kind.show)(kind.tag, filterName);
}

void RewardAdManagerPellmore::trackOptIn(const std::string& step, const std::string& network,
                                         const std::string& suffix) const {
    // One step gives two events, by network and by type. The suffix lengthens only the second.
    const auto [byNetwork, byType] = rewardStats(step, _currentVideoType, network);
    _reporter.track(byNetwork);
    _reporter.track(byType + suffix);
}

// The game's answer to the opt-in that request showed. Both answers are tracked under the provider
// found then, but only a yes goes on to show, and with no filter.
void RewardAdManagerPellmore::customOptIn(bool optIn) {
    trackOptIn(optIn ? "customOptIn" : "customOptOut", _currentProvider);
    if (const auto* kind = currentKind(); kind && optIn) {
        show(*kind, std::nullopt);
    }
}

// Unlike customOptIn, this shows with the given filter or the kind's default. The tracked suffix
// keeps the filter as given, so a null one reads "-null".
void RewardAdManagerPellmore::customOptInFiltered(bool optIn, const FilterName& filterName) {
    trackOptIn(optIn ? "customOptInFiltered" : "customOptOutFiltered", _currentProvider, "-" + spelled(filterName));
    if (const auto* kind = currentKind(); kind && optIn) {
        show(*kind, kind->orDefault(filterName));
    }
}

// Replaces the earlier function. With an empty one, requests go back to showing the advert
// directly.
void RewardAdManagerPellmore::supplyRewardUI(core::Value::Function showFunction) {
    log("supplyRewardUI");
    _customUIFunction = std::move(showFunction);
}

void RewardAdManagerPellmore::listenForCurrencyEvent(core::Value::Function currencyFunction) {
    log("listenForCurrencyEvent");
    _currencyFunction = std::move(currencyFunction);
}

// Drops the functions that belong to the game. Afterwards currency grants are only logged, and
// requests no longer wait for the game's opt-in.
void RewardAdManagerPellmore::forgetGame() {
    _customUIFunction = {};
    _currencyFunction = {};
}

void RewardAdManagerPellmore::showCurrencyOffer() {
    log("showCurrencyOffer");
    _pellmore.reportAchievement("offer_wall");
}

// Resets the auto mode and zone of the success or helper kind. Any other placement is logged and
// otherwise left alone.
void RewardAdManagerPellmore::changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                                                  const std::string& rewardText, bool useCustomUI,
                                                  const std::string& zone) {
    log("changeMediabrixZone - " + placement);
    // The zone goes in without quotes, so 12 gives { "zone": 12 }. A zone that is text has to
    // bring its own quotes to make valid JSON.
    const auto variables = "{ \"zone\": " + zone + " } ";
    if (placement == REWARD_VIDEO_ACHIEVEMENT) {
        _pellmore.setSuccessAdsAutoMode(rewardTitle, rewardText, useCustomUI);
        _pellmore.setSuccessAdsVars("mediabrix", variables);
    } else if (placement == REWARD_VIDEO_HELP) {
        setHelperAutoMode(rewardTitle, rewardText, useCustomUI);
        _pellmore.setHelperAdsVars("mediabrix", variables);
    }
}

void RewardAdManagerPellmore::reportGameState(const std::string& state) const {
    log("reportGameState - " + state);
    // The state serves as the screen's name, with overlays allowed.
    _pellmore.enterGameScreen(state, true);
}

void RewardAdManagerPellmore::scheduleLocalNotification(double delaySeconds, const std::string& title,
                                                        const std::string& message) const {
    _reporter.log("scheduleLocalNotificationPellmoore: Setting up local notification:" + title +
                  " to run in :" + core::formatNumber(delaySeconds) + " seconds");
    // The log shows the delay as given, while the extension gets it as a 32-bit whole number of
    // seconds.
    _pellmore.enableLocalNotificationWithDelay(title, message, core::toInt32(delaySeconds));
}

}  // namespace qmgamewrapper
