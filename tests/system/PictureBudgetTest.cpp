#include <csignal>
#include <filesystem>
#include <string>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/Log.h"
#include "desktop/paint/SdlImageCodec.h"
#include "platform/PictureBudget.h"
#include "platform/io/Files.h"
#include "standin/StandInServices.h"
#include "support/JpegFixtures.h"
#include "system_support/MemoryCeiling.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace support;

/// As long as the program is given to take in a whole feed.
constexpr auto FEED_TIME = 10s;

core::Bytes plainJpeg(int width, int height) {
    const core::Log log;
    platform::PictureBudget budget(log);
    return desktop::SdlImageCodec(budget).encodeJpeg(core::Image(width, height, 0xFF336699), 80);
}

/// The showcase, whose house-advert feed lists 64 adverts of one picture each.
struct HugeAdverts : testing::Test {
    void serveFeed(const core::Bytes& picture) {
        services.forgetRequests();
        std::string feed = "<adverts>";
        for (int i = 0; i < 64; ++i) {
            const auto path = fmt::format("/site/huge{}.jpg", i);
            services.route(path, {.body = std::string(core::asText(picture)), .contentType = "image/jpeg"});
            feed += fmt::format("<advert id='a{}' imageUrl='{}{}' link='{}/site/'/>", i, services.address(), path,
                                services.address());
        }
        services.route("/site/selector/ads/", {.body = feed + "</adverts>", .contentType = "text/xml"});
        services.serveFolder(folder / "services");
    }

    /// Runs the feed, and then the game still answers: it shows the main menu's next page and quits on SIGTERM. Gives
    /// all that the program wrote.
    std::string runFeed() {
        RunningGame game{display,
                         {.applicationFolder = folder, .environment = {{"JIGSAW_SERVICES", services.address()}}}};
        EXPECT_TRUE(game.waitForOutput("showingAd")) << game.output();
        EXPECT_TRUE(eventually([&] { return services.requests("/site/huge63.jpg").size() == 1; }, FEED_TIME));
        // Every picture has been decoded, or refused, by the time that the window comes to rest.
        game.waitUntilStill();
        const MenuDriver menus(game, folder);
        menus.choose("play_button");
        expectWithinMemoryCeiling(game.process());
        EXPECT_EQ(game.kill(SIGTERM), 0);
        return game.output();
    }

    const fs::path folder = editionFolder("showcase");
    VirtualDisplay display;
    tools::StandInServices services;
};

/// An advert's picture is decoded reduced to the size that adverts are made at, so that all of them fit.
TEST_F(HugeAdverts, PicturesOfTheLargestSizeOrAQuarterOfItAreDecodedReduced) {
    for (const auto side : {4096, 2048}) {
        SCOPED_TRACE(side);
        serveFeed(plainJpeg(2 * side, side));
        EXPECT_THAT(runFeed(), testing::Not(testing::HasSubstr("The picture budget refuses")));
    }
}

/// Whose coefficients the decoder would hold whole, at some 6 bytes a pixel, however small it makes the picture.
TEST_F(HugeAdverts, ProgressivePicturesAreRefusedForTheDecodersWorkingMemory) {
    serveFeed(progressiveJpeg(8192, 4096, 0x336699));
    EXPECT_THAT(runFeed(), testing::HasSubstr("The picture budget refuses the picture of the advert a63: decoding it "
                                              "needs more than the"));
}

/// A copy of the showcase in which the more-games page is the packaged picture, and that picture and the window's icon
/// are progressive JPEGs of the largest size.
TEST(HugePackagedPictures, AreDecodedReducedOrRefusedWithinTheBudget) {
    const TemporaryFolder copy;
    const auto folder = copy / "showcase";
    fs::copy(editionFolder("showcase"), folder, fs::copy_options::recursive);
    const auto huge = progressiveJpeg(8192, 4096, 0x336699);
    for (const auto* name : {"icon.png", "moregamesL.jpg"}) {
        platform::writeFileAtomically(folder / name, huge);
    }
    auto description = platform::readTextFile(folder / "application.xml").value();
    description.insert(description.find("</description>"), "<text xml:lang=\"loc\">true</text>");
    platform::writeFileAtomically(folder / "application.xml", core::asBytes(description));

    const VirtualDisplay display;
    tools::StandInServices services;
    services.serveFolder(folder / "services");
    RunningGame game{display, {.applicationFolder = folder, .environment = {{"JIGSAW_SERVICES", services.address()}}}};
    const MenuDriver menus(game, folder);
    menus.waitForMainMenu();
    EXPECT_THAT(game.output(), testing::HasSubstr("The picture budget refuses icon.png"));
    game.click(menus.areaOf("more_games_button").centre());
    ASSERT_TRUE(game.waitForOutput("The picture budget refuses moregamesL.jpg")) << game.output();
    expectWithinMemoryCeiling(game.process());
    EXPECT_EQ(game.kill(SIGTERM), 0);
}

}  // namespace
