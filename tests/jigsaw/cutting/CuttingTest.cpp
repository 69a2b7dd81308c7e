/*
 * Holds the jigsaw cutter to exact results, from the random generator through the grid of cells to
 * the masks and the pages they are drawn on. A cut has to be repeatable from its seed, so the
 * tests check the number of draws as well as the values, by replaying a fresh generator from the
 * same seed. Masks are compared with those of a slow reference class that applies the rule to one
 * sample after another. The page tests cover placing, clipping, shading and shadows.
 */
#include <cmath>
#include <set>
#include <stdexcept>
#include <tuple>

#include <gmock/gmock.h>

#include "jigsaw/cutting/PiecePage.h"
#include "jigsaw/pieces/Assets.h"
#include "puzzle_support/TestCut.h"

namespace jigsaw {
namespace {

using support::CutOrder;
using support::TEST_SEED;

/// How many draws a generator that began at the test seed has made.
int drawsMade(Random random) {
    // The generator is a copy, so the caller's does not advance. After two draws its next value is
    // the third of the sequence: the fresh generator misses twice, which is counted, and matches
    // on its third draw.
    const auto next = random.nextInt();
    int draws = 0;
    for (Random fresh(TEST_SEED); fresh.nextInt() != next;) {
        ++draws;
    }
    return draws;
}

TEST(Random, IsTheMinimalStandardGenerator) {
    Random random;
    EXPECT_EQ(random.nextInt(), 16807U);
    // One draw was made above and this loop makes 9998, so the check after it sees the 10000th
    // value.
    for (int draw = 2; draw < 10000; ++draw) {
        random.nextInt();
    }
    EXPECT_EQ(random.nextInt(), 1043618065U);

    EXPECT_NEAR(Random(4350034).nextDouble(), 0.0449724, 1e-7);
    // The modulus is 2147483647, so this seed is equivalent to 1 and starts the same sequence.
    EXPECT_EQ(Random(2147483648U).nextInt(), 16807U);
    // These results fit a 32-bit sum of both arguments: 0 and -1 wrap to 4294967295, which leaves
    // 1 modulo 2147483647, while 5 and -5 leave 0, and multiplying 0 gives 0 again.
    EXPECT_EQ(Random(0, -1).nextInt(), 16807U);
    EXPECT_EQ(Random(5, -5).nextInt(), 0U);
}

TEST(Random, RangesIncludeBothBoundsAndNothingElse) {
    Random random(TEST_SEED);
    std::set<std::uint32_t> dice;
    for (int draw = 0; draw < 200; ++draw) {
        dice.insert(random.nextIntRange(1, 6));
    }
    EXPECT_THAT(dice, testing::ElementsAre(1, 2, 3, 4, 5, 6));
    // The result is unsigned, so -1 comes back as 4294967295.
    EXPECT_EQ(random.nextIntRange(-1, -1), 4294967295U);
}

TEST(JigsawSlicer, DrawsAFixedNumberOfTimesAtEachStage) {
    JigsawSlicer slicer(Random{TEST_SEED});
    slicer.generateNormalisedGrid(10, 5);
    EXPECT_EQ(drawsMade(slicer.random()), 296);
    slicer.messUpGrid();
    EXPECT_EQ(drawsMade(slicer.random()), 296 + 72);
    // Two passes over 50 cells make 600 draws, six for a cell in each pass on average. Keeping a
    // cell's connections from the first pass would change the count.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& cell : slicer.getCells()) {
            cell.cacheConnections(slicer.random());
        }
    }
    EXPECT_EQ(drawsMade(slicer.random()), 296 + 72 + 600);
    EXPECT_THROW(slicer.generateNormalisedGrid(0, 5), std::invalid_argument);
}

// A grid width with what it should lead to: the exact x of the first row's last point, and the
// sign of the turn that begins the second row.
struct GridCase {
    int columns;
    double lastX;
    bool secondRowStartsNegative;
};

void expectPointsOf(const GridCase& c) {
    SCOPED_TRACE(c.columns);
    JigsawSlicer slicer(Random{TEST_SEED});
    slicer.generateNormalisedGrid(c.columns, 2);
    const auto& grid = slicer.grid();
    // The grid holds corner points, not cells, row after row: two rows of 7 columns have 8 times 3
    // points. Index columns is thus the end of the first row, and columns + 2 the second point of
    // the second row, which lies inside.
    ASSERT_EQ(grid.size(), static_cast<std::size_t>((c.columns + 1) * 3));
    EXPECT_TRUE(grid[0].rotation < 0 && grid[1].rotation > 0);
    EXPECT_EQ(grid[c.columns + 1].rotation < 0, c.secondRowStartsNegative);
    EXPECT_EQ(grid[c.columns].position.x, c.lastX);
    EXPECT_TRUE(grid[c.columns].edge);
    EXPECT_FALSE(grid[c.columns + 2].edge);
}

// Every other point made turns the other way, so only an even number of columns gives a checkerboard.
TEST(JigsawSlicer, PlacesPointsByRunningSumsAndAlternatesTheirTurns) {
    // Adding a seventh seven times falls just short of 1, while quarters add up exactly. With 7
    // columns the second row starts at index 8, an even one that turns like the first point; with
    // 4 it starts at index 5 and turns the other way.
    for (const GridCase& c : {GridCase{7, 0.9999999999999998, true}, GridCase{4, 1, false}}) {
        expectPointsOf(c);
    }
}

TEST(JigsawSlicer, NeighboursShareAPlugAndOverlapAlongTheSameCurve) {
    auto slicer = support::makeGrid({});
    auto& cells = slicer.getCells();
    cells[7].cacheConnections(slicer.random());
    cells[8].cacheConnections(slicer.random());

    const JigsawSide& right = cells[7].rightConnection;
    const JigsawSide& left = cells[8].leftConnection;
    EXPECT_EQ(right.plug, left.plug);
    // The two sides run along their curve in opposite directions, so 0.3 on one faces 0.7 on the
    // other. The cells overlap by 0.005 there, and the border check below shows half of that,
    // 0.0025, reaching past the picture's left edge.
    EXPECT_NEAR(right.segment.at(0.3).x - left.segment.at(0.7).x, 0.005, 1e-9);
    EXPECT_FALSE(right.isEdge);
    EXPECT_TRUE(cells[7].leftConnection.isEdge);
    EXPECT_NEAR(cells[7].leftConnection.segment.at(0.3).x, -0.0025, 1e-12);
}

// Saved games hold only a seed, so these numbers may never change.
TEST(Cut, OfAKnownSeedIsExact) {
    support::TestPlatform machine;
    const auto job = support::cut({}, machine);

    EXPECT_EQ(job->getMargin(), 47);
    // Counting the draws also fixes the state handed on, so whatever draws after the cut continues
    // from the same place.
    EXPECT_EQ(drawsMade(job->randomAfterCut()), 412);
    const JigsawPieceQuad& first = *job->getPieces().front();
    EXPECT_EQ(first.uid, 1U);
    EXPECT_EQ(first.width, 265);
    EXPECT_EQ(first.height, 261);
    EXPECT_NEAR(first.finalPosition.x, 124.452, 1e-9);
    EXPECT_NEAR(first.finalPosition.y, 126.7275, 1e-9);
}

/// The rule that defines a mask, sample by sample and with no thought for speed.
class PlainMask {
public:
    PlainMask(const JigsawCell& cell, core::Size picture, int margin, const core::Image& plug)
        : _cell(cell), _picture(picture), _margin(margin), _outer(inPixels(cell.outer)) {
        const double width = _outer.right - _outer.left + 2 * margin;
        const double height = _outer.bottom - _outer.top + 2 * margin;
        mask = Mask(static_cast<int>(width), static_cast<int>(height));
        // Everything within the margin starts as inside. The bands then clear what lies beyond the
        // curves, and the plugs are stamped last, since they overwrite both.
        mask.fillRect(margin, margin, static_cast<int>(width - 2 * margin), static_cast<int>(height - 2 * margin));
        const Bounds inner = inPixels(cell.inner);
        // The bands lie between the outer and inner bounds, the only area where the curves decide.
        // They overlap at the corners, which does no harm because they only clear.
        testBand({_outer.left, _outer.top, _outer.right, inner.top});
        testBand({_outer.left, inner.bottom, _outer.right, _outer.bottom});
        testBand({_outer.left, _outer.top, inner.left, _outer.bottom});
        testBand({inner.right, _outer.top, _outer.right, _outer.bottom});
        // The largest number below 128 is the limit because steps includes its last value, and 128
        // itself would be past the final pixel index, 127.
        for (const double x : steps(0, std::nextafter(128, 0), 64.0 / margin)) {
            for (const double y : steps(0, std::nextafter(128, 0), 64.0 / margin)) {
                if ((plug.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFFU) == 0) {
                    // Turns a black pixel into polar form around (64, 80), with the vertical axis
                    // pointing up. With a margin of 47, a pixel 64 away gets a distance of 64 /
                    // 128 * 1.2 * 47, or 28.2.
                    stampSample(std::atan2(80 - y, x - 64), std::hypot(x - 64, y - 80) / 128 * 1.2 * margin);
                }
            }
        }
    }

    Mask mask;

private:
    static std::vector<double> steps(double from, double last, double step) {
        std::vector<double> values;
        while (from <= last) {
            values.push_back(from);
            // Rounding errors add up from sample to sample. Computing each value by multiplication
            // could move a sample into another pixel, and the masks are compared exactly.
            from += step;
        }
        return values;
    }

    [[nodiscard]] Bounds inPixels(const Bounds& b) const {
        return {b.left * _picture.width, b.top * _picture.height, b.right * _picture.width, b.bottom * _picture.height};
    }

    [[nodiscard]] bool pointInCell(double x, double y) const {
        const auto yOf = [x](const CubicBezier& c) {
            // Takes the share of the way between the two control points as the curve's parameter:
            // x at 0.25 between 0.2 and 0.4 gives 0.25. The direction of the curve does not
            // matter, as both differences change sign together.
            return c.at((x - c.control1.x) / (c.control2.x - c.control1.x)).y;
        };
        const auto xOf = [y](const CubicBezier& c) {
            return c.at((y - c.control1.y) / (c.control2.y - c.control1.y)).x;
        };
        if (y < _cell.outer.top || y > _cell.outer.bottom || x < _cell.outer.left || x > _cell.outer.right) {
            return false;
        }
        // Strictly within the inner bounds the answer is yes without looking at a curve.
        if (y > _cell.inner.top && y < _cell.inner.bottom && x > _cell.inner.left && x < _cell.inner.right) {
            return true;
        }
        // A point exactly on a curve belongs to the cell.
        return yOf(_cell.topConnection.segment) <= y && yOf(_cell.bottomConnection.segment) >= y &&
               xOf(_cell.leftConnection.segment) <= x && xOf(_cell.rightConnection.segment) >= x;
    }

    void testBand(const Bounds& band) {
        // The step is shorter than a pixel, so no row or column is skipped, and the band is
        // widened by one pixel on each side.
        const auto rows = steps(band.top - 1, band.bottom + 1, 0.98);
        for (const double x : steps(band.left - 1, band.right + 1, 0.98)) {
            for (const double y : rows) {
                if (!pointInCell(x / _picture.width, y / _picture.height)) {
                    mask.set(static_cast<int>(_margin + x - _outer.left), static_cast<int>(_margin + y - _outer.top),
                             Mask::OUTSIDE);
                }
            }
        }
    }

    void stampSample(double angle, double distance) {
        // Neighbours share a plug but use it with different factors. If its direction is true, the
        // cell on its right takes it as a left side with -1.2 and gains a tab, while the cell on
        // its left uses -1 and loses a hole. The tab is therefore larger than its hole, and the
        // minus sign turns the shape by half a turn.
        stamp(_cell.leftConnection, angle, distance, -1.2, 1);
        stamp(_cell.rightConnection, angle, distance, -1, 1.2);
        stamp(_cell.topConnection, angle, distance, -1.2, 1);
        stamp(_cell.bottomConnection, angle, distance, -1, 1.2);
    }

    void stamp(const JigsawSide& side, double angle, double distance, double whenTrue, double whenFalse) {
        // Has to come before the plug is dereferenced: a side on the picture's border is left
        // straight.
        if (side.isEdge) {
            return;
        }
        const JigsawPlug& plug = *side.plug;
        const double factor = plug.direction ? whenTrue : whenFalse;
        const double x = _margin + std::cos(plug.tangent + angle) * distance * factor +
                         (plug.actualPosition.x - _cell.outer.left) * _picture.width;
        const double y = _margin + std::sin(plug.tangent + angle) * distance * factor +
                         (plug.actualPosition.y - _cell.outer.top) * _picture.height;
        // The size of the factor alone tells tab from hole: 1.2 fills and 1 clears, whatever the
        // sign.
        mask.set(static_cast<int>(x), static_cast<int>(y), std::abs(factor) > 1 ? Mask::INSIDE : Mask::OUTSIDE);
    }

    const JigsawCell& _cell;
    core::Size _picture;
    int _margin;
    Bounds _outer;
};

TEST(Cut, MasksAreThoseOfThePerSampleRule) {
    support::TestPlatform machine;
    const core::Image plug = Assets(machine.images()).plug();
    for (const CutOrder& order :
         {CutOrder{.seed = TEST_SEED + 3}, CutOrder{{10, 5}, 0.015, {1262, 591.5625}, TEST_SEED + 5},
          CutOrder{{14, 18}, 0.008, {582, 799.28}, TEST_SEED + 18}}) {
        const auto job = support::cut(order, machine);
        for (const auto& piece : job->getPieces()) {
            ASSERT_TRUE(PlainMask(piece->cell, order.picture, job->getMargin(), plug).mask ==
                        piece->cell.bitmap.unpacked())
                << order.counts.columns << " columns, piece " << piece->uid;
        }
    }
}

TEST(Mask, PackedAnswersTouchesAsBeforeAndDrawsTheSamePage) {
    // Widths on and off a byte, and a shape that reaches every edge, with holes.
    for (const int width : {1, 8, 13, 64, 70}) {
        SCOPED_TRACE(width);
        Mask shape(width, 9);
        shape.fillRect(0, 0, width, 9);
        for (int x = 0; x < width; x += 3) {
            shape.set(x, 4, Mask::OUTSIDE);
        }
        shape.set(width - 1, 8, Mask::OUTSIDE);
        PiecePage page;
        page.place(shape);
        const auto before = page.draw();

        Mask packed = shape;
        packed.pack();
        // Goes one pixel past each side, so that touches just off the mask are compared too.
        for (int y = -1; y <= 9; ++y) {
            for (int x = -1; x <= width; ++x) {
                ASSERT_EQ(packed.isInside(x, y), shape.isInside(x, y)) << x << ',' << y;
            }
        }
        EXPECT_EQ(packed.unpacked(), shape);
        // Packing gives up direct access to rows; unpacked() is the way back to them.
        EXPECT_THROW(std::ignore = packed.row(0), std::logic_error);

        PiecePage again;
        again.place(packed);
        const auto after = again.draw();
        EXPECT_EQ(after.pieces, before.pieces);
        EXPECT_EQ(after.shadows, before.shadows);
    }
}

TEST(PiecePage, RefusesAMaskThatWouldCrossItsBottomEdge) {
    // Leaves 48 of the page's 2048 columns, too few for a mask of 100, so the next ones start a
    // new row at 1500.
    const Mask wide(2000, 1500);
    const Mask low(100, 500);
    const Mask tall(100, 549);
    PiecePage page;
    EXPECT_TRUE(page.place(wide));
    EXPECT_EQ(page.height(), 1500);
    EXPECT_TRUE(page.place(low));
    EXPECT_TRUE(page.place(low));
    // A placement keeps the mask's address, so a mask must outlive its use by the page.
    EXPECT_THAT(page.placements().back(), testing::FieldsAre(&low, 100, 1500));
    // 1500 + 549 is 2049, one row more than the page has.
    EXPECT_FALSE(page.place(tall));
}

TEST(PiecePage, ClipsAMaskThatIsLargerThanAPage) {
    Mask huge(2100, 2100);
    huge.fillRect(0, 0, 2100, 2100);
    PiecePage page;
    ASSERT_TRUE(page.place(huge));
    // The page's last pixel stays white because the shape goes on beyond it, so no far edge is
    // near enough to shade it.
    EXPECT_EQ(page.draw().pieces.expanded().pixel(2047, 2047), 0xFFFFFFFF);
}

TEST(PiecePage, ShadesTheFarEdgesWithinTheShapeAndCastsShadowsDownAndRight) {
    // Takes up the first 21 columns, which moves the square's left edge from 9 to 30.
    const Mask spacer(21, 1);
    Mask square(60, 60);
    square.fillRect(9, 10, 40, 40);
    PiecePage page;
    page.place(spacer);
    page.place(square);
    const auto drawn = page.draw();
    const core::Image pieces = drawn.pieces.expanded();
    const core::Image shadows = drawn.shadows.expanded();

    // The square spans 30 to 69 across and 10 to 49 down; nothing is drawn outside it.
    const core::Rect inside{30, 10, 40, 40};
    for (int y = 0; y < pieces.height(); ++y) {
        for (int x = 0; x < 90; ++x) {
            // Tests pixel centres, which keeps the comparison off the rectangle's own borders.
            if (!inside.contains({x + 0.5, y + 0.5})) {
                ASSERT_EQ(pieces.pixel(x, y), 0U) << x << ',' << y;
            }
        }
    }
    // Lit from the top left, the near edges stay white, and the far ones darken towards the edge over three pixels, to
    // a black shadow of half strength at 0.8 of its full effect at most.
    EXPECT_EQ(pieces.pixel(30, 10), 0xFFFFFFFF);
    EXPECT_EQ(pieces.pixel(50, 30), 0xFFFFFFFF);
    const auto grey = [&](int x, int y) { return pieces.pixel(x, y) & 0xFFU; };
    EXPECT_THAT((std::vector{grey(65, 30), grey(66, 30), grey(67, 30), grey(68, 30), grey(69, 30)}),
                testing::ElementsAre(255, 255, 243, 207, 170));
    // The floor is 255 * 0.6, or 153; the darkest pixel above is 170.
    EXPECT_GE(grey(69, 30), 255 * (1 - 0.5 * 0.8));
    EXPECT_EQ(pieces.pixel(69, 30) >> 24U, 255U);
    // The bottom edge darkens just like the right one, compared from the outermost pixel inwards.
    for (int in = 0; in < 4; ++in) {
        EXPECT_EQ(pieces.pixel(50, 49 - in), pieces.pixel(69 - in, 30));
    }

    // At half size the square spans 15 to 34 across and 5 to 24 down.
    EXPECT_EQ(shadows.pixel(25, 15), 84U << 24U);
    // Equal values at 16 and 35, rather than at 15 and 34, show the shadow centred one pixel
    // further right than the square; the next line shows the same downwards, with 6 and 25.
    EXPECT_EQ(shadows.pixel(16, 15), shadows.pixel(35, 15));
    EXPECT_EQ(shadows.pixel(25, 6), shadows.pixel(25, 25));
    EXPECT_EQ(shadows.pixel(16, 15), shadows.pixel(25, 6));
    EXPECT_EQ(shadows.pixel(14, 15), 0U);
}

}  // namespace
}  // namespace jigsaw
