#pragma once

#include <cstddef>
#include <cstdint>

namespace jigsaw {

/// Pieces are numbered 1, 3, 5 and so on, row by row. Saved games depend on exactly this numbering.
constexpr std::uint32_t pieceUid(std::size_t index) {
    return static_cast<std::uint32_t>(2 * index + 1);
}

constexpr std::size_t pieceIndex(std::uint32_t uid) {
    return uid / 2;
}

}  // namespace jigsaw
