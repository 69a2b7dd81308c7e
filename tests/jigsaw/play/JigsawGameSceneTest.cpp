/*
 * Plays whole games through TestPuzzle, with fingers, clock, storage, sound and GPU supplied by a
 * test machine whose time the tests move on themselves. A game begins with a difficulty and may be
 * resumed from a record of its groups; a finger that comes too early does nothing. Results are
 * read back from stored values, log lines, the list of actions and rendered pixels. The PlayScene
 * tests start from an easy game of 21 pieces, where piece(i) has uid 2 x i + 1. Positions are
 * measured from the middle of the screen, 1024 by 600 in those tests unless resized.
 */
#include <gmock/gmock.h>

#include "puzzle_support/TestPuzzle.h"
#include "zenth/primitives/TextureAtlas.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;
using core::Point;
using support::TestPuzzle;
using testing::ElementsAre;
using testing::IsEmpty;

double badgeOf(const TestPuzzle& puzzle) {
    return puzzle.stored(keys::BADGE_STATES).asList().at(TestPuzzle::LEVEL).asNumber();
}

bool hasAchievement(const TestPuzzle& puzzle, std::string_view id) {
    return !puzzle.stored(keys::ACHIEVEMENTS).member(id).isNull();
}

// Takes a point measured from the middle of the frame. The cast drops the fraction towards zero,
// so -0.5 and 0.5 both read the middle column. The point must lie within the frame.
core::Pixel pixelAt(const core::Image& frame, Point point) {
    return frame.pixel(static_cast<int>(point.x) + frame.width() / 2, static_cast<int>(point.y) + frame.height() / 2);
}

/// The test picture has no green in it, however it is shaded, and everything behind the pieces has.
bool showsPicture(core::Pixel pixel) {
    // Little green alone would also fit black, so the lowest byte has to be bright enough as well.
    return (pixel >> 8U & 0xFFU) < 0x10 && (pixel & 0xFFU) > 0x20;
}

/// Plays a while with both hands, and gives what the autosave has stored.
core::Bytes playHalf(TestPuzzle& puzzle, std::size_t pieces) {
    const Point inTray = puzzle.table().tray().area().centre();
    puzzle.pullOut();
    puzzle.move({0, 0});
    puzzle.release(inTray);
    // The piece let go of over the tray has gone back into it, so the tray holds the full count
    // again.
    EXPECT_EQ(puzzle.table().tray().pieces().size(), pieces);

    const auto& left = puzzle.pullOut(1);
    const auto& right = puzzle.pullOut(2);
    puzzle.move({-100, 30}, 1);
    puzzle.move({100, -70}, 2);
    puzzle.release({-100, 30}, 1);
    EXPECT_TRUE(right.group->dragging());
    puzzle.release({100, -70}, 2);
    // Both pieces hang 30 pixels above their finger: 30 - 30 = 0 and -70 - 30 = -100. Letting go
    // with one finger has left the other's piece in hand.
    EXPECT_EQ((Point{left.x, left.y}), (Point{-100, 0}));
    EXPECT_EQ((Point{right.x, right.y}), (Point{100, -100}));

    puzzle.release(puzzle.carry(left, puzzle.solvedPosition()));
    puzzle.release(puzzle.carry(right, puzzle.solvedPosition()));
    // The two pieces just placed count towards the half: of 21 pieces, 21 / 2 - 2 = 8 more are
    // solved, which makes 10. The second that follows gives the autosave time to run.
    puzzle.solve(pieces / 2 - 2);
    puzzle.machine.runFor(1s);
    return puzzle.stored(keys::SAVED_GAME).asBytes();
}

class WholePuzzle : public testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(WholePuzzle, IsSavedResumedInAFreshGameAndWon) {
    const auto& [orientation, difficulty] = GetParam();
    const auto& screen = orientation == "landscape" ? support::LANDSCAPE_SCREEN : support::PORTRAIT_SCREEN;
    core::Bytes record;
    core::Image boardWhenSaved;
    // Blanks the strip of the tray, so that the comparison covers the board alone.
    const auto boardOf = [&](TestPuzzle& puzzle) {
        core::Image frame = puzzle.engine.render();
        frame.fillRect(0, frame.height() - screen.traySize, frame.width(), screen.traySize, 0);
        return frame;
    };
    {
        TestPuzzle first(screen);
        first.begin(difficulty, 20240229);
        first.waitForInput();
        record = playHalf(first, first.scene->getJob().getPieces().size());
        boardWhenSaved = boardOf(first);
    }

    TestPuzzle second(screen);
    second.resume(record);
    second.waitForInput();
    // Saving straight after loading must give the same bytes, or a game would change a little with
    // each resume.
    EXPECT_EQ(second.scene->save(), record);
    EXPECT_TRUE(second.vars.get(keys::LOADING).isNull());
    EXPECT_TRUE(boardOf(second) == boardWhenSaved);

    second.solve(second.table().tray().pieces().size());
    EXPECT_EQ(second.table().board().getGroups().size(), 1U);
    EXPECT_TRUE(second.stored(keys::SAVED_GAME).isNull());
    EXPECT_TRUE(hasAchievement(second, "edge" + difficulty));
    // The win has to run its course before a tap is taken; 2600 ms is just past that point.
    second.machine.runFor(2600ms);
    second.machine.click({10, 10});
    EXPECT_THAT(second.actions, ElementsAre("forceMenu win"));
    EXPECT_EQ(badgeOf(second), findDifficulty(difficulty)->badge);
    EXPECT_THAT(second.machine.log.errors, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, WholePuzzle,
                         testing::Combine(testing::Values("landscape", "portrait"), testing::Values("easy", "medium")),
                         [](const auto& test) { return std::get<0>(test.param) + '_' + std::get<1>(test.param); });

// Each piece lies on a whole pixel, so the seams between joined pieces may miss a pixel here and there, a few for each
// piece; a piece out of its place by a pixel would open a seam along a whole side.
TEST(SolvedPuzzle, ShowsTheBackgroundOnlyInPinpricks) {
    constexpr std::size_t MOST_A_PIECE = 8;
    for (const auto& screen : {support::DESKTOP_SCREEN, support::PORTRAIT_SCREEN}) {
        TestPuzzle puzzle(screen);
        for (const Difficulty& difficulty : DIFFICULTIES) {
            puzzle.begin(difficulty.name);
            // Two groups lying in their solved places look like the finished picture, but the game
            // is not won. A record with a single group would start the win at once.
            puzzle.resume(puzzle.inTwoGroups(puzzle.solvedPosition()));
            const core::Image frame = puzzle.engine.render();

            // The group's position is the corner of the cut with its margin, so the margin is
            // added to reach the picture's own corner. The loops leave out the outermost two
            // pixels on each side. For 21 pieces fewer than 8 x 21 = 168 gaps are allowed.
            const Point corner = puzzle.solvedPosition() + Point{1, 1} * puzzle.scene->getJob().getMargin();
            std::size_t gaps = 0;
            for (int y = 2; y < screen.picture.height - 2; ++y) {
                for (int x = 2; x < screen.picture.width - 2; ++x) {
                    gaps += showsPicture(pixelAt(frame, corner + Point{1.0 * x, 1.0 * y})) ? 0 : 1;
                }
            }
            EXPECT_LT(gaps, MOST_A_PIECE * puzzle.scene->getJob().getPieces().size())
                << screen.orientation << ' ' << difficulty.name;
        }
    }
}

class PlayScene : public testing::Test, protected TestPuzzle {
protected:
    PlayScene() { begin("easy"); }

    // Resumes a game that lacks one join, then drops piece 0 into place to make it. The wait is
    // needed because a fresh scene ignores the finger, and the drop would be lost.
    void win() {
        resume(inTwoGroups(solvedPosition()));
        waitForInput();
        release(carry(piece(0), solvedPosition()));
    }

    /// At their own size in pixels, in front of the tray's layer, over the middle of the strip.
    void expectWordsOverTheTray() const {
        const auto& words = table().win().words();
        ASSERT_TRUE(words);
        const auto& quad = *dynamic_cast<const zenth::SimpleQuadBatch&>(*words->geometry).getQuads().at(0);
        const zenth::TextureAtlas textParts(Assets::textPartMap());
        const auto* part = textParts.getTexture("puzzle_complete");
        // Width times scale must come out at the native size of the texture part, so the words
        // stay sharp whatever the scale of the board.
        EXPECT_EQ((core::Size{quad.width * words->scaleX, quad.height * words->scaleY}),
                  (core::Size{part->nativeWidth, part->nativeHeight}));
        EXPECT_EQ((Point{words->x, words->y}), (Point{0, table().tray().area().centre().y}));
        const auto trayLayer = std::ranges::find_if(scene->layers(), [&](const auto& layer) {
            return std::ranges::count(layer->entities(), table().tray().getEntities().front()) > 0;
        });
        ASSERT_NE(trayLayer, scene->layers().end());
        // Entities of a layer are drawn in order, so the last one is in front.
        EXPECT_EQ((*trayLayer)->entities().back(), words);
    }

    [[nodiscard]] Point centreOf(std::size_t index) const { return {piece(index).x, piece(index).y}; }
    // Needs a sound to have been played, as back() of an empty list is undefined.
    [[nodiscard]] std::string_view lastSound() const { return core::asText(machine.audio.played.back().sound); }
};

TEST_F(PlayScene, RefusesAJobThatHasNotFinished) {
    // No work has been done on this job, so it has no pieces to play with.
    const auto job = std::make_shared<LiveSlicerJob>(support::CutOrder().recipe(), core::Size{100, 100}, core::Image(),
                                                     machine.clock, machine.log);
    const PlayServices services{
        machine.loop, machine.log, machine.random, machine.images(), engine.game.particleLibrary(),
        vars,         assets,      audio,          achievements,     logic,
        art};
    EXPECT_THROW(JigsawGameScene(services, 0, job), std::invalid_argument);
}

TEST_F(PlayScene, IgnoresInputAtFirstAndThenLeavesOnTheBackKeyWithoutSaving) {
    machine.advance(499ms);
    machine.click({10, 10});
    // The key counts as handled even while input is ignored, though nothing comes of it in the two
    // seconds after.
    EXPECT_TRUE(scene->onBackButton());
    machine.advance(2s);
    EXPECT_THAT(actions, IsEmpty());

    EXPECT_EQ(JigsawGameScene::currentGame(engine.game), scene.get());
    machine.click({10, 10});
    EXPECT_TRUE(scene->onBackButton());
    machine.advance(2s);
    // The tap just before would have led to a save a second later; leaving drops it, so no "save"
    // stands in the list.
    EXPECT_THAT(actions, ElementsAre("forceMenu root"));
    EXPECT_EQ(JigsawGameScene::currentGame(engine.game), nullptr);
}

TEST_F(PlayScene, SavesASecondAfterTheLastReleaseOrWhenTheApplicationQuits) {
    waitForInput();
    // Each release starts the second afresh: taps 999 ms apart put the save off for 2997 ms, and
    // one more millisecond makes it due. The quit right after must not add a second save.
    for (int tap = 0; tap < 3; ++tap) {
        machine.click({10, 10});
        machine.advance(999ms);
    }
    EXPECT_THAT(actions, IsEmpty());
    machine.advance(1ms);
    scene->onApplicationQuit();
    EXPECT_THAT(actions, ElementsAre("save"));

    layOut({0, 0});
    // Overwrites the seed in the state bag to show that the record takes the seed from the scene's
    // own cut. The quit saves at once, without waiting for the second to pass.
    vars.levelSeed = 1;
    scene->onApplicationQuit();
    const auto game = SavedGame::parse(stored(keys::SAVED_GAME).asBytes()).value();
    EXPECT_EQ(std::ranges::count(game.groups, false, &SavedGame::Group::inTray), 1);
    EXPECT_EQ(game.levelSeed, support::TEST_SEED) << "the seed of this cut, whatever the state bag holds by now";
}

TEST_F(PlayScene, AHeldPieceShowsOverTheTrayAndASmallGroupOverALargeOne) {
    arrange({{{1}, false, {-300, -250}}, {{3, 5}, false, {-440, -250}}});
    const auto drawOrder = [](const zenth::DisplayList& layer) {
        std::vector<std::uint32_t> uids;
        for (const auto& entity : layer.entities()) {
            if (const auto* mesh = dynamic_cast<const PieceQuadBatch*>(entity->geometry.get())) {
                std::ranges::transform(mesh->getQuads(), std::back_inserter(uids), &JigsawPieceQuad::uid);
            }
        }
        return uids;
    };
    // The pair comes first and so lies underneath. Once pressed, it leaves the piece layer as a
    // whole for the drag layer, also when the finger is on its second piece.
    EXPECT_THAT(drawOrder(*table().board().pieceLayer()), ElementsAre(3, 5, 1));
    press(centreOf(2));
    EXPECT_THAT(drawOrder(*table().board().pieceLayer()), ElementsAre(1));
    EXPECT_THAT(drawOrder(*table().board().dragLayer()), ElementsAre(3, 5));
    release(centreOf(2));

    const Point rail{0, table().tray().area().y + 2};
    EXPECT_FALSE(showsPicture(pixelAt(engine.render(), rail)));
    // A group's position that puts piece 0 on the rail is the rail less the piece's own place in
    // the cut. The piece is not let go of, since a dropped one would not stay there.
    carry(piece(0), rail - piece(0).finalPosition);
    EXPECT_TRUE(showsPicture(pixelAt(engine.render(), rail)));
}

TEST_F(PlayScene, APressLiftsThePieceThatShowsOnTopUnderIt) {
    const Point spot{0, -50};
    const auto centredAt = [&](std::size_t index, Point centre) { return centre - piece(index).finalPosition; };
    // Three groups overlap at the spot: piece 0 centred 20 above it, piece 1 centred 20 below it,
    // and the pair of pieces 10 and 11 with piece 10 right on it.
    arrange({{{1}, false, centredAt(0, spot + Point{0, -20})},
             {{3}, false, centredAt(1, spot + Point{0, 20})},
             {{21, 23}, false, centredAt(10, spot)}});
    const auto groupAt = [&](Point point) { return table().board().groupAt(point); };
    EXPECT_EQ(groupAt(spot), piece(1).group.get()) << "of one size, the later in the cut lies on top";

    // Each picked up and put down where it lay, by a part that only it covers. The middle of a piece, and any part
    // of it that lies towards a border of the picture, belong to it.
    const auto tap = [&](Point point) {
        press(point);
        release(point);
    };
    // This point is 60 above the centre of piece 0 and 100 above that of piece 1, so the tap
    // reaches piece 0 and brings it to the top.
    tap(spot + Point{0, -80});
    EXPECT_EQ(groupAt(spot), piece(0).group.get()) << "the latest drop lies on top of its size";
    tap(centreOf(11));
    EXPECT_EQ(groupAt(spot), piece(0).group.get()) << "a larger group lies underneath";
    press(spot);
    EXPECT_EQ(table().board().getDraggingGroup(), piece(0).group.get());
    release(spot);

    // Beside the shape, where nothing shows, a press still takes a piece whose centre is near enough.
    arrange({{{25}, false, centredAt(12, {-300, -150})}});
    const auto& lone = piece(12);
    const Point corner = centreOf(12) - Point{lone.width, lone.height} * 0.5;
    const Point bare = corner + Point{lone.width / 2, 1};
    ASSERT_FALSE(lone.cell.bitmap.isInside(static_cast<int>(lone.width / 2), 1)) << "no knob there";
    // An eighth of the height below the bare point is near enough to the centre to take the piece,
    // while a point just outside the corner of its quad takes nothing.
    EXPECT_EQ(groupAt(bare + Point{0, lone.height / 8}), lone.group.get());
    EXPECT_EQ(groupAt(corner - Point{1, 1}), nullptr);
}

// A single piece may be carried over the tray, but whatever brings it to rest there, it glides out, where a press
// lifts it again: under the tray it would be hidden, and every press on it would go to the tray.
TEST_F(PlayScene, NoSinglePieceComesToRestUnderTheTray) {
    const double trayTop = table().tray().area().y;
    // Holds the piece a quarter of its height above its centre and stops the finger one pixel
    // above the tray. The finger is then still over the board while the lower part of the piece
    // hangs over the tray. Gives back where the finger is, for the release.
    const auto heldAbove = [&](const JigsawPieceQuad& piece) {
        const Point top{piece.x, piece.y - piece.height / 4};
        press(top);
        move(top + Point{0, trayTop - 1 - top.y});
        EXPECT_GT(piece.y + piece.extents().bottom, trayTop) << "carried over the tray";
        return top + Point{0, trayTop - 1 - top.y};
    };
    // The lambdas name their return type because a deduced one would be a copy, and the reference
    // passed on by std::function would then dangle. The pieces belong to the current game, so each
    // way fetches its own after begin.
    const std::pair<std::string_view, std::function<const JigsawPieceQuad&()>> ways[] = {
        {"let go of above the tray",
         [&]() -> const JigsawPieceQuad& {
             const auto& piece = layOut({0, 0});
             release(heldAbove(piece));
             return piece;
         }},
        {"whose release never came",
         [&]() -> const JigsawPieceQuad& {
             const auto& piece = layOut({0, 0});
             std::ignore = heldAbove(piece);
             // A new press elsewhere, with no release before it, has to end the old drag and let
             // the piece glide out.
             press({-400, -250});
             release({-400, -250});
             return piece;
         }},
        {"saved over the tray",
         [&]() -> const JigsawPieceQuad& {
             // The tray begins at 300 - 118 = 182, so a centre at 290 is well inside its strip.
             arrange({{{1}, false, Point{0, 290} - piece(0).finalPosition}});
             return piece(0);
         }},
    };
    for (const auto& [way, bringToRest] : ways) {
        SCOPED_TRACE(way);
        begin("easy");
        waitForInput();
        const JigsawPieceQuad& piece = bringToRest();
        machine.runFor(300ms);
        EXPECT_LE(piece.y + piece.extents().bottom, trayTop);
        EXPECT_EQ(table().board().groupAt({piece.x, piece.y}), piece.group.get());
    }
}

TEST_F(PlayScene, AJoinSoundsAndSparkles) {
    arrange({{{1}, false, {-400, -250}}, {{3}, false, {-200, -250}}});
    release(carry(piece(1), {-390, -245}));
    EXPECT_EQ(piece(0).group, piece(1).group);
    // The piece was let go of 10 across and 5 down from a perfect fit. It moves to the group that
    // lay still, not the other way round.
    EXPECT_EQ(piece(0).group->position(), (Point{-400, -250}));
    EXPECT_EQ(lastSound(), "snap");
    EXPECT_FALSE(hasAchievement(*this, "edgeeasy"));
    machine.runFor(400ms);
    EXPECT_EQ(table().effects().countParticles(), 80U);
    machine.runFrames(34);
    EXPECT_EQ(table().effects().countParticles(), 0U);

    carry(piece(0), {-400, 400});
    // A height of 280 is over the tray, where a single piece would be taken in.
    release({0, 280});
    EXPECT_FALSE(piece(0).inTray) << "the tray takes single pieces only";
}

TEST_F(PlayScene, OneGroupHasOneFinger) {
    arrange({{{1}, false, {-400, -250}}, {{3}, false, {-200, -250}}});
    const auto& board = table().board();
    press(centreOf(0), 1);
    // The first finger keeps the group, and the second gets none, even though it pressed on the
    // same piece.
    press(centreOf(0), 3);
    EXPECT_EQ(board.getDraggingGroup(3), nullptr);

    // Finger 2 drops its piece onto the group that finger 1 is still holding. The join ends that
    // hold, so the later move and release of finger 1 must change nothing.
    release(carry(piece(1), {-400, -250}, 2), 2);
    EXPECT_EQ(board.getDraggingGroup(1), nullptr) << "its group has been absorbed";
    move({200, 0}, 1);
    release({200, 0}, 1);
    EXPECT_EQ(piece(0).group->position(), (Point{-400, -250}));
    EXPECT_FALSE(piece(0).visibleInShadow);
}

TEST_F(PlayScene, APressWhoseReleaseWasLostLeavesNoPieceStuck) {
    arrange({{{1}, false, {-400, -250}}});
    // These calls take window coordinates from the top left corner, hence the 512 and 300 added to
    // the centre. The second press lands on the tray with no release in between. The third presses
    // the piece where it lies by then, and the move must carry it to the middle.
    scene->onMouseDown(512 + piece(0).x, 300 + piece(0).y);
    scene->onMouseDown(512, 550);
    scene->onMouseDown(512 + piece(0).x, 300 + piece(0).y);
    scene->onMouseMove(512, 300);
    EXPECT_EQ(centreOf(0), (Point{0, 0}));
}

TEST_F(PlayScene, ComesBackTheSameAfterALostContext) {
    arrange({{{1}, false, {-400, -250}}});
    press(centreOf(0));
    const core::Image before = engine.render();
    machine.gpu.loseContext();
    machine.settle();
    // The piece is in hand when the context goes, so the drag layer has to be rebuilt as well. The
    // pixel check after this makes sure that two empty frames cannot pass as equal.
    EXPECT_TRUE(engine.render() == before);
    EXPECT_TRUE(showsPicture(pixelAt(before, centreOf(0))));
}

TEST_F(PlayScene, AResizeScalesTheBoardAndTheWayBackRestoresEveryPixel) {
    arrange({{{1}, false, {250, -250}}, {{3, 5}, false, {-440, -250}}});
    machine.runFor(400ms);
    const core::Image before = engine.render();
    // Pieces in the tray are given as one fixed point, which leaves their places out of the
    // comparison.
    const auto positions = [&] {
        std::vector<Point> all;
        for (const auto& each : scene->getJob().getPieces()) {
            all.push_back(each->inTray ? Point{} : Point{each->x, each->y});
        }
        return all;
    };
    const auto placed = positions();

    for (const core::Size window : {core::Size{600, 500}, core::Size{1400, 800}, core::Size{800, 1200}}) {
        SCOPED_TRACE(window.width);
        resize(window);
        machine.runFor(400ms);
        EXPECT_EQ(positions(), placed);
        // The tighter side decides: 1400 by 800 gives min(1.367, 1.333) = 1.333, and the tray is
        // then 118 x 1.333 = 157.3 high. Positions on the board keep their units, which is why
        // they are compared unscaled.
        const double scale = std::min(window.width / 1024, window.height / 600);
        const core::Image frame = engine.render();
        EXPECT_TRUE(showsPicture(pixelAt(frame, table().toScreen(centreOf(0)))));
        EXPECT_TRUE(showsPicture(pixelAt(frame, table().toScreen(centreOf(2)))));
        // The held piece follows the finger at the new scale.
        const Point grip = table().toScreen(centreOf(0));
        press(grip);
        // A finger that moves 20 x scale pixels on the screen moves the piece by 20 units of the
        // board.
        move(grip + Point{0, 20 * scale});
        EXPECT_NEAR(centreOf(0).y, placed[0].y + 20, 0.5);
        move(grip);
        release(grip);
        EXPECT_EQ(centreOf(0), placed[0]);
        EXPECT_NEAR(table().tray().area().height, 118 * scale, 1e-9);
    }
    resize({1024, 600});
    machine.runFor(400ms);
    EXPECT_TRUE(engine.render() == before);
}

TEST_F(PlayScene, ALoadedGroupGlidesInFromAfarButAPieceInTheTrayStaysInItsSlot) {
    // The first piece ends with its right side at the screen's edge, 1024 / 2 = 512, however far
    // off it was recorded. For the piece in the tray the recorded 5000 has no effect.
    arrange({{{1}, false, {1e300, -1e300}}, {{19}, true, {5000, 5000}}});
    EXPECT_NEAR(piece(0).x + piece(0).width / 2, 512, 1.5);
    EXPECT_EQ(centreOf(9), (Point{0, 0}));
}

TEST_F(PlayScene, ARecordOfAnotherCutSendsThePlayerBackAndIsNeverSavedOver) {
    vars.set(keys::LOADING, *scene->save());
    begin("medium");
    // The scene has nothing to save after a failed load, so the record it could not read stays as
    // it was.
    EXPECT_FALSE(scene->save());
    machine.settle();
    EXPECT_THAT(machine.log.errors, ElementsAre("Failed to load"));
    EXPECT_THAT(actions, ElementsAre("forceMenu root"));
}

TEST_F(PlayScene, TheWinRunsItsCourseBeforeATapLeavesIt) {
    win();
    EXPECT_EQ(lastSound(), "win");
    EXPECT_THAT(stats, ElementsAre("28=516"));
    EXPECT_FALSE(scene->save());
    const auto& shown = table().win().getLayer()->entities();

    // The resize comes in the middle of the win, which must go on from there and still bring the
    // picture to its solved place. The layer holds nothing at 450 ms and one entity at 1450 ms;
    // the words appear by 2450 ms.
    machine.runFor(450ms);
    resize({1100, 700});
    EXPECT_EQ(shown.size(), 0U);
    machine.runFor(1s);
    EXPECT_EQ(shown.size(), 1U);
    EXPECT_EQ(piece(0).group->position(), solvedPosition());
    EXPECT_FALSE(table().win().words());
    machine.runFor(1s);
    // The count stays at one because the words go into the tray's layer and not into this one.
    EXPECT_EQ(shown.size(), 1U);
    expectWordsOverTheTray();
    resize({1400, 800});
    expectWordsOverTheTray();
    machine.click({10, 10});
    EXPECT_TRUE(scene->onBackButton());
    EXPECT_THAT(actions, IsEmpty());
    // At 2450 ms a tap and the back key are still without effect, and no badge is stored. A tap
    // 100 ms later leaves.
    EXPECT_EQ(badgeOf(*this), 0);

    machine.runFor(100ms);
    machine.click({10, 10});
    EXPECT_THAT(actions, ElementsAre("forceMenu win"));
    EXPECT_EQ(machine.log.count("Track complete level"), 1);
}

// The border of the 7 by 3 grid is 2 x 7 + 2 x 3 - 4 = 16 pieces, counted off from those of the dropped group, whatever
// is still in the tray.
TEST_F(PlayScene, TheEdgeAchievementComesWithTheDropThatCompletesTheBorder) {
    std::vector<std::uint32_t> border;
    for (const auto& each : scene->getJob().getPieces()) {
        // Pieces 0 and 20 are opposite corners of the grid. Without them 16 - 2 = 14 border pieces
        // are left, which start out joined, and the corners wait 150 above their places to be
        // dropped one by one.
        if (each->isEdge() && each->uid != piece(0).uid && each->uid != piece(20).uid) {
            border.push_back(each->uid);
        }
    }
    ASSERT_EQ(border.size(), 14U);
    const Point apart{0, -150};
    arrange({{border, false, solvedPosition()},
             {{piece(0).uid}, false, solvedPosition() + apart},
             {{piece(20).uid}, false, solvedPosition() + apart}});
    release(carry(piece(0), solvedPosition()));
    EXPECT_EQ(piece(0).group, piece(1).group);
    EXPECT_FALSE(hasAchievement(*this, "edgeeasy")) << "one corner is missing";
    release(carry(piece(20), solvedPosition()));
    EXPECT_EQ(piece(20).group, piece(1).group);
    EXPECT_TRUE(hasAchievement(*this, "edgeeasy"));
    // The 21 - 16 = 5 inner pieces never left the tray.
    EXPECT_EQ(table().tray().pieces().size(), 5U);
}

// Each join sounds, sparkles and checks for the win at once; the edges are counted after the drop's joins.
TEST_F(PlayScene, TheWinningJoinStartsTheWinBeforeTheEdgesAreCounted) {
    win();
    const auto lineOf = [&](std::string_view part) {
        return std::ranges::find_if(machine.log.lines,
                                    [&](const auto& line) { return line.find(part) != std::string::npos; });
    };
    // A missing line gives the end of the log, which comes after everything. That would let this
    // comparison pass without any grant, so the next line rules it out.
    EXPECT_LT(lineOf("Stat 28="), lineOf("Grant achievement edgeeasy"));
    EXPECT_NE(lineOf("Grant achievement edgeeasy"), machine.log.lines.end());
    const auto& played = machine.audio.played;
    ASSERT_GE(played.size(), 2U);
    EXPECT_EQ(core::asText(played[played.size() - 2].sound), "snap");
    EXPECT_EQ(lastSound(), "win");
}

TEST_F(PlayScene, AWinThatEndsWithoutATapIsRecordedOnce) {
    win();
    // The quit records the win although the course has not ended, and leaving afterwards must not
    // record it again. In the second round there is no quit, so leaving does it. No menu is opened
    // either time, as nobody tapped.
    scene->onApplicationQuit();
    EXPECT_EQ(badgeOf(*this), 1);
    leave();
    EXPECT_EQ(machine.log.count("Track complete level"), 1);

    begin("easy");
    win();
    leave();
    EXPECT_EQ(machine.log.count("Track complete level"), 2);
    EXPECT_THAT(actions, IsEmpty());
}

TEST_F(PlayScene, ARecordOfASingleGroupIsWonAtOnce) {
    auto game = SavedGame::parse(inTwoGroups(solvedPosition())).value();
    // The first group of the record holds uid 1 alone. Moving that uid into the other group and
    // erasing the first leaves one group with the whole puzzle.
    game.groups.back().uids.push_back(1);
    game.groups.erase(game.groups.begin());
    resume(game.toBytes());
    machine.runFor(2600ms);
    machine.click({10, 10});
    EXPECT_THAT(actions, ElementsAre("forceMenu win"));
}

TEST_F(PlayScene, LeavesNothingRunningAndNothingOnTheGpu) {
    win();
    // Two frames leave the win and its stars in full swing, so there are timers and textures to
    // clean up when the scene goes.
    machine.runFrames(2);
    leave();
    EXPECT_EQ(engine.game.stats().ctxTextures + engine.game.stats().ctxBuffers, 0);
    machine.advance(1ms);
    // No deadline may be left in the loop: a stream or glide that outlived its scene would show up
    // here.
    EXPECT_FALSE(machine.loop.nextDeadline());
    machine.runFor(1s);
    EXPECT_THAT(machine.log.errors, IsEmpty());
}

}  // namespace
}  // namespace jigsaw
