#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Bytes.h"
#include "core/Geometry.h"

namespace jigsaw {

/// A puzzle in progress: what makes its cut again, and where its groups lie. The bytes are in docs/formats.md.
struct SavedGame {
    static constexpr int MAX_PIECES = 1024;

    struct Group {
        /// In the order in which the pieces joined.
        std::vector<std::uint32_t> uids;
        bool inTray = false;
        core::Point position;

        bool operator==(const Group&) const = default;
    };

    /// Nothing unless the bytes are exactly one record that can be played: a grid and jitter within the cutting
    /// model's limits, finite positions, every piece once, and only single pieces in the tray.
    static std::optional<SavedGame> parse(core::ByteView bytes);
    [[nodiscard]] core::Bytes toBytes() const;

    bool operator==(const SavedGame&) const = default;

    std::uint32_t levelSeed = 0;
    int columns = 0;
    int rows = 0;
    float messUpMagnitude = 0;
    int currentLevel = 0;
    std::vector<Group> groups;
};

}  // namespace jigsaw
