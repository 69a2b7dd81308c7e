/*
 * Runs the install script as a child process against prefixes in temporary folders and judges it
 * by its exit code, its output and the files it leaves. One test goes through a whole life: a
 * former layout is planted, the game installed over it, played, installed again and uninstalled,
 * with the players' progress untouched. The other gives the script requests that it must refuse
 * without changing anything. Both compare sets of relative paths, so a stray file shows up as well
 * as a lost one.
 */
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "core/Text.h"
#include "platform/io/Files.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// Where the players' progress goes under a prefix of ~/.local.
const fs::path PROGRESS = "share/jigsaw";

struct Outcome {
    // Stays -1 when the script gives no exit code in the time that waitForExit() allows; neither
    // the 0 nor the 1 that the tests expect can match it.
    int exitCode = -1;
    std::string output;
};

Outcome runInstall(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{INSTALL_SCRIPT};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // DESTDIR is by convention put before every installed path. One inherited from the shell that
    // runs the tests could send the files elsewhere than the prefix, so the script is run without
    // it.
    ChildProcess process(command, {{"DESTDIR", std::nullopt}});
    const auto exitCode = process.waitForExit();
    return {exitCode.value_or(-1), process.output()};
}

/// Every file and folder below `folder`, by its path there.
std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> entries;
    // Throws when `folder` does not exist, so an empty result means a folder that is there and has
    // nothing in it.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        entries.insert(entry.path().lexically_relative(folder).string());
    }
    return entries;
}

/// Plants the editions where an earlier layout installed them: inside the folder of the players' progress.
void plantFormerEditions(const fs::path& prefix) {
    // This lies inside the progress folder, which is what makes the move delicate: the installer
    // has to clear app/ away and leave its parent alone.
    const auto former = prefix / PROGRESS / "app/desktop";
    fs::create_directories(former / "jigsaw");
    fs::copy_file(editionFolder("desktop") / "application.xml", former / "application.xml");
    fs::copy_file(editionFolder("desktop") / "jigsaw/0.pak", former / "jigsaw/0.pak");
}

void expectInstalled(const fs::path& prefix) {
    for (const auto* file : {"bin/jigsaw", "lib/jigsaw/libjigsaw-runtime.so", "lib/jigsaw/jigsaw-gtk.so",
                             "lib/jigsaw/app/desktop/application.xml", "lib/jigsaw/app/desktop/game.so",
                             "lib/jigsaw/app/desktop/jigsaw/0.pak", "lib/jigsaw/app/portrait/application.xml",
                             "lib/jigsaw/app/portrait/game.so", "share/icons/hicolor/256x256/apps/jigsaw.png"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    EXPECT_THAT(platform::readTextFile(prefix / "share/applications/jigsaw.desktop").value_or(""),
                HasSubstr("Exec=\"" + (prefix / "bin/jigsaw").string() + "\""));
    // The planted app/desktop must be gone by now, yet the folder itself must remain, since
    // entriesOf() throws on a missing one.
    EXPECT_EQ(entriesOf(prefix / PROGRESS), std::set<std::string>{}) << "nothing is left or put beside the progress";
}

/// Plays the installed program from its own place, with no folders named, as the desktop entry starts it.
void playInstalled(const fs::path& prefix, const TemporaryFolder& home) {
    const VirtualDisplay display;
    // HOME is the temporary folder and the prefix is its .local, so the default folders put the
    // progress under the very prefix that was installed to.
    RunningGame game(
        display,
        {.program = prefix / "bin/jigsaw", .defaultFolders = true, .environment = {{"HOME", home.path().string()}}});
    ASSERT_TRUE(game.waitForOutput("Game state is:main_menu")) << game.output();
    EXPECT_EQ(game.kill(SIGTERM), 0) << game.output();
}

/// What is below `folder` but outside `kept`.
std::set<std::string> entriesApart(const fs::path& folder, const fs::path& kept) {
    std::set<std::string> left;
    for (const auto& entry : entriesOf(folder)) {
        // Drops `kept` and what is below it, but not its parents, whose paths are shorter: with
        // share/jigsaw/com.quillmoor.jigsaw kept, share and share/jigsaw stay in the result.
        if (!entry.starts_with(kept.string())) {
            left.insert(entry);
        }
    }
    return left;
}

TEST(Install, KeepsTheGameApartFromTheProgressFindsItsEditionAndTakesItAllAwayAgain) {
    const TemporaryFolder home;
    const auto prefix = home / ".local";
    plantFormerEditions(prefix);

    const auto installed = runInstall({BUILD_FOLDER, prefix});
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_EQ(core::split(core::trim(installed.output), '\n').size(), 1U) << installed.output;
    expectInstalled(prefix);

    playInstalled(prefix, home);
    const auto progress = PROGRESS / "com.quillmoor.jigsaw";
    ASSERT_TRUE(fs::is_directory(prefix / progress / "stores"));
    // Taken after the game has quit, so that nothing writes to the progress between this list and
    // the comparison below.
    const auto kept = entriesOf(prefix / progress);

    // Installing over an existing installation must work too, now with real progress in place. The
    // uninstall that follows then has to undo both runs.
    ASSERT_EQ(runInstall({BUILD_FOLDER, prefix}).exitCode, 0);
    const auto removed = runInstall({"--uninstall", prefix});
    ASSERT_EQ(removed.exitCode, 0) << removed.output;
    EXPECT_EQ(entriesOf(prefix / progress), kept);
    // Only the two parents of the progress may remain; bin, lib and the rest of share must be
    // gone, emptied folders included.
    EXPECT_EQ(entriesApart(prefix, progress), (std::set<std::string>{"share", PROGRESS.string()}));
    // The first uninstall must also have removed its own record, or this second one would find
    // something to do.
    EXPECT_THAT(runInstall({"--uninstall", prefix}).output, HasSubstr("Nothing of the game is installed"));
}

TEST(Install, RefusesInOneLineWhatItCannotDoAndChangesNothing) {
    const TemporaryFolder folder;
    const auto prefix = folder / "prefix";
    // The list of installed files leads out of the prefix: ../outside is the file written next.
    // The harmless bin/jigsaw before it must not get the list accepted.
    folder.write("prefix/lib/jigsaw/installed-files", "bin/jigsaw\n../outside\n");
    folder.write("outside", "kept");
    // Each case has one thing wrong. The folder "unbuilt" is never created, and the last case
    // names a real build so that only its relative prefix can be refused.
    const struct {
        std::vector<std::string> arguments;
        std::string_view says;
    } cases[] = {
        {{(folder / "unbuilt").string(), prefix.string()}, "Nothing is built in"},
        {{"--uninstall", prefix.string()}, "names places outside"},
        {{BUILD_FOLDER, "relative/prefix"}, "must be a whole path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const auto outcome = runInstall(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_THAT(outcome.output, HasSubstr(c.says));
        EXPECT_EQ(core::split(core::trim(outcome.output), '\n').size(), 1U) << outcome.output;
    }
    // The whole tree is as it was planted: the outside file and the list are still there, and the
    // refused installation has not begun to fill the prefix.
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::string>{"outside", "prefix", "prefix/lib", "prefix/lib/jigsaw",
                                                               "prefix/lib/jigsaw/installed-files"}));
}

}  // namespace
