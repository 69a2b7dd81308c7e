#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/Serialisation.h"
#include "core/Text.h"
#include "jigsaw/play/SavedGame.h"
#include "jigsaw/state/GameVars.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "standin/StandInServices.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace std::chrono_literals;
using namespace support;
using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

/// From a signal, or the window's close, to the process gone, whatever the program is doing.
constexpr auto QUIT_TIME = 500ms;
constexpr std::string_view MAIN_MENU = "Game state is:main_menu";
constexpr std::string_view PLAYING = "Game state is:playing";
/// What the host tells the game as an orderly quit begins.
constexpr std::string_view ORDERLY_END = "qmwGameQuitting";
constexpr std::string_view CUT_SHORT = "did not finish quitting in time";

/// A sanitized build checks for leaks as the process exits, after all that the program does, which takes some 200 ms
/// of its own; the runs here are timed, and leave that to the others.
Environment timed(Environment environment = {}) {
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    environment.emplace("ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") + ":detect_leaks=0");
    return environment;
}

struct Ending {
    std::optional<int> exitCode;
    core::Duration took;
};

/// Measured from outside, from the signal to the moment that the parent has reaped the process.
Ending endBy(RunningGame& game, int signal) {
    const core::SystemClock clock;
    game.process().signal(signal);
    const auto exitCode = game.process().waitForExit();
    return {exitCode, clock.now()};
}

void expectQuickOrderlyExit(const Ending& ending, const RunningGame& game) {
    EXPECT_EQ(ending.exitCode, 0) << game.output();
    EXPECT_LT(ending.took, QUIT_TIME) << core::toMilliseconds(ending.took) << " ms";
}

/// Every store in the folder is one whole map.
void expectWholeStores(const fs::path& stores) {
    ASSERT_TRUE(fs::exists(stores));
    for (const auto& entry : fs::directory_iterator(stores)) {
        if (entry.path().extension() == ".cbor") {
            SCOPED_TRACE(entry.path().filename().string());
            const auto stored = core::parseCbor(platform::readFile(entry.path()).value());
            ASSERT_TRUE(stored);
            EXPECT_TRUE(stored->is(core::Value::Kind::Map));
        }
    }
}

TEST(Quit, EachSignalOfAQuitEndsACalmGameInOrderAtOnce) {
    const VirtualDisplay display;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        RunningGame game(display, {.environment = timed()});
        ASSERT_TRUE(game.waitForOutput(MAIN_MENU)) << game.output();
        // Asleep, waiting for input.
        game.waitUntilStill(1500ms);
        expectQuickOrderlyExit(endBy(game, signal), game);
        EXPECT_THAT(game.output(), HasSubstr(ORDERLY_END));
        EXPECT_THAT(game.output(), Not(HasSubstr(CUT_SHORT)));
    }
}

TEST(Quit, SigtermEndsTheGameAtOnceWhileItLoads) {
    const VirtualDisplay display;
    // The host starting, the game's module loading, its packs being read, its pictures going to the GPU.
    for (const auto* moment : {"immediateStartup", "Load game...", "Registering menus.xml", "CTX Upload Texture"}) {
        SCOPED_TRACE(moment);
        RunningGame game(display, {.environment = timed()});
        ASSERT_TRUE(game.waitForOutput(moment)) << game.output();
        expectQuickOrderlyExit(endBy(game, SIGTERM), game);
    }
}

// As under a pager that waits, or in a terminal that the player has paused: the start-up cannot write its trace, and
// so never reaches the main loop.
TEST(Quit, SigtermEndsAStartUpHeldByItsOutputAtOnce) {
    const VirtualDisplay display;
    RunningGame game(display, {.environment = timed(), .stallableOutput = true});
    game.stallOutput(true);
    ASSERT_TRUE(eventually([&] { return game.waitsToWrite(); }));
    const auto ending = endBy(game, SIGTERM);
    game.stallOutput(false);
    expectQuickOrderlyExit(ending, game);
}

// The close is read by the main loop, and the orderly end that it begins is then held by the output. A quit from the
// game's own button goes the same way.
TEST(Quit, TheWindowsCloseEndsAGameHeldAsItQuitsAtOnce) {
    const VirtualDisplay display;
    RunningGame game(display, {.environment = timed(), .stallableOutput = true});
    ASSERT_TRUE(game.waitForOutput(MAIN_MENU)) << game.output();
    game.waitUntilStill(1500ms);
    game.stallOutput(true);
    const core::SystemClock clock;
    const Ending ending{game.closeWindow(), clock.now()};
    game.stallOutput(false);
    expectQuickOrderlyExit(ending, game);
}

/// Whether the stored progress holds a saved game that parses.
bool holdsSavedGame(const fs::path& storage) {
    const auto file = platform::readFile(storage / "stores/gamevars.cbor");
    const auto stored = file ? core::parseCbor(*file) : std::nullopt;
    const auto record = stored ? stored->member(jigsaw::keys::SAVED_GAME) : core::Value();
    return record.is(core::Value::Kind::Bytes) && jigsaw::SavedGame::parse(record.asBytes()).has_value();
}

TEST(Quit, APuzzleHeldInPlayEndsAtOnceOnSigtermAndResumesWhole) {
    const VirtualDisplay display;
    const TemporaryFolder storage;
    {
        RunningGame game(display, {.storageFolder = storage.path(), .environment = timed(), .stallableOutput = true});
        const MenuDriver menus(game, editionFolder("desktop"));
        menus.waitForMainMenu();
        menus.choose("play_button");
        menus.choose("easy_button");
        menus.choose(menus.firstThumbnail());
        ASSERT_TRUE(game.waitForOutput(PLAYING)) << game.output();
        // The scene ignores the pointer at first; a click that it takes is a move, saved a second later.
        ASSERT_TRUE(eventually([&] {
            game.click({200, 200});
            return eventually([&] { return holdsSavedGame(storage.path()); }, 1500ms);
        }));
        // Moves, then the loop held until the signal, with the next save pending.
        game.drag({200, 200}, {400, 300});
        game.stallOutput(true);
        ASSERT_TRUE(eventually([&] {
            game.click({300, 250});
            return eventually([&] { return game.waitsToWrite(); }, 500ms);
        })) << game.output();
        const auto ending = endBy(game, SIGTERM);
        game.stallOutput(false);
        expectQuickOrderlyExit(ending, game);
    }
    expectWholeStores(storage / "stores");
    EXPECT_TRUE(holdsSavedGame(storage.path()));

    RunningGame again(display, {.storageFolder = storage.path()});
    const MenuDriver menus(again, editionFolder("desktop"));
    menus.waitForMainMenu();
    menus.choose("load_button");
    EXPECT_TRUE(again.waitForOutput(PLAYING)) << again.output();
    EXPECT_EQ(again.closeWindow(), 0);
}

/// The packaged notification overlay of the showcase, each of whose menus sets one key 50,000 times as it shows.
platform::Pack overlaySettingOneKeyOften(const fs::path& edition) {
    auto pack = platform::Pack::load(edition / "notifyDynamic.pak");
    auto& entry = std::ranges::find(pack.entries, "notifyDynamic.xml", &platform::Pack::Entry::name)->data;
    std::string actions = "setVar,often,1";
    for (int i = 1; i < 50000; ++i) {
        actions += ";setVar,often,1";
    }
    auto xml = std::string(core::asText(entry));
    for (const auto* menu : {"<menu id=\"101\">", "<menu id=\"102\">"}) {
        const auto at = xml.find(menu);
        EXPECT_NE(at, std::string::npos) << menu;
        xml.insert(at + std::string_view(menu).size(), fmt::format("<enterAction action='{}'/>", actions));
    }
    entry = core::toBytes(xml);
    return pack;
}

TEST(Quit, SigtermEndsAGameWhoseOverlayKeepsWritingTheDeviceStoreAtOnceAndEveryStoreStaysWhole) {
    const auto edition = editionFolder("showcase");
    const TemporaryFolder storage;
    platform::writeFileAtomically(storage / "files/notifyDynamic.pak", overlaySettingOneKeyOften(edition).serialise());
    tools::StandInServices services;
    services.serveFolder(edition / "services");
    const VirtualDisplay display;
    RunningGame game(display, {.applicationFolder = edition,
                               .storageFolder = storage.path(),
                               .environment = timed({{"JIGSAW_SERVICES", services.address()}})});
    ASSERT_TRUE(game.waitForOutput(MAIN_MENU)) << game.output();
    std::this_thread::sleep_for(500ms);
    expectQuickOrderlyExit(endBy(game, SIGTERM), game);
    expectWholeStores(storage / "stores");
}

}  // namespace
