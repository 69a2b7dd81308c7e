#include <gtest/gtest.h>

#include "desktop/paint/SdlImageCodec.h"

namespace {

const desktop::SdlImageCodec codec;

TEST(SdlImageCodec, KeepsAPictureThroughPngAndNearlyThroughJpeg) {
    core::Image image(33, 16, 0xFFC08040);
    image.fillRect(0, 0, 3, 2, core::premultiply(0xFF8000, 0x40));
    image.fillRect(3, 0, 3, 2, 0);
    EXPECT_EQ(codec.decode(codec.encodePng(image)), image);

    const auto photo = codec.decode(codec.encodeJpeg(image, 90)).value();
    EXPECT_EQ(photo.width(), 33);
    for (const unsigned shift : {0, 8, 16, 24}) {
        EXPECT_NEAR(photo.pixel(30, 10) >> shift & 0xFFU, image.pixel(30, 10) >> shift & 0xFFU, 3);
    }
}

TEST(SdlImageCodec, RefusesWhatIsCutShortHugeOrOfAnotherKind) {
    const core::Image image(64, 64, 0xFF336699);
    const auto jpeg = codec.encodeJpeg(image, 70);
    for (const auto& file : {codec.encodePng(image), jpeg}) {
        for (const std::size_t length : {std::size_t{0}, std::size_t{20}, file.size() - 30}) {
            EXPECT_FALSE(codec.decode(std::span(file).first(length))) << length;
        }
    }
    auto huge = jpeg;
    const auto frame = core::asText(huge).find("\xFF\xC0");
    huge.at(frame + 5) = huge.at(frame + 7) = 0x3F;
    EXPECT_FALSE(codec.decode(huge));
    EXPECT_FALSE(codec.decode(core::asBytes("P1 1 1 0")));
}

}  // namespace
