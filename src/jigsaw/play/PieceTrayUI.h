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

/// What the tray made of a move.
struct TrayMove {
    /// The move was the tray's: a scroll, a press that has not travelled far enough yet, or a pull.
    bool taken = false;
    /// The piece that a pull has taken out of the tray, for the board to carry on with; the tray follows the press no
    /// longer.
    JigsawPieceQuad* pulled = nullptr;
};

/// The strip along the bottom edge in which the pieces wait. It scrolls sideways, lets a piece be pulled out, and
/// takes back a single piece that is dropped on it. Points are pixels from the screen's centre. The first piece of the
/// shuffled order sets the number of rows and the scale; the first piece of the tray as it stands sets the pitch of
/// the slots, across and, as far as the strip holds them, down.
class PieceTrayUI {
public:
    PieceTrayUI(zenth::ContextManager& context, core::EventLoop& loop, double height);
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
    /// Its scaled box, which takes a press on any point within it or on its edges.
    [[nodiscard]] core::Rect boxOf(const JigsawPieceQuad& piece) const;
    /// The first piece of the tray whose box holds the point, which a pull there takes; null for none.
    [[nodiscard]] const JigsawPieceQuad* pieceUnder(core::Point point) const;

    /// These give true when the tray has taken the event. It follows one press at a time.
    bool handleTouchDown(int id, core::Point point);
    TrayMove handleTouchMove(int id, core::Point point);
    /// Also for a press whose release has never come.
    bool handleTouchUp(int id);
    /// Puts a single piece that is let go of over the strip back in, before the piece under the point. False for a
    /// larger group, or a point elsewhere.
    bool takeBack(JigsawPieceGroup& group, core::Point point);
    /// Follow it with a `layout`.
    void removeGroup(const JigsawPieceGroup& group);
    /// Puts the pieces in their slots, and lets the strip glide into its limits.
    void layout(bool tween = false, const JigsawPieceQuad* dontTweenPiece = nullptr);
    /// A new height for the strip, on a screen that may have changed too.
    void resize(double height);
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
    /// Down a column: a slot's width, unless the rows would then reach beyond the strip.
    [[nodiscard]] double rowPitch() const;
    [[nodiscard]] std::vector<JigsawPieceQuad*>::iterator pieceAt(core::Point point);
    [[nodiscard]] double contentWidth() const;
    [[nodiscard]] bool scrollable() const;
    [[nodiscard]] double withinLimits(double x) const;
    /// Where the strip's origin lies when its first slot's left edge is at the screen's left edge.
    [[nodiscard]] double firstSlotX() const;
    void fitRows();
    void setStripX(double x);
    void scrollTo(double x);
    void glideIntoLimits();
    [[nodiscard]] double centreLine() const;
    JigsawPieceQuad* grab(core::Point point);

    zenth::ContextManager& _context;
    core::EventLoop& _loop;
    double _size;
    /// The height of the first piece of the shuffled order, in whole pixels.
    int _pieceSize = 1;
    zenth::DisplayList::Entities _entities;
    std::vector<std::shared_ptr<PieceTrayQuadBatch>> _geometries;
    std::vector<JigsawPieceQuad*> _pieces;
    TrayFit _fit;
    /// The distance between two slots across, and down where the strip is high enough.
    double _gridSize = 0;
    /// The screen's left edge when the slots were last fitted.
    double _screenLeft = 0;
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
