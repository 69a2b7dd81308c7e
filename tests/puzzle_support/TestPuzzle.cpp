/*
 * Plays whole puzzles for tests. The constructor registers small packs, menus and scripts; begin
 * then cuts a job and shows its play scene directly, while resume goes through the load action and
 * the creating page and looks for the scene that results. Helpers for the tray and the board turn
 * steps such as pulling out a piece into presses, moves and releases, with points counted from the
 * window's centre. They need a scene, so begin or resume comes first.
 */
#include "puzzle_support/TestPuzzle.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "platform/ImageCodec.h"
#include "platform/io/Pack.h"

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace jigsaw;

constexpr std::string_view SCENE = R"(<jigsawScene type="static"><layer><item texture="3.jpg"/></layer></jigsawScene>)";
constexpr std::string_view MENUS = R"(<menus><menu name="root"/><menu name="win"/>
    <menu name="jigsawCreate" script="createJigsaw"/><menu name="game" script="game"/></menus>)";
constexpr std::string_view MENU_ATLAS = ":1x1\n+uiX\n+uiY\n";
/// Enough for the creating page to run its frames.
constexpr int FRAMES_TO_CUT = 4;
/// Just enough to turn a press in the tray into a grab.
constexpr core::Point PULL{0, -21};
constexpr core::Point FINGER_BELOW_PIECE{0, 30};

}  // namespace

TestPuzzle::TestPuzzle(const PuzzleScreen& screen, bool drawAtFullSize)
    : engine(TestPlatformOptions{.windowSize = screen.window, .drawAtFullSize = drawAtFullSize}), _screen(screen) {
    api.create("test");
    vars.set(keys::ORIENTATION, screen.orientation);
    vars.set(keys::CURRENT_LEVEL, LEVEL);
    logic.level = LEVEL;
    // LEVEL is 3, which the scene's file name here and the texture name in SCENE have to match.
    assets.registerPack({{{"scene3.xml", core::toBytes(SCENE)},
                          {"foundObject1.mp3", core::toBytes("snap")},
                          {"gameWin.mp3", core::toBytes("win")}}});
    setPicture(machine.images().encodePng(core::Image(2, 2, PICTURE_COLOUR)));

    assets.registerPack({{{"menus.xml", core::toBytes(MENUS)},
                          {"menuAtlas.map", core::toBytes(MENU_ATLAS)},
                          {"menuAtlas.png", machine.images().encodePng(core::Image(1, 1))}}});
    // std::ref hands over the members themselves, so both scripts work with one hand-over and not
    // with copies of it.
    _scripts.add<CreateJigsawScript>("createJigsaw", std::ref(_menuServices), std::ref(_packs), std::ref(_handOver));
    _scripts.add<GameScript>("game", std::ref(_playServices), std::ref(_handOver));
}

// Runs while the members are still being initialised, so what it refers to must be declared before
// the two sets of services.
PlayServices TestPuzzle::services(DoAction doAction) {
    return {machine.loop,
            machine.log,
            machine.random,
            machine.images(),
            engine.game.particleLibrary(),
            vars,
            assets,
            audio,
            achievements,
            logic,
            art,
            std::move(doAction),
            [this](std::int32_t stat, const std::string& value) {
                stats.push_back(fmt::format("{}={}", stat, value));
                machine.log.trace("Stat " + stats.back());
            }};
}

bool TestPuzzle::openMenus() {
    const auto menus = std::make_shared<PhotoshopMenuSystemScene>(
        MenuSources{machine.loop, vars, assets, api, _items, _scripts, machine.log}, assets.requireText("menus.xml"));
    _actions.setMenuSystem(menus);
    engine.game.setScene(menus);
    return true;
}

void TestPuzzle::setPicture(core::Bytes encoded) {
    // The name is the one that SCENE asks for, whatever the format of the bytes: the constructor
    // passes a PNG.
    assets.registerPack({{{"3.jpg", std::move(encoded)}}});
}

void TestPuzzle::begin(std::string_view difficulty, std::uint32_t seed) {
    setDifficulty(vars, *findDifficulty(difficulty));
    // showScene reads the difficulty and the seed back from the variables, so both are set before
    // it.
    vars.levelSeed = seed;
    showScene();
}

void TestPuzzle::resume(const core::Bytes& record) {
    // Whichever picture the record names, the creating page finds a pack for it that shows the test's picture.
    if (const auto game = SavedGame::parse(record)) {
        const std::string level = std::to_string(game->currentLevel);
        machine.package(std::filesystem::path("test") / (level + std::string(platform::Pack::EXTENSION)),
                        platform::Pack{{{"scene" + level + ".xml", core::toBytes(SCENE)}}}.serialise());
    }
    _actions.loadGameFrom(record);
    // Stops as soon as a game is showing, and after four rounds at the latest.
    for (int frame = 0; frame < FRAMES_TO_CUT && !JigsawGameScene::currentGame(engine.game); ++frame) {
        machine.runFrames();
    }
    // The old scene is dropped first, so that a failed resume ends in the throw below and does not
    // pass for a success.
    scene.reset();
    for (const auto& shown : engine.game.getScenes()) {
        // A scene of another type casts to null, so the search goes on until the first play scene
        // and then keeps it.
        scene = scene ? scene : std::dynamic_pointer_cast<JigsawGameScene>(shown);
    }
    if (!scene) {
        throw std::runtime_error("The record was not resumed");
    }
}

void TestPuzzle::showScene() {
    auto job =
        cut({getNumPieces(vars), vars.getNumber(keys::MESS_UP_MAGNITUDE), _screen.picture, vars.levelSeed}, machine);
    scene = std::make_shared<JigsawGameScene>(_playServices, LEVEL, std::move(job), _screen.traySize);
    engine.show(scene);
}

void TestPuzzle::doAction(std::string_view action) {
    actions.emplace_back(action);
    _actions.doAction(action);
}

void TestPuzzle::waitForInput() {
    machine.advance(500ms);
    machine.runFrames();
}

void TestPuzzle::leave() {
    engine.showEmptyScene();
}

void TestPuzzle::resize(core::Size window) {
    // toWindow takes its centre from this copy, so it has to follow the engine's window. The
    // picture and tray sizes stay as they were.
    _screen.window = window;
    engine.resize(window);
}

core::Point TestPuzzle::toWindow(core::Point point) const {
    // In a window of 1024 by 600 the centre is 512, 300, so the point 0, 30 becomes 512, 330.
    return point + core::Rect::ofSize(_screen.window).centre();
}

void TestPuzzle::press(core::Point point, int id) {
    machine.press(toWindow(point), id);
}

void TestPuzzle::move(core::Point point, int id) {
    machine.move(toWindow(point), id);
}

void TestPuzzle::release(core::Point point, int id) {
    machine.release(toWindow(point), id);
}

JigsawPieceQuad& TestPuzzle::pullOut(int id) {
    // Lets the tray's tweens end, for the price of one frame.
    machine.advance(500ms);
    machine.runFrames();
    const auto& tray = table().tray();
    // The result is dereferenced unchecked, so a piece must have its centre within the tray's
    // visible area.
    const auto* shown = *std::ranges::find_if(
        tray.pieces(), [&](const JigsawPieceQuad* waiting) { return tray.area().contains(tray.centreOf(*waiting)); });
    const core::Point centre = tray.centreOf(*shown);
    // The finger goes down 10.5 pixels below the piece's centre and moves to 10.5 above it, 21
    // upwards in total.
    press(centre - PULL * 0.5, id);
    move(centre + PULL * 0.5, id);
    const auto* group = table().board().getDraggingGroup(id);
    if (!group) {
        throw std::runtime_error("The tray gave no piece");
    }
    return *group->pieces().front();
}

JigsawPieceQuad& TestPuzzle::layOut(core::Point point) {
    JigsawPieceQuad& pulled = pullOut();
    // A held piece floats above the finger, so the finger goes 30 pixels below the point where the
    // centre should lie.
    move(point + FINGER_BELOW_PIECE);
    release(point + FINGER_BELOW_PIECE);
    return pulled;
}

core::Point TestPuzzle::carry(const JigsawPieceQuad& piece, core::Point position, int id) {
    const core::Point from{piece.x, piece.y};
    // The finger travels as far as the group must: for a piece at 50, 20 in a group at 10, 10 that
    // goes to 0, 0, it ends at 40, 10. It stays down, and the caller releases it there.
    const core::Point to = from + position - piece.group->position();
    press(from, id);
    move(to, id);
    return to;
}

// By way of the middle, since a finger below a piece of the last row would be over the tray.
void TestPuzzle::solve(std::size_t count) {
    while (count-- > 0) {
        // From the inside out, a piece is laid in the middle, carried to its place and let go. The
        // tray must still hold a piece for each round.
        release(carry(layOut({0, 0}), solvedPosition()));
    }
}

core::Point TestPuzzle::solvedPosition() const {
    const double margin = scene->getJob().getMargin();
    // Picture and tray are centred together as one block, and the cut's margin lies outside the
    // picture. On the landscape screen that gives x = -503 and y = -(471.5625 + 118) / 2 =
    // -294.78125, each less the margin.
    return {-_screen.picture.width / 2 - margin, -(_screen.picture.height + _screen.traySize) / 2 - margin};
}

void TestPuzzle::arrange(const std::vector<SavedGame::Group>& groups) {
    auto game = SavedGame::parse(scene->save().value()).value();
    for (const auto& group : groups) {
        // A saved group goes when its first piece is in a new group, so that this piece is not
        // listed twice.
        std::erase_if(game.groups, [&](const auto& one) { return std::ranges::count(group.uids, one.uids[0]) > 0; });
    }
    game.groups.insert(game.groups.end(), groups.begin(), groups.end());
    resume(game.toBytes());
    waitForInput();
}

core::Bytes TestPuzzle::inTwoGroups(core::Point first) const {
    auto game = SavedGame::parse(scene->save().value()).value();
    // The second group starts without pieces, and the loop gives it those after the first.
    game.groups = {{{piece(0).uid}, false, first}, {{}, false, solvedPosition()}};
    for (const auto& other : std::span(scene->getJob().getPieces()).subspan(1)) {
        game.groups.back().uids.push_back(other->uid);
    }
    return game.toBytes();
}

core::Value TestPuzzle::stored(std::string_view key) const {
    // Reads the store and not the variables, so it shows what has really been written.
    return core::Value(machine.stores.read(GameVars::STORE_NAME)).member(key);
}

}  // namespace support
