#pragma once

#include <optional>
#include <string>

#include "core/Text.h"
#include "jigsaw/DeveloperKeys.h"
#include "jigsaw/menusystem/ActionManager.h"
#include "jigsaw/menusystem/factories/ItemFactories.h"
#include "jigsaw/menusystem/factories/ScriptFactory.h"
#include "jigsaw/menusystem/scripting/PuzzleScripts.h"
#include "jigsaw/play/BoardArt.h"
#include "jigsaw/state/Achievements.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/AudioManager.h"
#include "jigsaw/state/GameLogic.h"
#include "jigsaw/state/GameVars.h"
#include "jigsaw/state/PackLoader.h"
#include "platform/Module.h"
#include "qmgameapi/ApiClass.h"
#include "qmgameapi/QMGameAPI.h"
#include "zenth/ZenthGame.h"

namespace jigsaw {

/// The game module's root: it owns all that is one per run. Once it is on the stage and the host is ready, it loads
/// its packs, opens the GPU and shows the main menu.
class JigsawGamePlayer final : public zenth::ZenthGame, public platform::ModuleRoot {
public:
    explicit JigsawGamePlayer(const platform::Platform& platform);
    ~JigsawGamePlayer() override { shutDown(); }

    [[nodiscard]] std::shared_ptr<platform::DisplayObject> display() override { return root(); }
    [[nodiscard]] double frameRate() const override { return FRAME_RATE; }
    [[nodiscard]] ClassTable classes() override;
    void stop() override { shutDown(); }

    [[nodiscard]] GameVars& vars() { return _vars; }
    [[nodiscard]] ActionManager& actions() { return _actions; }

    /// Set by two of the developer's commands.
    bool devMode = false;

private:
    static constexpr double FRAME_RATE = 60;

    void onStageAvailable() override;
    void setupScene() override;
    void startGame() override { start(); }
    void doEvents() override;

    [[nodiscard]] PlayServices playServices();
    [[nodiscard]] DeveloperKeys::Commands developerCommands();
    void addScripts();

    void boot();
    void onApiReady();
    void applySettings();
    void loadPack(std::string_view name, std::function<void()> next);
    void openMenus();
    /// False while the menus have not loaded, or once the game has stopped.
    bool createPhotoshopMenuSystem();
    void fail(const std::string& reason) const;

    /// False when the resolution is the stage's already.
    bool adoptStageSize();
    void handleBackButton(platform::KeyEvent& event);
    void exportSavedGame();
    void importSavedGame();
    void shutDown();

    /// Nothing when "game.ini" is missing or names no game.
    const std::optional<core::TextTable> _ini;
    qmgameapi::QMGameAPI _api;
    qmgameapi::ApiClass _apiClass{_api};
    GameVars _vars;
    AssetLibrary _assets;
    PackLoader _packs;
    AudioManager _audio{_vars, _assets};
    Achievements _achievements;
    GameLogic _logic{_vars, _achievements};
    BoardArt _art;

    ActionManager _actions;
    const PlayServices _play;
    PuzzleHandOver _handOver;
    InstanceFactory _items;
    ScriptFactory _scripts;
    DeveloperKeys _developerKeys;

    bool _menusLoaded = false;
    /// Counts down to a pending rescale, so that a run of resizes costs one; 0 when none is pending.
    int _framesToRescale = 0;
    core::Handles _listeners;
    core::Handles _bootListeners;
    core::Request _packLoad;
    core::Request _fileDialog;
};

}  // namespace jigsaw
