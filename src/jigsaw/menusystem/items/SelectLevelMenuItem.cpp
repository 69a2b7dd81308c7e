/*
 * Builds the whole level selector in its constructor: one quad batch holds the thumbnails and,
 * after them, the badges, and each thumbnail gets a hit area. The batch is drawn from a mesh, so
 * whatever adds or moves a quad must be followed by `createMesh`. A tap on an open picture runs
 * `selectJigsaw` with its index, while a locked one plays a sound.
 */
#include "jigsaw/menusystem/items/SelectLevelMenuItem.h"

#include <algorithm>

#include <fmt/core.h>

#include "jigsaw/menusystem/MenuQuads.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/AudioManager.h"
#include "jigsaw/state/BadgeStates.h"
#include "jigsaw/state/Difficulty.h"
#include "jigsaw/state/GameVars.h"
#include "zenth/gpu/ContextManager.h"
#include "zenth/materials/TexturedMaterial.h"
#include "zenth/primitives/QuadMeshWriter.h"

namespace jigsaw {
namespace {

/// The most thumbnails: the selector's one batch draws no more than `MAX_BATCH_QUADS` quads, a thumbnail and its badge
/// each, and a far larger count would have it make thumbnails for ever.
constexpr int MAX_SCENE_COUNT = static_cast<int>(zenth::MAX_BATCH_QUADS / 2);

int countPictures(const GameVars& vars, const core::Log& log) {
    const int count = vars.getInt(keys::SCENE_COUNT);
    if (count < 0) {
        log.error(fmt::format("A sceneCount of {} is no number of pictures; the selector shows none", count));
        return 0;
    }
    if (count > MAX_SCENE_COUNT) {
        log.error(
            fmt::format("A sceneCount of {} is more than the selector can draw; it shows {}", count, MAX_SCENE_COUNT));
        return MAX_SCENE_COUNT;
    }
    // Zero stands for the standard number of pictures, not for an empty selector; only a negative
    // count gives that.
    return count == 0 ? BadgeStates::PICTURE_COUNT : count;
}

std::optional<core::Point> placeholderOrigin(const PhotoshopMenuSystemScene& scene) {
    const zenth::TextureAtlasPart* part = scene.getAssetDefinition("select_level_placeholder");
    // Without the placeholder part the grid keeps its usual place.
    return part ? std::optional(canvasPositionOf(*part)) : std::nullopt;
}

std::string starFor(int badge) {
    const auto* earned = std::ranges::find(DIFFICULTIES, badge, &Difficulty::badge);
    // A badge that belongs to no difficulty gets the star of the first one.
    return fmt::format("star_{}", (earned == DIFFICULTIES.end() ? DIFFICULTIES.front() : *earned).name);
}

}  // namespace

// `_grid` is initialised from `_pictureCount`, so the count must stay declared before it in the
// class.
SelectLevelMenuItem::SelectLevelMenuItem(const SelectLevelItemDefinition& from, PhotoshopMenuSystemScene& scene,
                                         const ItemSources& sources)
    : MenuItemBase(from, scene),
      _sources(sources),
      _pictureCount(countPictures(sources.vars, scene.getContextManager().log())),
      _grid(scene.canvas(), _pictureCount, placeholderOrigin(scene)),
      _thumbs(sources.assets.requireText(sources.vars.isLandscape() ? "thumbs_landscape.map" : "thumbs.map")),
      _selector(std::make_shared<zenth::SimpleQuadBatch>(scene.getContextManager())) {
    zenth::ContextManager& context = scene.getContextManager();
    // The decoder holds the asset library by reference, so the library must live for as long as
    // the texture may call for its image.
    _selector->material = std::make_shared<zenth::TexturedMaterial>(
        context.textureFromDecoder([&assets = sources.assets] { return assets.requireImage("thumbs.png"); }), context);

    for (int picture = 0; picture < _pictureCount; ++picture) {
        addThumbnail(picture);
    }
    // Badges reach beyond their cells, so they join the batch after all the thumbnails in order to
    // lie over the neighbours.
    addBadges();
    _selector->createMesh();

    // Last, so that the scene holds nothing of a selector that could not be made.
    scene.addEntity(std::make_shared<zenth::Entity>(_selector));
    for (SimpleHitArea& area : _thumbHitAreas) {
        _pressables += scene.addHitArea(area);
    }
}

bool SelectLevelMenuItem::isLocked(int picture) const {
    // Progress is the highest open index: at 2, pictures 0 to 2 are open and 3 is locked. Picture
    // 0 is open from a progress of 0.
    return _sources.vars.getNumber(keys::UNLOCK_PROGRESS) < picture;
}

void SelectLevelMenuItem::addThumbnail(int picture) {
    // Read once for both the face and the tap, so the two agree even if progress changes while the
    // selector shows.
    const bool locked = isLocked(picture);
    const core::Rect cell = _grid.cell(picture);
    const auto quad = makeQuad(_thumbs.getTexture(locked ? "locked" : fmt::format("thumb_{}", picture)), cell);
    _selector->addQuad(quad);

    // Offsets count from the cell's centre, so a release restores the exact place. Only the
    // thumbnail moves; its badge stays.
    const auto moveBy = [this, quad, cell](core::Point offset) {
        centreAt(*quad, cell.centre() + offset);
        _selector->createMesh();
    };
    // A deque does not move its elements when it grows at the end, so areas made earlier stay
    // where they are.
    SimpleHitArea& area = _thumbHitAreas.emplace_back();
    area.rect = cell;
    area.onDown = [this, moveBy] { moveBy(_grid.pressOffset()); };
    area.onUp = [moveBy] { moveBy({}); };
    area.onHit = [this, picture, locked] {
        locked ? _sources.audio.playSound("missedClick") : _sources.doAction(fmt::format("selectJigsaw {}", picture));
    };
}

void SelectLevelMenuItem::addBadges() {
    const BadgeStates badges(_sources.vars);
    for (int picture = _pictureCount; picture > 0;) {
        // The index drops before use: a count of 3 visits 2, 1 and 0, and a count of 0 visits
        // nothing.
        const int badge = badges.of(--picture);
        // A puzzle that was merely started earns no star, and a locked picture shows none whatever
        // its badge.
        if (badge > BadgeStates::STARTED && !isLocked(picture)) {
            _selector->addQuad(
                makeQuad(_thumbs.getTexture(starFor(badge)), _grid.badge(picture, _menuSystem.screenSize())));
        }
    }
}

}  // namespace jigsaw
