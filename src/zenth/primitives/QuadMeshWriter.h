#pragma once

#include <cstddef>

#include "zenth/gpu/ZenthBuffers.h"
#include "zenth/primitives/SimpleQuad.h"

namespace zenth {

/// As many as 16-bit indices can address.
inline constexpr std::size_t MAX_BATCH_QUADS = 16384;

/// Rewrites the lists of a buffer set with quads.
class QuadMeshWriter {
public:
    /// Quads beyond `capacity`, or beyond `MAX_BATCH_QUADS`, are left out.
    QuadMeshWriter(ZenthBuffers& buffers, std::size_t capacity);

    /// `scale` shrinks the quad about its centre. `secondUvs` is written only to vertices of `MASKED_VERTEX_STRIDE`.
    void add(const SimpleQuad& quad, const UvRect& secondUvs = {}, double scale = 1);
    /// Completes the lists and gives the number of quads in them.
    std::size_t finish();
    [[nodiscard]] bool overflowed() const { return _overflowed; }

private:
    ZenthBuffers& _buffers;
    std::size_t _capacity;
    std::size_t _count = 0;
    bool _overflowed = false;
};

}  // namespace zenth
