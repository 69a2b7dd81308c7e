/*
 * Carries a finished picture into the unlock progress, the badges and the achievements; the
 * progress is saved only when it grows.
 */
#include "jigsaw/state/GameLogic.h"

#include "jigsaw/state/Achievements.h"
#include "jigsaw/state/BadgeStates.h"
#include "jigsaw/state/Difficulty.h"
#include "jigsaw/state/GameVars.h"

namespace jigsaw {

void GameLogic::nextLevel() {
    // Finishing level 3 raises a progress of 3 to 4, while replaying level 1 leaves it.
    if (_vars.getInt(keys::UNLOCK_PROGRESS) <= level) {
        _vars.set(keys::UNLOCK_PROGRESS, level + 1.0);
        _vars.save({keys::UNLOCK_PROGRESS});
    }

    const Difficulty& difficulty = currentDifficulty(_vars);
    BadgeStates badges(_vars);
    badges.raise(level, difficulty.badge);
    badges.save(_vars);
    _achievements.trackCompleteLevel(level, difficulty.name);
}

}  // namespace jigsaw
