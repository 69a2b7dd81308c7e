/*
 * Runs the codec over generated and shipped pictures and compares what comes back in pixels,
 * sizes, log lines and budget. The fixture ties one log, one budget and one codec together, and
 * its decode turns a refusal into an empty optional that the tests check. The budget tests build a
 * second, smaller budget on the same log, so that refusals can be provoked with small files and
 * read back from the log. Expected pixels come from the picture that was encoded, or from
 * SDL_image for the shipped files.
 */
#include <filesystem>
#include <set>

#include <SDL_image.h>
#include <gmock/gmock.h>

#include "desktop/Owned.h"
#include "desktop/paint/SdlImageCodec.h"
#include "desktop/paint/SdlSurface.h"
#include "platform/PictureBudget.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "support/ImageFixtures.h"
#include "support/JpegFixtures.h"
#include "support/VirtualLoop.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct SdlImageCodec : testing::Test {
    [[nodiscard]] std::optional<core::Image> decode(core::ByteView bytes) const {
        return codec.decode(bytes, {"the picture"});
    }

    // Members are initialised in the order they are declared, so the log has to stand before the
    // budget and the budget before the codec.
    support::RecordingLog log;
    platform::PictureBudget budget{log};
    const desktop::SdlImageCodec codec{budget};
};

TEST_F(SdlImageCodec, KeepsAPictureThroughPngAndNearlyThroughJpeg) {
    core::Image image(33, 16, 0xFFC08040);
    // Alpha 0x40 turns 0xFF8000 into the stored pixel 0x40402000. PNG keeps colours unmultiplied,
    // so this patch tests the division on the way out and the multiplication on the way back.
    image.fillRect(0, 0, 3, 2, core::premultiply(0xFF8000, 0x40));
    image.fillRect(3, 0, 3, 2, 0);
    EXPECT_EQ(decode(codec.encodePng(image)), image);

    // JPEG is lossy and has no alpha, so one pixel is compared, far from the two patches whose
    // edges would bleed into their blocks.
    const auto photo = decode(codec.encodeJpeg(image, 90)).value();
    EXPECT_EQ(photo.width(), 33);
    // The shift binds tighter than the mask: for 0xFFC08040 the steps compare 0x40, 0x80, 0xC0 and
    // the opaque alpha 0xFF, each on its own.
    for (const unsigned shift : {0, 8, 16, 24}) {
        EXPECT_NEAR(photo.pixel(30, 10) >> shift & 0xFFU, image.pixel(30, 10) >> shift & 0xFFU, 3);
    }
}

TEST_F(SdlImageCodec, RefusesWhatIsCutShortHugeOrOfAnotherKind) {
    const core::Image image(64, 64, 0xFF336699);
    const auto jpeg = codec.encodeJpeg(image, 70);
    for (const auto& file : {codec.encodePng(image), jpeg}) {
        // The lengths are an empty file, one that ends inside the PNG header chunk just after the
        // width, and one that lacks its last 30 bytes, more than PNG's closing chunk of 12. A file
        // must be longer than 30 bytes, or the unsigned subtraction would wrap.
        for (const std::size_t length : {std::size_t{0}, std::size_t{20}, file.size() - 30}) {
            EXPECT_FALSE(decode(std::span(file).first(length))) << length;
        }
    }
    // These begin with the signatures of PBM, GIF, BMP and WebP. Both ways in have to refuse them,
    // since a caller may ask for the header alone.
    for (const auto* other : {"P1 1 1 0", "GIF89a\x10\0\x10\0\0\0\0;", "BM\x3A\0\0\0\0\0\0\0\x36\0\0\0",
                              "RIFF\x1A\0\0\0WEBPVP8L\x0D\0\0\0\x2F\0\0\0\x10\x07\x10\x11\x11\x88\x88\xFE\x07\0"}) {
        EXPECT_FALSE(codec.readHeader(core::asBytes(other))) << other;
        EXPECT_FALSE(decode(core::asBytes(other))) << other;
    }
}

TEST_F(SdlImageCodec, LearnsTheSizeAsItsDecoderReadsItAndRefusesAHugeOneUndecoded) {
    const auto jpeg = codec.encodeJpeg(core::Image(16, 16, 0xFF336699), 70);
    // The width and height are what the header must report, even where decoding is refused. In the
    // fourth case 8193 x 4096 makes 33558528 pixels although neither side is as long as in the
    // cases before it.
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
        // The header is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
        EXPECT_EQ(decode(c.file).has_value(), c.decodes);
    }
}

/// As the program decoded before it read pictures itself: SDL_image, and then a copy whose colours are multiplied by
/// their alpha.
std::optional<core::Image> decodedBySdlImage(core::ByteView bytes) {
    // The stream reads straight from the caller's bytes without copying them, so they have to
    // outlive it.
    const desktop::Owned<SDL_RWops, SDL_RWclose> source(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    // The 0 leaves the stream open for its owner to close; a 1 would have it closed twice.
    const desktop::SdlSurface surface(IMG_Load_RW(source.get(), 0));
    return surface ? std::optional(desktop::toImage(*surface)) : std::nullopt;
}

TEST_F(SdlImageCodec, DecodesEveryShippedPictureToTheSamePixelsAsSdlImage) {
    // A set keeps one copy of a picture that ships in several places. It is ordered by content, so
    // the index in a failure's trace is a place in that order and not in the folder.
    std::set<core::Bytes> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(EDITIONS_FOLDER)) {
        const auto bytes = platform::readFile(entry.path());
        if (entry.path().extension() == ".pak") {
            for (auto& packed : platform::Pack::load(entry.path()).entries) {
                if (codec.readHeader(packed.data)) {
                    pictures.insert(std::move(packed.data));
                }
            }
        } else if (bytes && codec.readHeader(*bytes)) {
            pictures.insert(*bytes);
        }
    }
    // Without this a wrong folder would leave the set empty and the comparison below would pass
    // with nothing compared.
    ASSERT_GT(pictures.size(), 50);
    int index = 0;
    for (const auto& picture : pictures) {
        SCOPED_TRACE(index++);
        const auto expected = decodedBySdlImage(picture);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(decode(picture) == expected);
    }
}

TEST_F(SdlImageCodec, DecodesAPictureDrawnFarSmallerReducedToFit) {
    constexpr core::Pixel COLOUR = 0xFF3366CC;
    // No colour is above the alpha of 0x80, as a premultiplied pixel requires.
    constexpr core::Pixel SEE_THROUGH = 0x80102030;
    const auto png = [&](int width, int height, core::Pixel colour) {
        return codec.encodePng(core::Image(width, height, colour));
    };
    const auto jpeg = [&](int width, int height) { return codec.encodeJpeg(core::Image(width, height, COLOUR), 95); };
    // A side shrinks by a whole factor and rounds up: 1000 in 256 needs 4 and gives 250, while 10
    // in 4 needs 3 and gives 4, the last block being one pixel wide. JPEG first takes the largest
    // eighth that fits: 1000 x 2/8 is 250, and 1024 at 2/8 would be 256, over 200, so 1/8 gives
    // 128. For 8000 even 1/8 leaves 1000 x 2, which a factor of 4 brings to 250 x 1.
    const struct {
        const char* what;
        core::Bytes file;
        core::Size largest;
        int width, height;
        core::Pixel colour;
    } cases[] = {
        {"a PNG by a whole factor", png(1000, 600, COLOUR), {256, 256}, 250, 150, COLOUR},
        {"a PNG whose edges cut the blocks", png(10, 10, SEE_THROUGH), {4, 4}, 4, 4, SEE_THROUGH},
        {"a PNG that fits already", png(100, 60, COLOUR), {100, 60}, 100, 60, COLOUR},
        {"a JPEG by the library's eighths", jpeg(1000, 600), {256, 256}, 250, 150, COLOUR},
        {"a JPEG by eighths and then a whole factor", jpeg(8000, 16), {256, 256}, 250, 1, COLOUR},
        {"a progressive JPEG", support::progressiveJpeg(1024, 512, COLOUR & 0xFFFFFFU), {200, 200}, 128, 64, COLOUR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = codec.decode(c.file, {"the icon", c.largest}).value();
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        // The far corner lies in the blocks that the edges cut; averaging them over a full block's
        // area would make it too dark and too transparent.
        for (const auto pixel : {image.pixel(0, 0), image.pixel(c.width - 1, c.height - 1)}) {
            for (const unsigned shift : {0, 8, 16, 24}) {
                EXPECT_NEAR(pixel >> shift & 0xFFU, c.colour >> shift & 0xFFU, 2) << shift;
            }
        }
    }
}

TEST_F(SdlImageCodec, DecodesWithinTheBudgetAndHoldsItsShareUntilTheLastCopyGoes) {
    // Room for one picture of 100 x 100 but not for two: the first takes 10000 pixels and leaves
    // 5000.
    constexpr std::size_t ROOM = 15000;
    platform::PictureBudget small(log, ROOM);
    const desktop::SdlImageCodec within(small);
    const auto png = codec.encodePng(core::Image(100, 100, 0xFF336699));
    auto first = within.decode(png, {"first.png"});
    ASSERT_TRUE(first);
    EXPECT_EQ(small.held(), 10000);
    EXPECT_FALSE(within.decode(png, {"second.png"}));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("refuses second.png: its 10000 pixels would pass the 5000")));
    // The copy shares the pixels, so it adds nothing to the budget, and dropping the first handle
    // alone gives nothing back.
    auto copy = first;
    first.reset();
    EXPECT_EQ(small.held(), 10000);
    copy.reset();
    EXPECT_TRUE(within.decode(png, {"second.png"}));
}

/// A progressive file's coefficients are held whole while it is read, some 6 bytes a pixel beside the pixels made.
TEST_F(SdlImageCodec, BoundsTheDecodersWorkingMemoryByWhatTheBudgetHasLeft) {
    // The budget is 4194304 pixels and the picture has 2097152, so the pixels alone would fit.
    // They leave 2097152, which at 4 bytes each are the 8388608 bytes of the message, while the
    // coefficients need about 12582912.
    constexpr std::size_t ROOM = std::size_t{4} << 20U;
    platform::PictureBudget small(log, ROOM);
    const desktop::SdlImageCodec within(small);
    const auto progressive = support::progressiveJpeg(2048, 1024, 0x336699);
    EXPECT_FALSE(within.decode(progressive, {"huge.jpg"}));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("refuses huge.jpg: decoding it needs more than the 8388608 bytes")));
    // A decode that fails midway has to return the share it took for its pixels.
    EXPECT_EQ(small.held(), 0);
    // Reduced to 256 x 128 the picture takes 32768 pixels and leaves about 16.6 million bytes,
    // enough for the same coefficients.
    const auto reduced = within.decode(progressive, {"huge.jpg", core::Size{256, 256}});
    ASSERT_TRUE(reduced) << "the pixels made are few";
    EXPECT_EQ(reduced->width(), 256);
    EXPECT_EQ(small.held(), 256 * 128);
}

}  // namespace
