#pragma once

#include <string>

#include "qmgamewrapper/adservices/AdHooks.h"
#include "qmgamewrapper/adservices/AdReporter.h"
#include "qmgamewrapper/adservices/IInterstitialAdManager.h"
#include "qmgamewrapper/device/RatePrompt.h"

namespace qmgamewrapper {

class ALSettings;
class DeviceSharedObject;

/// Everything that may take an interstitial's turn: the skip counter, the game services, the rate prompt, the
/// newsletter offer and the server's switch, in that order.
class InterstitialVetoes {
public:
    /// `deviceObject` may be null.
    InterstitialVetoes(const ALSettings& settings, const DeviceSharedObject* deviceObject, RatePrompt ratePrompt,
                       AdHooks hooks, AdReporter reporter);

    /// Counts the request, and may bring up the rate prompt or the newsletter offer in its place.
    [[nodiscard]] bool admit(IInterstitialAdManager::View view);
    /// The requests so far, but for those that the skip counter took.
    [[nodiscard]] int adCount() const { return _adCount; }

private:
    bool skips();
    [[nodiscard]] bool gameServicesObject(IInterstitialAdManager::View view) const;
    [[nodiscard]] bool ratePromptComesUp() const;
    [[nodiscard]] bool newsletterComesUp() const;
    [[nodiscard]] bool serverSwitchedOff() const;

    const DeviceSharedObject* _deviceObject;
    RatePrompt _ratePrompt;
    AdHooks _hooks;
    AdReporter _reporter;
    std::string _serverSwitchKey;
    /// NaN for a setting that is no number: nothing is skipped then.
    double _adSkipCount;
    int _adCount = 0;
};

}  // namespace qmgamewrapper
