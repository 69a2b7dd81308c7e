/*
 * Pins the byte layout of a saved game and checks which records parse turns away. All tests start
 * from sample, a valid game of 20 pieces, and either compare its bytes or spoil it in one respect.
 * Since toBytes writes the spoilt games too, the refusal has to come from parse.
 */
#include <functional>
#include <limits>

#include <gmock/gmock.h>

#include "jigsaw/play/SavedGame.h"

namespace jigsaw {
namespace {

// A 4 by 5 grid has the odd uids 1 to 39. Three are joined on the board and the other 17 wait
// singly in the tray, which makes 18 groups.
SavedGame sample() {
    SavedGame game{.levelSeed = 4350034, .columns = 4, .rows = 5, .messUpMagnitude = 0.04F, .currentLevel = 7};
    game.groups.push_back({{9, 11, 19}, false, {-12.25, 40}});
    for (std::uint32_t uid = 1; uid < 40; uid += 2) {
        if (uid != 9 && uid != 11 && uid != 19) {
            game.groups.push_back({{uid}, true, {}});
        }
    }
    return game;
}

TEST(SavedGame, KeepsItsStoredForm) {
    // Numbers are stored with the highest byte first: the seed 4350034 is 00 42 60 52. A group is
    // its first uid, the count of further ones, those uids, a tray flag and two doubles.
    const core::Bytes start{0x00, 0x42, 0x60, 0x52, 0, 4, 0, 5, 0x3D, 0x23, 0xD7, 0x0A, 0, 7,  0, 18,  //
                            0,    0,    0,    9,    0, 2, 0, 0, 0,    11,   0,    0,    0, 19, 0,      //
                            0xC0, 0x28, 0x80, 0,    0, 0, 0, 0, 0x40, 0x44, 0,    0,    0, 0,  0, 0};
    const core::Bytes bytes = sample().toBytes();
    // A single piece takes 4 + 2 + 1 + 16 = 23 bytes.
    ASSERT_EQ(bytes.size(), start.size() + 17 * 23);
    EXPECT_THAT(std::span(bytes).first(start.size()), testing::ElementsAreArray(start));
    EXPECT_EQ(SavedGame::parse(bytes), sample());
}

TEST(SavedGame, OfAnyOtherLengthIsRefused) {
    core::Bytes bytes = sample().toBytes();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_FALSE(SavedGame::parse(std::span(bytes).first(length))) << length;
    }
    bytes.push_back(0);
    EXPECT_FALSE(SavedGame::parse(bytes));
}

TEST(SavedGame, ThatCannotBePlayedIsRefused) {
    using Limits = std::numeric_limits<float>;
    // Each entry keeps the rest plausible, so that one rule alone is tested: 20 by 1 and -4 by -5
    // still multiply to 20 pieces.
    const std::pair<const char*, std::function<void(SavedGame&)>> damages[] = {
        {"one row", [](auto& g) { g.columns = 20, g.rows = 1, g.messUpMagnitude = 0; }},
        {"negative grid", [](auto& g) { g.columns = -4, g.rows = -5; }},
        {"jitter reaches the border", [](auto& g) { g.messUpMagnitude = 0.191F; }},
        {"negative jitter", [](auto& g) { g.messUpMagnitude = -0.5F; }},
        {"jitter is no number", [](auto& g) { g.messUpMagnitude = Limits::quiet_NaN(); }},
        {"infinite x", [](auto& g) { g.groups[0].position.x = Limits::infinity(); }},
        {"y is no number", [](auto& g) { g.groups[1].position.y = Limits::quiet_NaN(); }},
        {"a piece missing", [](auto& g) { g.groups.pop_back(); }},
        {"a piece twice", [](auto& g) { g.groups[1].uids = {9}; }},
        {"an even uid", [](auto& g) { g.groups[1].uids = {0}; }},
        {"a uid beyond the grid", [](auto& g) { g.groups[1].uids = {41}; }},
        {"a group in the tray", [](auto& g) { g.groups[0].inTray = true; }},
        {"too many pieces",
         [](auto& g) {
             g.columns = g.rows = 33;
             g.messUpMagnitude = 0;
             // Adds the uids 41 to 2177, so all 1089 pieces are there once and just their number
             // is at fault.
             for (std::uint32_t uid = 41; uid < 2 * 33 * 33; uid += 2) {
                 g.groups[0].uids.push_back(uid);
             }
         }},
    };
    for (const auto& [name, damage] : damages) {
        SavedGame game = sample();
        damage(game);
        EXPECT_FALSE(SavedGame::parse(game.toBytes())) << name;
    }
}

}  // namespace
}  // namespace jigsaw
