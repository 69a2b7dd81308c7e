#pragma once

#include "core/Geometry.h"
#include "desktop/gpu/Pass.h"

namespace desktop {

/// The pixels of a target of `size` that `draw` may touch, in whole pixels from the top-left corner. The whole target
/// where that cannot be told from its positions.
core::Rect boundsOf(const Draw& draw, core::Size size);

/// The pixels that running `after` changes on a target that holds the result of `before`. Running `after` over just
/// them gives the same target as running it whole, because the draws that the two share run in the same order.
core::Rect changedArea(const Pass& before, const Pass& after, core::Size size);

}  // namespace desktop
