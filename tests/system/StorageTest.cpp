#include <cerrno>
#include <csignal>
#include <map>
#include <thread>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "core/Serialisation.h"
#include "core/Text.h"
#include "platform/io/Files.h"
#include "standin/StandInServices.h"
#include "support/MenuPlaces.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;
using namespace std::chrono_literals;
using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr std::string_view MAIN_MENU = "Game state is:main_menu";

/// Every file below the folder, by its path there, with its contents.
std::map<std::string, std::optional<core::Bytes>> contentsOf(const fs::path& folder) {
    std::map<std::string, std::optional<core::Bytes>> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            // The value is optional, so a file that cannot be read still keeps its path in the map
            // and differs from an empty one.
            contents[fs::relative(entry.path(), folder).string()] = platform::readFile(entry.path());
        }
    }
    return contents;
}

TEST(Storage, ASecondRunOnTheSameFolderSaysSoAndWritesNothing) {
    const VirtualDisplay display;
    const TemporaryFolder storage;
    RunningGame first(display, {.storageFolder = storage.path()});
    // The first run must own the folder before the second starts, and its start-up writes must be
    // over before the snapshot, or they would be blamed on the second.
    ASSERT_TRUE(first.waitForOutput(MAIN_MENU)) << first.output();
    const auto before = contentsOf(storage.path());

    RunningGame second(display, {.storageFolder = storage.path()});
    EXPECT_EQ(second.process().waitForExit(5s), 1);
    // Trimming takes off the closing newline, which could otherwise count as a second, empty line.
    EXPECT_EQ(core::split(core::trim(second.output()), '\n').size(), 1U) << second.output();
    EXPECT_THAT(second.output(), HasSubstr("already running with the storage folder"));
    EXPECT_EQ(contentsOf(storage.path()), before);
    EXPECT_EQ(first.kill(SIGTERM), 0);
}

/// Every entry below the folder, by its path there, with its kind and, for a file, its contents. Reads no pipe.
std::map<std::string, std::string> entriesOf(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // This looks at a link itself and not at its target, so a link to nothing has a kind too.
        // Opening a pipe to read it would block until a writer came.
        const auto kind = entry.symlink_status().type();
        const auto contents = kind == fs::file_type::regular ? platform::readTextFile(entry.path()) : std::nullopt;
        // Works on the path's text alone; fs::relative would resolve a link first and enter it
        // under its target's path.
        entries[entry.path().lexically_relative(folder).string()] =
            std::to_string(static_cast<int>(kind)) + ":" + contents.value_or("");
    }
    return entries;
}

// A link would put the progress elsewhere, or let a second run go on without the lock; a pipe would hold the start.
TEST(Storage, WhatLeadsOutOfTheFolderOrStandsInTheLocksPlaceStopsTheGameWithOneLineAndWritesNothing) {
    const VirtualDisplay display;
    const struct {
        const char* name;
        // Lambdas without captures convert to this pointer, so a case gets all it needs through
        // the two paths.
        void (*make)(const fs::path& storage, const fs::path& elsewhere);
        const char* line;
    } cases[] = {
        {"files",
         [](const auto& storage, const auto& elsewhere) { fs::create_directory_symlink(elsewhere, storage / "files"); },
         "files leads out of the storage folder"},
        {"stores",
         [](const auto& storage, const auto& elsewhere) {
             fs::create_directory_symlink(elsewhere, storage / "stores");
         },
         "stores leads out of the storage folder"},
        {"stores to nothing yet",
         [](const auto& storage, const auto& elsewhere) {
             // The target is never created, so fs::exists gives false for this link; only a look
             // at the link itself tells it from a missing folder.
             fs::create_symlink(elsewhere / "stores", storage / "stores");
         },
         "stores leads out of the storage folder"},
        {"lock to nothing",
         [](const auto& storage, const auto& elsewhere) { fs::create_symlink(elsewhere / "lock", storage / ".lock"); },
         ".lock is no regular file"},
        {"lock as a pipe",
         [](const auto& storage, const auto&) { ASSERT_EQ(mkfifo((storage / ".lock").c_str(), 0600), 0); },
         ".lock is no regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder storage;
        const TemporaryFolder elsewhere;
        // Gives both snapshots something to lose, so that a deleted or rewritten file would show
        // as well as a new one.
        storage.write("kept", "as it was");
        elsewhere.write("kept", "as it was");
        c.make(storage.path(), elsewhere.path());
        // Both folders are recorded because the iterator does not descend into a linked directory:
        // a file written through the link would show only under elsewhere.
        const auto before = std::pair{entriesOf(storage.path()), entriesOf(elsewhere.path())};

        RunningGame game(display, {.storageFolder = storage.path()});
        EXPECT_EQ(game.process().waitForExit(10s), 1);
        EXPECT_EQ(core::split(core::trim(game.output()), '\n').size(), 1U) << game.output();
        EXPECT_THAT(game.output(), HasSubstr(c.line));
        EXPECT_EQ(std::pair(entriesOf(storage.path()), entriesOf(elsewhere.path())), before);
    }
}

TEST(Storage, ProgressWhoseStoreCannotBeOpenedIsNeitherSetAsideNorWrittenOver) {
    const VirtualDisplay display;
    const TemporaryFolder storage;
    // The list appears again in the last run's output as "3,2,1", which shows that the progress
    // survived and can be read.
    const core::Value::Map progress{{"unlockProgress", 7}, {"badgeStates", core::Value::List{3, 2, 1}}};
    const auto store = storage.write("stores/gamevars.cbor", core::asText(core::toCbor(progress)));
    const auto before = contentsOf(storage / "stores");

    // LD_PRELOAD puts a library ahead of AddressSanitizer's runtime, which by default refuses to
    // start in that order, so that check is turned off. The option is appended to those already
    // set; a null from getenv becomes an empty text, since a std::string must not be built from
    // null.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    RunningGame game(display, {.storageFolder = storage.path(),
                               .environment = {{"LD_PRELOAD", FAILING_OPEN_LIBRARY},
                                               {"FAILING_OPEN_SUFFIX", "/gamevars.cbor"},
                                               {"FAILING_OPEN_ERROR", std::to_string(EMFILE)},
                                               {"ASAN_OPTIONS", std::string(sanitizerOptions ? sanitizerOptions : "") +
                                                                    ":verify_asan_link_order=0"}}});
    const MenuDriver menus(game, editionFolder("desktop"));
    menus.waitForMainMenu();
    EXPECT_THAT(game.output(), HasSubstr("The store gamevars cannot be read (Too many open files)"));
    // A puzzle, whose start grants an achievement and whose moves would be saved a second later.
    menus.choose("play_button");
    menus.choose("easy_button");
    menus.choose(menus.firstThumbnail());
    ASSERT_TRUE(game.waitForOutput("achievement granted:playfirst")) << game.output();
    game.waitUntilStill();
    game.click({200, 200});
    // Longer than the second after which a move is saved, so a save would fall before the
    // comparison.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(game.kill(SIGTERM), 0);
    // One comparison covers both promises: a store set aside would change the paths, and one
    // written over would change the bytes.
    EXPECT_EQ(contentsOf(storage / "stores"), before);

    // Starts without the preloaded library, so the store opens normally.
    RunningGame again(display, {.storageFolder = storage.path()});
    EXPECT_TRUE(again.waitForOutput("SO: badgeStates = 3,2,1")) << again.output();
    EXPECT_EQ(again.kill(SIGTERM), 0);
}

TEST(Storage, ThePickerRefusesAHugeIndexAndFollowsNoLinkOutOfItsFiles) {
    const VirtualDisplay display;
    const TemporaryFolder storage;
    const TemporaryFolder elsewhere;
    const auto junk = elsewhere.write("combopicker.pak", "not a pack");
    fs::create_directories(storage / "files");
    fs::create_symlink(junk, storage / "files/combopicker.pak");
    std::string index = "<files>";
    for (int number = 0; number < 3000; ++number) {
        index += "<file name='f" + std::to_string(number) + ".pak' md5='0' size='1'/>";
    }
    tools::StandInServices services;
    services.serveFolder(editionFolder("picker") / "services");
    // The closing tag completes the index, so its refusal rests on its 3000 entries and not on
    // broken markup.
    services.route("/gamedata/daily_level/mmw/", tools::WebReply{.body = index + "</files>"});

    RunningGame game(display, {.applicationFolder = editionFolder("picker"),
                               .storageFolder = storage.path(),
                               .environment = {{"JIGSAW_SERVICES", services.address()}}});
    ASSERT_TRUE(game.waitForOutput("[DailyUpdater] XML Load error")) << game.output();
    // Checked without a wait, so the count has to be reported before the load error that was
    // awaited above.
    EXPECT_THAT(game.output(), HasSubstr("The daily index lists 3000 files, more than the 256 allowed"));
    EXPECT_TRUE(game.waitForOutput("showingAd")) << game.output();
    // f0.pak is the first entry, so the lack of a request for it shows that the index is dropped
    // whole and not cut down to its first 256 files. The check comes after the advert, when the
    // start-up has moved on.
    EXPECT_TRUE(services.requests("/gamedata/daily_level/mmw/f0.pak").empty());
    EXPECT_EQ(game.kill(SIGTERM), 0);
}

}  // namespace
