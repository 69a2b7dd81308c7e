/*
 * Turns an action string into calls on the game's parts. The string is cut at semicolons, the
 * first word of each piece picks a function from a table, and the remaining words become its
 * arguments. Actions that show a menu all pass through `requireMenuSystem`, which reuses the live
 * menu scene or has the factory build one. Starting a puzzle, whether chosen or loaded, ends in
 * `createJigsaw`, so whatever the puzzle depends on has to be stored in `GameVars` before that
 * call.
 */
#include "jigsaw/menusystem/ActionManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/core.h>

#include "core/Numbers.h"
#include "core/Text.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/play/JigsawGameScene.h"
#include "jigsaw/play/SavedGame.h"
#include "jigsaw/state/Achievements.h"
#include "jigsaw/state/AudioManager.h"
#include "jigsaw/state/Difficulty.h"
#include "jigsaw/state/GameLogic.h"
#include "jigsaw/state/GameVars.h"
#include "platform/Application.h"
#include "qmgameapi/QMGameAPI.h"

namespace jigsaw {
namespace {

using qmgameapi::QMGameAPI;

constexpr std::string_view ROOT_MENU = PhotoshopMenuSystemScene::ROOT_MENU;

struct MenuState {
    std::string_view menu;
    std::string_view gameState;
};

// Menus without a row here are still shown, but no game state is reported for them.
constexpr std::array<MenuState, 4> MENU_STATES{{
    {ROOT_MENU, QMGameAPI::GAMESTATE_MAIN_MENU},
    {"selectJigsaw", QMGameAPI::GAMESTATE_LEVEL_SELECT},
    {"game", QMGameAPI::GAMESTATE_PLAYING},
    {"win", QMGameAPI::GAMESTATE_GAME_END},
}};

// The result points into `words`, so it must not outlive that vector. No words give an empty view,
// which lets keywords run without their argument.
std::string_view first(const std::vector<std::string>& words) {
    return words.empty() ? std::string_view() : words.front();
}

}  // namespace

// Pieces run from left to right, each finishing before the next starts. An exception from one,
// such as that of `requireMenuSystem`, leaves the later pieces undone.
void ActionManager::doAction(std::string_view action) {
    for (const std::string& piece : core::split(action, ';')) {
        runPiece(piece);
    }
}

void ActionManager::loadGameFrom(const core::Bytes& record) {
    const auto saved = SavedGame::parse(record);
    if (!saved) {
        return _targets.log.error("Failed to load");
    }
    // A running puzzle must be gone first, or its next save would mix the two.
    if (JigsawGameScene::currentGame(_targets.game)) {
        rebuildMenuSystem();
    }
    _targets.vars.set(keys::SAVED_GAME, record);
    _targets.vars.set(keys::LOADING, record);
    // Has to come before `createJigsaw`, so that the saved seed, counts and jitter are already in
    // place when "jigsawCreate" is shown.
    adoptCut(*saved);
    createJigsaw(saved->currentLevel);
    _targets.achievements.grant("load");
}

// Matches the whole word, case included, and gives null for an unknown one. A new keyword needs
// just a row in the table.
ActionManager::Keyword ActionManager::findKeyword(std::string_view word) {
    struct Row {
        std::string_view word;
        Keyword run;
    };
    using Self = ActionManager&;
    using Args = const Arguments&;
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // a compile-time constant. The manager therefore comes in as `self`.
    static constexpr Row ROWS[] = {
        {"forceMenu", [](Self self, Args args) { self.forceMenu(first(args)); }},
        {"setMenu", [](Self self, Args args) { self.setMenu(first(args)); }},
        {"setDifficulty", [](Self self, Args args) { self.chooseDifficulty(first(args)); }},
        {"selectJigsaw", [](Self self, Args args) { self.selectJigsaw(first(args), false); }},
        {"selectJigsawForced", [](Self self, Args args) { self.selectJigsaw(first(args), true); }},
        {"save", [](Self self, Args) { self.save(); }},
        {"saveAndQuit", [](Self self, Args) { self.saveAndQuit(); }},
        {"loadGame", [](Self self, Args) { self.loadGame(); }},
        {"load_game", [](Self self, Args) { self.loadGame(); }},
        {"continueGame", [](Self, Args) {}},
        {"collectEmail", [](Self self, Args args) { self.collectEmail(args); }},
        {"toggle", [](Self self, Args args) { self.toggle(first(args)); }},
        {"setVar", [](Self self, Args args) { self.setVar(args); }},
        {"quit", [](Self self, Args) { self.quit(); }},
        {"more_games", [](Self self, Args) { qmgameapi::tryCommand([&] { self._targets.api.showMoreGames(); }); }},
        {"tarnwick", [](Self self, Args) { self.openStorePage("com.quillmoor.tarnwick"); }},
        {"openAppPurchasePage", [](Self self, Args args) { self.openStorePage(first(args)); }},
    };
    const auto* row = std::ranges::find(ROWS, word, &Row::word);
    return row == std::end(ROWS) ? nullptr : row->run;
}

void ActionManager::runPiece(std::string_view piece) {
    const auto words = core::splitWords(piece);
    // A piece without words looks up the empty text, which no row holds, so `words.begin() + 1`
    // below is reached only when there is at least one word.
    if (const Keyword keyword = findKeyword(first(words))) {
        keyword(*this, {words.begin() + 1, words.end()});
    } else {
        _targets.log.trace(fmt::format("Unknown action: {}", first(words)));
        _targets.log.trace(fmt::format("Full call: {}", core::trim(piece)));
    }
}

// The weak pointer alone is not enough: a scene that has been disposed may still be kept alive by
// another owner, and must not be shown on.
std::shared_ptr<PhotoshopMenuSystemScene> ActionManager::menuSystem() const {
    auto scene = _menuSystem.lock();
    return scene && !scene->disposed() ? scene : nullptr;
}

std::shared_ptr<PhotoshopMenuSystemScene> ActionManager::requireMenuSystem() {
    if (auto scene = menuSystem()) {
        return scene;
    }
    const bool built = rebuildMenuSystem();
    if (auto scene = menuSystem()) {
        return scene;
    }
    // The letter tells the two failures apart: A when the factory is unset or returned false, B
    // when it returned true yet left no usable scene through `setMenuSystem`.
    throw std::logic_error(
        fmt::format("No menu system is present and I am unable to create one ({})!", built ? 'B' : 'A'));
}

bool ActionManager::rebuildMenuSystem() {
    return _requestMenuSystem && _requestMenuSystem();
}

// Unlike `setMenu`, asks for a new scene even when a usable one exists. The result can be ignored,
// as `setMenu` looks for a scene again and throws if there is none.
void ActionManager::forceMenu(std::string_view name) {
    rebuildMenuSystem();
    setMenu(name);
}

// The scene is obtained before anything is reported, so a failure to get one reports no state and
// requests no ad. The root menu also drops the history.
void ActionManager::setMenu(std::string_view name) {
    const auto scene = requireMenuSystem();
    reportMenu(name);
    if (name == ROOT_MENU) {
        scene->clearHistory();
    }
    scene->showMenu(name, true, name != ROOT_MENU);
}

void ActionManager::reportMenu(std::string_view name) {
    if (const auto* row = std::ranges::find(MENU_STATES, name, &MenuState::menu); row != MENU_STATES.end()) {
        _targets.api.reportGameState(row->gameState);
    }
    if (name == ROOT_MENU) {
        _targets.api.show3rdPartyAd();
    }
}

void ActionManager::chooseDifficulty(std::string_view word) {
    const Difficulty* difficulty = findDifficulty(word);
    if (!difficulty) {
        _targets.log.trace("Unknown difficulty, using medium");
        // The table of difficulties must keep its "medium" entry, since the pointer is
        // dereferenced below without another check.
        difficulty = findDifficulty("medium");
    }
    setDifficulty(_targets.vars, *difficulty);
}

// With an unlock progress of 5, level 5 starts and level 6 only plays a sound, unless `forced`.
// Text that does not parse as an integer counts as level 0.
void ActionManager::selectJigsaw(std::string_view number, bool forced) {
    const int level = core::toInt32(core::parseInteger(number).value_or(0));
    if (!forced && level > _targets.vars.getNumber(keys::UNLOCK_PROGRESS)) {
        return _targets.audio.playSound("missedClick");
    }
    // A record left by an earlier load would otherwise still be present for the new puzzle.
    // `createJigsaw` cannot remove it itself, because `loadGameFrom` sets it just before calling.
    _targets.vars.remove(keys::LOADING);
    createJigsaw(level);
}

void ActionManager::createJigsaw(int level) {
    _targets.vars.set(keys::CURRENT_LEVEL, level);
    _targets.logic.level = level;
    requireMenuSystem()->showMenu("jigsawCreate");
}

// Without a running puzzle, or when the scene yields no record, the previous saved game stays as
// it was.
void ActionManager::save() {
    const JigsawGameScene* scene = JigsawGameScene::currentGame(_targets.game);
    if (auto record = scene ? scene->save() : std::nullopt) {
        _targets.vars.set(keys::SAVED_GAME, std::move(*record));
        _targets.vars.save({keys::SAVED_GAME});
    }
}

void ActionManager::saveAndQuit() {
    // Must come first: `forceMenu` replaces the scenes, and with them the puzzle to be saved.
    save();
    forceMenu(ROOT_MENU);
    _targets.achievements.grant("save");
}

void ActionManager::loadGame() {
    const core::Value record = _targets.vars.get(keys::SAVED_GAME);
    if (!record.isNull()) {
        // A stored value of another kind is passed on as an empty record, leaving the verdict to
        // `SavedGame::parse`.
        loadGameFrom(record.is(core::Value::Kind::Bytes) ? record.asBytes() : core::Bytes());
    }
}

void ActionManager::adoptCut(const SavedGame& saved) {
    const PieceCounts counts{saved.columns, saved.rows};
    _targets.vars.levelSeed = saved.levelSeed;
    const Difficulty* difficulty = findDifficulty(counts);
    // The record keeps the jitter in single precision; the table's own value cuts exactly what was played.
    const bool tableJitter = difficulty && static_cast<float>(difficulty->messUpMagnitude) == saved.messUpMagnitude;
    setCut(_targets.vars, counts, tableJitter ? difficulty->messUpMagnitude : saved.messUpMagnitude);
    // The record names no difficulty, and the win must not earn that of another puzzle.
    if (difficulty) {
        _targets.vars.set(keys::DIFFICULTY, difficulty->name);
    }
}

// Arguments name variables, and count from the end: the last holds the address, the one before it
// the name. With a single argument the name is empty.
void ActionManager::collectEmail(const Arguments& arguments) {
    const auto textFromEnd = [&](std::size_t place) {
        return arguments.size() < place ? "" : _targets.vars.getText(arguments[arguments.size() - place]);
    };
    const std::string address = textFromEnd(1);
    const std::string name = textFromEnd(2);
    if (core::contains(address, "@")) {
        _targets.api.gamedata.subscribe(address, name);
        _targets.log.trace(fmt::format("Collect email: {} {}", name, address));
    }
}

void ActionManager::toggle(std::string_view key) {
    // Stores a plain boolean whatever kind of value was there. The audio manager is told only
    // afterwards, so that it can read the new setting.
    _targets.vars.set(key, !_targets.vars.get(key).truthy());
    if (key == keys::MUSIC) {
        _targets.audio.handleMusicSettingChange();
    }
}

// The value is stored as the word itself, unconverted. Without a second argument the variable
// becomes null, and words after the second are ignored.
void ActionManager::setVar(const Arguments& arguments) {
    _targets.vars.set(first(arguments), arguments.size() > 1 ? core::Value(arguments[1]) : core::Value());
}

void ActionManager::quit() {
    // The application exits directly only if the request to the API did not succeed.
    if (!qmgameapi::tryCommand([this] { _targets.api.requestQuit(); })) {
        _targets.application.exit();
    }
}

void ActionManager::openStorePage(std::string_view package) {
    qmgameapi::tryCommand([&] { _targets.api.openAppPurchasePage(package); });
}

}  // namespace jigsaw
