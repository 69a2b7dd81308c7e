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

/// A puzzle of the real program, played with the mouse. Where its pieces lie it learns from the saved game, which it
/// loads into a puzzle of its own.
class Table : public testing::Test {
protected:
    static constexpr Point BARE_BOARD{200, 200};
    /// Where a piece pulled out of the tray shows, from the finger.
    static constexpr Point LIFT{0, -30};

    void SetUp() override {
        menus.waitForMainMenu();
        menus.choose("play_button");
        menus.choose("easy_button");
        menus.choose(menus.firstThumbnail());
        // The board ignores the pointer at first; the first click that it takes leads to an autosave.
        ASSERT_TRUE(support::eventually([&] {
            game.click(BARE_BOARD);
            return support::eventually([&] { return stored().has_value(); }, 1500ms);
        }));
    }

    [[nodiscard]] std::optional<core::Bytes> stored() const {
        const auto file = platform::readFile(storage / "stores/gamevars.cbor");
        const core::Value record = file ? core::parseCbor(*file).value().member("savedGame") : core::Value();
        return record.isNull() ? std::nullopt : std::optional(record.asBytes());
    }

    /// Gives the saved game once it differs from `before`.
    [[nodiscard]] SavedGame storedAfter(const core::Bytes& before) const {
        EXPECT_TRUE(support::eventually([&] { return stored() != before; }));
        return SavedGame::parse(stored().value()).value();
    }

    [[nodiscard]] static Point positionOf(const SavedGame& record, std::uint32_t uid) {
        const auto group =
            std::ranges::find_if(record.groups, [&](const auto& each) { return each.uids.front() == uid; });
        return group == record.groups.end() ? Point{NAN, NAN} : group->position;
    }

    /// Pulls the tray's first piece out and lets go of it with its centre at `centre`, in the window's pixels; gives
    /// its uid.
    std::uint32_t layOut(Point centre) {
        const core::Bytes before = stored().value();
        mirror.resume(before);
        mirror.waitForInput();
        const auto& tray = mirror.table().tray();
        const auto& piece = *tray.pieces().front();
        const Point slot = mirror.toWindow(tray.centreOf(piece));
        game.press(slot + Point{0, 12});
        game.move(slot - Point{0, 12});
        game.move(centre - LIFT);
        game.release(centre - LIFT);
        std::ignore = storedAfter(before);
        return piece.uid;
    }

    support::TemporaryFolder storage;
    support::VirtualDisplay display;
    support::RunningGame game{display, {.storageFolder = storage.path()}};
    support::MenuDriver menus{game, support::editionFolder("desktop")};
    support::TestPuzzle mirror{support::DESKTOP_SCREEN};
};

// Two pieces side by side in the picture, or one above the other, lie too far apart here to join, however the
// upper one is dragged.
TEST_F(Table, APressLiftsThePieceThatShowsOnTop) {
    const Point first{600, 380};
    const std::uint32_t under = layOut(first);
    const std::uint32_t over = layOut(first + Point{40, 40});

    const core::Bytes before = stored().value();
    const SavedGame lying = SavedGame::parse(before).value();
    // Nearer the centre of the piece underneath, and nearer the upper one's centre than any of its holes reaches.
    const Point where = first + Point{18, 18};
    game.drag(where, where + Point{0, -150});
    const SavedGame moved = storedAfter(before);
    EXPECT_EQ(positionOf(moved, over), (positionOf(lying, over) + Point{0, -150}));
    EXPECT_EQ(positionOf(moved, under), positionOf(lying, under));
}

TEST_F(Table, AResizeAndBackPutsEveryPieceBackOnItsPixel) {
    std::ignore = layOut({300, 200});
    std::ignore = layOut({1100, 380});
    const core::Bytes record = stored().value();
    const core::Image before = game.waitUntilStill();

    for (const core::Size size : {core::Size{800, 470}, core::Size{1920, 1080}, core::Size{1280, 750}}) {
        game.resize(size);
        ASSERT_TRUE(game.waitForPicture([&](const core::Image& shown) { return shown.width() == size.width; }));
    }
    EXPECT_TRUE(game.waitUntilStill() == before);
    const auto written = [&] { return std::filesystem::last_write_time(storage / "stores/gamevars.cbor"); };
    const auto savedBefore = written();
    game.click(BARE_BOARD);
    ASSERT_TRUE(support::eventually([&] { return written() != savedBefore; }));
    EXPECT_EQ(stored(), record) << "a save after the round trip stores the same positions";
}

}  // namespace
