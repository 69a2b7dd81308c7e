#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Handle.h"
#include "platform/gpu/GpuContext.h"

namespace zenth {

class ContextManager;

/// A vertex is x, y, z, u, v; a masked one has a second pair of texture coordinates after those.
inline constexpr int VERTEX_STRIDE = 5;
inline constexpr int MASKED_VERTEX_STRIDE = 7;

/// A mesh and its GPU buffers. The lists stay here, so that the mesh comes back after a lost context.
class ZenthBuffers {
public:
    explicit ZenthBuffers(ContextManager& context, int valuesPerVertex = VERTEX_STRIDE)
        : stride(valuesPerVertex), _context(context) {}
    ZenthBuffers(const ZenthBuffers&) = delete;
    ZenthBuffers& operator=(const ZenthBuffers&) = delete;

    [[nodiscard]] const platform::GpuVertexBuffer* vertexBuffer() const { return _vertexBuffer.get(); }
    [[nodiscard]] const platform::GpuIndexBuffer* indexBuffer() const { return _indexBuffer.get(); }
    /// There is nothing on the GPU to draw.
    [[nodiscard]] bool invalid() const { return !_vertexBuffer || !_indexBuffer; }
    [[nodiscard]] bool uploaded() const { return _cachePlace.active(); }

    /// A mesh that the device refuses is deep-disposed; nothing is thrown.
    void upload();
    /// Releases the GPU buffers. The deep form also empties the lists and leaves the cache.
    void dispose(bool deep = true);

    std::vector<float> vertices;
    std::vector<std::uint16_t> indices;
    int stride;

private:
    friend class ContextManager;

    ContextManager& _context;
    std::unique_ptr<platform::GpuVertexBuffer> _vertexBuffer;
    std::unique_ptr<platform::GpuIndexBuffer> _indexBuffer;
    core::Handle _cachePlace;
};

}  // namespace zenth
