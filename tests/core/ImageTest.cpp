/*
 * Tests pixel images at their limits: sizes, reads and fills that reach outside, premultiplying,
 * cropping, and the expansion of one- and two-byte pixels to full ones. A pixel has its alpha in
 * the top byte, and 0 is fully transparent, which is also what reads outside an image give.
 */
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/Image.h"

namespace core {
namespace {

constexpr Pixel INK = 0xFF102030;

// An image may have a side of 0 and then holds no pixels, whatever its other side. Negative sides
// and those above MAX_SIDE throw.
TEST(Image, RefusesImpossibleSidesAndReadsNothingOutside) {
    const struct {
        int width, height;
        bool made;
    } cases[] = {{0, 0, true},       {0, 7, true},   {Image::MAX_SIDE, 1, true},
                 {-1, 4, false},     {4, -1, false}, {Image::MAX_SIDE + 1, 1, false},
                 {1, INT_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        if (!c.made) {
            EXPECT_THROW(Image(c.width, c.height), std::invalid_argument);
            continue;
        }
        const Image image(c.width, c.height, INK);
        EXPECT_EQ(image.pixels().size(), static_cast<std::size_t>(c.width) * c.height);
        EXPECT_EQ(image.empty(), c.width == 0);
    }

    const Image image(3, 2, INK);
    EXPECT_EQ(image.pixel(2, 1), INK);
    for (const auto& [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(image.pixel(x, y), 0U) << x << ',' << y;
    }
}

// On the 5 by 4 image, a 3 by 3 fill at -2,-2 reaches only pixel 0,0, and a 10 by 10 fill at 3,2
// covers 2 * 2 = 4. The INT_MAX rows need care: 1 + INT_MAX does not fit an int, yet the fill must
// still cover columns 1 to 4.
TEST(Image, FillsOnlyWhatLiesInside) {
    const struct {
        int x, y, width, height;
        int filled;
        Pixel corner;
    } cases[] = {
        {1, 1, 2, 2, 4, 0},
        {-2, -2, 3, 3, 1, INK},
        {3, 2, 10, 10, 4, 0},
        {0, 0, 0, 5, 0, 0},
        {2, 2, -3, 4, 0, 0},
        {9, 0, 2, 2, 0, 0},
        {1, 0, INT_MAX, 1, 4, 0},
        {INT_MIN, 0, INT_MAX, 6, 0, 0},
        {-1, INT_MIN, 2, INT_MAX, 0, 0},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
        {0, 1, 1, INT_MAX, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ',' << c.y << ' ' << c.width << " x " << c.height);
        Image image(5, 4);
        image.fillRect(c.x, c.y, c.width, c.height, INK);
        EXPECT_EQ(std::ranges::count(image.pixels(), INK), c.filled);
        EXPECT_EQ(image.pixel(0, 0), c.corner);
    }
}

// At alpha 127 the channels 1, 2 and 3 become 0.498, 0.996 and 1.494, which round to 0, 1 and 1.
// The last row has a filled top byte in its colour, which must not disturb the result.
TEST(Image, PremultipliesRoundingToTheNearestStep) {
    const struct {
        std::uint32_t rgb;
        std::uint8_t alpha;
        Pixel pixel;
    } cases[] = {{0xFF8000, 255, 0xFFFF8000}, {0xFFFFFF, 0, 0},          {0xFFFFFF, 128, 0x80808080},
                 {0x010203, 127, 0x7F000101}, {0xABCDEF, 1, 0x01010101}, {0xFF123456, 255, 0xFF123456}};
    for (const auto& c : cases) {
        EXPECT_EQ(premultiply(c.rgb, c.alpha), c.pixel) << std::hex << c.rgb << ' ' << int{c.alpha};
    }
}

TEST(Image, CropsToItsRectangleAndIsTransparentBeyond) {
    Image image(4, 3);
    image.fillRect(1, 1, 2, 2, INK);
    const Image inner = cropped(image, 1, 1, 2, 2);
    EXPECT_TRUE(std::ranges::all_of(inner.pixels(), [](Pixel pixel) { return pixel == INK; }));
    const Image over = cropped(image, 2, -1, 4, 3);
    // The crop takes columns 2 to 5 of rows -1 to 1. Only source pixel 2,1 is inked there, and it
    // lands in column 0 of the third row, index 2 * 4 + 0 = 8.
    EXPECT_TRUE(std::ranges::equal(over.pixels(), std::vector<Pixel>{0, 0, 0, 0, 0, 0, 0, 0, INK, 0, 0, 0}));
    EXPECT_TRUE(cropped(image, 9, 9, 2, 1).pixels()[0] == 0);
}

TEST(ChannelImage, ExpandsToGreyOrBlackWithItsAlpha) {
    using enum ChannelImage::Channels;
    // Grey is copied unscaled into all three colour channels: 0x10 with alpha 0x40 gives
    // 0x40101010. Alpha alone gives black.
    const struct {
        ChannelImage::Channels channels;
        std::vector<std::uint8_t> bytes;
        std::vector<Pixel> expanded;
    } cases[] = {{GreyAlpha, {0x80, 0xFF, 0x10, 0x40, 0, 0}, {0xFF808080, 0x40101010, 0}},
                 {Alpha, {0xFF, 0x33, 0}, {0xFF000000, 0x33000000, 0}}};
    for (const auto& c : cases) {
        ChannelImage image(3, 1, c.channels);
        // Must stop the test on a mismatch, since the copy below would otherwise write past the
        // row.
        ASSERT_EQ(image.row(0).size(), c.bytes.size());
        std::ranges::copy(c.bytes, image.row(0).begin());
        EXPECT_TRUE(std::ranges::equal(image.expanded().pixels(), c.expanded)) << image.bytesPerPixel();
    }
    EXPECT_THROW(ChannelImage(-1, 1, Alpha), std::invalid_argument);
    EXPECT_THROW(ChannelImage(1, Image::MAX_SIDE + 1, GreyAlpha), std::invalid_argument);
}

}  // namespace
}  // namespace core
