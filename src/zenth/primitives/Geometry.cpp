/*
 * Releases a mesh's buffers and then its material, if it has one.
 */
#include "zenth/primitives/Geometry.h"

namespace zenth {

void Geometry::dispose() {
    buffers.dispose();
    if (material) {
        material->dispose();
    }
}

}  // namespace zenth
