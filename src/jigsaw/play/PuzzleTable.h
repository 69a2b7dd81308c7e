#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "jigsaw/pictures/IJigsawTexture.h"
#include "jigsaw/play/Effects.h"
#include "jigsaw/play/PieceBoard.h"
#include "jigsaw/play/PieceTrayUI.h"
#include "jigsaw/play/PlayServices.h"
#include "jigsaw/play/SavedGame.h"
#include "jigsaw/play/WinSequence.h"

namespace jigsaw {

/// What a press or a move took.
enum class Touched { Nothing, Tray, Group };

/// What a release did.
struct Release {
    Touched touched = Touched::Nothing;
    /// The group that was let go of on the board, or null.
    JigsawPieceGroup* dropped = nullptr;
    /// Where the dropped group joined others, a point for each join, on the board.
    std::vector<core::Point> seams;
};

/// All that a play scene shows, and every timer and tween that moves it. Destroying the table ends them all.
///
/// Points given to it are pixels from the screen's centre. The board keeps the units of the screen on which the table
/// was made, and is drawn scaled to the largest size at which that screen fits the present one; the tray lies along
/// the bottom edge, scaled alike. So a resize moves nothing on the board, and a saved game's positions mean the
/// same at any size.
class PuzzleTable {
public:
    /// Lays out a new puzzle, with every piece in the tray. The job must be finished, and must outlive the table.
    PuzzleTable(zenth::ContextManager& context, const PlayServices& services, int level, ISlicerJob& job,
                double traySize);
    PuzzleTable(const PuzzleTable&) = delete;
    PuzzleTable& operator=(const PuzzleTable&) = delete;
    ~PuzzleTable();

    /// In drawing order.
    [[nodiscard]] zenth::ZenthScene::Layers layers() const;
    /// In the board's units.
    [[nodiscard]] BoardLimits limits() const;
    /// Screen pixels to a unit of the board.
    [[nodiscard]] double boardScale() const;
    [[nodiscard]] core::Point toBoard(core::Point point) const { return point * (1 / boardScale()); }
    [[nodiscard]] core::Point toScreen(core::Point onBoard) const { return onBoard * boardScale(); }

    [[nodiscard]] const PieceBoard& board() const { return _board; }
    [[nodiscard]] const PieceTrayUI& tray() const { return _tray; }
    [[nodiscard]] const Effects& effects() const { return _effects; }
    [[nodiscard]] const WinSequence& win() const { return _win; }

    /// A finger, or the mouse, on the table. The tray has the first say; a press elsewhere lifts a group.
    Touched press(int id, core::Point point);
    Touched move(int id, core::Point point);
    /// Called at each join, at once, with the seam and the group that has grown.
    using OnJoin = std::function<void(core::Point seam, JigsawPieceGroup& group)>;

    /// Lets go: into the tray, or on the board, joining every group that fits close enough. After the joins the
    /// group glides back within its limits, unless it is the whole puzzle.
    Release release(int id, core::Point point, const OnJoin& onJoin);

    /// Stars for a join.
    void sparkle(core::Point seam);
    void onSnap() { _picture->onSnap(); }
    /// The puzzle glides into the middle and the clean picture appears over it.
    void startWin(JigsawPieceGroup& puzzle);

    [[nodiscard]] std::vector<SavedGame::Group> saveGroups() const;
    /// For a new table, and the groups of a checked record of the same cut.
    void restoreGroups(const std::vector<SavedGame::Group>& groups);
    /// Lets every group that lies outside its limits glide back in.
    void softConstrainGroups();

    void update();
    void handleRescale();

private:
    void placeBackdrops();
    void setTrayHeight();

    zenth::ContextManager& _context;
    core::EventLoop& _loop;
    ISlicerJob& _job;
    /// The screen as the table was made; the board's units are its pixels.
    core::Size _firstScreen;
    /// The tray's height in the board's units.
    double _traySize;
    std::unique_ptr<IJigsawTexture> _picture;
    /// A piece looks the same in the tray and on the board.
    PageMaterials _pieceMats;
    PieceBoard _board;
    PieceTrayUI _tray;
    Effects _effects;
    /// The tray's backdrop and pieces, in screen pixels, and the words of a win over them.
    std::shared_ptr<zenth::DisplayList> _pieceTrayLayer;
    WinSequence _win;
    std::shared_ptr<zenth::SceneCamera> _boardCamera;
    std::shared_ptr<zenth::DisplayList> _backLayer;
    std::shared_ptr<zenth::Entity> _background;
    std::shared_ptr<zenth::Entity> _trayBackdrop;
};

}  // namespace jigsaw
