#include <gmock/gmock.h>

#include "standin/StandInServices.h"
#include "support/MenuPlaces.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;

constexpr std::string_view MAIN_MENU = "Game state is:main_menu";
constexpr core::Size REFERENCE{1024, 600};

void clickSimulateBackButton(const VirtualDisplay& display) {
    display.xdotool(
        {"mousemove", "--window", std::to_string(display.window("Test console").id), "100", "620", "click", "1"});
}

TEST(DeveloperEdition, ShowsATestMessageAndSendsTheBackMessageFromItsConsole) {
    constexpr core::Point ON_THE_MESSAGE{580, 160};
    const VirtualDisplay display({2400, 1200});
    RunningGame game(display, {.applicationFolder = editionFolder("developer"), .size = REFERENCE});
    const MenuDriver menus(game, editionFolder("developer"));
    menus.waitForMainMenu();
    const auto withMessage = game.waitUntilStill();
    game.click(ON_THE_MESSAGE);
    EXPECT_TRUE(game.waitForPicture([&](const core::Image& picture) { return picture != withMessage; }));

    menus.choose("play_button");
    menus.choose("easy_button");
    ASSERT_TRUE(game.waitForOutput("Game state is:level_select")) << game.output();

    // The console's button sends the game its message alone, and this game reads the key itself, so it stays on the
    // pictures; the key then goes to the difficulties, to the main menu, and out.
    clickSimulateBackButton(display);
    ASSERT_TRUE(game.waitForOutput("Simulating Device Back Button")) << game.output();
    ASSERT_TRUE(game.waitForOutput("We tell the game back was pressed")) << game.output();
    game.setFocused(true);
    for (int step = 0; step < 2; ++step) {
        game.pressKey("Escape");
        ASSERT_TRUE(game.waitForOutput("Back Button Pressed:")) << game.output();
    }
    game.waitUntilStill();
    EXPECT_THAT(game.output(), testing::Not(testing::HasSubstr("Game Quit."))) << "on the main menu";
    game.pressKey("Escape");
    ASSERT_TRUE(game.waitForOutput("Game Quit.")) << game.output();
    EXPECT_EQ(game.process().waitForExit(), 0);
}

TEST(PickerEdition, UpdatesItsContentAndRunsTheGameTwice) {
    const VirtualDisplay display;
    const TemporaryFolder storage;
    tools::StandInServices services;
    services.serveFolder(editionFolder("picker") / "services");
    RunningGame game(display, {.applicationFolder = editionFolder("picker"),
                               .storageFolder = storage.path(),
                               .size = REFERENCE,
                               .environment = {{"JIGSAW_SERVICES", services.address()}}});
    ASSERT_TRUE(game.waitForOutput("[DailyUpdater] Load complete")) << game.output();
    EXPECT_THAT(game.output(), testing::Not(testing::HasSubstr("was not updated")));

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(game.waitForOutput("showingAd")) << game.output();
        game.click(landscape::PICKER_GAME);
        ASSERT_TRUE(game.waitForOutput(MAIN_MENU)) << game.output();
        game.pressKey("Escape");
        ASSERT_TRUE(game.waitForOutput("Game Quit.")) << game.output();
    }
    game.click(landscape::PICKER_QUIT);
    EXPECT_EQ(game.process().waitForExit(), 0) << game.output();
}

}  // namespace
