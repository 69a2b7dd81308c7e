#pragma once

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

/// All that a play scene shows, and every timer and tween that moves it. Destroying the table ends them all.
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
    [[nodiscard]] BoardLimits limits() const;

    [[nodiscard]] std::vector<SavedGame::Group> saveGroups() const;
    /// For a new table, and the groups of a checked record of the same cut.
    void restoreGroups(const std::vector<SavedGame::Group>& groups);
    /// Lets every group that lies outside its limits glide back in.
    void softConstrainGroups();

    void update();
    void handleRescale();

    const std::unique_ptr<IJigsawTexture> picture;
    /// A piece looks the same in the tray and on the board.
    const PageMaterials pieceMats;
    PieceBoard board;
    PieceTrayUI tray;
    Effects effects;
    WinSequence win;

private:
    void placeBackdrops();

    zenth::ContextManager& _context;
    core::EventLoop& _loop;
    ISlicerJob& _job;
    std::shared_ptr<zenth::DisplayList> _backLayer;
    std::shared_ptr<zenth::DisplayList> _pieceTrayLayer;
    std::shared_ptr<zenth::Entity> _background;
    std::shared_ptr<zenth::Entity> _trayBackdrop;
};

}  // namespace jigsaw
