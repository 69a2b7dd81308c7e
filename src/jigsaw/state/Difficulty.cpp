/*
 * Looks up rows of the difficulty table by name or by grid, and keeps the chosen cut in the game
 * variables. Choosing a difficulty stores its name first, then its grid and magnitude through the
 * setter that also takes a cut on its own.
 */
#include "jigsaw/state/Difficulty.h"

#include <algorithm>

#include "core/Numbers.h"
#include "jigsaw/state/GameVars.h"

namespace jigsaw {

const Difficulty* findDifficulty(std::string_view name) {
    const auto* found = std::ranges::find(DIFFICULTIES, name, &Difficulty::name);
    return found == DIFFICULTIES.end() ? nullptr : found;
}

const Difficulty* findDifficulty(PieceCounts counts) {
    // A grid matches in either orientation: 4 by 5 finds easy through its portrait cut, while 5 by
    // 4 finds nothing.
    const auto* found = std::ranges::find_if(
        DIFFICULTIES, [counts](const Difficulty& row) { return row.landscape == counts || row.portrait == counts; });
    return found == DIFFICULTIES.end() ? nullptr : found;
}

const Difficulty& currentDifficulty(const GameVars& vars) {
    const Difficulty* named = findDifficulty(vars.getText(keys::DIFFICULTY));
    return named ? *named : DIFFICULTIES.front();
}

PieceCounts getNumPieces(const GameVars& vars) {
    const core::Value value = vars.get(keys::NUM_PIECES);
    if (!value.is(core::Value::Kind::List) || value.asList().size() < 2) {
        return {};
    }
    return {core::toInt32(value.asList()[0].toNumber()), core::toInt32(value.asList()[1].toNumber())};
}

void setCut(GameVars& vars, PieceCounts counts, double messUpMagnitude) {
    vars.set(keys::NUM_PIECES, core::Value::List{counts.columns, counts.rows});
    vars.set(keys::MESS_UP_MAGNITUDE, messUpMagnitude);
}

void setDifficulty(GameVars& vars, const Difficulty& difficulty) {
    vars.set(keys::DIFFICULTY, difficulty.name);
    // The orientation is read at this moment, so it must be set beforehand; anything but
    // "landscape" takes the portrait grid.
    setCut(vars, vars.isLandscape() ? difficulty.landscape : difficulty.portrait, difficulty.messUpMagnitude);
}

}  // namespace jigsaw
