#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "jigsaw/JigsawGamePlayer.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/play/JigsawGameScene.h"
#include "support/FakeGameHost.h"
#include "support/TestPlatform.h"

namespace jigsaw {

/// One run of the whole game on the shipped landscape packs, under a fake host.
class GameRun {
public:
    struct Options {
        std::string ini = "gameName = jigsaw\norientation = landscape\n";
        /// A pack, such as "menu.pak", that the application folder is to lack.
        std::string missingPack;
        /// Two runs on one folder are two starts of the program.
        std::filesystem::path storage;
    };

    GameRun() : GameRun(Options()) {}
    explicit GameRun(const Options& options);
    ~GameRun();

    void putOnStage();
    /// From the handshake to the main menu's first frame.
    void start();

    [[nodiscard]] PhotoshopMenuSystemScene& menu() { return *game.actions().menuSystem(); }
    [[nodiscard]] std::string page() { return menu().currentMenu(); }
    [[nodiscard]] JigsawGameScene* puzzle() const { return JigsawGameScene::currentGame(game); }
    /// Whether that part of the menu atlas is drawn.
    [[nodiscard]] bool shows(std::string_view asset);
    [[nodiscard]] core::Value stored(std::string_view key);

    /// These three then run the few frames that it takes to settle the page, or to cut a puzzle.
    void tap(std::string_view asset);
    void act(std::string_view action);
    void type(std::string_view text);
    /// Starts that picture and waits until the board takes input.
    void play(std::string_view difficulty, int picture);

    support::TestPlatform machine;
    JigsawGamePlayer game;
    support::FakeGameHost host;

private:
    const platform::Platform& install(const Options& options) const;
    void settlePage();
};

}  // namespace jigsaw
