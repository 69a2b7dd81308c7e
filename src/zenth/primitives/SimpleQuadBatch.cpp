/*
 * Finishes a batch's mesh and uploads it, or releases the buffers if no quad was written.
 */
#include "zenth/primitives/SimpleQuadBatch.h"

#include <utility>

#include <fmt/core.h>

#include "zenth/gpu/ContextManager.h"

namespace zenth {

void BatchGeometry::upload(QuadMeshWriter& mesh) {
    // The flag is set only on an overflow, so a batch logs this once and not every frame.
    if (mesh.overflowed() && !std::exchange(_overflowTraced, true)) {
        _context.log().trace(fmt::format("A batch draws only its first {} quads", MAX_BATCH_QUADS));
    }
    drawable = mesh.finish() > 0;
    if (drawable) {
        buffers.upload();
    } else {
        buffers.dispose();
    }
}

}  // namespace zenth
