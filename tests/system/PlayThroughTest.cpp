/*
 * Wins a whole puzzle in the real program, which is killed half-way and started again on the same
 * storage folder. The test reads the saved game from the store, loads it into `mirror`, works out
 * there where a piece lies and belongs, and drags it in the real window. The changed store then
 * tells that the move was taken and feeds the next one. This holds only while `mirror` and the
 * game have the same window size.
 */
#include <csignal>

#include <gtest/gtest.h>

#include "core/Serialisation.h"
#include "platform/io/Files.h"
#include "puzzle_support/TestPuzzle.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace std::chrono_literals;
using core::Point;
using jigsaw::SavedGame;

/// Plays the real program with the pointer alone. What it knows of the puzzle comes from the saved game, which it
/// loads into a puzzle of its own to see where the pieces are.
class PlayThrough : public testing::Test {
protected:
    static constexpr core::Size WINDOW = support::DESKTOP_SCREEN.window;
    static constexpr Point BARE_BOARD{200, 200};

    void launch() {
        // On the second launch emplace() destroys the former game before it makes the new one. The
        // storage folder stays the same, which is how the saved game carries over.
        game.emplace(display, support::GameOptions{.storageFolder = storage.path(), .size = WINDOW});
        ASSERT_TRUE(game->waitForOutput("menus.xml")) << game->output();
        // Waits until the corner pixel is no longer black; the mask leaves out its alpha.
        ASSERT_TRUE(
            game->waitForPicture([](const core::Image& shown) { return (shown.pixel(5, 5) & 0xFFFFFFU) != 0; }));
        game->waitUntilStill();
    }

    support::MenuDriver menus() { return {*game, support::editionFolder("desktop")}; }

    // Gives a null value when there is no store yet, so it can be polled from the very start.
    [[nodiscard]] core::Value stored(std::string_view key) const {
        const auto file = platform::readFile(storage / "stores/gamevars.cbor");
        return file ? core::parseCbor(*file).value().member(key) : core::Value();
    }

    /// The scene ignores the pointer at first; the first click that it takes leads to an autosave.
    [[nodiscard]] bool clickUntil(const std::function<bool()>& done) {
        // Clicks at least once, even if `done` already holds, and gives each click 1.5 seconds to
        // take effect before the next.
        return support::eventually([&] {
            game->click(BARE_BOARD);
            return support::eventually(done, 1500ms);
        });
    }

    /// Takes the tray's first piece to its place, and waits until that is in the store.
    void placeNextPiece() {
        // Serves twice: it brings the mirror up to the game's state, and it is what the store must
        // differ from at the end. A saved game must therefore exist already.
        const core::Value before = stored(jigsaw::keys::SAVED_GAME);
        mirror.resume(before.asBytes());
        mirror.waitForInput();
        const auto& piece = *mirror.table().tray().pieces().front();
        const Point slot = mirror.toWindow(mirror.table().tray().centreOf(piece));
        const Point belowItsPlace = mirror.toWindow(mirror.solvedPosition() + piece.finalPosition + Point{0, 30});

        game->press(slot + Point{0, 12});
        game->move(slot - Point{0, 12});
        game->move(belowItsPlace);
        game->release(belowItsPlace);
        // The last piece passes as well: the finished puzzle's saved game becomes null, which also
        // differs from `before`.
        ASSERT_TRUE(support::eventually([&] { return stored(jigsaw::keys::SAVED_GAME) != before; }));
    }

    void placePieces(int count) {
        // A failed ASSERT in placeNextPiece() only leaves that method, so the loop has to look for
        // the failure itself.
        while (count-- > 0 && !HasFatalFailure()) {
            placeNextPiece();
        }
    }

    [[nodiscard]] std::ptrdiff_t piecesInTheTray() const {
        const auto record = SavedGame::parse(stored(jigsaw::keys::SAVED_GAME).asBytes()).value();
        return std::ranges::count(record.groups, true, &SavedGame::Group::inTray);
    }

    // Members are destroyed in reverse order, so the game goes before the display and the storage
    // folder that it uses.
    support::TemporaryFolder storage;
    support::VirtualDisplay display;
    support::TestPuzzle mirror{support::DESKTOP_SCREEN};
    std::optional<support::RunningGame> game;
};

TEST_F(PlayThrough, APuzzleSurvivesBeingKilledHalfWayAndIsWon) {
    ASSERT_NO_FATAL_FAILURE(launch());
    menus().choose("play_button");
    menus().choose("easy_button");
    menus().choose(menus().firstThumbnail());
    ASSERT_TRUE(clickUntil([&] { return !stored(jigsaw::keys::SAVED_GAME).isNull(); }));
    ASSERT_NO_FATAL_FAILURE(placePieces(10));
    // The easy cut has 21 pieces; ten placed leave eleven. A drag that changed the store without
    // taking a piece from the tray shows here.
    ASSERT_EQ(piecesInTheTray(), 11);
    // SIGKILL can't be handled, so the game has no chance to save on its way out and the resumed
    // puzzle rests on the autosaves alone.
    EXPECT_EQ(game->kill(SIGKILL), 128 + SIGKILL);

    ASSERT_NO_FATAL_FAILURE(launch());
    menus().choose("load_button");
    const auto storeWritten = [&] { return std::filesystem::last_write_time(storage / "stores/gamevars.cbor"); };
    ASSERT_TRUE(game->waitForOutput("Draw calls:"));
    // A saved game exists from the first run, so its presence proves nothing now. `loaded` is
    // captured once, before the first click, and a later write time means a new autosave.
    ASSERT_TRUE(clickUntil([&, loaded = storeWritten()] { return storeWritten() != loaded; }));
    ASSERT_NO_FATAL_FAILURE(placePieces(11));
    EXPECT_TRUE(stored(jigsaw::keys::SAVED_GAME).isNull()) << "a finished puzzle cannot be loaded";

    EXPECT_TRUE(clickUntil([&] { return !stored(jigsaw::keys::ACHIEVEMENTS).member("completeeasy").isNull(); }));
    EXPECT_EQ(stored(jigsaw::keys::BADGE_STATES).asList().front(), core::Value(1));
    EXPECT_EQ(game->closeWindow(), 0);
}

}  // namespace
