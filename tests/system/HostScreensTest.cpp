#include <thread>

#include <gmock/gmock.h>

#include "core/Text.h"
#include "platform/io/Files.h"
#include "standin/StandInServices.h"
#include "system_support/RunningGame.h"

namespace {

using namespace std::chrono_literals;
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

TEST(HostScreens, TheBackKeyAnswersTheRewardedScreensAndNeverReachesTheGame) {
    // On the host's canvas of 1024 x 600, which the window shows at 1.25 times.
    constexpr double SCALE = 1.25;
    constexpr core::Point SURE{630, 432};
    constexpr core::Point WATCH{630, 432};
    constexpr core::Point SUCCEED{612, 358};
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
    // The test video's overlay has no button that only closes it.
    const auto choosing = game.waitUntilStill();
    game.pressKey("Escape");
    EXPECT_EQ(game.waitUntilStill(), choosing);

    game.click(SUCCEED * SCALE);
    ASSERT_TRUE(game.waitForOutput("RewardAdManager: Starting Close Timer")) << game.output();
    game.pressKey("Escape");
    // Well before the screen would close by itself.
    ASSERT_TRUE(game.waitForOutput("RewardAdManager: resumeInput", 3s)) << game.output();

    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(game.process().running());
    EXPECT_THAT(game.output(), Not(HasSubstr("qmUserPressedBackButton")));
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST(HostScreens, ThePickerFillsAWindowOfAnotherShapeFromTheFirstFrame) {
    // The picker's play button, on its canvas of 1024 x 600, which a window of 1920 x 1080 shows 1.8 times as large
    // and 38.4 pixels from its left edge.
    constexpr core::Point PLAY{38.4 + 310 * 1.8, 380 * 1.8};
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
