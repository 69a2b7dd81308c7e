/*
 * Builds the mesh of a single rectangle by passing a temporary quad through the batch writer. The
 * temporary quad keeps its position of (0, 0), which centres the vertices on the origin.
 */
#include "zenth/primitives/Quad.h"

#include "zenth/primitives/QuadMeshWriter.h"

namespace zenth {

Quad::Quad(ContextManager& context, double quadWidth, double quadHeight, std::shared_ptr<Material> drawnWith)
    : Geometry(context), width(quadWidth), height(quadHeight) {
    material = std::move(drawnWith);
    createMesh();
}

void Quad::createMesh() {
    SimpleQuad quad{.width = width, .height = height};
    quad.setUvs({uvX1, uvY1, uvX2, uvY2});
    QuadMeshWriter mesh(buffers, 1);
    mesh.add(quad);
    mesh.finish();
    buffers.upload();
}

}  // namespace zenth
