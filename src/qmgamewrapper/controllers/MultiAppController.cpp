/*
 * Runs the picker around the games started from it. After a short delay and an optional daily
 * update, it loads the picker's screen into a container, and `PickerScreen` then calls back
 * through `IPickerActions` when buttons are pressed. Showing and hiding put that container on the
 * stage or take it off, together with the advert and newsfeed, while the loaded screen is kept. A
 * game that quits or fails, and the back key, return to the picker through `onGameQuit`.
 */
#include "qmgamewrapper/controllers/MultiAppController.h"

#include <fmt/core.h>

#include "core/Numbers.h"
#include "platform/display/Screen.h"
#include "platform/io/BuildValues.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/loading/StageFitter.h"
#include "qmgamewrapper/overlays/OverlayManager.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/stores/StorePages.h"

namespace qmgamewrapper {

MultiAppController::MultiAppController(ControllerNeeds controllerNeeds, const PickerNeeds& picker)
    : AppController(std::move(controllerNeeds)),
      _stage(needs().stage.stage()),
      _screens(picker.screens),
      _fitter(picker.fitter),
      _storePages(picker.storePages),
      _overlays(picker.overlays),
      _updater(needs().loop, picker.trace, picker.random, needs().http, _stage, needs().images, needs().files,
               picker.build.get("service.gameData")),
      _content(needs(), picker.build.get("service.gameData"), picker.trace, needs().log),
      _playerName(picker.stores, picker.build.get("picker.hiddenCode"), picker.deviceId),
      _comboPickerLoader(std::make_shared<platform::Container>()) {
    _comboPickerLoader->name = "picker";
    // The wrapper has logged why.
    _pending += needs().gameWrapper.gameFailed.connect([this](const std::string&) { onGameQuit(); });
}

MultiAppController::~MultiAppController() {
    // The stage shares ownership of the container, so it would stay on display if it were not
    // removed.
    _comboPickerLoader->removeFromParent();
}

void MultiAppController::start() {
    needs().debug.textDebug("starting wait timer");
    _pending += needs().loop.after(START_DELAY, [this] {
        if (needs().settings.has(keys::DAILY_UPDATE)) {
            // The updater calls back after a failure or a skip too, so the picker loads whatever
            // becomes of the update.
            _updater.start(DAILY_CONTENT_KEY, [this] { loadPicker(); });
        } else {
            loadPicker();
        }
    });
}

void MultiAppController::loadPicker() {
    const auto scaleBy = [this](std::string_view key) {
        // A setting that is absent or not a number leaves that axis at 1.
        return core::parseNumber(needs().settings.getSetting(key).value_or("")).value_or(1);
    };
    _comboPickerLoader->setScale({scaleBy(keys::PICKER_SCALE_X), scaleBy(keys::PICKER_SCALE_Y)});
    // Index 0 puts the picker behind whatever else is on the stage. It is attached while still
    // empty, so `pickerShowing` is already true during loading.
    _stage.addChildAt(_comboPickerLoader, 0);
    _pending += _screens.load(
        needs().files.places(PICKER_PACK), [this](const auto& screen) { onPickerLoaded(screen); },
        [this](const std::string& reason) { needs().log("could not load the picker:" + reason, WrapperLog::ERROR); });
}

void MultiAppController::onPickerLoaded(const std::shared_ptr<platform::Screen>& screen) {
    _comboPickerLoader->addChild(screen);
    placePicker();
    _pickerScaleMode = _stage.scaleMode();
    // The constructor searches the screen and may call `raiseLocation` or open content at once, so
    // placing comes first, and those callbacks must not rely on `_comboPicker`.
    _comboPicker.emplace(screen, static_cast<IPickerActions&>(*this), _content, _playerName, needs().log);
}

// When screens scale themselves and the stretch setting is not on, the scale from `loadPicker`
// stands.
void MultiAppController::placePicker() {
    if (!needs().stage.screensScaleThemselves()) {
        _fitter.centreOrStretch(*_comboPickerLoader, StageFitter::Alignment::Centre);
    } else if (needs().settings.is(keys::PICKER_STRETCHED, "true")) {
        // Whichever the orientation, the picker is made for a landscape screen.
        const auto stretch = [this] {
            // Each axis is scaled alone: a stage twice the reference width and of equal height
            // gives (2, 1). This replaces the scale taken from the settings.
            const core::Point scale{_stage.size().width / HostStage::LANDSCAPE_REFERENCE.width,
                                    _stage.size().height / HostStage::LANDSCAPE_REFERENCE.height};
            _comboPickerLoader->setScale(scale);
            // The newsfeed is a web view placed apart from the container, so it has to be told the
            // scale.
            _content.setNewsfeedScale(scale);
        };
        stretch();
        _pending += _stage.resized.connect(stretch);
    }
}

void MultiAppController::showPicker() {
    _stage.addChildAt(_comboPickerLoader, 0);
    _content.setAdvertVisible(true);
    _content.setNewsfeedVisible(true);
}

void MultiAppController::hidePicker() {
    needs().log("hiding picker");
    _comboPickerLoader->removeFromParent();
    _content.setAdvertVisible(false);
    _content.setNewsfeedVisible(false);
}

void MultiAppController::onGameQuit() {
    // Read before the game is taken down, so that the log shows the scale it was running with.
    const auto scale = _stage.viewTransform().scale;
    needs().debug.textDebug(
        fmt::format("Scale mode:{} scale:{} x {}", static_cast<int>(_stage.scaleMode()), scale.x, scale.y));
    quitGame();
    // Empty until the picker has loaded, in which case the mode is left alone.
    if (_pickerScaleMode) {
        _stage.setScaleMode(*_pickerScaleMode);
    }
    showPicker();
}

bool MultiAppController::onUnclaimedBackKey() {
    const auto& game = needs().gameWrapper;
    if (game.gameHandlesBackButton().has_value()) {
        needs().log("Game is not handling handling back button so we default to normal behaviour.");
    } else if (game.attached()) {
        return false;
    }
    // Whatever stands in front of the picker gives way to it: a game, its loading, or the wait for the picker.
    if (pickerShowing()) {
        // With the picker already on the stage there is nothing to return from, and the key is
        // reported as not used.
        return false;
    }
    onGameQuit();
    return true;
}

void MultiAppController::onMoreGamesRequested() {
    _content.setNewsfeedVisible(false);
}

void MultiAppController::onMoreGamesClosed() {
    // Closing the list over a running game must not bring up the newsfeed, which belongs to the
    // picker.
    _content.setNewsfeedVisible(pickerShowing());
}

void MultiAppController::raiseLocation(const std::string& location) {
    _overlays.checkOverlaysWithGameLocation(location);
}

void MultiAppController::openAppPurchasePage(const std::string& packageName) {
    needs().debug.textDebug("open app purchase:" + packageName);
    _storePages.openDirectLink(packageName);
}

void MultiAppController::startGame(const std::string& baseName) {
    needs().gameWrapper.loadGame(
        {baseName + std::string(ModuleFiles::EXTENSION), GameLocation::Source::DownloadedFirst});
    hidePicker();
}

}  // namespace qmgamewrapper
