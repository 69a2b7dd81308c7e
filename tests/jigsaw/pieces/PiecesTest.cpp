/*
 * Checks how a picture is cut into pieces, how pieces group and snap, and what the three kinds of
 * mesh write for them. The job tests drive LiveSlicerJob by hand or take a job from support::cut.
 * The Groups fixture lays chosen pieces of a 4 by 3 cut on the board, then runs the magnet, the
 * snap or the limits on a group. PieceMeshes builds its pieces by hand, so the expected vertices
 * can be worked out on paper. Positions are measured from the middle of the screen, with y growing
 * downwards.
 */
#include <array>
#include <span>

#include <gmock/gmock.h>

#include "engine_support/TestEngine.h"
#include "jigsaw/pieces/Assets.h"
#include "jigsaw/pieces/PieceQuadBatch.h"
#include "puzzle_support/TestCut.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;
using core::Point;
using testing::ElementsAre;

/// Moves on by a millisecond whenever it is read.
class TickingClock final : public core::Clock {
public:
    // The time depends on the number of reads alone, so a budget runs out at the same point on a
    // fast machine and on a slow one.
    [[nodiscard]] core::Duration now() const override { return _time += 1ms; }
    [[nodiscard]] std::int64_t epochMilliseconds() const override { return 0; }

private:
    mutable core::Duration _time{};
};

TEST(LiveSlicerJob, WorksUnitByUnitWithinItsTime) {
    support::TestPlatform machine;
    const TickingClock clock;
    const support::CutOrder order{{10, 5}, 0.015, {1262, 591.5625}, 1};
    LiveSlicerJob job(order.recipe(), order.picture, Assets(machine.images()).plug(), clock, machine.log);
    job.doWork(0ms);
    EXPECT_EQ(job.progress(), 0);

    std::vector<double> progress;
    while (!job.finished()) {
        EXPECT_TRUE(job.getPieces().empty());
        job.doWork(2ms);
        progress.push_back(job.progress());
    }
    // There is one entry for each call, 131 in all, so 2 ms of this clock lets through one unit at
    // a time. The 10 by 5 grid gives the first 50, and entry 49, the last of those, stands at
    // exactly half.
    ASSERT_EQ(progress.size(), 50 + 1 + 79 + 1);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress[49], 0.5);
    EXPECT_NEAR(progress[129], 0.98, 0.01);
    EXPECT_EQ(progress.back(), 1);
    job.doWork();
    EXPECT_EQ(job.getPieces().size(), 50U);
}

TEST(LiveSlicerJob, PacksEveryPieceWhollyOnAPageOfItsOwnPlace) {
    support::TestPlatform machine;
    const auto job = support::cut({{20, 10}, 0.008, {1902, 891.5625}, 1}, machine);
    const auto& pieces = job->getPieces();
    const auto rectOf = [](const JigsawPieceQuad& p) {
        return core::Rect::between({p.uvTLX, p.uvTLY}, {p.uvBRX, p.uvBRY});
    };

    // The last piece is on the second page, so the check below must compare pages too: places on
    // different pages may have the same coordinates. The one match it allows is the piece itself.
    EXPECT_EQ(pieces.back()->textureIndex, 1U);
    for (const auto& piece : pieces) {
        EXPECT_LE(std::max(piece->uvBRX, piece->uvBRY), 1);
        EXPECT_EQ(std::ranges::count_if(pieces,
                                        [&](const auto& other) {
                                            return other->textureIndex == piece->textureIndex &&
                                                   !rectOf(*other).intersected(rectOf(*piece)).empty();
                                        }),
                  1);
    }
}

class Groups : public testing::Test {
protected:
    // Pieces are stored row by row, four to a row: column 1, row 1 is index 5. In this cut the uid
    // is 2 x index + 1, so that piece has uid 11.
    JigsawPieceQuad& piece(int column, int row) { return *job->getPieces()[row * 4 + column]; }

    JigsawPieceGroup& lay(int column, int row, Point position) {
        JigsawPieceGroup& group = *piece(column, row).group;
        group.setInTray(false);
        group.setPosition(position);
        return group;
    }

    static std::vector<std::uint32_t> uids(const JigsawPieceGroup& group) {
        std::vector<std::uint32_t> result;
        std::ranges::transform(group.pieces(), std::back_inserter(result), &JigsawPieceQuad::uid);
        return result;
    }

    bool snap(JigsawPieceGroup& group) {
        return group.doSnap([this](Point seam) { seams.push_back(seam); });
    }

    // On this screen x runs from -400 to 400 and y from -300 to 300, and the tray, 100 high,
    // begins at y = 200.
    static constexpr BoardLimits LIMITS{{800, 600}, 100};

    support::TestPlatform machine;
    std::shared_ptr<LiveSlicerJob> job = support::cut({{4, 3}, 0.02, {400, 300}}, machine);
    std::vector<Point> seams;
};

TEST_F(Groups, OnlyPiecesOnTheBorderAreEdges) {
    EXPECT_EQ(std::ranges::count_if(job->getPieces(), &JigsawPieceQuad::isEdge), 10);
    EXPECT_FALSE(piece(2, 1).isEdge());
}

TEST_F(Groups, PiecesLieOnWholePixelsWithHalvesGoingUp) {
    piece(0, 0).finalPosition = {10, 10};
    // The place is floor(position + finalPosition + 0.5): -12.5 + 10 = -2.5 goes to -2, and -7.5 +
    // 10 = 2.5 goes to 3. Rounding halves away from zero would give -3 for the first.
    lay(0, 0, {-12.5, -7.5});
    EXPECT_EQ(piece(0, 0).x, -2);
    EXPECT_EQ(piece(0, 0).y, 3);
}

TEST_F(Groups, TheSnapDistanceFollowsTheUpperOrLeftPiece) {
    piece(0, 0).width = piece(0, 0).height = 100;
    lay(0, 0, {0, 0});
    // With sides of 100 the reach is 10, its end left out: (6, 8) is exactly 10 away and stays,
    // while (6, 7.99) is about 9.99 away and is pulled to (0, 0).
    for (const auto& [from, to] : {std::pair<Point, Point>{{6, 8}, {6, 8}}, {{6, 7.99}, {0, 0}}}) {
        lay(1, 0, from).checkPlugs();
        EXPECT_EQ(piece(1, 0).group->position(), to);
    }
}

TEST_F(Groups, TheMagnetPrefersTheNeighbourAboveAndIgnoresTheTray) {
    lay(0, 1, {3, 0});
    lay(1, 0, {0, 3});
    // Both neighbours are 3 pixels off, so distance cannot decide between them.
    lay(1, 1, {0, 0}).checkPlugs();
    EXPECT_EQ(piece(1, 1).group->position(), (Point{0, 3}));

    piece(0, 1).group->setInTray(true);
    piece(1, 0).group->setInTray(true);
    EXPECT_FALSE(snap(*piece(1, 1).group));
}

TEST_F(Groups, ADropAbsorbsEveryGroupInReachEvenThroughANewcomer) {
    lay(0, 1, {3, 0});
    lay(1, 0, {0, 3});
    lay(2, 0, {-3, 0});
    lay(2, 1, {40, 0});
    // Uid 3 above and uid 9 to the left are direct neighbours in reach. Uid 5 is no neighbour of
    // the dropped piece but lies beside 3, so it is found once 3 has joined. Uid 13 is a direct
    // neighbour but 40 pixels off, and stays out.
    auto& dropped = lay(1, 1, {0, 0});

    EXPECT_TRUE(snap(dropped));
    EXPECT_THAT(uids(dropped), ElementsAre(11, 3, 9, 5));
    ASSERT_EQ(seams.size(), 3U);
    // The newcomers come to the dropped group, which stays at height 0, so this piece is back at
    // its own rounded finalPosition.
    EXPECT_EQ(piece(1, 0).y, std::floor(piece(1, 0).finalPosition.y + 0.5));
    EXPECT_EQ(seams[0].y, (piece(1, 0).y + piece(1, 1).y) / 2);
}

// A single piece is carried over the tray to be let go of there, but none comes to rest under it, where the tray
// would hide it and take every press on it.
TEST_F(Groups, StayOnTheScreenAndOnlySinglePiecesInHandGoOverTheTray) {
    auto& corner = lay(0, 0, {-2000, -2000});
    corner.constrain(LIMITS);
    EXPECT_NEAR(corner.position().x + job->getMargin(), -400, 4) << "the picture's own edge meets the screen's";
    EXPECT_NEAR(corner.position().y + job->getMargin(), -300, 4);

    // The drag's limits and the glide's after a drop, each way on a row of its own.
    const struct {
        int row;
        std::function<void(JigsawPieceGroup&)> keepIn;
        // Where the lower edge of a single piece ends when it is sent far down: at the screen's
        // bottom, 300, while dragged, and at the tray's top, 200, after the glide.
        double singleBottom;
    } ways[] = {{0, [](JigsawPieceGroup& group) { group.constrain(LIMITS); }, 300},
                {2,
                 [this](JigsawPieceGroup& group) {
                     group.softConstrain(LIMITS, machine.loop);
                     machine.runFor(300ms);
                 },
                 200}};
    for (const auto& [row, keepIn, singleBottom] : ways) {
        SCOPED_TRACE(row);
        const JigsawPieceQuad& held = piece(0, row);
        const auto bottom = [&] { return held.y + held.extents().bottom; };
        keepIn(lay(0, row, {0, 2000}));
        EXPECT_NEAR(bottom(), singleBottom, 1);
        // At the same group position the neighbour fits exactly and joins, so the second round
        // tries a group of two, which must stay above the tray both ways. The half pixel in 200.5
        // leaves room for rounding.
        lay(1, row, held.group->position());
        snap(*held.group);
        held.group->setPosition({0, 2000});
        keepIn(*held.group);
        EXPECT_THAT(bottom(), testing::AllOf(testing::Le(200.5), testing::Gt(180)));
    }
}

TEST_F(Groups, AGlideEndsWhenItsGroupIsGrabbedOrAbsorbed) {
    auto& grabbed = lay(0, 0, {1000, 0});
    grabbed.softConstrain(LIMITS, machine.loop);
    machine.runFor(100ms);
    grabbed.setDragging(true);
    const Point held = grabbed.position();
    EXPECT_LT(held.x, 1000);

    // This glide belongs to a group that is absorbed while it runs. Were it to go on, it could
    // still shift a piece that now follows another group.
    lay(1, 0, held).softConstrain(LIMITS, machine.loop);
    snap(grabbed);
    const double absorbedX = piece(1, 0).x;
    machine.runFor(400ms);
    EXPECT_EQ(grabbed.position(), held);
    EXPECT_EQ(piece(1, 0).x, absorbedX);
}

/// Three pieces of 80 by 60 pixels at (10, -20), each showing the same part of its page and of the picture.
class PieceMeshes : public testing::Test {
protected:
    PieceMeshes() {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            cells[i].index = i;
            auto& piece = *(pieces[i] = std::make_shared<JigsawPieceQuad>(cells[i]));
            piece.x = 10;
            piece.y = -20;
            piece.width = 80;
            piece.height = 60;
            piece.painted = {0, 0, 80, 60};
            piece.setUvs({0, 0, 0.8, 0.6});
            piece.uv2 = {0.1, 0.2, 0.5, 0.5};
        }
    }

    template <class Mesh>
    std::shared_ptr<Mesh> meshOfAll() {
        auto mesh = std::make_shared<Mesh>(engine.context());
        for (const auto& piece : pieces) {
            mesh->addQuad(piece);
        }
        mesh->createMesh();
        return mesh;
    }

    /// The vertices of the `index`th quad that the mesh wrote.
    static std::vector<float> quad(const zenth::Geometry& mesh, std::size_t index) {
        // The stride counts floats, not bytes: with 7 to a vertex, quad 1 starts at float 28.
        const std::size_t values = 4 * static_cast<std::size_t>(mesh.buffers.stride);
        const auto vertices = std::span(mesh.buffers.vertices).subspan(index * values, values);
        return {vertices.begin(), vertices.end()};
    }

    static auto are(const std::vector<float>& expected) {
        return testing::Pointwise(testing::FloatNear(1e-6), expected);
    }

    support::TestEngine engine;
    std::array<JigsawCell, 3> cells;
    std::array<std::shared_ptr<JigsawPieceQuad>, 3> pieces;
};

TEST_F(PieceMeshes, TheBoardDrawsTheVisiblePiecesAndLeavesOutTheirEmptyMargins) {
    pieces[0]->visible = pieces[2]->visible = true;
    pieces[2]->painted = {20, 10, 40, 30};
    const auto board = meshOfAll<PieceQuadBatch>();

    ASSERT_TRUE(board->drawable);
    EXPECT_EQ(board->buffers.vertices.size(), 2U * 4 * 7);
    EXPECT_THAT(board->buffers.indices, ElementsAre(0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4));
    // Corners go clockwise from the top left, each as x, y, z, the uv on the page and the uv on
    // the picture. Coordinates are doubled and y is turned upwards: the left edge 10 - 40 = -30 is
    // written as -60, and the top -20 - 30 = -50 as 100.
    EXPECT_THAT(quad(*board, 0), are({-60, 100, 0, 0,   0,   0.1, 0.2, 100, 100, 0, 0.8, 0,   0.5, 0.2,
                                      100, -20, 0, 0.8, 0.6, 0.5, 0.5, -60, -20, 0, 0,   0.6, 0.1, 0.5}));
    // The part that is drawn shows what it would show of the whole quad.
    EXPECT_THAT(quad(*board, 1), are({-20, 80, 0, 0.2, 0.1, 0.2, 0.25, 60,  80, 0, 0.6, 0.1, 0.4, 0.25,
                                      60,  20, 0, 0.6, 0.4, 0.4, 0.4,  -20, 20, 0, 0.2, 0.4, 0.2, 0.4}));

    for (const auto& piece : pieces) {
        piece->visible = false;
    }
    board->createMesh();
    EXPECT_FALSE(board->drawable);
}

TEST_F(PieceMeshes, TheTrayShrinksItsPiecesAndTheShadowsFollowTheDrag) {
    pieces[1]->inTray = pieces[2]->inTray = false;
    pieces[1]->visibleInShadow = true;
    // Built by hand, since meshOfAll would write the vertices before the scale could be set. The
    // quad shrinks about its centre: its left edge is 10 - 20 = -10, written as -20.
    auto tray = std::make_shared<PieceTrayQuadBatch>(engine.context());
    tray->scale = 0.5;
    for (const auto& piece : pieces) {
        tray->addQuad(piece);
    }
    tray->createMesh();
    const auto shadows = meshOfAll<ShadowedPieceQuadBatch>();

    EXPECT_EQ(tray->buffers.vertices.size(), 4U * 7);
    EXPECT_THAT(quad(*tray, 0), are({-20, 70, 0, 0,   0,   0.1, 0.2, 60,  70, 0, 0.8, 0,   0.5, 0.2,
                                     60,  10, 0, 0.8, 0.6, 0.5, 0.5, -20, 10, 0, 0,   0.6, 0.1, 0.5}));
    EXPECT_EQ(shadows->buffers.vertices.size(), 4U * 5);
    EXPECT_THAT(quad(*shadows, 0),
                are({-60, 100, 0, 0, 0, 100, 100, 0, 0.8, 0, 100, -20, 0, 0.8, 0.6, -60, -20, 0, 0, 0.6}));
}

}  // namespace
}  // namespace jigsaw
