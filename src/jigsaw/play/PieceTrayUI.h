#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/EventLoop.h"
#include "jigsaw/play/PieceBoard.h"
#include "jigsaw/state/Random.h"

namespace jigsaw {

struct TrayFit {
    int rows = 1;
    double scale = 1;
};

/// Adds rows rather than enlarging pieces.
TrayFit fitTray(double traySize, int pieceHeight);

/// The strip along the bottom edge in which the pieces wait. It scrolls sideways, gives a piece that is pulled out
/// to the board, and takes back a single piece that is dropped on it. Points are pixels from the screen's centre.
class PieceTrayUI {
public:
    PieceTrayUI(zenth::ContextManager& context, core::EventLoop& loop, PieceBoard& board, double height);
    PieceTrayUI(const PieceTrayUI&) = delete;
    PieceTrayUI& operator=(const PieceTrayUI&) = delete;

    /// Takes in all the pieces, shuffled by one draw each from where the cut has left its generator.
    void init(const ISlicerJob::Pieces& pieces, const PageMaterials& materials, Random random);

    [[nodiscard]] const zenth::DisplayList::Entities& getEntities() const { return _entities; }
    [[nodiscard]] core::Rect area() const;
    /// Slot by slot: down each column, then across.
    [[nodiscard]] const std::vector<JigsawPieceQuad*>& pieces() const { return _pieces; }
    /// Where a piece of the tray shows on the screen.
    [[nodiscard]] core::Point centreOf(const JigsawPieceQuad& piece) const;

    /// Each gives true when the tray has taken the event. It follows one press at a time.
    bool handleTouchDown(int id, core::Point point);
    bool handleTouchMove(int id, core::Point point);
    bool handleTouchUp(int id, core::Point point);
    /// Stops following that touch. True if it did follow it.
    bool forgetPress(int id);

    /// Follow it with a `layout`.
    void removeGroup(const JigsawPieceGroup& group);
    /// Puts the pieces in their slots, and lets the strip glide into its limits.
    void layout(bool tween = false, const JigsawPieceQuad* dontTweenPiece = nullptr);
    /// On a screen lower than its first, the strip gives way rather than take more than half of it from the board.
    void handleRescale();
    void update();

private:
    struct Press {
        int id;
        core::Point start;
        double stripXAtStart;
        bool scrolling = false;
    };

    void rebuildMeshes();

    [[nodiscard]] core::Point slot(std::size_t index) const;
    [[nodiscard]] std::vector<JigsawPieceQuad*>::iterator pieceAt(core::Point point);
    [[nodiscard]] double contentWidth() const;
    [[nodiscard]] bool scrollable() const;
    [[nodiscard]] double withinLimits(double x) const;
    void fitRows();
    void setStripX(double x);
    void scrollTo(double x);
    void glideIntoLimits();
    void grab(int id, core::Point point);
    void putBack(JigsawPieceGroup& group, core::Point point);

    zenth::ContextManager& _context;
    core::EventLoop& _loop;
    PieceBoard& _board;
    /// Heights in pixels: of the strip and the board above it as they began, and of the strip now.
    double _firstSize;
    double _firstBoardSize;
    double _size;
    int _pieceHeight = 0;
    zenth::DisplayList::Entities _entities;
    std::vector<std::shared_ptr<PieceTrayQuadBatch>> _geometries;
    std::vector<JigsawPieceQuad*> _pieces;
    TrayFit _fit;
    /// The distance between two slots.
    double _gridSize = 0;
    double _stripX = 0;
    /// In pixels a frame.
    double _momentum = 0;
    std::optional<Press> _press;
    bool _needsRebuild = true;
    core::Tween _stripGlide;
    /// Moves all the pieces, so the layout that follows a grab also ends the grabbed piece's part in it.
    core::Tween _slotsTween;
};

}  // namespace jigsaw
