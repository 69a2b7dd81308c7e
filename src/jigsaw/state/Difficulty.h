#pragma once

#include <array>
#include <string_view>

namespace jigsaw {

class GameVars;

/// How many pieces a puzzle has each way.
struct PieceCounts {
    int columns = 0;
    int rows = 0;

    bool operator==(const PieceCounts&) const = default;
};

struct Difficulty {
    /// Ends the names of achievements and of artwork.
    std::string_view name;
    /// What finishing a picture raises its entry of `BadgeStates` to.
    int badge = 0;
    PieceCounts landscape;
    PieceCounts portrait;
    double messUpMagnitude = 0;
};

/// Easiest first.
inline constexpr std::array<Difficulty, 4> DIFFICULTIES{{
    {"easy", 1, {7, 3}, {4, 5}, 0.04},
    {"medium", 2, {10, 5}, {6, 8}, 0.015},
    {"hard", 3, {14, 6}, {8, 12}, 0.015},
    {"expert", 4, {20, 10}, {14, 18}, 0.008},
}};

/// Null when the table has no such row.
const Difficulty* findDifficulty(std::string_view name);
const Difficulty* findDifficulty(PieceCounts counts);
/// The row that the key `difficulty` names; easy when it names none.
const Difficulty& currentDifficulty(const GameVars& vars);

/// The key `numPieces`; zeros when it holds no grid.
PieceCounts getNumPieces(const GameVars& vars);
/// Sets `numPieces` and `messUpMagnitude`.
void setCut(GameVars& vars, PieceCounts counts, double messUpMagnitude);
/// Sets `difficulty` and its cut for the game's orientation.
void setDifficulty(GameVars& vars, const Difficulty& difficulty);

}  // namespace jigsaw
