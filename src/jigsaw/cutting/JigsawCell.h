#pragma once

#include <cstddef>

#include "jigsaw/cutting/JigsawGrid.h"
#include "jigsaw/cutting/Mask.h"

namespace jigsaw {

struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// The outline of one piece, without its knobs and holes.
struct JigsawCell {
    /// Gives the cell its sides and bounds, for twelve draws. Does nothing the second time.
    void cacheConnections(Random& random);

    /// The cell's place in the cut, row by row.
    std::size_t index = 0;
    /// The grid's points at the corners, clockwise from the top left.
    const JigsawGridPoint* p1 = nullptr;
    const JigsawGridPoint* p2 = nullptr;
    const JigsawGridPoint* p3 = nullptr;
    const JigsawGridPoint* p4 = nullptr;
    /// Null beyond the picture's border.
    const JigsawCell* neighbourCellTop = nullptr;
    const JigsawCell* neighbourCellRight = nullptr;
    const JigsawCell* neighbourCellBottom = nullptr;
    const JigsawCell* neighbourCellLeft = nullptr;

    bool gotConnections = false;
    /// The sides run clockwise, a little outside the grid's lines so that neighbours overlap.
    JigsawSide topConnection;
    JigsawSide rightConnection;
    JigsawSide bottomConnection;
    JigsawSide leftConnection;
    /// Holds the whole outline.
    Bounds outer;
    /// Lies wholly inside the outline.
    Bounds inner;

    /// The piece's shape: the outer bounds in the picture's pixels, with the cut's margin all round.
    Mask bitmap;
};

}  // namespace jigsaw
