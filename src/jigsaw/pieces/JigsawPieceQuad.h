#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Geometry.h"
#include "jigsaw/cutting/JigsawCell.h"
#include "zenth/primitives/SimpleQuad.h"

namespace jigsaw {

class JigsawPieceGroup;
class JigsawPieceQuad;

/// Two pieces that lie side by side in the solved picture.
struct JigsawPlugLinkage {
    /// Their groups lie close enough to join.
    [[nodiscard]] bool snapped() const;
    [[nodiscard]] JigsawPieceQuad& otherThan(const JigsawPieceQuad& piece) const {
        return piece1 == &piece ? *piece2 : *piece1;
    }

    /// The upper, or the left, of the two.
    JigsawPieceQuad* piece1;
    JigsawPieceQuad* piece2;
};

/// One piece. Its `x` and `y` are pixels from the screen's centre on the board, and from the strip's origin in the
/// tray; `visible` means drawn on the board.
class JigsawPieceQuad : public zenth::SimpleQuad {
public:
    /// In the tray, and as yet without a group. The cell must outlive the piece.
    explicit JigsawPieceQuad(const JigsawCell& source);
    JigsawPieceQuad(const JigsawPieceQuad&) = delete;
    JigsawPieceQuad& operator=(const JigsawPieceQuad&) = delete;

    /// Links the piece with the one below it and the one to its right. `pieces` is the whole cut, row by row.
    void assignPlugs(const std::vector<std::shared_ptr<JigsawPieceQuad>>& pieces);
    [[nodiscard]] bool isEdge() const { return plugs.size() < SIDES; }
    /// How far the piece reaches from its centre: to the picture's edge on a border, past any knob elsewhere.
    [[nodiscard]] Bounds extents() const;

    const JigsawCell& cell;
    const std::uint32_t uid;
    std::shared_ptr<JigsawPieceGroup> group;
    /// To the neighbours above, on the left, below and on the right, where there is one.
    std::vector<JigsawPlugLinkage> plugs;
    /// The page that holds the piece's shape.
    std::size_t textureIndex = 0;
    /// The part of the picture that the quad shows.
    zenth::UvRect uv2;
    /// The part of the quad, in pixels from its top left corner, outside which it is transparent.
    core::Rect painted;
    /// The centre in the solved picture, whose top left corner lies at (`imageMargin`, `imageMargin`).
    core::Point finalPosition;
    double imageMargin = 0;
    bool visibleInShadow = false;
    bool inTray = true;

private:
    static constexpr std::size_t SIDES = 4;
};

}  // namespace jigsaw
