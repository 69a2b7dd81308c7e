#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "qmgamewrapper/controllers/AppController.h"
#include "qmgamewrapper/controllers/DailyLevelUpdater.h"
#include "qmgamewrapper/controllers/PickerContent.h"
#include "qmgamewrapper/controllers/PickerScreen.h"
#include "qmgamewrapper/controllers/PlayerNameField.h"
#include "qmgamewrapper/settings/HostStage.h"

namespace platform {
class BuildValues;
class Screen;
class ScreenLoader;
}  // namespace platform

namespace qmgamewrapper {

class OverlayManager;
class StageFitter;
class StorePages;

/// What the picker needs beyond `ControllerNeeds`.
struct PickerNeeds {
    const core::Log& trace;
    core::RandomSource& random;
    const platform::BuildValues& build;
    platform::Stores& stores;
    const platform::ScreenLoader& screens;
    StageFitter& fitter;
    const StorePages& storePages;
    OverlayManager& overlays;
    std::string deviceId;
};

/// Shows a picker of several games, runs the one that the player chooses, and comes back when that game quits.
class MultiAppController final : public AppController, private IPickerActions {
public:
    static constexpr std::chrono::milliseconds START_DELAY{500};
    static constexpr const char* PICKER_PACK = "combopicker.pak";
    /// What the game-data service keeps this picker's daily content under.
    static constexpr const char* DAILY_CONTENT_KEY = "mmw";

    MultiAppController(ControllerNeeds controllerNeeds, const PickerNeeds& picker);
    ~MultiAppController() override;

    void start() override;

private:
    void loadPicker();
    void onPickerLoaded(const std::shared_ptr<platform::Screen>& screen);
    void placePicker();
    void showPicker();
    void hidePicker();
    [[nodiscard]] bool pickerShowing() const { return _comboPickerLoader->stage() != nullptr; }

    void onGameQuit() override;
    bool onUnclaimedBackKey() override;
    void onMoreGamesRequested() override;
    void onMoreGamesClosed() override;

    void raiseLocation(const std::string& location) override;
    void openMoreGames() override { showMoreGames(); }
    void openAppPurchasePage(const std::string& packageName) override;
    void startGame(const std::string& baseName) override;
    void quit() override { quitApp(); }

    platform::Stage& _stage;
    const platform::ScreenLoader& _screens;
    StageFitter& _fitter;
    const StorePages& _storePages;
    OverlayManager& _overlays;

    DailyLevelUpdater _updater;
    PickerContent _content;
    PlayerNameField _playerName;
    std::shared_ptr<platform::Container> _comboPickerLoader;
    /// Nothing until the screen has loaded.
    std::optional<PickerScreen> _comboPicker;
    /// A game may change the stage's scale mode; this is the picker's, once it has been placed.
    std::optional<platform::ScaleMode> _pickerScaleMode;
    core::Handles _pending;
};

}  // namespace qmgamewrapper
