#include <gtest/gtest.h>

#include "core/Serialisation.h"
#include "jigsaw/menusystem/scripting/PictureFit.h"
#include "platform/io/Files.h"
#include "puzzle_support/TestPuzzle.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace std::chrono_literals;
using core::Point;
using jigsaw::SavedGame;

constexpr core::Size TALL_WINDOW{800, 1000};

support::PuzzleScreen tallScreen() {
    const jigsaw::PictureFit fit(TALL_WINDOW, true);
    return {"landscape", TALL_WINDOW, fit.picture, static_cast<int>(fit.traySize)};
}

/// An expert puzzle of the desktop edition, begun in a window higher than wide, which leaves its tray most of the
/// window, in many rows of pieces wider than high. It is loaded from a saved game of a puzzle of the test's own, which
/// shows where its pieces lie.
class TallWindow : public testing::Test {
protected:
    static constexpr Point BARE_BOARD{200, 200};

    void SetUp() override {
        mirror.begin("expert");
        mirror.waitForInput();
        const core::Value::Map progress{{"savedGame", mirror.scene->save().value()}};
        platform::writeFileAtomically(storage.path() / "stores/gamevars.cbor", core::toCbor(progress));
        game.emplace(display, support::GameOptions{.storageFolder = storage.path(), .size = TALL_WINDOW});
        menus.emplace(*game, support::editionFolder("desktop"));
        menus->waitForMainMenu();
        menus->choose("load_button");
        // The board ignores the pointer at first; the first click that it takes leads to an autosave.
        const auto saved = written();
        ASSERT_TRUE(support::eventually([&] {
            game->click(BARE_BOARD);
            return support::eventually([&] { return written() != saved; }, 1500ms);
        }));
    }

    [[nodiscard]] std::filesystem::file_time_type written() const {
        return std::filesystem::last_write_time(storage.path() / "stores/gamevars.cbor");
    }

    [[nodiscard]] SavedGame stored() const {
        const auto file = platform::readFile(storage.path() / "stores/gamevars.cbor").value();
        return SavedGame::parse(core::parseCbor(file).value().member("savedGame").asBytes()).value();
    }

    /// Pulls the piece of that slot up from where it shows in the strip, and lets go of it on the board; gives whether
    /// the saved game then has it out of the tray.
    bool pullOut(std::size_t slot) {
        const auto& tray = mirror.table().tray();
        const std::uint32_t uid = tray.pieces().at(slot)->uid;
        const Point shows = mirror.toWindow(tray.boxOf(*tray.pieces()[slot]).intersected(tray.area()).centre());
        const auto saved = written();
        game->press(shows);
        game->move(shows + Point{0, -24});
        game->move(BARE_BOARD);
        game->release(BARE_BOARD);
        EXPECT_TRUE(support::eventually([&] { return written() != saved; }));
        mirror.resume(stored().toBytes());
        mirror.waitForInput();
        return std::ranges::any_of(mirror.table().board().getGroups(), [&](const jigsaw::JigsawPieceGroup* group) {
            return !group->inTray() && group->pieces().front()->uid == uid;
        });
    }

    support::TemporaryFolder storage;
    support::VirtualDisplay display;
    support::TestPuzzle mirror{tallScreen()};
    std::optional<support::RunningGame> game;
    std::optional<support::MenuDriver> menus;
};

// The top row lies along the board's edge and the bottom one along the window's.
TEST_F(TallWindow, APullTakesAPieceOfTheTopRowOrOfTheBottomOne) {
    const auto& tray = mirror.table().tray();
    const int rows = jigsaw::fitTray(tray.area().height, static_cast<int>(tray.pieces().front()->height)).rows;
    ASSERT_GT(rows, 7);
    // Each time the next piece moves up into the slot.
    constexpr int BOTTOM_PULLS = 3;
    for (int pull = 0; pull < BOTTOM_PULLS; ++pull) {
        EXPECT_TRUE(pullOut(rows - 1)) << pull;
    }
    EXPECT_TRUE(pullOut(0));
}

}  // namespace
