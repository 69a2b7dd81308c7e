#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "jigsaw/pieces/ISlicerJob.h"
#include "jigsaw/pieces/JigsawPieceGroup.h"
#include "jigsaw/pieces/PieceQuadBatch.h"
#include "zenth/scenegraph/DisplayList.h"

namespace jigsaw {

/// One material for each page.
using PageMaterials = std::vector<std::shared_ptr<zenth::Material>>;

/// The pieces outside the tray: which finger holds which group, and the order in which the groups are drawn. Points
/// are pixels from the screen's centre.
class PieceBoard {
public:
    PieceBoard(zenth::ContextManager& context, ISlicerJob::Pieces pieces, PageMaterials pieceMats,
               const PageMaterials& shadowMats);

    /// The groups that lie on the board, the larger ones underneath.
    [[nodiscard]] const std::shared_ptr<zenth::DisplayList>& pieceLayer() const { return _pieceLayer; }
    /// The groups that are being dragged, on their shadows.
    [[nodiscard]] const std::shared_ptr<zenth::DisplayList>& dragLayer() const { return _dragLayer; }

    /// Every group, those in the tray too, in the order of their first pieces in the cut.
    [[nodiscard]] std::vector<JigsawPieceGroup*> getGroups() const;
    /// The group that a press there picks up, or null: the one that shows on top at the point or, where none does, a
    /// nearby one. One that a finger holds already is passed over.
    [[nodiscard]] JigsawPieceGroup* groupAt(core::Point point) const;

    /// The group keeps its distance from the touch.
    void beginDragGroup(JigsawPieceGroup& group, int touchId, core::Point point);
    /// The group jumps to `offset` from the touch.
    void beginDragGroupWithOffset(JigsawPieceGroup& group, int touchId, core::Point point, core::Point offset);
    [[nodiscard]] JigsawPieceGroup* getDraggingGroup(int touchId = 0) const;
    /// Moves the touch's group, if it has one, as far as the limits and the magnet let it.
    void drag(int touchId, core::Point point, const BoardLimits& limits);
    /// Lets go of the touch's group, which then lies above the others of its size, and of every group that has been
    /// absorbed from under another finger.
    void endDrag(int touchId);

    /// Call it when groups have joined or changed places with the tray.
    void sortGroups();
    /// Once a frame: rebuilds the meshes if anything has moved.
    void update();

private:
    struct Drag {
        std::shared_ptr<JigsawPieceGroup> group;
        core::Point offset;
    };

    /// Its size, and when it landed.
    using Rank = std::pair<std::size_t, std::uint64_t>;
    /// The largest first, and of one size the earliest to land; groups that rank alike stay in the order of
    /// `getGroups`.
    struct DrawnFirst {
        bool operator()(const Rank& a, const Rank& b) const {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        }
    };
    using GroupsBySize = std::multimap<Rank, JigsawPieceGroup*, DrawnFirst>;

    [[nodiscard]] GroupsBySize restingGroups() const;
    [[nodiscard]] JigsawPieceGroup* paintedAt(core::Point point) const;
    [[nodiscard]] JigsawPieceGroup* nearestAt(core::Point point) const;
    void addToLayer(zenth::DisplayList& layer, const JigsawPieceGroup& group);
    PieceQuadBatch& topMeshFor(zenth::DisplayList& layer, std::size_t page);

    zenth::ContextManager& _context;
    ISlicerJob::Pieces _pieces;
    PageMaterials _pieceMats;
    std::shared_ptr<zenth::DisplayList> _pieceLayer;
    std::shared_ptr<zenth::DisplayList> _dragLayer;
    std::vector<std::shared_ptr<PieceQuadBatch>> _pieceMeshes;
    std::vector<std::shared_ptr<ShadowedPieceQuadBatch>> _shadowedPieceMeshes;
    std::map<int, Drag> _drags;
    std::uint64_t _landings = 0;
    bool _needsRebuild = false;
};

}  // namespace jigsaw
