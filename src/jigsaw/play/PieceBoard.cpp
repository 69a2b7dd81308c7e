/*
 * Finds the group under a press, moves it with the touch that holds it, and batches pieces into
 * meshes for two layers, one for groups at rest and one for those held. A touch runs through
 * groupAt, beginDragGroup, drag and endDrag, its group and grip kept in _drags under its id.
 * Changes to who holds a group, or to its size, need sortGroups, which refills both layers. The
 * meshes themselves are built later, in update, when sortGroups has run or a group is flagged
 * invalid.
 */
#include "jigsaw/play/PieceBoard.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <utility>

#include <fmt/core.h>

#include "jigsaw/play/Layers.h"
#include "zenth/gpu/ContextManager.h"

namespace jigsaw {
namespace {

/// The piece shows at the point: its shape covers the pixel there.
bool paints(const JigsawPieceQuad& piece, core::Point point) {
    // A piece's x and y are its centre. Flooring matters just outside the quad's edge: -0.4
    // becomes -1, where a plain cast would give 0, the first column.
    const core::Point inQuad = point - core::Point{piece.x - piece.width / 2, piece.y - piece.height / 2};
    return piece.cell.bitmap.isInside(static_cast<int>(std::floor(inQuad.x)), static_cast<int>(std::floor(inQuad.y)));
}

}  // namespace

PieceBoard::PieceBoard(zenth::ContextManager& context, ISlicerJob::Pieces pieces, PageMaterials pieceMats,
                       const PageMaterials& shadowMats)
    : _context(context),
      _pieces(std::move(pieces)),
      _pieceMats(std::move(pieceMats)),
      _pieceLayer(makeLayer()),
      _dragLayer(makeLayer()) {
    for (const auto& material : shadowMats) {
        _shadowedPieceMeshes.emplace_back(std::make_shared<ShadowedPieceQuadBatch>(context))->material = material;
    }
    // These batches are filled just once, while sortGroups starts the plain ones afresh.
    // shadowMats needs an entry for each page in use.
    for (const auto& piece : _pieces) {
        _shadowedPieceMeshes[piece->textureIndex]->addQuad(piece);
    }
}

std::vector<JigsawPieceGroup*> PieceBoard::getGroups() const {
    std::vector<JigsawPieceGroup*> groups;
    for (const auto& piece : _pieces) {
        if (std::ranges::find(groups, piece->group.get()) == groups.end()) {
            groups.push_back(piece->group.get());
        }
    }
    return groups;
}

JigsawPieceGroup* PieceBoard::groupAt(core::Point point) const {
    JigsawPieceGroup* shown = paintedAt(point);
    return shown ? shown : nearestAt(point);
}

// From the top of the drawing down.
JigsawPieceGroup* PieceBoard::paintedAt(core::Point point) const {
    // The reverse of the drawing order: the smallest groups first, and among equals the last to
    // land.
    for (const auto& [rank, group] : std::views::reverse(restingGroups())) {
        if (std::ranges::any_of(group->pieces(), [&](const auto* piece) { return paints(*piece, point); })) {
            return group;
        }
    }
    return nullptr;
}

// A press just beside a piece's shape still takes it. A small group wins over a nearer large one, since it is drawn on
// top and would be hard to get hold of otherwise.
JigsawPieceGroup* PieceBoard::nearestAt(core::Point point) const {
    // Compared with a squared distance. Pieces of 100 by 80 give 4000, a reach of about 63 pixels,
    // so a press at the box's corner (50, 40) fails with 4100. There must be at least one piece.
    const double threshold = std::trunc(_pieces.front()->width * _pieces.front()->height / 2);
    JigsawPieceGroup* choice = nullptr;
    double choiceDistance = 0;
    for (const auto& piece : _pieces) {
        const auto [dx, dy] = point - core::Point{piece->x, piece->y};
        const double distance = dx * dx + dy * dy;
        const bool touched =
            std::abs(dx) <= piece->width / 2 && std::abs(dy) <= piece->height / 2 && distance < threshold;
        if (!touched || piece->inTray || piece->group->dragging()) {
            continue;
        }
        if (!choice || piece->group->pieces().size() < choice->pieces().size() || distance < choiceDistance) {
            choice = piece->group.get();
            choiceDistance = distance;
        }
    }
    return choice;
}

void PieceBoard::beginDragGroup(JigsawPieceGroup& group, int touchId, core::Point point) {
    group.setDragging(true);
    // A group at (100, 50) pressed at (110, 45) stores (-10, 5); a move to (130, 45) then puts it
    // at (120, 50). An entry already under this id is replaced without its group being let go, so
    // end that drag first.
    _drags[touchId] = {group.shared_from_this(), group.position() - point};
    sortGroups();
}

void PieceBoard::beginDragGroupWithOffset(JigsawPieceGroup& group, int touchId, core::Point point, core::Point offset) {
    group.setPosition(point + offset);
    beginDragGroup(group, touchId, point);
}

JigsawPieceGroup* PieceBoard::getDraggingGroup(int touchId) const {
    const auto found = _drags.find(touchId);
    return found == _drags.end() ? nullptr : found->second.group.get();
}

void PieceBoard::drag(int touchId, core::Point point, const BoardLimits& limits) {
    if (const auto found = _drags.find(touchId); found != _drags.end()) {
        const auto& [group, offset] = found->second;
        group->setPosition(point + offset);
        // The stored offset is left alone, so a group stopped at an edge meets the finger again at
        // the same grip.
        group->constrain(limits);
        group->checkPlugs();
    }
}

void PieceBoard::endDrag(int touchId) {
    auto* group = getDraggingGroup(touchId);
    if (!group) {
        return;
    }
    if (!group->inTray()) {
        group->setDragging(false);
    }
    group->landing = ++_landings;
    _drags.erase(touchId);
    // A join can empty a group that another finger holds; that touch then holds nothing.
    std::erase_if(_drags, [](const auto& drag) { return drag.second.group->pieces().empty(); });
    sortGroups();
}

PieceBoard::GroupsBySize PieceBoard::restingGroups() const {
    GroupsBySize groups;
    for (JigsawPieceGroup* group : getGroups()) {
        if (!group->inTray() && !group->dragging()) {
            groups.emplace(Rank{group->pieces().size(), group->landing}, group);
        }
    }
    return groups;
}

void PieceBoard::sortGroups() {
    const core::Duration start = _context.clock().now();
    _pieceMeshes.clear();
    emptyLayer(*_pieceLayer);
    emptyLayer(*_dragLayer);

    for (const auto& [size, group] : restingGroups()) {
        addToLayer(*_pieceLayer, *group);
    }
    for (const auto& shadows : _shadowedPieceMeshes) {
        _dragLayer->add(shadows);
    }
    for (const auto& [touchId, drag] : _drags) {
        addToLayer(*_dragLayer, *drag.group);
    }
    _needsRebuild = true;
    _context.log().trace(fmt::format("Draw calls: {} Time: {:.0f}", _pieceMeshes.size(),
                                     core::toMilliseconds(_context.clock().now() - start)));
}

void PieceBoard::addToLayer(zenth::DisplayList& layer, const JigsawPieceGroup& group) {
    // Going page by page keeps a group's pieces of one page in a single mesh.
    for (std::size_t page = 0; page < _pieceMats.size(); ++page) {
        for (const JigsawPieceQuad* piece : group.pieces()) {
            if (piece->textureIndex == page) {
                topMeshFor(layer, page).addQuad(_pieces[piece->cell.index]);
            }
        }
    }
}

// A mesh runs on from one group into the next for as long as the page stays the same.
PieceQuadBatch& PieceBoard::topMeshFor(zenth::DisplayList& layer, std::size_t page) {
    // The layer's last entity must be the newest of _pieceMeshes, or the mesh returned would
    // belong to the other layer. That holds because sortGroups fills one layer completely before
    // it starts the next.
    if (layer.entities().empty() || layer.entities().back()->geometry->material != _pieceMats[page]) {
        _pieceMeshes.emplace_back(std::make_shared<PieceQuadBatch>(_context))->material = _pieceMats[page];
        layer.add(_pieceMeshes.back());
    }
    return *_pieceMeshes.back();
}

void PieceBoard::update() {
    for (const auto& piece : _pieces) {
        // Each flag has to be cleared, so the loop does not stop at the first one set. The pieces
        // of a group share its flag: the first visit takes it and the others read false.
        _needsRebuild |= std::exchange(piece->group->invalid, false);
    }
    if (!std::exchange(_needsRebuild, false)) {
        return;
    }
    for (const auto& mesh : _pieceMeshes) {
        mesh->createMesh();
    }
    for (const auto& mesh : _shadowedPieceMeshes) {
        mesh->createMesh();
    }
}

}  // namespace jigsaw
