/*
 * Checks a budget of 1000 pixels through the leases it hands out. An image holds the lease that
 * covers its pixels and shares it with its copies, so the count falls when the last copy goes. A
 * refusal shows as an empty lease and a logged line. The last fixture adds a graphics context,
 * where a texture of a decoded picture takes a second share of the same budget.
 */
#include <gmock/gmock.h>

#include "platform/PictureBudget.h"
#include "platform/gpu/GpuContext.h"
#include "support/TestPlatform.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::size_t ROOM = 1000;

struct PictureBudgetTest : testing::Test {
    /// A decoded picture of `pixels`, or an empty image where the budget refuses it.
    core::Image decoded(int pixels, std::string_view what) {
        auto lease = budget.reserve(pixels, what);
        if (!lease) {
            return {};
        }
        core::Image image(pixels, 1);
        image.hold(std::move(lease));
        return image;
    }

    support::RecordingLog log;
    PictureBudget budget{log, ROOM};
};

TEST_F(PictureBudgetTest, HoldsAPicturesPixelsUntilItsLastCopyGoes) {
    auto first = std::make_optional(decoded(600, "first.png"));
    auto copy = std::make_optional(*first);
    EXPECT_EQ(budget.held(), 600);
    EXPECT_EQ(*copy, core::Image(600, 1)) << "the lease is no part of the picture";
    first.reset();
    EXPECT_EQ(budget.held(), 600);
    copy.reset();
    EXPECT_EQ(budget.held(), 0);
    EXPECT_EQ(budget.highWater(), 600);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(PictureBudgetTest, RefusesWhatWouldPassItInOneLineNamingWhatAsked) {
    const auto held = decoded(600, "first.png");
    // The temporary picture dies with this statement, so its 400 pixels are free again when the
    // next line asks for 401.
    EXPECT_TRUE(decoded(400, "second.png").lease()) << "exactly the budget is within it";
    EXPECT_FALSE(decoded(401, "the advert tarnwick").lease());
    ASSERT_THAT(log.errors, ElementsAre(HasSubstr("The picture budget refuses the advert tarnwick")));
    EXPECT_THAT(log.errors[0], HasSubstr("401 pixels would pass the 400 of 1000 that are left"));
    EXPECT_EQ(budget.held(), 600);
}

TEST_F(PictureBudgetTest, ALeaseThatOutlivesItsBudgetGoesQuietly) {
    auto gone = std::make_unique<PictureBudget>(log, ROOM);
    const auto lease = gone->reserve(10, "late.png");
    gone.reset();
    // With no budget left to ask, the answer is an empty lease and, unlike a refusal, no logged
    // line.
    EXPECT_FALSE(lease->again("a texture of late.png"));
    EXPECT_THAT(log.errors, IsEmpty());
}

/// The software driver keeps a copy of what it is given, so a texture takes the budget that its pixels do.
struct TextureBudget : PictureBudgetTest, support::TestPlatform {
    TextureBudget() {
        gpu.requestContext();
        settle();
    }

    GpuContext& context() { return *gpu.context(); }
};

TEST_F(TextureBudget, ATextureOfADecodedPictureTakesItsOwnShareWhileItLives) {
    const auto picture = decoded(400, "board.jpg");
    auto texture = context().createTexture(picture);
    EXPECT_EQ(budget.held(), 800);
    // 800 pixels are held, and another 400 would make 1200.
    EXPECT_THROW((void)context().createTexture(picture), GpuRefusal);
    // Both base classes have a member of this name, so it has to be qualified.
    EXPECT_THAT(PictureBudgetTest::log.errors, ElementsAre(HasSubstr("refuses a texture of board.jpg")));
    texture.reset();
    EXPECT_EQ(budget.held(), 400);
    // What was never decoded is not counted.
    const auto drawn = context().createTexture(core::Image(800, 1));
    // Had the drawn texture been counted, 400 and 800 would have passed the budget and thrown.
    EXPECT_EQ(budget.held(), 400);
}

}  // namespace
}  // namespace platform
