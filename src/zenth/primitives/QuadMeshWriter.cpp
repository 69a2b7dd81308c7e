/*
 * Turns quads into vertex and index lists. The constructor makes room for the whole capacity, each
 * `add` fills the next four vertices, and `finish` cuts off the unused room and builds the
 * indices, so the lists are complete only after it.
 */
#include "zenth/primitives/QuadMeshWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zenth {
namespace {

constexpr std::size_t CORNERS = 4;
// The corners run clockwise from the top left, in the order in which `add` writes them, and the
// two triangles share the diagonal from 0 to 2. The second quad of a mesh gets 4, 5, 6, 6, 7, 4.
constexpr std::array<std::size_t, 6> TRIANGLE_CORNERS{0, 1, 2, 2, 3, 0};

}  // namespace

QuadMeshWriter::QuadMeshWriter(ZenthBuffers& buffers, std::size_t capacity)
    : _buffers(buffers), _capacity(std::min(capacity, MAX_BATCH_QUADS)) {
    _buffers.vertices.resize(_capacity * CORNERS * _buffers.stride);
}

void QuadMeshWriter::add(const SimpleQuad& quad, const UvRect& secondUvs, double scale) {
    if (_count == _capacity) {
        _overflowed = true;
        return;
    }
    const int stride = _buffers.stride;
    float* vertex = &_buffers.vertices[_count++ * CORNERS * stride];
    const auto write = [&](double x, double y, double u, double v, double secondU, double secondV) {
        vertex[0] = static_cast<float>(x);
        vertex[1] = static_cast<float>(y);
        vertex[2] = 0;
        vertex[3] = static_cast<float>(u);
        vertex[4] = static_cast<float>(v);
        if (stride == MASKED_VERTEX_STRIDE) {
            vertex[5] = static_cast<float>(secondU);
            vertex[6] = static_cast<float>(secondV);
        }
        vertex += stride;
    };

    // The centre is doubled but the size is not, since twice half the size is the size: x 0.1 and
    // width 0.2 give the edges 0 and 0.4.
    const double left = 2 * quad.x - quad.width * scale;
    const double right = 2 * quad.x + quad.width * scale;
    const double top = -2 * quad.y + quad.height * scale;
    const double bottom = -2 * quad.y - quad.height * scale;
    write(left, top, quad.uvTLX, quad.uvTLY, secondUvs.left, secondUvs.top);
    write(right, top, quad.uvTRX, quad.uvTRY, secondUvs.right, secondUvs.top);
    write(right, bottom, quad.uvBRX, quad.uvBRY, secondUvs.right, secondUvs.bottom);
    write(left, bottom, quad.uvBLX, quad.uvBLY, secondUvs.left, secondUvs.bottom);
}

std::size_t QuadMeshWriter::finish() {
    _buffers.vertices.resize(_count * CORNERS * _buffers.stride);
    _buffers.indices.resize(_count * TRIANGLE_CORNERS.size());
    auto index = _buffers.indices.begin();
    for (std::size_t quad = 0; quad < _count; ++quad) {
        // The last index of a full mesh is 16383 * 4 + 3 = 65535, which still fits 16 bits.
        for (const std::size_t corner : TRIANGLE_CORNERS) {
            *index++ = static_cast<std::uint16_t>(quad * CORNERS + corner);
        }
    }
    return _count;
}

}  // namespace zenth
