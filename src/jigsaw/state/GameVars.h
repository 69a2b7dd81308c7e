#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Value.h"

namespace core {
class RandomSource;
}

namespace platform {
class Stores;
}

namespace jigsaw {

/// The keys of `GameVars` that code knows; menus and "game.ini" may name any other.
namespace keys {
// Saved.
inline constexpr std::string_view UNLOCK_PROGRESS = "unlockProgress";
inline constexpr std::string_view BADGE_STATES = "badgeStates";
inline constexpr std::string_view ACHIEVEMENTS = "achievements";
inline constexpr std::string_view SAVED_GAME = "savedGame";
inline constexpr std::string_view SUBMITTED_EMAIL = "submitted_email";
// For one run.
inline constexpr std::string_view MUSIC = "music";
inline constexpr std::string_view SOUNDS = "sounds";
inline constexpr std::string_view LEVEL_SEED = "levelSeed";
inline constexpr std::string_view DIFFICULTY = "difficulty";
inline constexpr std::string_view NUM_PIECES = "numPieces";
inline constexpr std::string_view MESS_UP_MAGNITUDE = "messUpMagnitude";
inline constexpr std::string_view CURRENT_LEVEL = "currentLevel";
/// The whole record of a saved game that is on its way to the play scene.
inline constexpr std::string_view LOADING = "loading";
inline constexpr std::string_view CREATE = "create";
// From "game.ini".
inline constexpr std::string_view GAME_NAME = "gameName";
inline constexpr std::string_view ORIENTATION = "orientation";
inline constexpr std::string_view SELECTION_MODE = "selectionMode";
inline constexpr std::string_view SCENE_COUNT = "sceneCount";
}  // namespace keys

/// The game's settings and progress by name: what menus, scripts and the play scene tell each other. Absent and
/// null are alike.
class GameVars {
public:
    static constexpr std::string_view STORE_NAME = "gamevars";

    GameVars(platform::Stores& stores, const core::Log& log) : _stores(stores), _log(log) {}

    /// `music`, `sounds` and `levelSeed` are reached by name too; a value stored there takes the field's type.
    [[nodiscard]] core::Value get(std::string_view name) const;
    void set(std::string_view name, core::Value value);
    void remove(std::string_view name);

    /// Each leading "!" negates. False for an absent key, 0, and the texts "", "false", "no", "off" and "0".
    [[nodiscard]] bool getBool(std::string_view name) const;
    /// Empty for an absent key.
    [[nodiscard]] std::string getText(std::string_view name) const;
    /// NaN for an absent key and for what is no number.
    [[nodiscard]] double getNumber(std::string_view name) const;
    /// 0 for an absent key and for what is no number.
    [[nodiscard]] std::int32_t getInt(std::string_view name) const;
    [[nodiscard]] bool isLandscape() const { return getText(keys::ORIENTATION) == "landscape"; }

    /// Gives `levelSeed` a fresh value.
    void drawSeed(core::RandomSource& chance);

    /// Writes these keys to the store, beside those that it holds; they are on the disk when it returns, unless the
    /// store cannot be read, and then they wait for the next save that can read it. Until a load has read the store,
    /// saving loads it first, late, and that load keeps what the run has set since the last load: the run's values
    /// stand, but badges and achievements join the stored ones, since progress only grows. Meanwhile a key that the
    /// run has not set holds only a stand-in for the stored value, and is not written.
    void save(std::initializer_list<std::string_view> names);
    /// Sets every key that the store holds; nothing when it cannot be read.
    void load();
    /// Whether a load has read the store, so that a key that it lacks is truly absent.
    [[nodiscard]] bool loaded() const { return _loaded; }
    /// Forgets every key that the store holds, and empties the store.
    void clear();
    /// Traces every key that was set by name.
    void dump() const;

    bool music = true;
    bool sounds = true;
    /// The seed of the next cut; each cut then makes its own generator of it.
    std::uint32_t levelSeed = 4350034;

private:
    void assign(std::string_view name, core::Value value);
    void loadLate();

    platform::Stores& _stores;
    const core::Log& _log;
    core::Value::Map _values;
    /// Whether a load has read the store.
    bool _loaded = false;
    /// The keys set or removed since the last load.
    std::set<std::string, std::less<>> _setInRun;
    /// The keys saved before the store could be read, whose values wait to be written.
    std::set<std::string, std::less<>> _waiting;
};

}  // namespace jigsaw
