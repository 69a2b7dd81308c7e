#pragma once

#include "zenth/primitives/Geometry.h"

namespace zenth {

/// One textured rectangle, centred on its entity.
class Quad final : public Geometry {
public:
    /// Builds the mesh at once.
    Quad(ContextManager& context, double quadWidth, double quadHeight, std::shared_ptr<Material> drawnWith = nullptr);

    /// Call it after changing the size or the texture coordinates.
    void createMesh();

    double width;
    double height;
    /// The top-left and the bottom-right corner.
    double uvX1 = 0;
    double uvY1 = 0;
    double uvX2 = 1;
    double uvY2 = 1;
};

}  // namespace zenth
