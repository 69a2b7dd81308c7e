/*
 * Joins the picture, board, tray, effects and win animation into one table and routes each touch
 * between them. A press is offered to the tray first and then to the board; a move can pull a
 * piece out of the tray and hand it to the board under the same touch id; a release returns it to
 * the tray or snaps it to its neighbours and drops it. The tray works in screen pixels, while the
 * board keeps to the scale of the first screen and is fitted to later ones by its camera.
 */
#include "jigsaw/play/PuzzleTable.h"

#include <algorithm>
#include <cmath>

#include "jigsaw/pictures/JigsawTexturedMaterial.h"
#include "jigsaw/pictures/LivePictureFactory.h"
#include "jigsaw/pieces/PieceUid.h"
#include "jigsaw/play/BoardArt.h"
#include "jigsaw/play/Layers.h"
#include "jigsaw/state/GameVars.h"
#include "zenth/primitives/Quad.h"

namespace jigsaw {
namespace {

/// A piece pulled out of the tray shows this many screen pixels above the finger.
constexpr double GRAB_LIFT = 30;

std::unique_ptr<IJigsawTexture> makePicture(zenth::ContextManager& context, const PlayServices& services, int level,
                                            const ISlicerJob& job) {
    const LivePictureFactory factory(
        {services.assets, services.vars, services.images, services.loop, services.chance, services.particles});
    return factory.create(context, level, job.getImageWidth(), job.getImageHeight());
}

// A piece's textureIndex picks its material from this list, so the order of the job's pages has to
// be kept.
PageMaterials makePieceMaterials(zenth::ContextManager& context, ISlicerJob& job, const IJigsawTexture& picture) {
    PageMaterials materials;
    for (const auto& page : job.getTextures(context)) {
        materials.push_back(JigsawTexturedMaterial::createFromTexture(picture.getTexture(), page, context));
    }
    return materials;
}

PageMaterials makeShadowMaterials(zenth::ContextManager& context, ISlicerJob& job) {
    PageMaterials materials;
    for (const auto& page : job.getDragTextures(context)) {
        materials.push_back(zenth::TexturedMaterial::createFromTexture(page, context));
    }
    return materials;
}

// The size of 1 by 1 does not last: placeBackdrops stretches the quad over its area.
std::shared_ptr<zenth::Quad> makeBackdrop(zenth::ContextManager& context, BoardArt& art, BoardArt::Part part) {
    return std::make_shared<zenth::Quad>(context, 1, 1,
                                         std::make_shared<zenth::TexturedMaterial>(art.get(part, context), context));
}

}  // namespace

// The initialisers lean on one another: the materials need the picture, the board needs the
// materials, and the win animation needs the tray and its layer. The members must be declared in
// that order.
PuzzleTable::PuzzleTable(zenth::ContextManager& context, const PlayServices& services, int level, ISlicerJob& job,
                         double traySize)
    : _context(context),
      _loop(services.loop),
      _job(job),
      _firstScreen(screenSize(context)),
      _traySize(traySize),
      _picture(makePicture(context, services, level, job)),
      _pieceMats(makePieceMaterials(context, job, *_picture)),
      _board(context, job.getPieces(), _pieceMats, makeShadowMaterials(context, job)),
      _tray(context, services.loop, _traySize),
      _effects(context, services.art.get(BoardArt::Part::Stars, context), services.loop, services.chance),
      _pieceTrayLayer(makeLayer()),
      _win(context, services.loop, Assets(services.images), job, _picture->getTexture(), _traySize, _tray,
           _pieceTrayLayer),
      _boardCamera(std::make_shared<zenth::SceneCamera>()),
      _backLayer(makeLayer(zenth::RenderSettingsBlending::NO_BLEND)),
      _background(_backLayer->add(makeBackdrop(context, services.art, BoardArt::Part::Background))),
      _trayBackdrop(_pieceTrayLayer->add(makeBackdrop(context, services.art, BoardArt::Part::PieceTray))) {
    // These layers scale with the board. The tray's layer and the background do not, which is why
    // handleRescale resizes them itself.
    for (const auto& layer : {_board.pieceLayer(), _board.dragLayer(), _effects.getLayer(), _win.getLayer()}) {
        layer->renderSettings.camera = _boardCamera;
    }
    _tray.init(job.getPieces(), _pieceMats, job.randomAfterCut());
    for (const auto& entity : _tray.getEntities()) {
        _pieceTrayLayer->addChild(entity);
    }
    placeBackdrops();
}

// The groups belong to the job, and so may live on.
PuzzleTable::~PuzzleTable() {
    // The glides run on the event loop, which outlives the table.
    for (JigsawPieceGroup* group : _board.getGroups()) {
        group->endGlides();
    }
    _picture->dispose();
}

void PuzzleTable::placeBackdrops() {
    const auto [width, height] = screenSize(_context);
    cover(*_background, {-width / 2, -height / 2, width, height});
    cover(*_trayBackdrop, _tray.area());
    _boardCamera->transform = zenth::Matrix::scaling(boardScale(), boardScale());
}

// What a finger holds is drawn over the tray, or a piece would vanish behind it on the way out and in.
zenth::ZenthScene::Layers PuzzleTable::layers() const {
    auto layers = _picture->getLayers();
    const auto overlays = _picture->getUILayers();
    layers.insert(layers.end(), {_backLayer, _board.pieceLayer(), _pieceTrayLayer, _board.dragLayer()});
    layers.insert(layers.end(), overlays.begin(), overlays.end());
    layers.insert(layers.end(), {_effects.getLayer(), _win.getLayer()});
    return layers;
}

// The whole of the first screen always shows, so nothing on the board needs to move when the screen changes.
double PuzzleTable::boardScale() const {
    const auto [width, height] = screenSize(_context);
    // A first screen of 1000 by 800 that becomes 500 by 600 gives the smaller of 0.5 and 0.75, so
    // 0.5.
    return std::min(width / _firstScreen.width, height / _firstScreen.height);
}

BoardLimits PuzzleTable::limits() const {
    const auto [width, height] = screenSize(_context);
    // In the board's units: a screen of 500 by 600 at scale 0.5 reaches 1000 by 1200. The tray's
    // height needs no division, since on the screen it is _traySize times the same scale.
    return {{width / boardScale(), height / boardScale()}, _traySize};
}

Touched PuzzleTable::press(int id, core::Point point) {
    // The release of this touch's last press may never have arrived. What it held is let go of where it is, and glides
    // within the limits of a group at rest.
    _tray.handleTouchUp(id);
    if (JigsawPieceGroup* held = _board.getDraggingGroup(id)) {
        // Keeps the group alive past endDrag, which drops the board's own hold on it.
        const auto group = held->shared_from_this();
        _board.endDrag(id);
        // One that another finger's drop has absorbed is gone.
        if (!group->pieces().empty()) {
            group->softConstrain(limits(), _loop);
        }
    }

    // The tray refuses a second finger while it follows a first, and that press goes on to the
    // board.
    if (_tray.handleTouchDown(id, point)) {
        return Touched::Tray;
    }
    const core::Point onBoard = toBoard(point);
    JigsawPieceGroup* group = _board.groupAt(onBoard);
    if (!group) {
        return Touched::Nothing;
    }
    _board.beginDragGroup(*group, id, onBoard);
    return Touched::Group;
}

Touched PuzzleTable::move(int id, core::Point point) {
    const TrayMove inTray = _tray.handleTouchMove(id, point);
    const core::Point onBoard = toBoard(point);
    if (const JigsawPieceQuad* piece = inTray.pulled) {
        // Divided by the scale to stay 30 pixels on the screen: at 0.5 the lift is -60. With a
        // finalPosition of (200, 100) the group's offset is then (-200, -160), which brings the
        // piece itself, and not the group's origin, above the finger.
        const core::Point lift{0, -GRAB_LIFT / boardScale()};
        _board.beginDragGroupWithOffset(*piece->group, id, onBoard, lift - piece->finalPosition);
    }
    // A pull ends here too. The tray has let go of the press by then, so the next move reaches the
    // board's drag.
    if (inTray.taken) {
        return Touched::Tray;
    }
    if (!_board.getDraggingGroup(id)) {
        return Touched::Nothing;
    }
    _board.drag(id, onBoard, limits());
    return Touched::Group;
}

Release PuzzleTable::release(int id, core::Point point, const OnJoin& onJoin) {
    if (_tray.handleTouchUp(id)) {
        return {.touched = Touched::Tray};
    }
    JigsawPieceGroup* group = _board.getDraggingGroup(id);
    if (!group) {
        return {};
    }
    // Comes before endDrag, which sorts the groups and must find this one already marked as in the
    // tray.
    if (_tray.takeBack(*group, point)) {
        _board.endDrag(id);
        return {.touched = Touched::Tray};
    }
    Release dropped{.touched = Touched::Group, .dropped = group};
    // Joins come before endDrag, so that the group is ranked by its new size and any group it has
    // emptied is dropped from the other touches.
    group->doSnap([&](core::Point seam) {
        dropped.seams.push_back(seam);
        onJoin(seam, *group);
    });
    _board.endDrag(id);
    // Of 100 pieces, a group of 99 still glides into the limits, but the finished puzzle stays
    // where it was dropped.
    if (group->pieces().size() < _job.getPieces().size()) {
        group->softConstrain(limits(), _loop);
    }
    return dropped;
}

void PuzzleTable::sparkle(core::Point seam) {
    constexpr int STARS_A_BURST = 4;
    constexpr int BURSTS_A_JOIN = 20;
    _effects.createGoodParticleStream(seam, STARS_A_BURST, BURSTS_A_JOIN);
}

void PuzzleTable::startWin(JigsawPieceGroup& puzzle) {
    _picture->onWin();
    _win.start(puzzle);
}

std::vector<SavedGame::Group> PuzzleTable::saveGroups() const {
    std::vector<SavedGame::Group> records;
    for (const JigsawPieceGroup* group : _board.getGroups()) {
        records.push_back({.inTray = group->inTray(), .position = group->position()});
        for (const JigsawPieceQuad* piece : group->pieces()) {
            records.back().uids.push_back(piece->uid);
        }
    }
    return records;
}

void PuzzleTable::restoreGroups(const std::vector<SavedGame::Group>& groups) {
    const auto& pieces = _job.getPieces();
    for (const auto& record : groups) {
        // The first piece's group takes in the rest, so a record needs at least one uid.
        JigsawPieceGroup& group = *pieces[pieceIndex(record.uids.front())]->group;
        for (const std::uint32_t uid : std::span(record.uids).subspan(1)) {
            group.addPiece(*pieces[pieceIndex(uid)]);
        }
        group.setPosition(record.position);
        if (!record.inTray) {
            // Matches pieces by their group, so it has to follow the joins above. Both flags are
            // then cleared because the board counts a group as resting only when neither is set.
            _tray.removeGroup(group);
            group.setInTray(false);
            group.setDragging(false);
        }
    }
    softConstrainGroups();
    _tray.layout();
    _board.sortGroups();
}

void PuzzleTable::softConstrainGroups() {
    for (JigsawPieceGroup* group : _board.getGroups()) {
        // A held group is limited by drag on each move instead.
        if (!group->dragging()) {
            group->softConstrain(limits(), _loop);
        }
    }
}

void PuzzleTable::update() {
    _picture->update();
    _effects.update();
    _tray.update();
    _board.update();
}

void PuzzleTable::handleRescale() {
    // Goes first, since placeBackdrops reads the tray's new area. A tray of 120 at scale 0.5
    // becomes 60 pixels high.
    _tray.resize(_traySize * boardScale());
    placeBackdrops();
    _win.handleRescale();
}

}  // namespace jigsaw
