/*
 * Passes uploads to the context manager and releases a mesh in two depths.
 */
#include "zenth/gpu/ZenthBuffers.h"

#include "zenth/gpu/ContextManager.h"

namespace zenth {

void ZenthBuffers::upload() {
    _context.uploadBuffers(*this);
}

void ZenthBuffers::dispose(bool deep) {
    _vertexBuffer.reset();
    _indexBuffer.reset();
    // A shallow release keeps what a new upload needs.
    if (deep) {
        _cachePlace.cancel();
        vertices.clear();
        indices.clear();
    }
}

}  // namespace zenth
