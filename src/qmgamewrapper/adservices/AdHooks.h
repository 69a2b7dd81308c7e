#pragma once

#include <functional>
#include <string>

namespace qmgamewrapper {

/// What the ad code asks of the parts of the host that lie above it or are made after it. Each default answers as
/// a host without that part would.
struct AdHooks {
    std::function<void(const std::string& location)> raiseOverlayLocation = [](const std::string&) {};
    /// The game services want the next interstitial suppressed.
    std::function<bool()> disableAds = [] { return false; };
    /// The rate prompt has been created.
    std::function<bool()> useRateBox = [] { return false; };
    /// True when the newsletter offer was shown.
    std::function<bool()> showEmailSignUpAd = [] { return false; };
};

}  // namespace qmgamewrapper
