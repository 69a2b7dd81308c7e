#pragma once

#include "jigsaw/pieces/JigsawPieceQuad.h"
#include "zenth/primitives/SimpleQuadBatch.h"

// A mesh holds pieces of one page, and draws those whose flag says that they belong to it just now.

namespace jigsaw {

/// The pieces on the board.
class PieceQuadBatch final : public zenth::QuadBatch<JigsawPieceQuad> {
public:
    explicit PieceQuadBatch(zenth::ContextManager& context) : QuadBatch(context, zenth::MASKED_VERTEX_STRIDE) {}

private:
    void writeQuad(zenth::QuadMeshWriter& mesh, const JigsawPieceQuad& piece) const override;
};

/// The shadows of the pieces that are being dragged.
class ShadowedPieceQuadBatch final : public zenth::QuadBatch<JigsawPieceQuad> {
public:
    explicit ShadowedPieceQuadBatch(zenth::ContextManager& context) : QuadBatch(context) {}

private:
    void writeQuad(zenth::QuadMeshWriter& mesh, const JigsawPieceQuad& piece) const override {
        if (piece.visibleInShadow) {
            mesh.add(piece);
        }
    }
};

/// The pieces in the tray, each shrunk about its centre.
class PieceTrayQuadBatch final : public zenth::QuadBatch<JigsawPieceQuad> {
public:
    explicit PieceTrayQuadBatch(zenth::ContextManager& context) : QuadBatch(context, zenth::MASKED_VERTEX_STRIDE) {}

    double scale = 1;

private:
    void writeQuad(zenth::QuadMeshWriter& mesh, const JigsawPieceQuad& piece) const override {
        if (piece.inTray) {
            mesh.add(piece, piece.uv2, scale);
        }
    }
};

}  // namespace jigsaw
