#pragma once

#include "jigsaw/cutting/CutSize.h"
#include "jigsaw/cutting/JigsawCell.h"
#include "jigsaw/cutting/Mask.h"

namespace jigsaw {

/// The outline of a prepared cell, as yet without knobs and holes. The mask's pixel (margin, margin) shows the top
/// left corner of the cell's outer bounds.
Mask makeCellMask(const JigsawCell& cell, const CutSize& size);

}  // namespace jigsaw
