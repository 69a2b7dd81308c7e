/*
 * Drives the strip of waiting pieces along the window's bottom through presses, moves and
 * releases, and checks how it lays itself out, scrolls and trades pieces with the board. The
 * layout tests build a puzzle for each screen and work out its slots from fitTray, while the
 * fixture's tests each start from a fresh easy puzzle. Positions are measured from the window's
 * centre, with y growing downwards. Time passes as the machine runs, so a test that reads a
 * settled position has to run it first.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "jigsaw/menusystem/scripting/PictureFit.h"
#include "puzzle_support/TestPuzzle.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;
using core::Point;

TEST(TrayFit, AddsRowsRatherThanEnlargingPieces) {
    const struct {
        int pieceHeight, rows;
        // In a strip 100 high, two rows get 50 each, so pieces of 80 shrink to 50 / 80 = 0.625
        // although one row would fit at full size. At 95 two rows would need 0.526, and one row at
        // full size is kept.
        double scale;
    } cases[] = {{80, 2, 0.625}, {60, 2, 100.0 / 120}, {95, 1, 1.0}, {150, 1, 100.0 / 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieceHeight);
        const auto fit = fitTray(100, c.pieceHeight);
        EXPECT_EQ(fit.rows, c.rows);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    }
}

// The first piece of the shuffled order sets the rows and the scale, the first of the tray the pitch across and down,
// but for rows that would then reach beyond the strip, which share its height; the rows are centred on the strip's
// middle, and the first column's left edge lies on the screen's.
TEST(TrayLayout, FollowsTheFirstPieceOnAnyScreenWithTheTrayThatThePictureLeaves) {
    const struct {
        core::Size window;
        bool landscape;
        double traySize;
    } screens[] = {{{1024, 600}, true, 118.4375}, {{600, 1024}, false, 214.72}, {{800, 1200}, true, 823.4375}};
    for (const auto& [window, landscape, traySize] : screens) {
        const PictureFit fit(window, landscape);
        ASSERT_DOUBLE_EQ(fit.traySize, traySize);
        support::TestPuzzle puzzle(
            {landscape ? "landscape" : "portrait", window, fit.picture, static_cast<int>(fit.traySize)});
        for (const std::string_view difficulty : {"easy", "expert"}) {
            SCOPED_TRACE(fmt::format("{} by {}, {}", window.width, window.height, difficulty));
            puzzle.begin(difficulty);
            puzzle.waitForInput();
            const auto& tray = puzzle.table().tray();
            // The puzzle gets the size as an int, so 118.4375 counts as 118 and that strip begins
            // at y 300 - 118 = 182.
            const double size = std::trunc(traySize);
            EXPECT_EQ(tray.area(), (core::Rect{-window.width / 2, window.height / 2 - size, window.width, size}));

            const JigsawPieceQuad& first = *tray.pieces().front();
            const TrayFit expected = fitTray(size, static_cast<int>(first.height));
            const double scale = dynamic_cast<const PieceTrayQuadBatch&>(*tray.getEntities().front()->geometry).scale;
            EXPECT_DOUBLE_EQ(scale, expected.scale);
            const double pitch = first.width * scale;
            const double down = std::min(pitch, size / expected.rows);
            // Dividing as double counts a part-filled column: 21 pieces in 2 rows take 11 columns,
            // not 10.
            const double columns = std::ceil(tray.pieces().size() / double(expected.rows));
            // Columns that together are narrower than the window are centred about x 0 instead of
            // starting at its edge.
            const double left = columns * pitch < window.width ? -columns * pitch / 2 : -window.width / 2;
            for (std::size_t i = 0; i < tray.pieces().size(); ++i) {
                // Slots run down a column before the next begins: with 3 rows, slot 5 is in column
                // 1, row 2.
                const auto [column, row] = std::div(static_cast<int>(i), expected.rows);
                const Point slot{left + (column + 0.5) * pitch,
                                 window.height / 2 - size / 2 + (row - (expected.rows - 1) / 2.0) * down};
                const auto [dx, dy] = tray.centreOf(*tray.pieces()[i]) - slot;
                ASSERT_NEAR(std::hypot(dx, dy), 0, 1e-9) << i;
            }
        }
    }
}

// In a window taller than wide the tray takes most of it, in many rows of pieces wider than high, and the expert
// puzzle's are small. A player presses
// where a piece shows within the strip and pulls it up, having scrolled the strip to it; whichever row the piece is
// in, at either end, the pull takes that piece.
TEST(TrayLayout, InATallWindowGivesEveryRowToAPull) {
    constexpr Point PULL{0, -21};
    for (const core::Size window : {core::Size{800, 1000}, core::Size{640, 1200}}) {
        SCOPED_TRACE(fmt::format("{} by {}", window.width, window.height));
        const PictureFit fit(window, true);
        support::TestPuzzle puzzle({"landscape", window, fit.picture, static_cast<int>(fit.traySize)});
        puzzle.begin("expert");
        puzzle.waitForInput();
        const auto& tray = puzzle.table().tray();
        const int rows = fitTray(tray.area().height, static_cast<int>(tray.pieces().front()->height)).rows;
        ASSERT_GT(rows, 4);
        for (const bool atTheEnd : {false, true}) {
            for (int row = 0; row < rows; ++row) {
                SCOPED_TRACE(fmt::format("row {}{}", row, atTheEnd ? " of the last column" : ""));
                // A flick while the strip still glides into the limits of one column fewer would carry it back.
                puzzle.machine.runFor(600ms);
                if (atTheEnd) {
                    const Point middle = tray.area().centre();
                    puzzle.press(middle);
                    // The first 30 sideways turn the press into a scroll; the far move then runs
                    // the strip against its end.
                    puzzle.move(middle + Point{-30, 0});
                    puzzle.move(middle + Point{-5000, 0});
                    puzzle.release(middle + Point{-5000, 0});
                    puzzle.machine.runFor(1s);
                }
                // Each pass leaves the tray a piece shorter, so the slot comes from its present
                // size. The division drops a part-filled last column: 23 pieces in 5 rows give (4
                // - 1) * 5 = 15, the top of the last full one.
                const std::size_t slot = atTheEnd ? (tray.pieces().size() / rows - 1) * rows + row : row;
                ASSERT_LT(slot, tray.pieces().size());
                const JigsawPieceQuad& wanted = *tray.pieces()[slot];
                // A box may reach beyond the strip, so the press goes to the middle of the part
                // inside.
                const Point shows = tray.boxOf(wanted).intersected(tray.area()).centre();
                ASSERT_TRUE(tray.area().contains(shows));
                puzzle.press(shows);
                puzzle.move(shows + PULL);
                ASSERT_EQ(puzzle.table().board().getDraggingGroup(), wanted.group.get());
                puzzle.move({0, -window.height / 4});
                puzzle.release({0, -window.height / 4});
            }
        }
    }
}

// The game menu sets the board up within its own update, after the board's would have run in that frame.
TEST(TrayStart, BuildsItsMeshesBeforeAnyUpdate) {
    support::TestPuzzle puzzle;
    puzzle.begin("easy");
    // Nothing runs between begin and this check, unlike in the layout tests, since an update could
    // build the meshes late and hide the failure.
    for (const auto& entity : puzzle.table().tray().getEntities()) {
        EXPECT_FALSE(entity->geometry->buffers.invalid());
    }
}

class PieceTray : public testing::Test, protected support::TestPuzzle {
protected:
    // The strip spans y 182 to 300 in the 1024 by 600 window, so its middle is 182 + 118 / 2 =
    // 241.
    static constexpr Point MIDDLE{0, 241};

    PieceTray() {
        begin("easy");
        waitForInput();
    }

    [[nodiscard]] const PieceTrayUI& tray() const { return table().tray(); }
    // Reads the present place, which changes with scrolling, and the slot must be below the number
    // of waiting pieces.
    [[nodiscard]] double xOf(std::size_t slot) const { return tray().centreOf(*tray().pieces()[slot]).x; }
    // Holds for a single row of at least two pieces; with more rows, slots 0 and 1 would share a
    // column and give 0.
    [[nodiscard]] double pitch() const { return xOf(1) - xOf(0); }

    [[nodiscard]] std::vector<std::uint32_t> firstUids(std::size_t count) const {
        std::vector<std::uint32_t> uids;
        for (const auto* waiting : std::span(tray().pieces()).first(count)) {
            uids.push_back(waiting->uid);
        }
        return uids;
    }
};

TEST_F(PieceTray, BeginsInTheSeedsOrderAtTheLeftEdge) {
    // Later tests build on this order: 19 is the first to leave, and 9 is in slot 3 after that.
    EXPECT_THAT(firstUids(5), testing::ElementsAre(19, 29, 17, 35, 9));
    EXPECT_DOUBLE_EQ(xOf(0) - pitch() / 2, -512) << "on the screen's edge";
}

TEST_F(PieceTray, AShortPressDoesNothing) {
    const double before = xOf(0);
    press(MIDDLE);
    // This move is exactly 20 long, as 12 and 16 are the sides of a right triangle, and is still
    // no drag; the pulls elsewhere use 21.
    move(MIDDLE + Point{-12, -16});
    EXPECT_FALSE(table().board().getDraggingGroup());
    release(MIDDLE + Point{-12, -16});
    machine.runFrames(3);
    EXPECT_EQ(xOf(0), before);
}

TEST_F(PieceTray, AFlickScrollsAndGlidesToRest) {
    const double before = xOf(0);
    press(MIDDLE);
    move(MIDDLE + Point{-30, 5});
    // Going 200 up would pull a piece had the move before not settled on scrolling; now just the
    // 50 sideways count.
    move(MIDDLE + Point{-50, -200});
    machine.runFrames(2);
    EXPECT_DOUBLE_EQ(xOf(0), before - 50) << "once scrolling, always scrolling, and no glide under the finger";

    release(MIDDLE + Point{-50, -200});
    machine.runFrames(40);
    // Each move halves the sum of the speed so far and its own distance: 30 gives 15, then 20
    // gives 17.5. The glide shrinks by a tenth a frame and ends after 28 steps, the last about
    // 1.02 long, for some 165.8 in all; the 12 frames left over show that it rests.
    const double speed = (30.0 / 2 + 20) / 2;
    EXPECT_NEAR(xOf(0), before - 50 - speed * (1 - std::pow(0.9, 28)) / 0.1, 1e-6);
}

TEST_F(PieceTray, ScrollsNoFurtherThanItsEnds) {
    press(MIDDLE);
    move(MIDDLE + Point{400, 0});
    EXPECT_DOUBLE_EQ(xOf(0) - pitch() / 2, -512) << "on the screen's edge";
    move(MIDDLE + Point{-5000, 0});
    // The scroll ends with slot 20's centre a whole pitch from the right edge, which leaves half a
    // pitch free beyond that slot.
    EXPECT_NEAR(xOf(20) + pitch(), 512, 1e-9);
}

TEST_F(PieceTray, APulledPieceStaysAboveTheFingerWhileTheOthersCloseUp) {
    layOut({0, -100});
    machine.runFor(100ms);
    // Taken before the pull, because slot 3 holds another piece once the tray has closed up.
    const JigsawPieceQuad& moving = *tray().pieces()[3];
    const Point finger = tray().centreOf(moving) + Point{0, -21};
    press(tray().centreOf(moving));
    move(finger);
    machine.runFor(600ms);

    EXPECT_NEAR(moving.x, finger.x, 0.5);
    EXPECT_NEAR(moving.y, finger.y - 30, 0.5);
    EXPECT_THAT(firstUids(4), testing::ElementsAre(29, 17, 35, testing::Ne(9)));
    EXPECT_NEAR(xOf(3) - xOf(2), pitch(), 1e-9);
}

TEST_F(PieceTray, AQuickPullTakesThePieceThatWasPressed) {
    const JigsawPieceQuad& pressed = *tray().pieces()[2];
    press(tray().centreOf(pressed));
    // One move carries the finger out of the strip and far sideways, so the piece must come from
    // where the press began.
    move({0, -200});
    EXPECT_EQ(table().board().getDraggingGroup(), pressed.group.get());
}

TEST_F(PieceTray, APullTakesThePieceThatItHasReached) {
    const JigsawPieceQuad& reached = *tray().pieces()[3];
    // Starts over slot 2, 12 left of slot 3's edge, and ends 20 right of it. Rising 40 against 32
    // sideways makes this a pull, and the finger is still in the strip, so the piece now under it
    // is taken.
    press({xOf(3) - pitch() / 2 - 12, MIDDLE.y + 40});
    move({xOf(3) - pitch() / 2 + 20, MIDDLE.y});
    EXPECT_EQ(table().board().getDraggingGroup(), reached.group.get());
}

TEST_F(PieceTray, TakesASinglePieceBackWhereItIsDropped) {
    pullOut();
    // The others must close up before slot 2 is read: it then holds 35, and 19 goes in ahead of
    // it.
    machine.runFor(600ms);
    const Point pastTheEdge{xOf(2), 400};
    move(pastTheEdge);
    release(pastTheEdge);
    EXPECT_THAT(firstUids(5), testing::ElementsAre(29, 17, 19, 35, 9));
    EXPECT_FALSE(table().board().getDraggingGroup());
    EXPECT_FALSE(piece(9).visible);
}

TEST_F(PieceTray, WithFewPiecesIsCentredAndGivesThemSideways) {
    solve(18);
    waitForInput();
    EXPECT_NEAR(xOf(1), 0, 1e-9);

    press(MIDDLE);
    // The three pieces left all fit, so a sideways move takes one out where a full tray would
    // scroll.
    move(MIDDLE + Point{21, 0});
    ASSERT_TRUE(table().board().getDraggingGroup());
    const auto* held = table().board().getDraggingGroup()->pieces().front();
    release({450, MIDDLE.y});
    EXPECT_EQ(tray().pieces().front(), held) << "dropped on no piece, it goes to the front";
}

}  // namespace
}  // namespace jigsaw
