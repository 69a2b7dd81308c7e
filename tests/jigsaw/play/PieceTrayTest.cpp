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
        double scale;
    } cases[] = {{80, 2, 0.625}, {60, 2, 100.0 / 120}, {95, 1, 1.0}, {150, 1, 100.0 / 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieceHeight);
        const auto fit = fitTray(100, c.pieceHeight);
        EXPECT_EQ(fit.rows, c.rows);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    }
}

/// Every piece lies whole in the strip, below its rail, and the first column clear of the left edge.
void expectWholePieces(const PieceTrayUI& tray, core::Size window) {
    const core::Rect area = tray.area();
    EXPECT_LE(area.height, window.height / 4);
    const double scale = dynamic_cast<const PieceTrayQuadBatch&>(*tray.getEntities().front()->geometry).scale;
    const double rail = area.height * 8 / 160;
    for (const auto* piece : tray.pieces()) {
        const core::Point centre = tray.centreOf(*piece);
        const core::Size shown{piece->width * scale, piece->height * scale};
        ASSERT_GE(centre.y - shown.height / 2, area.y + rail) << piece->uid;
        ASSERT_LE(centre.y + shown.height / 2, area.bottom()) << piece->uid;
        ASSERT_GE(centre.x - shown.width / 2, area.x) << piece->uid;
    }
}

TEST(TrayFit, ShowsEveryPieceWholeAtEveryDifficultyOnAnyScreen) {
    const struct {
        core::Size window;
        bool landscape;
    } screens[] = {{{800, 470}, true}, {{800, 1200}, true}, {{375, 640}, false}, {{600, 1024}, false}};
    for (const auto& [window, landscape] : screens) {
        const PictureFit fit(window, landscape);
        support::TestPuzzle puzzle(
            {landscape ? "landscape" : "portrait", window, fit.picture, static_cast<int>(fit.traySize)});
        for (const Difficulty& difficulty : DIFFICULTIES) {
            SCOPED_TRACE(fmt::format("{} by {}, {}", window.width, window.height, difficulty.name));
            puzzle.begin(difficulty.name);
            expectWholePieces(puzzle.table().tray(), window);
        }
    }
}

TEST(TrayFit, ShowsEveryPieceWholeOnTheSmallestWindow) {
    support::TestPuzzle puzzle(support::DESKTOP_SCREEN);
    puzzle.begin("expert");
    puzzle.resize({800, 470});
    expectWholePieces(puzzle.table().tray(), {800, 470});
}

TEST(TrayFit, ManyRowsStayInsideTheStripWhicheverPieceComesFirst) {
    support::TestPuzzle puzzle({"landscape", {800, 1200}, {782, 366.5625}, 823});
    puzzle.begin("expert");
    puzzle.waitForInput();
    const auto& tray = puzzle.table().tray();
    for (int taken = 0; taken < 5; ++taken) {
        puzzle.layOut({0, -400});
        puzzle.waitForInput();
        for (const auto* piece : tray.pieces()) {
            ASSERT_TRUE(tray.area().contains({0, tray.centreOf(*piece).y}));
        }
    }
}

// The game menu sets the board up within its own update, after the board's would have run in that frame.
TEST(TrayStart, BuildsItsMeshesBeforeAnyUpdate) {
    support::TestPuzzle puzzle;
    puzzle.begin("easy");
    for (const auto& entity : puzzle.table().tray().getEntities()) {
        EXPECT_FALSE(entity->geometry->buffers.invalid());
    }
}

class PieceTray : public testing::Test, protected support::TestPuzzle {
protected:
    static constexpr Point MIDDLE{0, 241};

    PieceTray() {
        begin("easy");
        waitForInput();
    }

    [[nodiscard]] const PieceTrayUI& tray() const { return table().tray(); }
    [[nodiscard]] double xOf(std::size_t slot) const { return tray().centreOf(*tray().pieces()[slot]).x; }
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
    EXPECT_THAT(firstUids(5), testing::ElementsAre(19, 29, 17, 35, 9));
    EXPECT_DOUBLE_EQ(xOf(0) - pitch() / 2, -510) << "clear of the screen's edge";
}

TEST_F(PieceTray, AShortPressDoesNothing) {
    const double before = xOf(0);
    press(MIDDLE);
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
    move(MIDDLE + Point{-50, -200});
    machine.runFrames(2);
    EXPECT_DOUBLE_EQ(xOf(0), before - 50) << "once scrolling, always scrolling, and no glide under the finger";

    release(MIDDLE + Point{-50, -200});
    machine.runFrames(40);
    const double speed = (30.0 / 2 + 20) / 2;
    EXPECT_NEAR(xOf(0), before - 50 - speed * (1 - std::pow(0.9, 28)) / 0.1, 1e-6);
}

TEST_F(PieceTray, ScrollsNoFurtherThanItsEnds) {
    press(MIDDLE);
    move(MIDDLE + Point{400, 0});
    EXPECT_DOUBLE_EQ(xOf(0) - pitch() / 2, -510) << "clear of the screen's edge";
    move(MIDDLE + Point{-5000, 0});
    EXPECT_NEAR(xOf(20) + pitch(), 512, 1e-9);
}

TEST_F(PieceTray, APulledPieceStaysAboveTheFingerWhileTheOthersCloseUp) {
    layOut({0, -100});
    machine.runFor(100ms);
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
    move({0, -200});
    EXPECT_EQ(table().board().getDraggingGroup(), pressed.group.get());
}

TEST_F(PieceTray, APullTakesThePieceThatItHasReached) {
    const JigsawPieceQuad& reached = *tray().pieces()[3];
    press({xOf(3) - pitch() / 2 - 12, MIDDLE.y + 40});
    move({xOf(3) - pitch() / 2 + 20, MIDDLE.y});
    EXPECT_EQ(table().board().getDraggingGroup(), reached.group.get());
}

TEST_F(PieceTray, TakesASinglePieceBackWhereItIsDropped) {
    pullOut();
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
    move(MIDDLE + Point{21, 0});
    ASSERT_TRUE(table().board().getDraggingGroup());
    const auto* held = table().board().getDraggingGroup()->pieces().front();
    release({450, MIDDLE.y});
    EXPECT_EQ(tray().pieces().front(), held) << "dropped on no piece, it goes to the front";
}

}  // namespace
}  // namespace jigsaw
