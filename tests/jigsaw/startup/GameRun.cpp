/*
 * Runs the game against a test machine and a fake host, and drives it as a player would. The
 * constructor installs the packs before the game is built, start brings it to its main menu, and
 * tap, act, type and play run frames before they return, so a test can look at the result at once.
 */
#include "GameRun.h"

#include <algorithm>

#include <fmt/core.h>

#include "jigsaw/menusystem/MenuQuads.h"

namespace jigsaw {

GameRun::GameRun(const Options& options)
    : machine({.storageFolder = options.storage}), game(install(options)), host(game.classes().begin()->second) {
    for (const char* call : {"reportGameState", "showAdvertisement", "grantAchievement", "gamedataSubscribeEmail"}) {
        host.offer(call);
    }
    host.onQuit = [this] {
        host.shutDown();
        game.stop();
    };
}

GameRun::~GameRun() {
    // Stops the game while all three members still live; they then go in the order host, game,
    // machine.
    machine.loop.dispatch([this] { game.stop(); });
}

const platform::Platform& GameRun::install(const Options& options) const {
    machine.package("game.ini", options.ini);
    const auto folder = machine.folders.application / "jigsaw";
    std::filesystem::create_directory(folder);
    for (const char* source : {PACKS_FOLDER, PACKS_FOLDER "/landscape"}) {
        // Neither pass enters subfolders, so the landscape packs are linked by the second. A name
        // found in both would throw.
        for (const auto& pack : std::filesystem::directory_iterator(source)) {
            if (pack.path().extension() == ".pak" && pack.path().filename() != options.missingPack) {
                std::filesystem::create_symlink(pack, folder / pack.path().filename());
            }
        }
    }
    return machine.platform();
}

void GameRun::putOnStage() {
    machine.stage().addChild(game.display());
}

void GameRun::start() {
    putOnStage();
    host.declareReady();
    settlePage();
}

bool GameRun::shows(std::string_view asset) {
    const zenth::TextureAtlasPart& part = *menu().getAssetDefinition(asset);
    // A quad counts as the part when both start at the same corner of the atlas.
    return std::ranges::any_of(menu().uiBatch().getQuads(),
                               [&](const auto& quad) { return quad->uvTLX == part.uvL && quad->uvTLY == part.uvT; });
}

core::Value GameRun::stored(std::string_view key) {
    return core::Value(machine.stores.read(GameVars::STORE_NAME)).member(key);
}

void GameRun::tap(std::string_view asset) {
    const zenth::TextureAtlasPart& part = *menu().getAssetDefinition(asset);
    // Half the size leads to the middle: a part of 100 by 40 at (200, 300) is clicked at (250,
    // 320).
    machine.click(canvasPositionOf(part) + core::Point{part.nativeWidth / 2, part.nativeHeight / 2});
    settlePage();
}

void GameRun::act(std::string_view action) {
    machine.loop.dispatch([&] { game.actions().doAction(action); });
    settlePage();
}

void GameRun::type(std::string_view text) {
    machine.type(text);
    settlePage();
}

void GameRun::play(std::string_view difficulty, int picture) {
    act(fmt::format("setDifficulty {}; selectJigsaw {}", difficulty, picture));
    machine.advance(std::chrono::seconds(1));
}

void GameRun::settlePage() {
    machine.settle();
    machine.runFrames(3);
}

}  // namespace jigsaw
