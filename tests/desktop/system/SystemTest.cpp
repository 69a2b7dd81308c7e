/*
 * Tests the parts that lean on the operating system: the lock on the storage folder, modules
 * loaded from memory, child processes and the opening of links. The lock is tried against a second
 * holder in this process and against a forked one that is killed. The process tests run real shell
 * commands and poll the loop until callbacks have filled the fixture's strings, so nothing may be
 * read from those before the poll has returned.
 */
#include <csignal>
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/system/LinkOpener.h"
#include "desktop/system/StorageLock.h"
#include "platform/Module.h"
#include "platform/io/Files.h"
#include "support/TestPlatform.h"

namespace {

using testing::HasSubstr;

// Linux lists a mapped memory file under "/memfd:" and its name. The map's text holds no zero
// byte, so reading up to one takes the whole file.
bool hasModuleMapped() {
    std::string maps;
    std::getline(std::ifstream("/proc/self/maps"), maps, '\0');
    return core::contains(maps, "/memfd:module");
}

TEST(StorageLock, KeepsASecondRunOutUntilTheFirstHasGoneHoweverItEnds) {
    const support::TemporaryFolder storage;
    // The folder does not exist yet, so taking the lock has to create it as well.
    const auto folder = storage / "new";
    const auto expectTaken = [&] {
        EXPECT_THAT([&] { desktop::StorageLock second(folder); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    };
    // An optional lets the lock go in the middle of the test, by reset.
    std::optional<desktop::StorageLock> first(std::in_place, folder);
    expectTaken();
    first.reset();
    EXPECT_NO_THROW(desktop::StorageLock{folder});

    // The child writes a byte once it holds the lock, and the parent waits for that byte;
    // otherwise the check could run before the lock was taken.
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        const desktop::StorageLock held(folder);
        // The child sleeps in pause with the lock held until it is killed.
        _exit(write(ready[1], "!", 1) == 1 ? (pause(), 0) : 1);
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    expectTaken();
    // SIGKILL cannot be caught, so no destructor runs in the child and the system itself has to
    // release the lock. The wait makes sure that it is gone before the lock is taken again.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_NO_THROW(desktop::StorageLock{folder});
    close(ready[0]);
    close(ready[1]);
}

// A link would let a second run go on without the lock, and a pipe would hold the start up for good.
TEST(StorageLock, IsTakenOnARegularFileAloneAndLeavesWhatStandsInItsPlace) {
    namespace fs = std::filesystem;
    // Each entry puts something other than a regular file where the lock belongs. The second path
    // is what a link points to.
    const struct {
        const char* name;
        void (*make)(const fs::path& lock, const fs::path& elsewhere);
    } cases[] = {
        {"a link to nothing", [](const auto& lock, const auto& elsewhere) { fs::create_symlink(elsewhere, lock); }},
        {"a link to a file",
         [](const auto& lock, const auto& elsewhere) {
             platform::writeFileAtomically(elsewhere, {});
             fs::create_symlink(elsewhere, lock);
         }},
        {"a pipe", [](const auto& lock, const auto&) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
        {"a folder", [](const auto& lock, const auto&) { fs::create_directory(lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const support::TemporaryFolder storage;
        const auto lock = storage / desktop::StorageLock::FILE_NAME;
        const auto elsewhere = storage / "elsewhere";
        c.make(lock, elsewhere);
        // symlink_status looks at the link itself, where status would follow it and report the
        // target.
        const auto before = fs::symlink_status(lock).type();
        const bool existed = fs::exists(elsewhere);
        EXPECT_THAT([&] { desktop::StorageLock refused(storage.path()); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("is no regular file")));
        EXPECT_EQ(fs::symlink_status(lock).type(), before);
        // Opening the lock through the dangling link would have created the target, so it has to
        // be as absent as before.
        EXPECT_EQ(fs::exists(elsewhere), existed);
    }
}

TEST(SharedLibraryLoader, LoadsCopiesThatShareNothingAndReallyUnloadsThem) {
    const support::TestPlatform test;
    const auto code = platform::readFile(COUNTING_MODULE).value();
    auto first = test.platform().modules.load(code);
    auto second = test.platform().modules.load(code);
    // The module's answer counts the roots made by its copy: 1 and 2 from the first, and 1 again
    // from the second, which shows that the two share no variables although their bytes are equal.
    EXPECT_EQ(first->createRoot(test.platform())->frameRate(), 1);
    EXPECT_EQ(first->createRoot(test.platform())->frameRate(), 2);
    EXPECT_EQ(second->createRoot(test.platform())->frameRate(), 1);
    // Seeing the mapping while the modules live gives meaning to its absence below.
    EXPECT_TRUE(hasModuleMapped());
    first.reset();
    second.reset();
    EXPECT_FALSE(hasModuleMapped());

    // Nothing at all, less than an ELF header, and a file that breaks off after its header.
    for (const std::size_t length : {0, 40, 2000}) {
        EXPECT_THROW(test.platform().modules.load(std::span(code).first(length)), platform::ModuleError);
    }
}

class Processes : public testing::Test, public support::VirtualLoop {
protected:
    void start(const platform::ProcessDescription& description) {
        // An exit code and a failure to start both land in the same string, as a number or as a
        // reason. Output is appended and is not cleared between runs.
        process = processes.start(
            description,
            {[this](auto text) { output += text; }, [this](auto text) { errorOutput += text; },
             [this](int code) { ending = std::to_string(code); }, [this](const auto& reason) { ending = reason; }});
    }

    std::string run(const platform::ProcessDescription& description) {
        ending.clear();
        start(description);
        // Nothing may be reported from inside start, not even a failure; reports come once the
        // loop runs.
        EXPECT_EQ(ending, "");
        EXPECT_TRUE(pollUntil([this] { return !process.active(); }));
        return ending;
    }

    support::TemporaryFolder folder;
    desktop::UvLoop uv{loop};
    desktop::UvProcesses processes{uv};
    // Declared after the loop and the process starter, so it is destroyed before them and can
    // still end its process through them.
    core::Handle process;
    std::string output, errorOutput, ending;
};

TEST_F(Processes, PassArgumentsUntouchedAndReportOutputAndEnd) {
    // The shell takes the argument after the script as $0, so the echo shows whether spaces, the
    // semicolon and the dollar sign came through as one argument.
    EXPECT_EQ(run({"sh", {"-c", R"(echo "$0"; pwd >&2; exit 3)", "a b; $HOME"}, folder.path()}), "3");
    EXPECT_EQ(output, "a b; $HOME\n");
    EXPECT_EQ(errorOutput, folder.path().string() + "\n");
    // An end by a signal is reported as 128 plus its number, here 128 + 9.
    EXPECT_EQ(run({"sh", {"-c", "kill -9 $$"}}), "137");
    EXPECT_THAT(run({folder / "absent"}), HasSubstr("absent: no such file"));
}

TEST_F(Processes, EndWithTheirHandleAndSayNoMore) {
    // exec keeps the process number, so the number echoed is that of the sleep itself.
    start({"sh", {"-c", "echo $$; exec sleep 600"}});
    ASSERT_TRUE(pollUntil([this] { return !output.empty(); }));
    process = {};
    // Signal 0 sends nothing and tests whether the process exists. A dead child that has not been
    // reaped still counts, so this also waits for the reaping.
    EXPECT_TRUE(pollUntil([this] { return kill(std::stoi(output), 0) != 0; }));
    EXPECT_EQ(ending, "");
}

TEST_F(Processes, OpenOnlyTheGamesKindsOfLinkAndEachAsOneArgument) {
    // Stands in for the system's opener and writes each argument in brackets on a line of its own,
    // so a link that was split in two would show as two lines.
    const auto opener = folder.write("xdg-open", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >>\"$0.log\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The folder goes first in the path so that this script is found before an installed one.
    setenv("PATH", (folder.path().string() + ":" + std::getenv("PATH")).c_str(), 1);
    // Refused are options, paths, the empty link and foreign schemes; the upper-case HTTP shows
    // that the scheme's case does not matter.
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"--help", false},
        {"-x:y", false},
        {"/etc/passwd", false},
        {"", false},
        {"file:///etc/passwd", false},
        {"x-evil:--help", false},
        {"javascript:alert(1)", false},
        {"https://example.com/?a=$(b) c", true},
        {"HTTP://example.com/", true},
        {"mailto:list@example.com?subject=Hi", true},
        {"market://details?id=air.jigsaw", true},
        {"samsungapps://ProductDetail/air.jigsaw", true},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        desktop::openLink(c.link, processes, log);
        if (c.opened) {
            expected.push_back(std::string("[") + c.link + "]");
        }
    }
    // The openers run side by side and may finish in any order, so both lists are sorted. The log
    // is missing until the first has run, and its last newline leaves an empty piece to drop.
    const auto opened = [this] {
        auto lines = core::split(platform::readTextFile(folder / "xdg-open.log").value_or(""), '\n');
        std::erase(lines, "");
        std::ranges::sort(lines);
        return lines;
    };
    ASSERT_TRUE(pollUntil([&] { return opened().size() >= expected.size(); }));
    std::ranges::sort(expected);
    EXPECT_EQ(opened(), expected);
    // Each of the 7 refused links among the 12 leaves one error.
    EXPECT_EQ(log.errors.size(), std::size(cases) - expected.size());
}

}  // namespace
