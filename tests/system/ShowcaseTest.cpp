#include <gmock/gmock.h>

#include "standin/StandInServices.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace std::chrono_literals;
using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;

/// A store build in a real window, on the simulated device and the stand-in services.
struct Showcase : testing::Test {
    static constexpr std::string_view MORE_GAMES_PAGE = "/moregames//v/2/googleplay/com.quillmoor.jigsaw.showcase/";
    /// On the canvas of the host's screens.
    static constexpr core::Point NOTIFICATION_TOGGLE{750, 70};
    static constexpr core::Point NEWSLETTER_BUTTON{80, 78};
    static constexpr core::Point NEWSLETTER_DECLINED{394, 432};

    void SetUp() override {
        services.serveFolder(folder / "services");
        ASSERT_TRUE(game.waitForOutput("showingAd")) << game.output();
        game.waitUntilStill();
    }

    [[nodiscard]] bool waitForColour(core::Pixel colour) {
        return game.waitForPicture([&](const core::Image& shown) { return shown.pixel(20, 20) == colour; });
    }

    const std::filesystem::path folder = editionFolder("showcase");
    VirtualDisplay display;
    tools::StandInServices services;
    RunningGame game{display, {.applicationFolder = folder, .environment = {{"JIGSAW_SERVICES", services.address()}}}};
    MenuDriver menus{game, folder};
};

TEST_F(Showcase, PromotesItsWayAlongTheMainRoad) {
    const auto advert = menus.areaOf("advert_box").centre();
    game.click(advert);
    menus.choose("ad_next_game_button");
    game.click(advert);
    ASSERT_TRUE(eventually([&] { return game.openedLinks().size() == 2; })) << game.output();
    EXPECT_NE(game.openedLinks()[0], game.openedLinks()[1]);

    menus.choose(menus.fromCanvas(NOTIFICATION_TOGGLE));
    EXPECT_TRUE(eventually(
        [&] { return core::contains(services.requests("/settings/").back().body, R"("notifyJigsaw":"false")"); }));

    // The first main menu asked for one advert, and each return from a puzzle asks for two.
    for (int puzzle = 0; puzzle < 4; ++puzzle) {
        menus.choose("play_button");
        menus.choose("easy_button");
        game.click(menus.firstThumbnail());
        ASSERT_TRUE(game.waitForOutput("Game state is:playing") && game.waitForOutput("Upload Texture"))
            << game.output();
        // The board takes the back key only once its entry has finished. A key taken on a busy machine may show the
        // main menu's advert late, and one more key there would quit: so wait well past the entry before pressing
        // again.
        ASSERT_TRUE(eventually([&] {
            game.pressKey("Escape");
            return game.waitForOutput("showingAd", 3s);
        })) << game.output();
    }
    // Now the newsletter's offer shows, until the player answers it.
    const auto offered = game.waitUntilStill();
    game.click(menus.fromCanvas(NEWSLETTER_DECLINED));
    ASSERT_TRUE(game.waitForPicture([&](const core::Image& shown) { return shown != offered; })) << game.output();
    game.click(menus.fromCanvas(NEWSLETTER_BUTTON));
    ASSERT_TRUE(eventually([&] { return game.openedLinks().size() == 3; })) << game.output();
    EXPECT_THAT(game.openedLinks().back(), HasSubstr("?subject=Newsletter%20Sign%20Up%20From%20-%20Jigsaw"));
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST_F(Showcase, TheMoreGamesPageOpensLinksOutsideAndClosesItself) {
    constexpr core::Pixel PAGE = 0xFF123456;
    services.route(std::string(MORE_GAMES_PAGE), {.body = R"(<body style="margin: 0">
        <style>a { float: left; width: 50%; height: 100vh; background: #123456 }</style>
        <a href="http://elsewhere.example/game"></a><a href="http://wrapper.close/"></a>)",
                                                  .contentType = "text/html"});
    game.click(menus.areaOf("more_games_button").centre());
    ASSERT_TRUE(waitForColour(PAGE)) << game.output();

    game.click({300, 300});
    ASSERT_TRUE(eventually([&] { return !game.openedLinks().empty(); }));
    EXPECT_THAT(game.openedLinks(), ElementsAre("http://elsewhere.example/game"));
    EXPECT_EQ(game.waitUntilStill().pixel(20, 20), PAGE);

    game.click({900, 400});
    EXPECT_TRUE(game.waitForOutput("qmwMoreGamesDismissed"));
    EXPECT_NE(game.waitUntilStill().pixel(20, 20), PAGE);
    EXPECT_EQ(game.closeWindow(), 0);
}

TEST_F(Showcase, AMoreGamesPageThatDoesNotLoadSaysSoAndClosesOnAClick) {
    services.route(std::string(MORE_GAMES_PAGE), {.status = 503});
    game.click(menus.areaOf("more_games_button").centre());
    // "Loading..." is one short line; only the error's second line reaches this far.
    ASSERT_TRUE(game.waitForPicture([](const core::Image& shown) {
        const auto line = shown.row(shown.height() / 2 + 27).subspan(shown.width() / 2 - 150, 100);
        return shown.pixel(20, 20) == 0xFFF3F3F3 && std::ranges::min(line) < 0xFF808080;
    }));
    game.click({300, 300});
    EXPECT_TRUE(game.waitForOutput("qmwMoreGamesDismissed"));
}

}  // namespace
