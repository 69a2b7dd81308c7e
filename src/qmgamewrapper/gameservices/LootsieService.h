/*
 * Declares a rewards service whose awards come from three sides: the game's achievement ids, its
 * state changes and a repeating timer. All of them go through one `LootsieExtension`, and both the
 * store button and `displayAchievements` open its web view. The callbacks of the button and the
 * timer hold `this`, so the object must stay at one address.
 */
#pragma once

#include <chrono>

#include "core/EventLoop.h"
#include "qmgamewrapper/gameservices/IGameServicesAPI.h"
#include "qmgamewrapper/gameservices/LootsieExtension.h"
#include "qmgamewrapper/gameservices/StoreButton.h"

namespace qmgamewrapper {

class ALSettings;
class DebugLog;

/// Rewards achievements, finished levels and time played. Configured by the setting "lts".
class LootsieService final : public IGameServicesAPI {
public:
    // Two minutes between awards, used when the sub-setting "timer" is not a positive number.
    static constexpr std::chrono::milliseconds TIMER_DELAY{120'000};

    static constexpr std::string_view DEFAULT_POSITION = "default";
    static constexpr std::string_view TOP_LEFT_POSITION = "topLeft";
    static constexpr std::string_view TOP_RIGHT_POSITION = "topRight";
    static constexpr std::string_view BOTTOM_LEFT_POSITION = "bottomLeft";
    static constexpr std::string_view BOTTOM_RIGHT_POSITION = "bottomRight";
    static constexpr std::string_view CENTER_LEFT_POSITION = "centerLeft";
    static constexpr std::string_view CENTER_RIGHT_POSITION = "centerRight";

    LootsieService(platform::DeviceExtensions& device, const ALSettings& settings, const DebugLog& debug,
                   core::EventLoop& loop, platform::Container& stage, const platform::Fonts& fonts);

    // Run by the constructor. A further call sends the key again but leaves a running timer as it
    // is.
    void initialize() override;
    [[nodiscard]] std::string getName() const override { return "lootsie"; }
    void displayAchievements() override { _extension.showWebView(); }
    void grantAchievement(std::string_view achievementId) override { _extension.awardAchievement(achievementId); }
    void receiveGameState(std::string_view gameState) override;

    /// Stops the awards for time played, or starts them again.
    void toggleTimer(bool running);
    [[nodiscard]] const std::string& lootsieDisplayLocation() const { return _displayLocation; }

private:
    [[nodiscard]] core::Duration awardInterval() const;

    LootsieExtension _extension;
    // Read again whenever the timer is started, not only during construction.
    const ALSettings& _settings;
    const DebugLog& _debug;
    core::EventLoop& _loop;
    std::string _displayLocation{DEFAULT_POSITION};
    StoreButton _storeButton;
    // Declared after `_extension`, so it is destroyed earlier, while the extension that its
    // callback uses still exists.
    core::Timer _awardTimer;
};

}  // namespace qmgamewrapper
