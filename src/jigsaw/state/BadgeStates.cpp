/*
 * Works on its own copy of the stored list: `raise` changes the copy alone, and the change lasts
 * only once `save` has written it back.
 */
#include "jigsaw/state/BadgeStates.h"

#include <algorithm>

#include "core/Numbers.h"
#include "jigsaw/state/GameVars.h"

namespace jigsaw {

BadgeStates::BadgeStates(const GameVars& vars) {
    const core::Value stored = vars.get(keys::BADGE_STATES);
    if (!stored.is(core::Value::Kind::List) || stored.asList().size() < PICTURE_COUNT) {
        _states.assign(PICTURE_COUNT, NEVER_STARTED);
        return;
    }
    // A list longer than 20 is taken whole, so `save` keeps its extra entries.
    for (const core::Value& state : stored.asList()) {
        _states.push_back(core::toInt32(state.toNumber()));
    }
}

int BadgeStates::countAtLeast(int state) const {
    // The end of the range exists because the constructor leaves at least 20 entries.
    return static_cast<int>(
        std::count_if(_states.begin(), _states.begin() + PICTURE_COUNT, [state](int held) { return held >= state; }));
}

bool BadgeStates::raise(int picture, int state) {
    // `holds` comes first, as it guards the index. States only climb: raising a picture from 2 to
    // 0 changes nothing.
    if (!holds(picture) || _states[picture] >= state) {
        return false;
    }
    _states[picture] = state;
    return true;
}

void BadgeStates::save(GameVars& vars) const {
    vars.set(keys::BADGE_STATES, core::Value::List(_states.begin(), _states.end()));
    vars.save({keys::BADGE_STATES});
}

}  // namespace jigsaw
