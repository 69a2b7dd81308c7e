#include <gtest/gtest.h>

#include "puzzle_support/TestPuzzle.h"

namespace jigsaw {
namespace {

using core::Point;

/// The window is drawn again only where it changed; each of its frames must equal the same frame drawn whole.
class Redraw : public testing::Test, protected support::TestPuzzle {
protected:
    static constexpr int STEPS = 12;
    /// Long enough for a snap's sparkles to fade.
    static constexpr int SETTLING_FRAMES = 60;

    Redraw() : TestPuzzle(support::LANDSCAPE_SCREEN, /*drawAtFullSize=*/true) { begin("easy"); }

    void expectFramesWhole(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            machine.runFrames();
            const core::Image shown = machine.gpu.shown();
            ASSERT_TRUE(shown == machine.screenshot()) << "frame " << frame;
        }
    }

    /// Drags the piece's group to `position` in steps, a frame after each, and lets go.
    void drag(const JigsawPieceQuad& piece, Point position) {
        const Point from{piece.x, piece.y};
        const Point to = from + position - piece.group->position();
        press(from);
        ASSERT_NO_FATAL_FAILURE(expectFramesWhole(1));
        for (int step = 1; step <= STEPS; ++step) {
            move(from + (to - from) * (1.0 * step / STEPS));
            ASSERT_NO_FATAL_FAILURE(expectFramesWhole(1));
        }
        release(to);
        expectFramesWhole(SETTLING_FRAMES);
    }
};

TEST_F(Redraw, ShowsADragFromTheTrayAsAWholeFrameWould) {
    ASSERT_NO_FATAL_FAILURE(expectFramesWhole(2));
    pullOut();
    ASSERT_NO_FATAL_FAILURE(expectFramesWhole(1));
    for (int step = 1; step <= STEPS; ++step) {
        move({-20.0 * step, -15.0 * step});
        ASSERT_NO_FATAL_FAILURE(expectFramesWhole(1));
    }
    release({-20.0 * STEPS, -15.0 * STEPS});
    expectFramesWhole(SETTLING_FRAMES);
}

TEST_F(Redraw, ShowsASnapEitherWayAsAWholeFrameWould) {
    const Point left{-400, -250};
    const Point right{-200, -250};
    const struct {
        std::size_t moved;
        Point to;
    } cases[] = {{1, left + Point{10, 5}}, {0, right - Point{8, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        arrange({{{piece(0).uid}, false, left}, {{piece(1).uid}, false, right}});
        ASSERT_NE(piece(0).group, piece(1).group);
        ASSERT_NO_FATAL_FAILURE(expectFramesWhole(2));
        ASSERT_NO_FATAL_FAILURE(drag(piece(c.moved), c.to));
        EXPECT_EQ(piece(0).group, piece(1).group);
    }
}

}  // namespace
}  // namespace jigsaw
