/*
 * Plays daily content updates against a fake web client and a real storage folder, then checks
 * what reached the disk, the log, the stage and the completion callback. The fixture starts an
 * update on construction, so each test begins with the index request under way and goes on by
 * answering it and then the file requests it leads to. Requests are recorded in sending order:
 * number 0 is the fixture's index, and its files follow from number 1 in the order the index lists
 * them. An update is over when its callback has run once, no request is pending and the stage is
 * empty.
 */
#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "platform/display/Shape.h"
#include "platform/io/Files.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/controllers/DailyLevelUpdater.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The digest that a body of "new" has to match. Tests that answer with "new" see the file stored,
// while another body under this digest is refused.
const std::string NEW_MD5 = "22af645d1859cb5ca6da0c484f1f37ea";

// An empty size means that the index announces none. Name and digest go into the XML unescaped, so
// they must not hold quotes or markup.
std::string entry(const std::string& name, const std::string& md5 = NEW_MD5, const std::string& size = "") {
    return "<file name='" + name + "' md5='" + md5 + "' size='" + size + "'/>";
}

/// Holds on to progress callbacks, which the plain fake drops.
struct ReportingHttp final : platform::HttpClient {
    explicit ReportingHttp(HttpClient& client) : next(client) {}

    core::Request send(platform::HttpRequest request, Completion onComplete) override {
        // Both values are read before the request is moved on, because a moved-from request may no
        // longer hold its callback.
        reports.push_back(request.onProgress);
        limits.push_back(request.maxReplyBytes);
        return next.send(std::move(request), std::move(onComplete));
    }

    HttpClient& next;
    std::vector<std::function<void(std::size_t, std::size_t)>> reports;
    std::vector<std::size_t> limits;
};

struct DailyContent : testing::Test {
    // The stored tag matches no digest used here, so a.pak counts as outdated wherever an index
    // lists it.
    DailyContent() {
        files.storeFile("a.pak", core::asBytes("old"));
        files.storeFile("a.pak.md5", core::asBytes("old tag"));
        updater.start("key", [this] { ++completions; });
    }

    // A URL part that matches no pending request fails the expectation and prints itself. The
    // frames afterwards give the updater its turn to act on the reply before the test looks.
    void answer(std::string_view urlPart, std::string body) {
        EXPECT_TRUE(machine.http.answer(urlPart, std::move(body))) << urlPart;
        machine.runFrames(2);
    }

    void answerIndex(const std::string& entries) {
        answer("http://data/daily_level/key/", "<files>" + entries + "</files>");
    }

    // Gives "none" for a file that cannot be read, so a test can compare missing and present files
    // alike.
    [[nodiscard]] std::string stored(const std::string& name) const {
        return platform::readTextFile(machine.folders.storage / name).value_or("none");
    }

    // Runs a frame first so that the drawing catches up with the progress. The path relies on the
    // layout: the screen is the stage's first child, the bar ends the screen's last container, and
    // its second figure is the filled part. Another layout makes a cast or an index throw.
    [[nodiscard]] double barWidth() {
        machine.runFrames();
        const auto& screen = dynamic_cast<platform::Container&>(*machine.stage().children().at(0));
        const auto& bar = *dynamic_cast<platform::Container&>(*screen.children().back()).children().back();
        return std::get<platform::Box>(dynamic_cast<const platform::Shape&>(bar).figures().at(1)).rect.width;
    }

    void expectOver() const {
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(machine.http.pending(), 0);
        EXPECT_THAT(machine.stage().children(), IsEmpty());
    }

    // Members are built from top to bottom and each takes what stands above it, so this order has
    // to stay. Destruction runs backwards and removes the updater before the things it uses.
    support::TestPlatform machine{core::Size{600, 1024}};
    ReportingHttp http{machine.http};
    FileStorage files{machine.folders};
    DailyLevelUpdater updater{machine.loop,    machine.log,      machine.random, http,
                              machine.stage(), machine.images(), files,          "http://data"};
    int completions = 0;
};

TEST_F(DailyContent, FetchesOnlyFilesWhoseTagDiffersAndWritesTheirTags) {
    files.storeFile("same.md5", core::asBytes("abc"));
    files.storeFile("other case.md5", core::asBytes(NEW_MD5));
    // Tags are compared letter by letter, so the same digest in capitals counts as changed and is
    // fetched again. The check of the body accepts either case, and the new tag is stored as the
    // index spells it.
    const std::string upperCase = "22AF645D1859CB5CA6DA0C484F1F37EA";
    // The file "same" has a tag but no content in storage, and is still not fetched: the tag alone
    // decides. That leaves two of three files.
    answerIndex(entry("a.pak") + entry("same", "abc") + entry("other case", upperCase));
    EXPECT_TRUE(machine.log.has("[DailyUpdater] Need to update 2 files"));

    answer("key/other%20case?0.", "new");
    EXPECT_EQ(completions, 0);
    answer("key/a.pak?0.", "new");
    expectOver();
    EXPECT_EQ(stored("a.pak"), "new");
    EXPECT_EQ(stored("a.pak.md5"), NEW_MD5);
    EXPECT_EQ(stored("other case.md5"), upperCase);
}

// Refused names are dropped before anything is counted, so an index made up of them ends like one
// with nothing to do. The device id's file is refused in other letter cases, behind "./" and as a
// folder too.
TEST_F(DailyContent, NoNameLeadsOutOfStorageOrOntoTheDeviceId) {
    std::string entries;
    for (const char* name : {"../x", "a/../../x", "/tmp/x", "", ".uniqid", "./.uniqid", ".UNIQID", ".uniqid/x"}) {
        entries += entry(name);
    }
    answerIndex(entries);
    EXPECT_TRUE(machine.log.has("[DailyUpdater] No updates"));
    expectOver();
}

TEST_F(DailyContent, AnIndexBeyondItsBoundsIsRefusedWhole) {
    const auto many = [](std::size_t count, const std::string& size) {
        std::string entries;
        for (std::size_t number = 0; number < count; ++number) {
            entries += entry(std::to_string(number), NEW_MD5, size);
        }
        return entries;
    };
    // Each case passes its bound by one. The second lists two files of 33554432 bytes, exactly the
    // 67108864 allowed, and a third of 1 byte takes the sum to 67108865.
    const struct {
        std::string entries, error;
    } cases[] = {
        {many(MAX_DAILY_FILES + 1, ""), "lists 257 files, more than the 256 allowed"},
        {many(2, std::to_string(MAX_DAILY_BYTES / 2)) + entry("a.pak", NEW_MD5, "1"), "lists 67108865 bytes"},
    };
    for (const auto& c : cases) {
        // A second updater gets its own host name, so its index can be answered while the
        // fixture's stays pending.
        DailyLevelUpdater another{machine.loop,    machine.log,      machine.random, http,
                                  machine.stage(), machine.images(), files,          "http://other"};
        another.start("key", [] {});
        answer("http://other/daily_level/key/", "<files>" + c.entries + "</files>");
        EXPECT_THAT(machine.log.errors, testing::Contains(HasSubstr(c.error)));
    }
    EXPECT_EQ(machine.log.count("[DailyUpdater] XML Load error"), 2);
    // One pending request shows that a refused index starts none of the files it lists.
    EXPECT_EQ(machine.http.pending(), 1) << "only this fixture's index";
}

TEST_F(DailyContent, EveryOutdatedFileStartsAtOnce) {
    std::string entries;
    for (int number = 0; number < 6; ++number) {
        entries += entry(std::to_string(number) + ".pak");
    }
    answerIndex(entries);
    EXPECT_EQ(machine.http.pending(), 6);
    EXPECT_EQ(barWidth(), 0);
    answer("3.pak", "new");
    EXPECT_EQ(machine.http.pending(), 5);
    // One file of six is complete, so the bar has a sixth of its full 288, which is 48.
    EXPECT_EQ(barWidth(), 288 / 6);
    for (const int number : {5, 0, 2, 1, 4}) {
        answer(std::to_string(number) + ".pak", "new");
    }
    expectOver();
    EXPECT_EQ(stored("5.pak"), "new");
}

TEST_F(DailyContent, WhatTheCompletionThrowsEndsWithIt) {
    // The two turns reach the completion by different ways: straight from an index without files,
    // and after the last file.
    for (const bool withFiles : {false, true}) {
        SCOPED_TRACE(withFiles);
        DailyLevelUpdater another{machine.loop,    machine.log,      machine.random, http,
                                  machine.stage(), machine.images(), files,          "http://other"};
        int calls = 0;
        another.start("key", [&calls] {
            ++calls;
            throw std::runtime_error("the completion failed");
        });
        answer("http://other/daily_level/key/", "<files>" + (withFiles ? entry("b.pak") : "") + "</files>");
        if (withFiles) {
            answer("http://other/daily_level/key/b.pak", "new");
        }
        // Further frames would bring out a second call. An exception that left the updater would
        // fail the test here or in the answers above.
        machine.runFrames(2);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_THAT(machine.log.errors, IsEmpty());
}

// No entry announces a size, so the index passes and the bound has to be kept while bytes arrive.
TEST_F(DailyContent, TheUpdateStopsWhenAllItsFilesTogetherPassTheirBound) {
    const std::string large(MAX_DAILY_BYTES / 2, 'x');
    const auto md5 = md5Of(large);
    answerIndex(entry("a.pak", md5) + entry("b.pak", md5) + entry("c.pak") + entry("d.pak"));
    EXPECT_EQ(http.limits.at(1), MAX_DAILY_BYTES);
    answer("a.pak", large);
    answer("c.pak", "new");
    // The stored a.pak has 33554432 bytes, c.pak has 3, and b.pak now reports 33554429, together
    // exactly 67108864. The bound itself is still allowed; one byte more, below, stops the update.
    http.reports.at(2)(MAX_DAILY_BYTES / 2 - 3, 0);
    machine.runFrames(2);
    EXPECT_EQ(completions, 0);
    http.reports.at(2)(MAX_DAILY_BYTES / 2 - 2, 0);
    machine.runFrames(2);

    // d.pak was never answered, so an empty request list means that the stop cancelled it as well.
    expectOver();
    EXPECT_TRUE(machine.log.has("[DailyUpdater] Stopped at its bound"));
    EXPECT_EQ(stored("a.pak").size(), large.size());
    EXPECT_EQ(stored("b.pak"), "none");
    EXPECT_EQ(stored("c.pak"), "new");
    EXPECT_THAT(machine.log.errors, ElementsAre(HasSubstr("is more than 67108864 bytes")));
}

TEST_F(DailyContent, NothingIsWrittenThroughALinkThatLeadsOut) {
    const auto outside = machine.folders.storage.parent_path() / "outside";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, machine.folders.storage / "up");
    std::filesystem::create_symlink(outside / "tag", machine.folders.storage / "b.pak.md5");
    // The tag outside equals the listed digest. Were it read through the link, b.pak would count
    // as current and there would be no request to answer below.
    platform::writeFileAtomically(outside / "tag", core::asBytes(NEW_MD5));
    answerIndex(entry("up/a.pak") + entry("b.pak"));
    answer("a.pak", "new");
    answer("b.pak", "new");

    expectOver();
    EXPECT_FALSE(std::filesystem::exists(outside / "a.pak"));
    EXPECT_EQ(stored("b.pak"), "none");
    EXPECT_TRUE(std::filesystem::is_symlink(machine.folders.storage / "b.pak.md5"));
}

TEST_F(DailyContent, AnIndexThatIsNoXmlEndsTheUpdate) {
    // The sound entry before the broken markup is not fetched either, since the whole text has to
    // parse first.
    answerIndex(entry("a.pak") + "<unclosed>");
    EXPECT_TRUE(machine.log.has("[DailyUpdater] XML Load error"));
    expectOver();
}

TEST_F(DailyContent, AFailedFileKeepsItsOldCopyAndTheOthersGoOn) {
    // A folder that is not empty stands where the file should go, so the write fails although the
    // body matches its digest.
    std::filesystem::create_directories(machine.folders.storage / "folder/inside");
    answerIndex(entry("a.pak") + entry("folder") + entry("b.pak"));
    answer("a.pak", "not what the index promised");
    answer("folder", "new");
    answer("b.pak", "new");

    expectOver();
    EXPECT_THAT((std::array{stored("a.pak"), stored("a.pak.md5"), stored("folder.md5"), stored("b.pak")}),
                ElementsAre("old", "old tag", "none", "new"));
}

TEST_F(DailyContent, TheBarShowsTheAverageAndNeverPassesItsFrame) {
    answerIndex(entry("a.pak") + entry("b.pak", NEW_MD5, "100 bytes"));
    // These refer into the vector and hold only until another request is sent, which may move its
    // elements.
    const auto &first = http.reports.at(1), &second = http.reports.at(2);
    first(50, 0);
    // Neither the index nor the reply gives a total for a.pak, so its 50 bytes count for nothing
    // yet.
    EXPECT_EQ(barWidth(), 0);
    first(50, 200);
    second(25, 0);
    // The first file has 50 of 200 bytes and the second 25 of the 100 read from "100 bytes". Both
    // are a quarter done, and a quarter of 288 is 72.
    EXPECT_EQ(barWidth(), 72);
    // Past its announced size a file counts for more than a whole, and the bar fills before the first is half done.
    second(200, 0);
    EXPECT_EQ(barWidth(), 288);
    machine.http.drop("a.pak");
    EXPECT_EQ(barWidth(), 288);
}

TEST_F(DailyContent, SkippingCancelsWhatIsUnderWayAndKeepsWhatHasArrived) {
    answerIndex(entry("a.pak") + entry("b.pak"));
    answer("b.pak", "new");
    machine.click({460, 770});

    expectOver();
    EXPECT_EQ(stored("a.pak"), "old");
    EXPECT_EQ(stored("b.pak"), "new");
}

// The death test runs the write in a child process, so the limits die with it. Both processes
// share the folder on disk, and the parent sees what the child left behind.
TEST_F(DailyContent, AKillInMidWriteLeavesTheOldFileAndItsTag) {
    answerIndex(entry("a.pak"));
    const auto dieAfterOneByte = [this] {
        const rlimit oneByte{1, 1};
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // Writing past this file size raises SIGXFSZ, which kills the process. The body has three
        // bytes, so the write breaks off after the first.
        setrlimit(RLIMIT_FSIZE, &oneByte);
        answer("a.pak", "new");
    };
    EXPECT_EXIT(dieAfterOneByte(), testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(stored("a.pak"), "old");
    EXPECT_EQ(stored("a.pak.md5"), "old tag");

    // The parent's own request is still pending, as only the child answered its copy. Storing now
    // shows that remains of the broken write do not block the next one.
    answer("a.pak", "new");
    EXPECT_EQ(stored("a.pak"), "new");
}

}  // namespace
}  // namespace qmgamewrapper
