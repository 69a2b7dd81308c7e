#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/EventLoop.h"
#include "core/Geometry.h"
#include "jigsaw/pieces/JigsawPieceQuad.h"

namespace jigsaw {

/// Where groups may lie: a screen centred on the origin, with the tray along its bottom edge.
struct BoardLimits {
    core::Size screen;
    double traySize = 0;
};

/// Joined pieces, which own the group between them. Each lies at the group's position plus its own final position,
/// so two groups fit together exactly when their positions are equal.
class JigsawPieceGroup : public std::enable_shared_from_this<JigsawPieceGroup> {
public:
    /// Gives the piece a group of its own, without moving it.
    static void create(JigsawPieceQuad& piece);

    /// In the order of joining. Empty for a group that has been absorbed.
    [[nodiscard]] const std::vector<JigsawPieceQuad*>& pieces() const { return _pieces; }
    /// Takes the piece out of its own group and moves it into its place in this one.
    void addPiece(JigsawPieceQuad& piece);

    [[nodiscard]] core::Point position() const { return _position; }
    void setPosition(core::Point position);

    [[nodiscard]] bool dragging() const { return _pieces.front()->visibleInShadow; }
    /// Shows the pieces on the board, with or without their shadows. A grab ends the group's glides.
    void setDragging(bool dragging);
    [[nodiscard]] bool inTray() const { return _pieces.front()->inTray; }
    /// Either way the pieces are hidden from the board until `setDragging`.
    void setInTray(bool inTray);

    /// Keeps the group on the screen and, unless it is a single piece, above the tray: a single piece is carried over
    /// the tray to be let go of there.
    void constrain(const BoardLimits& limits);
    /// The same limits by gliding, for a group at rest, but a single piece too keeps above the tray, which would hide
    /// it and take every press on it. A piece in the tray stays in its slot.
    void softConstrain(const BoardLimits& limits, core::EventLoop& loop);
    /// Replaces any glide.
    void glideTo(core::Point target, core::Duration duration, core::EventLoop& loop, std::function<void()> onArrival);
    void endGlides();

    /// The magnet: takes the position of the first neighbouring group that is close enough.
    void checkPlugs();
    /// Absorbs every neighbouring group that is close enough, and reports each seam. True if there was any.
    bool doSnap(const std::function<void(core::Point seam)>& onJoin);

    /// Set whenever the pieces move; for whoever draws them to clear.
    bool invalid = false;
    /// When the group last came to rest on the board, by the board's count of drops: of two groups of one size, the
    /// later is drawn above the earlier.
    std::uint64_t landing = 0;

private:
    using Axis = double core::Point::*;

    /// The coordinates of the position that would bring the group within its limits, where it is not.
    struct Correction {
        std::optional<double> x;
        std::optional<double> y;
    };

    /// With `overTray`, a single piece may reach over the tray, to the screen's bottom edge.
    [[nodiscard]] Correction correction(const BoardLimits& limits, bool overTray) const;
    [[nodiscard]] JigsawPieceQuad* snappedNeighbour(const JigsawPieceQuad& piece, const JigsawPlugLinkage& link) const;
    void positionPieces();
    core::Tween glide(Axis axis, double target, core::Duration duration, core::EventLoop& loop,
                      std::function<void()> onArrival = {});

    std::vector<JigsawPieceQuad*> _pieces;
    core::Point _position;
    core::Tween _glideX;
    core::Tween _glideY;
};

}  // namespace jigsaw
