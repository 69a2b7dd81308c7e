#include "core/Memory.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <sys/mman.h>

namespace core {
namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20U;

}  // namespace

void preferHugePages([[maybe_unused]] void* memory, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (std::align(HUGE_PAGE, HUGE_PAGE, memory, bytes)) {
        madvise(memory, bytes - bytes % HUGE_PAGE, MADV_HUGEPAGE);
    }
#endif
}

// A block is left unwritten here, so only what is handed out is ever touched. It starts on a huge page, so that all of
// it can have them.
void* Arena::allocate(std::size_t bytes) {
    constexpr std::size_t ALIGNMENT = alignof(std::max_align_t);
    bytes = (bytes + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
    if (bytes > static_cast<std::size_t>(_end - _next)) {
        const std::size_t size = std::max(BLOCK, bytes);
        auto& block = _blocks.emplace_back(std::make_unique_for_overwrite<std::byte[]>(size + HUGE_PAGE));
        _reserved += size + HUGE_PAGE;
        void* start = block.get();
        std::size_t space = size + HUGE_PAGE;
        std::align(HUGE_PAGE, size, start, space);
        preferHugePages(start, size);
        _next = static_cast<std::byte*>(start);
        _end = _next + size;
    }
    return std::exchange(_next, _next + bytes);
}

}  // namespace core
