#pragma once

namespace jigsaw {

class Achievements;
class GameVars;

/// The player's progress through the pictures.
class GameLogic {
public:
    GameLogic(GameVars& vars, Achievements& achievements) : _vars(vars), _achievements(achievements) {}

    /// Records that `level` was finished on the current difficulty: the unlock, the badge and the achievements.
    void nextLevel();

    /// The picture being played.
    int level = 0;

private:
    GameVars& _vars;
    Achievements& _achievements;
};

}  // namespace jigsaw
