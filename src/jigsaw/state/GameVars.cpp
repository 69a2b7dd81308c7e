/*
 * Holds named values in memory and exchanges them with one store. Three names lead to typed fields
 * and the rest to a map, whichever accessor is used. Changes made by the run are recorded by name,
 * which lets a load that comes late merge with them instead of overwriting them. Loading itself
 * fills in values without recording them.
 */
#include "jigsaw/state/GameVars.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include <fmt/core.h>

#include "core/Numbers.h"
#include "core/RandomSource.h"
#include "platform/io/Stores.h"

namespace jigsaw {
namespace {

// The empty text stands here because an absent key reads as one.
constexpr std::array<std::string_view, 5> FALSE_TEXTS{"", "false", "no", "off", "0"};

/// Each picture's higher badge.
core::Value joinBadges(const core::Value::List& stored, core::Value::List run) {
    for (std::size_t i = 0; i < std::min(stored.size(), run.size()); ++i) {
        // Stored 3, 0 and run 1, 2 give 3, 2; entries that the run has beyond the stored list stay
        // as they are.
        run[i] = std::max(stored[i].toNumber(), run[i].toNumber());
    }
    return run;
}

/// Every achievement of either, with the first time that it was granted.
core::Value joinAchievements(core::Value::Map stored, const core::Value::Map& run) {
    for (const auto& [id, time] : run) {
        // An existing entry is left alone by emplace, so the stored time wins over the run's.
        stored.emplace(id, time);
    }
    return stored;
}

/// What a late load makes of a key that the run has set.
core::Value joined(std::string_view name, const core::Value& stored, core::Value run) {
    using Kind = core::Value::Kind;
    // Both sides must have the expected kind. A key that the run removed arrives as null, and that
    // null stands.
    if (name == keys::BADGE_STATES && stored.is(Kind::List) && run.is(Kind::List)) {
        return joinBadges(stored.asList(), run.asList());
    }
    if (name == keys::ACHIEVEMENTS && stored.is(Kind::Map) && run.is(Kind::Map)) {
        return joinAchievements(stored.asMap(), run.asMap());
    }
    return run;
}

}  // namespace

core::Value GameVars::get(std::string_view name) const {
    if (name == keys::MUSIC) {
        return music;
    }
    if (name == keys::SOUNDS) {
        return sounds;
    }
    if (name == keys::LEVEL_SEED) {
        return levelSeed;
    }
    const auto found = _values.find(name);
    return found == _values.end() ? core::Value() : found->second;
}

void GameVars::set(std::string_view name, core::Value value) {
    _setInRun.emplace(name);
    assign(name, std::move(value));
}

void GameVars::assign(std::string_view name, core::Value value) {
    if (name == keys::MUSIC) {
        music = value.truthy();
    } else if (name == keys::SOUNDS) {
        sounds = value.truthy();
    } else if (name == keys::LEVEL_SEED) {
        levelSeed = static_cast<std::uint32_t>(core::toInt32(value.toNumber()));
    } else {
        _values.insert_or_assign(std::string(name), std::move(value));
    }
}

void GameVars::remove(std::string_view name) {
    // Recorded as a change too, or a late load would bring the stored value back.
    _setInRun.emplace(name);
    _values.erase(std::string(name));
}

bool GameVars::getBool(std::string_view name) const {
    if (name.starts_with('!')) {
        // Strips one mark per call, so "!!music" reads as "music".
        return !getBool(name.substr(1));
    }
    return std::ranges::count(FALSE_TEXTS, getText(name)) == 0;
}

std::string GameVars::getText(std::string_view name) const {
    const core::Value value = get(name);
    return value.isNull() ? "" : value.toText();
}

double GameVars::getNumber(std::string_view name) const {
    const core::Value value = get(name);
    return value.isNull() ? core::NOT_A_NUMBER : value.toNumber();
}

std::int32_t GameVars::getInt(std::string_view name) const {
    return core::toInt32(getNumber(name));
}

void GameVars::drawSeed(core::RandomSource& chance) {
    // The conversion needs a product that fits 32 bits, hence a draw from 0 to 1: 0.5 gives
    // 2147483647.
    levelSeed = static_cast<std::uint32_t>(chance.next() * std::numeric_limits<std::uint32_t>::max());
}

void GameVars::save(std::initializer_list<std::string_view> names) {
    if (!_loaded) {
        loadLate();
    }
    core::Value::Map changes;
    for (const std::string_view name : names) {
        if (_loaded || _setInRun.contains(name)) {
            changes.insert_or_assign(std::string(name), get(name));
        }
        // A late load may still join this value with the stored one, so its name is kept for a
        // second write.
        if (!_loaded && _setInRun.contains(name)) {
            _waiting.emplace(name);
        }
    }
    // What waits was written before the late load joined it with the store.
    if (_loaded) {
        // The exchange empties the set as the loop takes it over, and get now reads the joined
        // value.
        for (const auto& name : std::exchange(_waiting, {})) {
            changes.insert_or_assign(name, get(name));
        }
    }
    _stores.update(STORE_NAME, changes);
}

void GameVars::load() {
    auto stored = _stores.tryRead(STORE_NAME);
    _loaded = stored.has_value();
    // Cleared before the loop, which uses assign rather than set, so that loaded keys do not count
    // as the run's own.
    _setInRun.clear();
    for (auto& [name, value] : stored.value_or(core::Value::Map{})) {
        _log.trace(fmt::format("SO: {} = {}", name, value.toText()));
        assign(name, std::move(value));
    }
}

void GameVars::loadLate() {
    auto stored = _stores.tryRead(STORE_NAME);
    if (!stored) {
        return;
    }
    _loaded = true;
    for (auto& [name, value] : *stored) {
        _log.trace(fmt::format("SO: {} = {}", name, value.toText()));
        // The run's value is read by get before assign replaces it.
        assign(name, _setInRun.contains(name) ? joined(name, value, get(name)) : std::move(value));
    }
}

void GameVars::clear() {
    // The loop goes by the store's names, so a value in memory under a name that the store lacks
    // stays.
    for (const auto& [name, value] : _stores.read(STORE_NAME)) {
        remove(name);
    }
    _stores.write(STORE_NAME, {});
}

void GameVars::dump() const {
    for (const auto& [name, value] : _values) {
        _log.trace(fmt::format("{} = {}", name, value.toText()));
    }
}

}  // namespace jigsaw
