/*
 * Follows vectors whose memory comes from an arena: how buffers share its blocks, and which
 * vectors still belong to it after copies, moves and assignments. The arena is declared before
 * them all and so outlives their buffers.
 */
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Memory.h"

namespace core {
namespace {

using Values = std::vector<std::uint64_t, ArenaAllocator<std::uint64_t>>;

bool inArena(const Values& values) {
    return values.get_allocator().arena() != nullptr;
}

TEST(Arena, HandsOutAlignedMemoryFromBlocksThatMovesTakeAlongAndCopiesLeave) {
    Arena arena;
    Values first(1000, 7, ArenaAllocator<std::uint64_t>(&arena));
    const std::size_t block = arena.reserved();
    EXPECT_GE(block, Arena::BLOCK);
    Values second(3, 9, ArenaAllocator<std::uint64_t>(&arena));
    EXPECT_EQ(arena.reserved(), block) << "A small buffer fits in the block";
    for (const auto* values : {first.data(), second.data()}) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values) % alignof(std::max_align_t), 0U);
    }
    EXPECT_GE(reinterpret_cast<const std::byte*>(second.data()),
              reinterpret_cast<const std::byte*>(first.data() + first.size()))
        << "Buffers do not overlap";
    // One element more than a block can hold, so the total must grow by more than a block.
    const Values larger(Arena::BLOCK / sizeof(std::uint64_t) + 1, 1, ArenaAllocator<std::uint64_t>(&arena));
    EXPECT_GT(arena.reserved(), block + Arena::BLOCK) << "A larger buffer has a block of its own";

    // A copy goes to the heap and thus does not depend on the arena's lifetime.
    const Values copy = first;
    EXPECT_FALSE(inArena(copy));
    EXPECT_EQ(copy, first);
    Values moved = std::move(first);
    EXPECT_TRUE(inArena(moved));
    Values onTheHeap(5);
    onTheHeap = std::move(moved);
    EXPECT_TRUE(inArena(onTheHeap));
    EXPECT_EQ(onTheHeap, copy);
    // Assigning a heap vector brings its allocator along too, so the target leaves the arena.
    onTheHeap = Values(2);
    EXPECT_FALSE(inArena(onTheHeap));
}

}  // namespace
}  // namespace core
