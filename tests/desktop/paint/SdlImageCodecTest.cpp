#include <gtest/gtest.h>

#include "desktop/paint/SdlImageCodec.h"
#include "support/ImageFixtures.h"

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
    for (const auto* other : {"P1 1 1 0", "GIF89a\x10\0\x10\0\0\0\0;", "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0",
                              "RIFF\x1A\0\0\0WEBPVP8L\x0D\0\0\0\x2F\0\0\0\x10\x07\x10\x11\x11\x88\x88\xFE\x07\0"}) {
        EXPECT_FALSE(codec.readHeader(core::asBytes(other))) << other;
        EXPECT_FALSE(codec.decode(core::asBytes(other))) << other;
    }
}

TEST(SdlImageCodec, LearnsTheSizeAsItsDecoderReadsItAndRefusesAHugeOneUndecoded) {
    const auto jpeg = codec.encodeJpeg(core::Image(16, 16, 0xFF336699), 70);
    const struct {
        const char* what;
        core::Bytes file;
        std::size_t width, height;
        bool decodes;
    } cases[] = {
        {"a plain JPEG", jpeg, 16, 16, true},
        {"a JPEG made to look small", support::jpegDisguising(jpeg, 16384, 16384), 16384, 16384, false},
        {"a JPEG wider than any side", support::jpegDisguising(jpeg, 40000, 40000), 40000, 40000, false},
        {"a JPEG within the sides but of too many pixels", support::jpegDisguising(jpeg, 8193, 4096), 8193, 4096,
         false},
        {"a PNG bomb", support::pngClaiming(16384, 16384), 16384, 16384, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto header = codec.readHeader(c.file);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_EQ(codec.decode(c.file).has_value(), c.decodes);
    }
}

}  // namespace
