#include <fstream>
#include <functional>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/Serialisation.h"
#include "core/Text.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "standin/StandInServices.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;

/// What a clean game peaks at is 150 to 190 MiB; hostile content may not take it past this.
constexpr double MAX_PEAK_MIB = 400;

/// The most that the process has held resident so far, as the kernel counts it.
double peakResidentMib(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    std::string field;
    double kib = 0;
    while (status >> field && field != "VmHWM:") {
    }
    status >> kib;
    return kib / 1024;
}

/// A downloaded copy of the showcase's overlay that shows at the main menu with this one menu.
platform::Pack overlay(const std::string& menu) {
    const auto xml = R"(<promotion><config visibleOn="main_menu" defaultMenu="root"/><menu id="root">)" + menu +
                     "</menu></promotion>";
    return {{{"notifyDynamic.xml", core::toBytes(xml)}}};
}

/// The showcase edition, on the stand-in services, with `pack` in its application storage.
struct FrameBudget : testing::Test {
    FrameBudget() { services.serveFolder(folder / "services"); }

    void start(const platform::Pack& pack) {
        platform::writeFileAtomically(storage / "files/notifyDynamic.pak", pack.serialise());
        menus.reset();
        game.emplace(display, GameOptions{.applicationFolder = folder,
                                          .storageFolder = storage.path(),
                                          .environment = {{"JIGSAW_SERVICES", services.address()}}});
        menus.emplace(*game, folder);
        menus->waitForMainMenu();
    }

    /// The game still answers the player, and has kept within its memory.
    void expectPlayable() {
        menus->choose("play_button");
        menus->choose("easy_button");
        ASSERT_TRUE(game->waitForOutput("Game state is:level_select")) << game->output();
        EXPECT_LT(peakResidentMib(game->process().id()), MAX_PEAK_MIB);
        EXPECT_EQ(game->closeWindow(), 0);
    }

    const std::filesystem::path folder = editionFolder("showcase");
    const TemporaryFolder storage;
    VirtualDisplay display;
    tools::StandInServices services;
    std::optional<RunningGame> game;
    std::optional<MenuDriver> menus;
};

TEST_F(FrameBudget, AMenuThatSetsThousandsOfKeysStoresAndSendsThemOnce) {
    std::string actions;
    for (int value = 0; value < 1000; ++value) {
        actions += fmt::format("setVar,k,{};", value);
    }
    for (int key = 0; key < 1000; ++key) {
        actions += fmt::format("setVar,key{},1;", key);
    }
    start(overlay(fmt::format(R"(<enterAction action="{}"/>)", actions)));

    const auto sent = [&] {
        return std::ranges::count_if(services.requests("/settings/"),
                                     [](const auto& request) { return core::contains(request.body, "key999"); });
    };
    ASSERT_TRUE(eventually([&] { return sent() > 0; })) << game->output();
    expectPlayable();
    EXPECT_EQ(sent(), 1);
    bool stored = false;
    for (const auto& file : std::filesystem::directory_iterator(storage / "stores")) {
        const auto table = core::parseCbor(platform::readFile(file.path()).value());
        stored = stored ||
                 (table && table->member("key999") == core::Value("1") && table->member("k") == core::Value("999"));
    }
    EXPECT_TRUE(stored);
}

TEST_F(FrameBudget, AnOverlayTooCostlyToPaintIsRefusedAndTheCostliestAllowedIsPainted) {
    const auto shadows = [](int count) {
        std::string filters;
        for (int shadow = 0; shadow < count; ++shadow) {
            filters += R"(<filter type="dropShadow" blurX="255" blurY="255" quality="15" distance="512"/>)";
        }
        return filters;
    };
    std::string hundreds;
    for (int item = 0; item < 800; ++item) {
        hundreds += fmt::format(R"(<item type="static" medium="rectFilled" width="10" height="10" scaleX="1000"
                                       scaleY="1000">{}</item>)",
                                shadows(1));
    }
    // The speck shows at this pixel of the window, over which the reference area is stretched.
    constexpr int SPECK_X = 1255;
    constexpr int SPECK_Y = 30;
    constexpr core::Pixel MAGENTA = 0xFFFF00FF;
    const struct {
        const char* what;
        std::string menu;
        std::function<bool()> shown;
    } cases[] = {
        {"eight hundred huge shadowed items", hundreds,
         [&] {
             return eventually([&] {
                 return core::contains(game->output(), R"(The overlay notifyDynamic is refused: its menu "root" has )"
                                                       "800 items, more than the 32 allowed");
             });
         }},
        {"a speck with the widest shadows",
         fmt::format(R"(<item type="static" medium="rectFilled" x="1000" y="20" width="8" height="8"
                              color="0xFF00FF">{}</item>)",
                     shadows(2)),
         [&] {
             return game->waitForPicture(
                 [&](const core::Image& picture) { return picture.pixel(SPECK_X, SPECK_Y) == MAGENTA; });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(overlay(c.menu));
        EXPECT_TRUE(c.shown()) << game->output();
        expectPlayable();
    }
}

}  // namespace
