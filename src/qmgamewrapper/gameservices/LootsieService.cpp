/*
 * Awards finished levels and elapsed time through the extension, and shows a store button on the
 * main menu. The constructor builds the button; `initialize` then sends the key, reads the
 * location and starts the repeating timer, which `toggleTimer` can stop and restart.
 */
#include "qmgamewrapper/gameservices/LootsieService.h"

#include <algorithm>
#include <limits>

#include "core/Numbers.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

constexpr std::uint32_t BUTTON_COLOUR = 0x6B4A8F;
constexpr double LONGEST_INTERVAL_MS = std::numeric_limits<int>::max();

}  // namespace

LootsieService::LootsieService(platform::DeviceExtensions& device, const ALSettings& settings, const DebugLog& debug,
                               core::EventLoop& loop, platform::Container& stage, const platform::Fonts& fonts)
    : _extension(device),
      _settings(settings),
      _debug(debug),
      _loop(loop),
      _storeButton(stage, fonts, BUTTON_COLOUR, [this] { _extension.showWebView(); }) {
    _debug.textDebug("Creating Lootsie Game Service");
    initialize();
}

void LootsieService::initialize() {
    // The key goes out first, before the timer can make an award.
    _extension.init(_settings.getSubSetting(keys::LOOTSIE, "id").value_or(""));
    if (const auto location = _settings.getSubSetting(keys::LOOTSIE, "location")) {
        _displayLocation = *location;
        _debug.textDebug("Lootsie location: " + _displayLocation);
    }
    toggleTimer(true);
}

void LootsieService::receiveGameState(std::string_view gameState) {
    if (gameState == "level_end") {
        _extension.awardAchievement("levelComplete");
    }
    // Every state but the main menu hides the button, so "level_end" makes its award and then
    // hides it too.
    if (gameState == "main_menu") {
        _storeButton.show(1);
    } else {
        _storeButton.hide();
    }
}

void LootsieService::toggleTimer(bool running) {
    if (!running) {
        _awardTimer = {};
    } else if (!_awardTimer.active()) {
        // A running timer is left alone, so repeated starts neither stack timers nor restart the
        // wait. The interval is read anew at each start.
        _awardTimer = _loop.every(awardInterval(), [this] { _extension.awardAchievement("timer"); });
    }
}

core::Duration LootsieService::awardInterval() const {
    const auto configured =
        core::parseInteger(_settings.getSubSetting(keys::LOOTSIE, "timer").value_or("")).value_or(0);
    // "45000" gives 45 seconds; zero, a negative number or text that is no number gives
    // `TIMER_DELAY`. The cap comes before the cast because converting a double beyond the range of
    // int is undefined: 5000000000 becomes 2147483647.
    return configured > 0 ? std::chrono::milliseconds(static_cast<int>(std::min(configured, LONGEST_INTERVAL_MS)))
                          : TIMER_DELAY;
}

}  // namespace qmgamewrapper
