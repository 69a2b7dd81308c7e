/*
 * Cuts a puzzle over many frames and then starts it. `CreateJigsawScript` works on the slicer job
 * in each `step` while the level's pack loads, and publishes the progress under `keys::CREATE`.
 * Once both are done it fills `_handOver` and opens the `game` page, where `GameScript` takes the
 * puzzle out and starts its scene.
 */
#include "jigsaw/menusystem/scripting/PuzzleScripts.h"

#include <utility>

#include <fmt/core.h>

#include "core/EventLoop.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/menusystem/scripting/PictureFit.h"
#include "jigsaw/pieces/Assets.h"
#include "jigsaw/pieces/LiveSlicerJob.h"
#include "jigsaw/play/JigsawGameScene.h"
#include "jigsaw/state/Difficulty.h"
#include "jigsaw/state/GameVars.h"
#include "jigsaw/state/PackLoader.h"
#include "zenth/ZenthGame.h"

namespace jigsaw {
namespace {

// The time allowance passed to the slicer in each step; progress is published only between two
// such slices.
constexpr std::chrono::milliseconds CUTTING_PER_FRAME{250};

CutRecipe nextCut(const GameVars& vars) {
    return {.seed = vars.levelSeed, .grid = getNumPieces(vars), .jitter = vars.getNumber(keys::MESS_UP_MAGNITUDE)};
}

}  // namespace

void CreateJigsawScript::create(PhotoshopMenuSystemScene& scene) {
    _menuSystem = &scene;
    GameVars& vars = _services.vars;
    vars.set(keys::CREATE, 0);
    // A load has set the seed of its record.
    if (vars.get(keys::LOADING).isNull()) {
        vars.drawSeed(_services.chance);
    }

    try {
        // Needs the seed settled, since `nextCut` copies `levelSeed` into the recipe.
        startCut();
    } catch (const std::exception& error) {
        return giveUp(error.what());
    }
    _puzzle.level = vars.getInt(keys::CURRENT_LEVEL);
    // Kept apart from `_hurrying`, which ends with the cutting: frames must still come while the
    // pack is loading, or no `step` would notice its arrival.
    _cutting = _services.loop.keepFramesComing();
    _hurrying = _services.loop.hurryFrames();
    // The callbacks only leave a note for `step`, so the page is never changed from inside the
    // loader's call.
    _packLoad = _packs.loadAssetSWF(
        std::to_string(_puzzle.level), [this] { _assetsLoaded = true; },
        [this](const std::string& reason) { _packFailure = reason; });
}

void CreateJigsawScript::step() {
    if (_packFailure) {
        return giveUp(*_packFailure);
    }
    try {
        _puzzle.slicerJob->doWork(CUTTING_PER_FRAME);
    } catch (const std::exception& error) {
        return giveUp(error.what());
    }
    _services.vars.set(keys::CREATE, _puzzle.slicerJob->progress());
    // The cut may finish before the pack does; waiting needs no hurried frames.
    if (_puzzle.slicerJob->finished()) {
        _hurrying.cancel();
    }
    if (_puzzle.slicerJob->finished() && _assetsLoaded) {
        // Filled before the action, which clears this page and leads to the script that reads it.
        _handOver = _puzzle;
        _services.doAction("setMenu game");
    }
}

void CreateJigsawScript::startCut() {
    GameVars& vars = _services.vars;
    const PictureFit fit(_menuSystem->screenSize(), vars.isLandscape());
    // Travels with the job, so that the game uses the same split of the screen as the cut.
    _puzzle.traySize = fit.traySize;
    _puzzle.slicerJob = std::make_shared<LiveSlicerJob>(nextCut(vars), fit.picture, Assets(_services.images).plug(),
                                                        _services.loop.clock(), _services.log);
}

void CreateJigsawScript::giveUp(const std::string& reason) {
    _services.log.error(fmt::format("Cannot make the puzzle: {}", reason));
    // Otherwise the next creation would count as a load and draw no seed of its own.
    _services.vars.remove(keys::LOADING);
    // If going back is not possible, the menu is cleared, so that the failed page does not stay
    // up.
    if (!_menuSystem->onBackButton()) {
        _menuSystem->clearMenu();
    }
}

void GameScript::create(PhotoshopMenuSystemScene& scene) {
    // The page is also laid out again, over the running puzzle, after a resize.
    if (JigsawGameScene::currentGame(*scene.game) || !_handOver.slicerJob) {
        return;
    }
    // Taken out rather than copied, so a later layout of the page cannot start the same job again,
    // even after a failure here.
    auto [level, job, traySize] = std::exchange(_handOver, {});
    try {
        scene.game->prependScene(
            std::make_shared<JigsawGameScene>(_services, level, std::move(job), static_cast<int>(traySize)));
    } catch (const std::exception& error) {
        _services.log.error(fmt::format("Cannot start the puzzle: {}", error.what()));
        _services.doAction("forceMenu root");
    }
}

}  // namespace jigsaw
