#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine_support/TestEngine.h"
#include "jigsaw/menusystem/ActionManager.h"
#include "jigsaw/menusystem/factories/ItemFactories.h"
#include "jigsaw/menusystem/factories/ScriptFactory.h"
#include "jigsaw/menusystem/scripting/PuzzleScripts.h"
#include "jigsaw/play/BoardArt.h"
#include "jigsaw/play/JigsawGameScene.h"
#include "jigsaw/play/PuzzleTable.h"
#include "jigsaw/state/Achievements.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/AudioManager.h"
#include "jigsaw/state/GameLogic.h"
#include "jigsaw/state/GameVars.h"
#include "jigsaw/state/PackLoader.h"
#include "puzzle_support/TestCut.h"
#include "qmgameapi/QMGameAPI.h"

namespace support {

/// A window, and what the game fits into it.
struct PuzzleScreen {
    std::string_view orientation;
    core::Size window;
    core::Size picture;
    int traySize;
};

inline constexpr PuzzleScreen LANDSCAPE_SCREEN{"landscape", {1024, 600}, {1006, 471.5625}, 118};
inline constexpr PuzzleScreen PORTRAIT_SCREEN{"portrait", {600, 1024}, {582, 799.28}, 214};
inline constexpr PuzzleScreen DESKTOP_SCREEN{"landscape", {1280, 750}, {1262, 591.5625}, 148};

/// A play scene, and a player's hands. Its menus hold only the pages that a puzzle passes through, but what they do is
/// the game's own. Points are pixels from the screen's centre.
class TestPuzzle {
public:
    static constexpr int LEVEL = 3;
    static constexpr core::Pixel PICTURE_COLOUR = 0xFFFF00FF;

    explicit TestPuzzle(const PuzzleScreen& screen = LANDSCAPE_SCREEN, bool drawAtFullSize = false);

    /// Replaces the plain picture, for the puzzles that begin afterwards.
    void setPicture(core::Bytes encoded);
    /// These two show the scene; it takes input after `waitForInput`.
    void begin(std::string_view difficulty, std::uint32_t seed = TEST_SEED);
    /// By the game's load action and the creating page, as the load button does.
    void resume(const core::Bytes& record);
    void waitForInput();
    /// Loads this puzzle again with these groups on the board, and the other pieces in the tray.
    void arrange(const std::vector<jigsaw::SavedGame::Group>& groups);
    void leave();
    void resize(core::Size window);

    void press(core::Point point, int id = 0);
    void move(core::Point point, int id = 0);
    void release(core::Point point, int id = 0);
    /// Pulls a piece that shows in the tray upwards, and keeps holding it.
    jigsaw::JigsawPieceQuad& pullOut(int id = 0);
    /// Pulls a piece out and lets go of it with its centre at `point`.
    jigsaw::JigsawPieceQuad& layOut(core::Point point);
    /// Presses a piece on the board and moves its group to `position`; gives where the finger then is.
    core::Point carry(const jigsaw::JigsawPieceQuad& piece, core::Point position, int id = 0);
    /// Takes that many pieces from the tray to their places.
    void solve(std::size_t count);

    /// The position of a group that lies where the win will put it.
    [[nodiscard]] core::Point solvedPosition() const;
    /// A record of this puzzle with the first piece's group at `first`, and all other pieces joined in their places.
    [[nodiscard]] core::Bytes inTwoGroups(core::Point first) const;
    [[nodiscard]] const jigsaw::PuzzleTable& table() const { return scene->table(); }
    [[nodiscard]] jigsaw::JigsawPieceQuad& piece(std::size_t index) const {
        return *scene->getJob().getPieces()[index];
    }
    [[nodiscard]] core::Point toWindow(core::Point point) const;
    /// What the store holds under that key.
    [[nodiscard]] core::Value stored(std::string_view key) const;

    TestEngine engine;
    TestPlatform& machine = engine.platform;
    qmgameapi::QMGameAPI api{machine.log};
    jigsaw::GameVars vars{machine.stores, machine.log};
    jigsaw::Achievements achievements{vars, api, machine.clock, machine.log};
    jigsaw::GameLogic logic{vars, achievements};
    jigsaw::AssetLibrary assets{machine.images(), machine.audio, machine.fonts(), machine.log};
    jigsaw::AudioManager audio{vars, assets};
    jigsaw::BoardArt art{machine.images(), machine.loop};
    std::shared_ptr<jigsaw::JigsawGameScene> scene;
    /// Those of the play scene, which the game then runs.
    std::vector<std::string> actions;
    /// Each as "number=value", and traced as "Stat number=value".
    std::vector<std::string> stats;

private:
    [[nodiscard]] jigsaw::PlayServices services(jigsaw::DoAction doAction);
    bool openMenus();
    void showScene();
    void doAction(std::string_view action);

    PuzzleScreen _screen;
    jigsaw::ActionManager _actions{
        {vars, logic, achievements, audio, api, engine.game, machine.application, machine.log},
        [this] { return openMenus(); }};
    const jigsaw::PlayServices _playServices = services([this](std::string_view action) { doAction(action); });
    const jigsaw::PlayServices _menuServices = services([this](std::string_view action) { _actions.doAction(action); });
    jigsaw::PackLoader _packs{assets, api, machine.loop, machine.log, machine.folders.application, "test"};
    jigsaw::PuzzleHandOver _handOver;
    jigsaw::InstanceFactory _items{{vars, assets, audio, _menuServices.doAction}};
    jigsaw::ScriptFactory _scripts{machine.log};
};

}  // namespace support
