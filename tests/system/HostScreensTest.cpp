#include <gmock/gmock.h>

#include "core/Text.h"
#include "platform/io/Files.h"
#include "standin/StandInServices.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;
using testing::HasSubstr;
using testing::Not;

/// The developer edition, without its console, and with a game that asks for a rewarded video at once and quits if
/// it hears the back key.
std::filesystem::path rewardedEdition(const TemporaryFolder& folder) {
    const auto edition = folder.path() / "rewarded";
    std::filesystem::copy(editionFolder("developer"), edition, std::filesystem::copy_options::recursive);
    std::filesystem::copy_file(REWARDED_GAME, edition / "game.so", std::filesystem::copy_options::overwrite_existing);
    const auto description = platform::readFile(edition / "application.xml").value();
    platform::writeFileAtomically(
        edition / "application.xml",
        core::asBytes(core::replaceAll(core::asText(description), "<furtherWindows>true", "<furtherWindows>false")));
    return edition;
}

TEST(HostScreens, TheBackKeyOverTheRewardedScreensReachesTheGame) {
    // On the host's canvas of 1024 x 600, which the window stretches 1.25 times both ways.
    constexpr double SCALE = 1.25;
    constexpr core::Point SURE{630, 432};
    constexpr core::Point WATCH{630, 432};
    const VirtualDisplay display;
    const TemporaryFolder folder;
    RunningGame game(display, {.applicationFolder = rewardedEdition(folder), .size = core::Size{1280, 750}});
    ASSERT_TRUE(game.waitForOutput("optIn Overlay load complete") && game.waitForOutput("RewardAdManager::showOptIn"))
        << game.output();
    game.waitUntilStill();

    for (const auto point : {SURE, WATCH}) {
        game.click(point * SCALE);
        game.waitUntilStill();
    }
    ASSERT_TRUE(game.waitForOutput("rewardedVideoTesting Showing Menu")) << game.output();
    // The game quits when it hears the key; the video it was watching has no result.
    game.pressKey("Escape");
    EXPECT_EQ(game.process().waitForExit(), 0) << game.output();
    EXPECT_THAT(game.output(), HasSubstr("qmUserPressedBackButton"));
    EXPECT_THAT(game.output(), Not(HasSubstr("rewardVideo")));
}

TEST(HostScreens, ThePickerFillsAWindowOfAnotherShapeFromTheFirstFrame) {
    // The picker's play button, on its canvas of 1024 x 600, which a window of 1920 x 1080 stretches 1.875 times
    // across and 1.8 times down.
    constexpr core::Point PLAY{310 * 1.875, 380 * 1.8};
    const VirtualDisplay display;
    tools::StandInServices services;
    services.serveFolder(editionFolder("picker") / "services");
    RunningGame game(display, {.applicationFolder = editionFolder("picker"),
                               .size = core::Size{1920, 1080},
                               .environment = {{"JIGSAW_SERVICES", services.address()}}});
    ASSERT_TRUE(game.waitForOutput("showingAd")) << game.output();
    const auto shown = game.waitUntilStill();
    // The table reaches every corner; nothing shows the stage's own colour.
    constexpr core::Pixel STAGE = 0xFF3A2214;
    for (const auto& [x, y] : {std::pair{2, 2}, {1917, 2}, {2, 1077}, {1917, 1077}, {1500, 900}}) {
        SCOPED_TRACE(x);
        EXPECT_NE(shown.pixel(x, y) | 0xFF000000U, STAGE);
        EXPECT_NE(shown.pixel(x, y) & 0xFFFFFFU, 0U);
    }
    game.click(PLAY);
    EXPECT_TRUE(game.waitForOutput("Game state is:main_menu")) << game.output();
    EXPECT_EQ(game.closeWindow(), 0);
}

}  // namespace
