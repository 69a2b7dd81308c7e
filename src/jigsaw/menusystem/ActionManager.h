#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Bytes.h"
#include "core/Log.h"

namespace platform {
class Application;
}

namespace qmgameapi {
class QMGameAPI;
}

namespace zenth {
class ZenthGame;
}

namespace jigsaw {

class Achievements;
class AudioManager;
class GameLogic;
class GameVars;
class PhotoshopMenuSystemScene;
struct SavedGame;

/// What actions act on.
struct ActionTargets {
    GameVars& vars;
    GameLogic& logic;
    Achievements& achievements;
    AudioManager& audio;
    qmgameapi::QMGameAPI& api;
    const zenth::ZenthGame& game;
    platform::Application& application;
    const core::Log& log;
};

/// Runs the action strings of buttons and scripts; docs/formats.md lists the keywords.
class ActionManager {
public:
    /// Builds a menu scene, hands it to `setMenuSystem` and only then makes it the only scene, so that the scenes
    /// leaving and the new one entering already find it here. False while the game has no menus to show: before they
    /// have loaded, and once it has stopped.
    using MenuSystemFactory = std::function<bool()>;

    ActionManager(const ActionTargets& targets, MenuSystemFactory requestMenuSystem)
        : _targets(targets), _requestMenuSystem(std::move(requestMenuSystem)) {}

    /// Throws `std::logic_error` when a menu is to be shown and no menu scene can be had.
    void doAction(std::string_view action);
    /// Makes `record` the saved game of this run, leaving the store alone, and loads it. A bad one changes nothing.
    void loadGameFrom(const core::Bytes& record);

    /// The menu scene that menus are shown on, until it has left; else null.
    [[nodiscard]] std::shared_ptr<PhotoshopMenuSystemScene> menuSystem() const;
    void setMenuSystem(const std::shared_ptr<PhotoshopMenuSystemScene>& scene) { _menuSystem = scene; }
    /// Replaces every scene by a new menu scene. False when the game has no menus to show.
    bool rebuildMenuSystem();

private:
    using Arguments = std::vector<std::string>;
    using Keyword = void (*)(ActionManager& self, const Arguments& arguments);

    static Keyword findKeyword(std::string_view word);
    void runPiece(std::string_view piece);

    [[nodiscard]] std::shared_ptr<PhotoshopMenuSystemScene> requireMenuSystem();
    void forceMenu(std::string_view name);
    void setMenu(std::string_view name);
    void reportMenu(std::string_view name);

    void chooseDifficulty(std::string_view word);
    void selectJigsaw(std::string_view number, bool forced);
    void createJigsaw(int level);
    void save();
    void saveAndQuit();
    void loadGame();
    void adoptCut(const SavedGame& saved);

    void collectEmail(const Arguments& arguments);
    void toggle(std::string_view key);
    void setVar(const Arguments& arguments);
    void quit();
    void openStorePage(std::string_view package);

    ActionTargets _targets;
    MenuSystemFactory _requestMenuSystem;
    std::weak_ptr<PhotoshopMenuSystemScene> _menuSystem;
};

}  // namespace jigsaw
