#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    explicit ActionManager(const ActionTargets& targets) : _targets(targets) {}

    /// Throws `std::logic_error` when a menu is to be shown and no menu scene can be had.
    void doAction(std::string_view action);
    /// Makes `record` the saved game of this run, leaving the store alone, and loads it. A bad one changes nothing.
    void loadGameFrom(const core::Bytes& record);

    std::weak_ptr<PhotoshopMenuSystemScene> menuSystem;
    /// Builds a menu scene, makes it the only scene and puts it in `menuSystem`. May be empty.
    std::function<void()> requestMenuSystemCallback;

private:
    using Arguments = std::vector<std::string>;
    using Keyword = void (*)(ActionManager& self, const Arguments& arguments);

    static Keyword findKeyword(std::string_view word);
    void runPiece(std::string_view piece);

    [[nodiscard]] std::shared_ptr<PhotoshopMenuSystemScene> requireMenuSystem() const;
    void rebuildMenuSystem() const;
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
};

}  // namespace jigsaw
