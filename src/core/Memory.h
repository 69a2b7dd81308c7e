#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace core {

/// Asks that the whole huge pages within these bytes be backed by huge pages when they are first touched: touching
/// fresh memory 4 KiB at a time costs several times as much as drawing a large image into it. Call it before the
/// bytes are written.
void preferHugePages(void* memory, std::size_t bytes);

/// Memory handed out in turn from large blocks, and given back all at once when the arena goes: for many buffers that
/// are made together and end together, such as the masks of a cut. Its blocks prefer huge pages.
class Arena {
public:
    static constexpr std::size_t BLOCK = std::size_t{8} << 20U;

    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    /// `bytes` that stay until the arena goes, at the alignment of any object.
    [[nodiscard]] void* allocate(std::size_t bytes);
    /// All that the arena has taken from the heap.
    [[nodiscard]] std::size_t reserved() const { return _reserved; }

private:
    std::vector<std::unique_ptr<std::byte[]>> _blocks;
    std::byte* _next = nullptr;
    std::byte* _end = nullptr;
    std::size_t _reserved = 0;
};

/// Allocates from an arena, or from the heap when it has none. A container that is moved, or moved into, takes the
/// arena along; a copy takes the heap, so that it may outlive the arena.
template <typename T>
class ArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    ArenaAllocator() = default;
    explicit ArenaAllocator(Arena* arena) : _arena(arena) {}
    template <typename U>
    explicit ArenaAllocator(const ArenaAllocator<U>& other) : _arena(other.arena()) {}

    [[nodiscard]] T* allocate(std::size_t count) {
        return _arena ? static_cast<T*>(_arena->allocate(count * sizeof(T))) : std::allocator<T>().allocate(count);
    }
    void deallocate(T* values, std::size_t count) {
        if (!_arena) {
            std::allocator<T>().deallocate(values, count);
        }
    }
    [[nodiscard]] ArenaAllocator select_on_container_copy_construction() const { return {}; }

    [[nodiscard]] Arena* arena() const { return _arena; }
    template <typename U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return _arena == other.arena();
    }

private:
    Arena* _arena = nullptr;
};

}  // namespace core
