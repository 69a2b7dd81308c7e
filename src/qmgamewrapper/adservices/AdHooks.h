#pragma once

#include <functional>
#include <string>

namespace qmgamewrapper {

/// What the ad code asks of the parts of the host that lie above it or are made after it. Each default answers as
/// a host without that part would.
struct AdHooks {
    /// Sends the loaded game a message, if there is one.
    std::function<void(const std::string& message)> notifyGame = [](const std::string&) {};
    /// Switches the touch input of the game's framework; false when the game runs on none.
    std::function<bool(bool enabled)> setGameInput = [](bool) { return false; };
    std::function<void(const std::string& location)> raiseOverlayLocation = [](const std::string&) {};

    /// The game services want the next interstitial suppressed.
    std::function<bool()> disableAds = [] { return false; };
    /// Counts one event for the rate prompt, if the host uses one; true when that very event met its conditions.
    std::function<bool()> countRateEvent = [] { return false; };
    /// True when the newsletter offer was shown.
    std::function<bool()> showEmailSignUpAd = [] { return false; };
};

}  // namespace qmgamewrapper
