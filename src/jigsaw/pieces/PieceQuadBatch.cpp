#include "jigsaw/pieces/PieceQuadBatch.h"

#include <cmath>

namespace jigsaw {
namespace {

/// What the piece's painted part shows of a texture of which the whole piece shows `whole`.
zenth::UvRect paintedPart(const zenth::UvRect& whole, const JigsawPieceQuad& piece) {
    const auto u = [&](double x) { return std::lerp(whole.left, whole.right, x / piece.width); };
    const auto v = [&](double y) { return std::lerp(whole.top, whole.bottom, y / piece.height); };
    return {u(piece.painted.x), v(piece.painted.y), u(piece.painted.right()), v(piece.painted.bottom())};
}

}  // namespace

// The empty margins are left out: on a full board they would be a third of all the pixels drawn.
void PieceQuadBatch::writeQuad(zenth::QuadMeshWriter& mesh, const JigsawPieceQuad& piece) const {
    if (!piece.visible) {
        return;
    }
    zenth::SimpleQuad quad{.x = piece.x - piece.width / 2 + piece.painted.centre().x,
                           .y = piece.y - piece.height / 2 + piece.painted.centre().y,
                           .width = piece.painted.width,
                           .height = piece.painted.height};
    quad.setUvs(paintedPart({piece.uvTLX, piece.uvTLY, piece.uvBRX, piece.uvBRY}, piece));
    mesh.add(quad, paintedPart(piece.uv2, piece));
}

}  // namespace jigsaw
