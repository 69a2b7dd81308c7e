/*
 * Decides whether an interstitial may go ahead by asking one veto after another and stopping at
 * the first that objects. The order matters, since asking has effects: the skip counter runs down,
 * the rate prompt counts an event and the newsletter offer may appear.
 */
#include "qmgamewrapper/adservices/InterstitialVetoes.h"

#include "core/Numbers.h"
#include "qmgamewrapper/device/DeviceSharedObject.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

constexpr int NEWSLETTER_AD_NUMBER = 8;

// An absent setting reads as 0, which a quick launch raises to 1, while a 3 stays 3. NaN equals
// nothing and is not above 0, so it passes through and skips nothing.
double initialSkipCount(const ALSettings& settings) {
    const double asked =
        core::parseWholeNumber(settings.getSetting(keys::AD_SKIP_COUNT).value_or("0")).value_or(core::NOT_A_NUMBER);
    const bool quickLaunch = settings.is(keys::QUICK_LAUNCH, "true");
    return asked == 0 && quickLaunch ? 1 : asked;
}

}  // namespace

InterstitialVetoes::InterstitialVetoes(const ALSettings& settings, const DeviceSharedObject* deviceObject,
                                       RatePrompt ratePrompt, AdHooks hooks, AdReporter reporter)
    : _deviceObject(deviceObject),
      _ratePrompt(std::move(ratePrompt)),
      _hooks(std::move(hooks)),
      _reporter(reporter),
      _serverSwitchKey("air." + settings.applicationId + "_disableAds"),
      _adSkipCount(initialSkipCount(settings)) {}

bool InterstitialVetoes::admit(IInterstitialAdManager::View view) {
    if (skips()) {
        return false;
    }
    // With a skip count of 2, the third request is number 1, and the newsletter's turn comes with
    // the tenth.
    ++_adCount;
    return !(gameServicesObject(view) || ratePromptComesUp() || newsletterComesUp() || serverSwitchedOff());
}

bool InterstitialVetoes::skips() {
    const bool skipping = _adSkipCount > 0;
    if (skipping) {
        _reporter.log("Skipping ad because of ad skip count:" + core::formatNumber(_adSkipCount));
        _adSkipCount -= 1;
    }
    return skipping;
}

bool InterstitialVetoes::gameServicesObject(IInterstitialAdManager::View view) const {
    if (!_hooks.disableAds()) {
        return false;
    }
    _reporter.log("Skipping ad because of game service said so.");
    // A forced view lifts this veto alone; those after it are still asked.
    if (view == IInterstitialAdManager::View::Forced) {
        _reporter.log("Except we don't, it was a forced view.  Showing anyways.");
        return false;
    }
    return true;
}

bool InterstitialVetoes::ratePromptComesUp() const {
    if (!_hooks.useRateBox()) {
        return false;
    }
    _reporter.log("incrementing rate box");
    // Compared before and after counting, so that just the request that brings the conditions
    // about gives up its turn.
    const bool metBefore = _ratePrompt.ratingConditionsMet();
    _ratePrompt.incrementEventCount();
    return !metBefore && _ratePrompt.ratingConditionsMet();
}

bool InterstitialVetoes::newsletterComesUp() const {
    // The test is for equality, so the chance comes once, and is lost if an earlier veto stops
    // that very request.
    if (_adCount != NEWSLETTER_AD_NUMBER) {
        return false;
    }
    _reporter.log("IntersitialAdManager: Checking for email opt-in");
    const bool shown = _hooks.showEmailSignUpAd();
    if (shown) {
        _reporter.log("IntersitialAdManager: Skipping ad because we are showing email sign up.");
    }
    return shown;
}

bool InterstitialVetoes::serverSwitchedOff() const {
    // The text "true" alone: a Boolean or a number leaves the adverts on.
    const auto value = _deviceObject ? _deviceObject->get(_serverSwitchKey) : core::Value();
    const bool off = value.is(core::Value::Kind::Text) && value.asText() == "true";
    if (off) {
        _reporter.log("Ads disabled by the power of the dragon!");
    }
    return off;
}

}  // namespace qmgamewrapper
