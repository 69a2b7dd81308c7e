/*
 * Turns the starts and finishes of pictures into achievement ids and passes them to `grant`, which
 * keeps a stored map from id to time and lets an id through once. A start raises and saves the
 * picture's badge here, while a finish only reads the badges.
 */
#include "jigsaw/state/Achievements.h"

#include <array>
#include <ranges>

#include <fmt/core.h>

#include "jigsaw/state/BadgeStates.h"
#include "jigsaw/state/Difficulty.h"
#include "jigsaw/state/GameVars.h"
#include "qmgameapi/QMGameAPI.h"

namespace jigsaw {
namespace {

/// Earned for each difficulty by finishing that many pictures on it or on a harder one.
struct Milestone {
    std::string_view idPrefix;
    int pictures;
};

constexpr std::array<Milestone, 2> MILESTONES{{{"complete5", 5}, {"completeall", BadgeStates::PICTURE_COUNT}}};

}  // namespace

void Achievements::trackStartLevel(int level) {
    BadgeStates badges(_vars);
    // A picture that was started or finished before, or is not in the list, ends here, so a replay
    // writes nothing.
    if (!badges.raise(level, BadgeStates::STARTED)) {
        return;
    }
    _log.trace(fmt::format("Achievement: Track start level {}", level));
    grant("playfirst");
    badges.save(_vars);
    if (badges.countAtLeast(BadgeStates::STARTED) == BadgeStates::PICTURE_COUNT) {
        grant("playall");
    }
}

void Achievements::trackCompleteLevel(int level, std::string_view difficulty) {
    _log.trace(fmt::format("Achievement: Track complete level {} {}", level, difficulty));
    grant(fmt::format("complete{}", difficulty));

    const BadgeStates badges(_vars);
    for (const Milestone& milestone : MILESTONES) {
        for (const Difficulty& row : std::views::reverse(DIFFICULTIES)) {
            // Higher badges count too, so one finish can earn several ids: the fifth picture on a
            // hard row may also be the fifth for an easier one.
            if (badges.countAtLeast(row.badge) >= milestone.pictures) {
                grant(fmt::format("{}{}", milestone.idPrefix, row.name));
            }
        }
    }
}

void Achievements::grant(std::string_view id) {
    const core::Value stored = _vars.get(keys::ACHIEVEMENTS);
    core::Value::Map granted = stored.is(core::Value::Kind::Map) ? stored.asMap() : core::Value::Map();
    // `emplace` leaves an existing entry alone, so the time of the first grant stays and the host
    // is not asked again.
    if (!granted.emplace(id, _clock.epochMilliseconds()).second) {
        return;
    }
    // An exception from the host costs only a trace line; the id is still stored below.
    try {
        _api.grantAchievement(id);
    } catch (const std::exception&) {
        _log.trace("Achievement Grant Error");
    }
    _vars.set(keys::ACHIEVEMENTS, std::move(granted));
    _vars.save({keys::ACHIEVEMENTS});
    _log.trace(fmt::format("Grant achievement {}", id));
}

}  // namespace jigsaw
