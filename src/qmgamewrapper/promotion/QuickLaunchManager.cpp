/*
 * Shows a settings button at the main menu and passes requests to the lock-screen kit. The
 * constructor decides once whether the feature is active; a non-null `_settingsButton` records
 * that, and the other methods test it. Reported game states then put the button on the stage or
 * take it off, and a click on it asks the kit for its settings.
 */
#include "qmgamewrapper/promotion/QuickLaunchManager.h"

#include <fmt/core.h>

#include "platform/display/Picture.h"
#include "platform/display/Stage.h"
#include "qmgamewrapper/overlays/OverlayManager.h"
#include "qmgamewrapper/promotion/BuiltInButton.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {

QuickLaunchManager::QuickLaunchManager(platform::DeviceExtensions& device, const platform::ImageCodec& images,
                                       const HostStage& stage, const ALSettings& settings, OverlayManager& overlays,
                                       const DebugLog& debug)
    : _kit(device, EXTENSION_ID), _stage(stage), _overlays(overlays), _debug(debug) {
    if (!settings.is(keys::QUICK_LAUNCH, "true")) {
        return;
    }
    debug.textDebug("QuickLaunch Creating");
    if (!_kit.send("init")) {
        debug.textDebug("QuickLaunch is not available on this device.");
        return;
    }
    debug.textDebug("QuickLaunch Finished");
    _settingsButton = makeBuiltInButton(images, "lockscreen.png");
    _listeners += _settingsButton->clicked.connect([this](platform::PointerEvent&) { onShowSettings(); });
    // Keeps the button in the top right corner: on a stage 800 wide, a button 60 wide goes to x =
    // 740.
    _listeners += stage.followScale([this](core::Point) {
        _settingsButton->setPosition({_stage.stage().size().width - _settingsButton->bounds().width, 0});
    });
}

QuickLaunchManager::~QuickLaunchManager() {
    // The stage is given the button as a shared pointer, so dropping the member alone need not
    // take it off.
    if (_settingsButton) {
        _settingsButton->removeFromParent();
    }
}

void QuickLaunchManager::checkOverlaysWithGameLocation(std::string_view gameState) {
    if (!_settingsButton) {
        return;
    }
    _debug.textDebug(fmt::format("QuickLaunch: received game state: {}", gameState));
    if (gameState != "main_menu") {
        return _settingsButton->removeFromParent();
    }
    _debug.textDebug("QuickLaunch Showing Opt-In");
    // Sent on every report of the main menu, not just the first.
    _kit.send("showOptIn");
    _stage.stage().addChild(_settingsButton);
    _overlays.checkOverlaysWithGameLocation("showQuickLaunchSettingsOverlay");
}

void QuickLaunchManager::onShowSettings() const {
    if (_settingsButton) {
        _debug.textDebug("QuickLaunch onShowSettings");
        _kit.send("showSettings");
    }
}

}  // namespace qmgamewrapper
