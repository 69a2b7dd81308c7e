#pragma once

#include <vector>

namespace jigsaw {

class GameVars;

/// A copy of how far each picture has got: never started, started, or the `Difficulty::badge` of its best finish.
class BadgeStates {
public:
    static constexpr int PICTURE_COUNT = 20;
    static constexpr int NEVER_STARTED = -1;
    static constexpr int STARTED = 0;

    /// A list that is missing or too short counts as one of pictures never started.
    explicit BadgeStates(const GameVars& vars);

    /// `NEVER_STARTED` outside the list.
    [[nodiscard]] int of(int picture) const { return holds(picture) ? _states[picture] : NEVER_STARTED; }
    /// How many of the first `PICTURE_COUNT` pictures have got to `state` or further.
    [[nodiscard]] int countAtLeast(int state) const;

    /// False when the picture has got that far already, or is not in the list.
    bool raise(int picture, int state);
    void save(GameVars& vars) const;

private:
    [[nodiscard]] bool holds(int picture) const { return picture >= 0 && picture < std::ssize(_states); }

    std::vector<int> _states;
};

}  // namespace jigsaw
