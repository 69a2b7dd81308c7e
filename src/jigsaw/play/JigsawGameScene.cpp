/*
 * Runs one puzzle from a finished cut to its win. Touches are turned into centre-based points and
 * passed to the table, whose release reports each join back for sparkle, sound and the check for a
 * win. The phase governs the rest: only `Playing` accepts moves and yields a saved game, `Won`
 * waits for a tap, and `Over` ignores both. A win is recorded once, by a tap, by leaving or by
 * quitting, whichever comes first.
 */
#include "jigsaw/play/JigsawGameScene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "jigsaw/play/Layers.h"
#include "jigsaw/play/PuzzleTable.h"
#include "jigsaw/state/Achievements.h"
#include "jigsaw/state/AudioManager.h"
#include "jigsaw/state/Difficulty.h"
#include "jigsaw/state/GameLogic.h"
#include "jigsaw/state/GameVars.h"
#include "jigsaw/state/StatIDs.h"
#include "zenth/ZenthGame.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;

/// Keeps a tap that was meant for the menu before from reaching the board.
constexpr auto INPUT_BLOCK_TIME = 500ms;
/// The pause after which the puzzle is saved, so that a burst of moves costs one write.
constexpr auto AUTOSAVE_DELAY = 1s;
/// A release is moved to within the screen's size over this from the centre, so that one past the edge is on the tray.
constexpr double RELEASE_REACH_DIVISOR = 2.1;

// Fills in only the header; `save` adds the groups to a copy of it.
SavedGame describeCut(const CutRecipe& recipe, int level) {
    return {.levelSeed = recipe.seed,
            .columns = recipe.grid.columns,
            .rows = recipe.grid.rows,
            .messUpMagnitude = static_cast<float>(recipe.jitter),
            .currentLevel = level};
}

// On a screen 1050 wide the reach is 500 either way, so a release at 520 is moved to 500, just
// inside the edge at 525.
core::Point clampRelease(core::Point point, core::Size screen) {
    const double reachX = screen.width / RELEASE_REACH_DIVISOR;
    const double reachY = screen.height / RELEASE_REACH_DIVISOR;
    return {std::clamp(point.x, -reachX, reachX), std::clamp(point.y, -reachY, reachY)};
}

}  // namespace

JigsawGameScene::JigsawGameScene(PlayServices services, int level, std::shared_ptr<ISlicerJob> finishedJob,
                                 int traySize)
    : _services(std::move(services)), _level(level), _traySize(traySize), _sliceJob(std::move(finishedJob)) {
    // Checked before the job's recipe is read. A null job is refused with the same exception as an
    // unfinished one.
    if (!_sliceJob || !_sliceJob->finished()) {
        throw std::invalid_argument("The supplied job must be finished");
    }
    _cut = describeCut(_sliceJob->recipe(), level);
    _services.achievements.trackStartLevel(level);
}

JigsawGameScene::~JigsawGameScene() = default;

JigsawGameScene* JigsawGameScene::currentGame(const zenth::ZenthGame& game) {
    for (const auto& scene : game.getScenes()) {
        if (auto* playScene = dynamic_cast<JigsawGameScene*>(scene.get())) {
            return playScene;
        }
    }
    return nullptr;
}

void JigsawGameScene::init() {
    _startTime = _services.loop.now();
    backgroundColourRed = backgroundColourGreen = backgroundColourBlue = 0;
    const int sceneNumber = _services.vars.getText(keys::SELECTION_MODE) == "story" ? 0 : _level;
    _table = std::make_unique<PuzzleTable>(*_contextManager, _services, sceneNumber, *_sliceJob, _traySize);
    for (const auto& layer : _table->layers()) {
        addLayer(layer);
    }

    const core::Value record = _services.vars.get(keys::LOADING);
    // Removed as soon as it is read, so that a later scene does not apply the same record again.
    _services.vars.remove(keys::LOADING);
    if (record.is(core::Value::Kind::Bytes)) {
        finishLoad(record.asBytes());
    }
}

void JigsawGameScene::finishLoad(core::ByteView bytes) {
    const auto record = SavedGame::parse(bytes);
    // The record must have as many pieces as the cut. `std::cmp_not_equal` compares the signed
    // product with the unsigned size by value, so a negative product never matches.
    if (!record || std::cmp_not_equal(record->columns * record->rows, _sliceJob->getPieces().size())) {
        // Playing on would save a fresh puzzle over the stored one.
        _services.log.error("Failed to load");
        _phase = Phase::Over;
        // Posted rather than called, because this runs while the scene is still being set up.
        _retreat = _services.loop.post([this] { _services.doAction("forceMenu root"); });
        return;
    }
    _table->restoreGroups(record->groups);
    // A record of a single group has no join left to win it.
    checkWin(*_sliceJob->getPieces().front()->group);
}

std::optional<core::Bytes> JigsawGameScene::save() const {
    if (!_table || _phase != Phase::Playing) {
        return std::nullopt;
    }
    SavedGame record = _cut;
    record.groups = _table->saveGroups();
    return record.toBytes();
}

void JigsawGameScene::enter() {
    // The callback is empty: `allowInteraction` only asks whether the timer is still active.
    _inputBlock = _services.loop.after(INPUT_BLOCK_TIME, [] {});
}

void JigsawGameScene::leave() {
    // Must come before the phase is set to `Over`, or a win that nobody tapped away would be lost.
    recordWin();
    _phase = Phase::Over;
    _saveTimer.cancel();
    _retreat.cancel();
    _table.reset();
    _contextManager->disposeAll(/*includePrograms=*/false, /*includeBitmapDatas=*/true);
    _sliceJob->dispose();
}

void JigsawGameScene::onApplicationQuit() {
    if (_saveTimer.active()) {
        _saveTimer.cancel();
        _services.doAction("save");
    }
    recordWin();
}

void JigsawGameScene::update() {
    _table->update();
}

void JigsawGameScene::handleRescale() {
    _table->handleRescale();
    if (_phase == Phase::Playing) {
        _table->softConstrainGroups();
    }
}

bool JigsawGameScene::onBackButton() {
    // Ignored during the input block and after a win, though the answer is true either way.
    if (allowInteraction()) {
        _services.doAction("forceMenu root");
    }
    return true;
}

core::Point JigsawGameScene::fromCentre(double x, double y) const {
    const auto [width, height] = screenSize(*_contextManager);
    return {x - width / 2, y - height / 2};
}

void JigsawGameScene::onTouchDown(int id, double x, double y) {
    // A press during the input block is dropped, but its finger may still be down when the block
    // ends. The table can then get moves and a release for an id that it never saw pressed.
    if (allowInteraction()) {
        _table->press(id, fromCentre(x, y));
    }
}

void JigsawGameScene::onTouchMove(int id, double x, double y) {
    if (allowInteraction()) {
        _table->move(id, fromCentre(x, y));
    }
}

void JigsawGameScene::onTouchUp(int id, double x, double y) {
    // Not subject to the input block. `recordWin` moves on to `Over`, so another tap cannot
    // advance the level twice.
    if (_phase == Phase::Won && _table->win().tapToWin()) {
        recordWin();
        _services.doAction("forceMenu win");
    } else if (allowInteraction()) {
        // Started before the release, because a win during the release cancels it. Each further
        // release replaces the timer and so puts the save off again.
        _saveTimer = _services.loop.after(AUTOSAVE_DELAY, [this] { _services.doAction("save"); });
        const auto joined = [this](core::Point seam, JigsawPieceGroup& group) { celebrate(seam, group); };
        const Release release =
            _table->release(id, clampRelease(fromCentre(x, y), screenSize(*_contextManager)), joined);
        if (!release.seams.empty()) {
            _table->onSnap();
            checkEdges(*release.dropped);
        }
    }
}

// The last join of a puzzle starts the win before any later step of its drop.
void JigsawGameScene::celebrate(core::Point seam, JigsawPieceGroup& group) {
    _table->sparkle(seam);
    _services.audio.playSound("foundObject1");
    checkWin(group);
}

// The border of a grid of c columns and r rows has 2c + 2r - 4 pieces, each counted off once it is in the group.
void JigsawGameScene::checkEdges(const JigsawPieceGroup& group) {
    if (_edgeDone) {
        return;
    }
    const auto [columns, rows] = getNumPieces(_services.vars);
    const auto edgesHeld = std::ranges::count_if(group.pieces(), &JigsawPieceQuad::isEdge);
    // A grid of 6 by 4 has 12 + 8 - 4 = 16 border pieces, so the group needs all 16; inner pieces
    // do not count. Only the group just dropped is looked at, and `_edgeDone` limits the grant to
    // one per scene.
    if (2 * columns + 2 * rows - 4 - edgesHeld <= 0) {
        _edgeDone = true;
        _services.achievements.grant("edge" + std::string(currentDifficulty(_services.vars).name));
    }
}

void JigsawGameScene::checkWin(JigsawPieceGroup& group) {
    // A piece belongs to one group at a time, so equal counts mean that this group holds them all.
    if (group.pieces().size() == _sliceJob->getPieces().size()) {
        handleWin(group);
    }
}

void JigsawGameScene::handleWin(JigsawPieceGroup& group) {
    // Set first, so that `save` yields nothing from here on and cannot bring back the record
    // removed below.
    _phase = Phase::Won;
    _saveTimer.cancel();
    _services.vars.remove(keys::SAVED_GAME);
    _services.vars.save({keys::SAVED_GAME});
    // Counted from this scene's set-up, so time spent before a saved game was loaded is not
    // included.
    const auto solvingTime = std::chrono::duration_cast<std::chrono::milliseconds>(_services.loop.now() - _startTime);
    _services.logStat(StatIDs::JIGSAW_COMPLETE, std::to_string(solvingTime.count()));
    _table->startWin(group);
    _services.audio.playSound("gameWin");
}

void JigsawGameScene::recordWin() {
    if (_phase == Phase::Won) {
        // Changed before the level advances, so that a call of `leave` or `onApplicationQuit` from
        // then on does not count the win again.
        _phase = Phase::Over;
        _services.logic.nextLevel();
    }
}

}  // namespace jigsaw
