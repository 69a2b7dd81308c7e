/*
 * Links each piece to its neighbours in the cut and measures whether two linked pieces are close
 * enough to join.
 */
#include "jigsaw/pieces/JigsawPieceQuad.h"

#include <cmath>

#include "jigsaw/pieces/JigsawPieceGroup.h"
#include "jigsaw/pieces/PieceUid.h"

namespace jigsaw {
namespace {

/// A piece's width plus its height, over the distance at which it snaps.
constexpr double SNAP_DIVISOR = 20;

}  // namespace

bool JigsawPlugLinkage::snapped() const {
    // Compares the groups' positions, not the pieces' centres, as equal positions mean a perfect
    // fit. Pieces of 120 x 80 snap below a distance of 10.
    const core::Point gap = piece1->group->position() - piece2->group->position();
    return std::hypot(gap.x, gap.y) < (piece1->width + piece1->height) / SNAP_DIVISOR;
}

JigsawPieceQuad::JigsawPieceQuad(const JigsawCell& source) : cell(source), uid(pieceUid(source.index)) {
    visible = false;
}

void JigsawPieceQuad::assignPlugs(const std::vector<std::shared_ptr<JigsawPieceQuad>>& pieces) {
    // Looking only down and right makes each link once, provided this runs once per piece;
    // `pieces` must be ordered by cell index.
    for (const JigsawCell* neighbour : {cell.neighbourCellBottom, cell.neighbourCellRight}) {
        if (neighbour) {
            const JigsawPlugLinkage link{this, pieces[neighbour->index].get()};
            link.piece1->plugs.push_back(link);
            link.piece2->plugs.push_back(link);
        }
    }
}

Bounds JigsawPieceQuad::extents() const {
    const auto reach = [&](double length, const JigsawSide& side) {
        // An outer side has no knobs, so its margin is left out: a width of 140 with a margin of
        // 20 reaches 50 there, otherwise 70.
        return length / 2 - (side.isEdge ? imageMargin : 0);
    };
    return {-reach(width, cell.leftConnection), -reach(height, cell.topConnection), reach(width, cell.rightConnection),
            reach(height, cell.bottomConnection)};
}

}  // namespace jigsaw
