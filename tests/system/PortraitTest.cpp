/*
 * Plays the portrait edition from its menus, with the pointer and the Escape key. The fixture
 * starts the game and waits for the main menu before each test, and the tests then compare the
 * window's pictures with one another and read the saved game from the store. One goes through
 * starting, saving, resuming and leaving; the other fits the finest cut into a small window.
 */
#include <gmock/gmock.h>

#include "core/Serialisation.h"
#include "jigsaw/play/SavedGame.h"
#include "platform/io/Files.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace std::chrono_literals;
using namespace support;
using jigsaw::SavedGame;

class Portrait : public testing::Test {
protected:
    Portrait() { menus.waitForMainMenu(); }

    // Throws if there is no store file; an empty result means that the store is there but holds no
    // saved game.
    [[nodiscard]] std::optional<SavedGame> stored() const {
        const auto file = platform::readFile(storage / "stores/gamevars.cbor");
        const core::Value record = core::parseCbor(file.value()).value().member("savedGame");
        return record.isNull() ? std::nullopt : SavedGame::parse(record.asBytes());
    }

    /// The board ignores the pointer at first; the first click that it takes leads to an autosave.
    void startPuzzle(std::string_view difficultyButton) {
        menus.choose(difficultyButton);
        menus.choose(menus.firstThumbnail());
        ASSERT_TRUE(eventually([&] {
            game.click({100, 100});
            return eventually([&] { return stored().has_value(); }, 1500ms);
        }));
    }

    TemporaryFolder storage;
    VirtualDisplay display;
    RunningGame game{display, {.applicationFolder = editionFolder("portrait"), .storageFolder = storage.path()}};
    MenuDriver menus{game, editionFolder("portrait")};
};

TEST_F(Portrait, APuzzleIsStartedSavedAndResumedAndEscapeLeadsOut) {
    menus.choose("play_button");
    // Taken before a difficulty is chosen, as the picture that Escape must bring back exactly.
    const core::Image difficulties = game.screenshot();
    menus.choose("hard_button");
    game.pressKey("Escape");
    ASSERT_TRUE(game.waitForPicture([&](const core::Image& shown) { return shown == difficulties; }));
    ASSERT_NO_FATAL_FAILURE(startPuzzle("easy_button"));

    // Drags one piece from the tray onto the board. It is the single group outside the tray that
    // the saved game must hold below.
    game.drag({100, 920}, {150, 300});
    const core::Image board = game.waitUntilStill();
    menus.choose("game_save_icon");
    menus.waitForMainMenu();
    const SavedGame saved = stored().value();
    EXPECT_EQ(std::pair(saved.columns, saved.rows), std::pair(4, 5));
    EXPECT_EQ(std::ranges::count(saved.groups, false, &SavedGame::Group::inTray), 1);

    menus.choose("load_button");
    // Compares one pixel, 30 above the point of the drop, with the board before saving, to see
    // that the moved piece is back where it was left.
    EXPECT_TRUE(
        game.waitForPicture([&](const core::Image& shown) { return shown.pixel(150, 270) == board.pixel(150, 270); }));
    // How many steps back lead out isn't fixed here: each Escape gets 200 ms, and no exit in that
    // time means another press.
    EXPECT_TRUE(eventually([&] {
        game.pressKey("Escape");
        return game.process().waitForExit(200ms) == 0;
    }));
    EXPECT_THAT(game.output(), testing::Not(testing::HasSubstr("error: ")));
}

TEST_F(Portrait, TheFinestCutFitsTheSmallestWindow) {
    // Resized before the puzzle is started, so that it is laid out for this window from the
    // beginning.
    game.resize({375, 640});
    menus.choose("play_button");
    ASSERT_NO_FATAL_FAILURE(startPuzzle("expert_button"));
    EXPECT_EQ(stored().value().groups.size(), 252U);
}

}  // namespace
