#pragma once

#include <memory>

#include "zenth/gpu/Material.h"
#include "zenth/gpu/ZenthBuffers.h"

namespace zenth {

/// A mesh and what it is drawn with. Its vertices are in half layer units with y up: the layer's point (x, y) is the
/// vertex (2x, -2y).
class Geometry {
public:
    explicit Geometry(ContextManager& context, int stride = VERTEX_STRIDE)
        : buffers(context, stride), _context(context) {}
    virtual ~Geometry() = default;

    /// Releases the buffers and disposes the material with its textures. To keep a material that is shared, drop
    /// the geometry instead.
    virtual void dispose();

    bool drawable = true;
    ZenthBuffers buffers;
    std::shared_ptr<Material> material;

protected:
    ContextManager& _context;
};

}  // namespace zenth
