#include "jigsaw/play/PuzzleTable.h"

#include "jigsaw/pictures/JigsawTexturedMaterial.h"
#include "jigsaw/pictures/LivePictureFactory.h"
#include "jigsaw/pieces/PieceUid.h"
#include "jigsaw/play/Layers.h"
#include "jigsaw/state/GameVars.h"
#include "zenth/primitives/Quad.h"

namespace jigsaw {
namespace {

std::unique_ptr<IJigsawTexture> makePicture(zenth::ContextManager& context, const PlayServices& services, int level,
                                            const ISlicerJob& job) {
    const LivePictureFactory factory(
        {services.assets, services.vars, services.images, services.loop, services.chance, services.particles});
    return factory.create(context, level, job.getImageWidth(), job.getImageHeight());
}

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

std::shared_ptr<zenth::Quad> makeBackdrop(zenth::ContextManager& context, Assets assets, BuiltInImage image) {
    return std::make_shared<zenth::Quad>(context, 1, 1, materialOf(assets, image, context));
}

}  // namespace

PuzzleTable::PuzzleTable(zenth::ContextManager& context, const PlayServices& services, int level, ISlicerJob& job,
                         double traySize)
    : picture(makePicture(context, services, level, job)),
      pieceMats(makePieceMaterials(context, job, *picture)),
      board(context, job.getPieces(), pieceMats, makeShadowMaterials(context, job)),
      tray(context, services.loop, board, traySize),
      effects(context, Assets(services.images), services.loop, services.chance),
      win(context, services.loop, Assets(services.images), job, picture->getTexture(), traySize),
      _context(context),
      _loop(services.loop),
      _job(job),
      _backLayer(makeLayer(zenth::RenderSettingsBlending::NO_BLEND)),
      _pieceTrayLayer(makeLayer()),
      _background(_backLayer->add(makeBackdrop(context, Assets(services.images), &Assets::background))),
      _trayBackdrop(_pieceTrayLayer->add(makeBackdrop(context, Assets(services.images), &Assets::pieceTray))) {
    placeBackdrops();
    tray.init(job.getPieces(), pieceMats, job.randomAfterCut());
    for (const auto& entity : tray.getEntities()) {
        _pieceTrayLayer->addChild(entity);
    }
}

// The groups belong to the job, and so may live on.
PuzzleTable::~PuzzleTable() {
    for (JigsawPieceGroup* group : board.getGroups()) {
        group->endGlides();
    }
    picture->dispose();
}

void PuzzleTable::placeBackdrops() {
    const auto [width, height] = screenSize(_context);
    cover(*_background, {-width / 2, -height / 2, width, height});
    cover(*_trayBackdrop, tray.area());
}

// What a finger holds is drawn over the tray, or a piece would vanish behind it on the way out and in.
zenth::ZenthScene::Layers PuzzleTable::layers() const {
    auto layers = picture->getLayers();
    const auto overlays = picture->getUILayers();
    layers.insert(layers.end(), {_backLayer, board.pieceLayer(), _pieceTrayLayer, board.dragLayer()});
    layers.insert(layers.end(), overlays.begin(), overlays.end());
    layers.insert(layers.end(), {effects.getLayer(), win.getLayer()});
    return layers;
}

BoardLimits PuzzleTable::limits() const {
    return {screenSize(_context), tray.area().height};
}

std::vector<SavedGame::Group> PuzzleTable::saveGroups() const {
    std::vector<SavedGame::Group> records;
    for (const JigsawPieceGroup* group : board.getGroups()) {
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
        JigsawPieceGroup& group = *pieces[pieceIndex(record.uids.front())]->group;
        for (const std::uint32_t uid : std::span(record.uids).subspan(1)) {
            group.addPiece(*pieces[pieceIndex(uid)]);
        }
        group.setPosition(record.position);
        if (!record.inTray) {
            tray.removeGroup(group);
            group.setInTray(false);
            group.setDragging(false);
        }
    }
    softConstrainGroups();
    tray.layout();
    board.sortGroups();
}

void PuzzleTable::softConstrainGroups() {
    for (JigsawPieceGroup* group : board.getGroups()) {
        if (!group->dragging()) {
            group->softConstrain(limits(), _loop);
        }
    }
}

void PuzzleTable::update() {
    picture->update();
    effects.update();
    tray.update();
    board.update();
}

void PuzzleTable::handleRescale() {
    tray.handleRescale();
    placeBackdrops();
    win.handleRescale(tray.area().height);
}

}  // namespace jigsaw
