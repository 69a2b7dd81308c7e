#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

/// Long runs of the shipped editions. Each gives its figures, or throws at the first fault.
namespace soak {

using Figures = std::map<std::string, std::int64_t>;

inline void require(bool holds, std::string_view fault) {
    if (!holds) {
        throw std::runtime_error(std::string(fault));
    }
}

/// Random input, on the showcase edition for an odd seed and on the picker for an even one.
Figures runMonkey(int gestures, std::uint64_t seed);

/// Starts this program as a victim again and again, kills it, and examines the store that it leaves.
Figures runKills(int kills, std::uint64_t seed);
/// Plays on in the stored puzzle, or starts one, and announces each autosave on the standard output.
[[noreturn]] void playUntilKilled(const std::filesystem::path& storage, std::uint64_t seed);

/// Solves puzzle after puzzle in one run of the showcase edition.
Figures runPuzzles(int puzzles, std::uint64_t seed);
/// Starts the game from the picker, plays a little and quits, over and over.
Figures runLoads(int loads, std::uint64_t seed);

}  // namespace soak
