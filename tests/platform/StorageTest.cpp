/*
 * Checks the file layer against real temporary folders: stores of values, atomic replacement, path
 * checks, zip packs, size limits on text, and build settings. The store tests share a fixture
 * whose child process can cut a write short at a chosen byte. They bring about a fault, such as
 * exhausted file handles or a link in a file's place, and then compare what is left on disk and in
 * the log. The pack tests alter chosen bytes of sound archives and expect an error that names the
 * file or the reason.
 */
#include <atomic>
#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Serialisation.h"
#include "platform/io/BuildValues.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "platform/io/Stores.h"
#include "platform/io/Xml.h"
#include "support/NoFreeFileHandles.h"
#include "support/TemporaryFolder.h"
#include "support/VirtualLoop.h"
#include "support/ZipFixtures.h"

namespace platform {
namespace {

using Map = core::Value::Map;

struct StoresTest : testing::Test {
    /// Runs a write in a child process whose files cannot grow beyond `limit` bytes.
    [[nodiscard]] int statusOfLimitedWrite(const Map& contents, rlim_t limit, void (*onLimit)(int)) {
        // The limit is set in a child because an unprivileged process cannot raise its hard limit
        // again, and the test itself must go on writing.
        const pid_t child = fork();
        if (child == 0) {
            const rlimit fileSize{limit, limit};
            setrlimit(RLIMIT_FSIZE, &fileSize);
            // A write past the limit raises SIGXFSZ. A handler that kills ends the child in the
            // middle of the write; with SIG_IGN the system call fails instead, and the store has
            // to notice that and return false.
            std::signal(SIGXFSZ, onLimit);
            // _exit ends the child at once, without running the exit handlers or flushing the
            // buffered output that it inherited from the test.
            _exit(stores.write("game", contents) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // This is the raw wait status: 0 after a successful write, and nonzero both for a killed
        // child and for exit code 1.
        return status;
    }

    support::TemporaryFolder folder;
    support::RecordingLog log;
    // Declared last so that it is destroyed first: stores may still write what waits when they go,
    // which needs the folder and the log.
    Stores stores{folder / "stores", log};
};

TEST_F(StoresTest, AWriteThatFailsOrIsKilledAtAnyByteLeavesTheOldContents) {
    const Map before{{"puzzle", "old"}};
    const Map after{{"puzzle", "the new one"}};
    ASSERT_TRUE(stores.write("game", before));
    // SIGKILL cannot be caught, so the child gets no chance to tidy up after itself.
    const auto kill = [](int) { raise(SIGKILL); };

    rlim_t limit = 0;
    // The limit grows by one byte from 0 until the whole write fits, so the write is cut at each
    // length on the way. The round that ends the loop has stored the new contents.
    for (; statusOfLimitedWrite(after, limit, kill) != 0; ++limit) {
        ASSERT_EQ(stores.read("game"), before) << "killed at byte " << limit;
        const int refused = statusOfLimitedWrite(after, limit, SIG_IGN);
        ASSERT_EQ(WEXITSTATUS(refused), 1);
        ASSERT_EQ(stores.read("game"), before) << "refused at byte " << limit;
    }
    // Guards against a loop that ended too soon to prove anything: the limits 0 to 10 at least
    // must have been too small.
    EXPECT_GT(limit, 10U);
    EXPECT_EQ(stores.read("game"), after);
}

TEST_F(StoresTest, SetsUnreadableFilesAsideWhetherReadOrWrittenFirst) {
    folder.write("stores/game.cbor", "\xFF first");
    EXPECT_TRUE(stores.read("game").empty());
    // This byte is well-formed CBOR, the integer 1, but it is no map, so it counts as unreadable
    // too.
    folder.write("stores/game.cbor", "\x01");
    // A write looks at the file it is about to replace, so the second bad file is also kept, under
    // the next number.
    EXPECT_TRUE(stores.write("game", {{"a", 1}}));

    EXPECT_EQ(readTextFile(folder / "stores/game.cbor.unreadable-1"), "\xFF first");
    EXPECT_EQ(readTextFile(folder / "stores/game.cbor.unreadable-2"), "\x01");
    EXPECT_EQ(stores.read("game"), (Map{{"a", 1}}));
    EXPECT_EQ(log.errors.size(), 2U);
}

TEST_F(StoresTest, AStoreThatCannotBeReadIsLeftAsItIsAndWhatIsSavedWaits) {
    namespace fs = std::filesystem;
    const Map stored{{"badges", Map{{"1", 3}}}, {"puzzle", "old"}};
    const auto outside = folder.write("outside", "secret");
    const auto place = stores.pathOf("game");
    // The handles are taken while this holds a value, so emplace starts the fault and reset ends
    // it.
    std::optional<support::NoFreeFileHandles> exhausted;
    // Gives a cause that moves the real file to "kept" and puts something else in its place. The
    // replacement is captured by value, since the parameter is gone by the time the cause runs.
    const auto hide = [&](const std::function<void()>& replacement) {
        return [&, replacement] {
            fs::rename(place, folder / "kept");
            replacement();
        };
    };
    const auto restore = [&] {
        // This removes the empty folder or the link itself, not what the link points to, so the
        // outside file survives.
        fs::remove(place);
        fs::rename(folder / "kept", place);
    };
    const struct {
        const char* fault;
        std::function<void()> cause, cure;
    } cases[] = {
        {"no free file handles", [&] { exhausted.emplace(); }, [&] { exhausted.reset(); }},
        {"a folder in its place", hide([&] { fs::create_directory(place); }), restore},
        {"a link in its place", hide([&] { fs::create_symlink(outside, place); }), restore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(stores.write("game", stored));
        const auto bytes = readFile(place);
        c.cause();
        // tryRead tells the fault apart as nullopt, where read shows an empty map. A caller that
        // changed that map and wrote it back would lose the badges.
        EXPECT_EQ(stores.tryRead("game"), std::nullopt);
        EXPECT_TRUE(stores.read("game").empty());
        // False means that the change is not on disk yet. It is kept, and turns up in the merged
        // contents below.
        EXPECT_FALSE(stores.update("game", {{"puzzle", "new"}}));
        c.cure();
        // The file is readable again, but a whole map is still refused, as it may come from the
        // empty one that was read during the fault. An update names just its own keys and so can
        // be merged.
        EXPECT_FALSE(stores.write("game", {{"puzzle", "built on the empty map"}}));
        EXPECT_EQ(readFile(place), bytes);
        EXPECT_FALSE(fs::exists(place.string() + ".unreadable-1"));

        // Once it can be read, what waited goes with the next change.
        EXPECT_TRUE(stores.update("game", {{"time", 9}}));
        // The badges come from the file, "new" from the update that waited and 9 from the latest
        // one.
        EXPECT_EQ(stores.read("game"), (Map{{"badges", Map{{"1", 3}}}, {"puzzle", "new"}, {"time", 9}}));
        EXPECT_EQ(readTextFile(outside), "secret");
    }
    // Several calls meet each of the three faults, yet each fault is logged once.
    EXPECT_EQ(log.errors.size(), std::size(cases)) << "once each";
}

TEST_F(StoresTest, WhatWaitsIsWrittenWhenTheStoresGoIfItCanBe) {
    ASSERT_TRUE(stores.write("game", {{"badges", 3}}));
    for (const bool readableAtTheEnd : {false, true}) {
        std::optional<support::NoFreeFileHandles> exhausted(std::in_place);
        {
            // The destructor at the end of this block is the last chance to write the waiting
            // change.
            Stores later(folder / "stores", log);
            EXPECT_FALSE(later.update("game", {{"puzzle", readableAtTheEnd}}));
            if (readableAtTheEnd) {
                // Here the handles come back before that destructor runs, so the change is saved.
                // In the other round they come back after it, and the file keeps just its badges.
                exhausted.reset();
            }
        }
        exhausted.reset();
        const Map expected = readableAtTheEnd ? Map{{"badges", 3}, {"puzzle", true}} : Map{{"badges", 3}};
        EXPECT_EQ(stores.read("game"), expected);
    }
}

TEST_F(StoresTest, NoNameLeadsOutOfAFolder) {
    using namespace std::string_view_literals;
    // The sv literals carry their length, so the last name really holds a NUL; as a C string it
    // would end after "a".
    for (const auto name : {"../up"sv, "/etc/passwd"sv, "a/../../b"sv, ""sv, "a\0b"sv}) {
        EXPECT_EQ(stores.pathOf(name).parent_path(), folder / "stores");
        EXPECT_FALSE(resolveInside(folder.path(), name)) << name;
    }
    // Two dots that begin a longer name are no step upwards, and the leading "./" is dropped.
    EXPECT_EQ(resolveInside(folder.path(), "./a/..b"), folder / "a/..b");
}

TEST_F(StoresTest, NoLinkLeadsOutOfAFolder) {
    namespace fs = std::filesystem;
    const auto inside = folder / "inside";
    const auto outside = folder.write("outside/file", "kept");
    fs::create_directories(inside / "real");
    fs::create_directory_symlink(outside.parent_path(), inside / "up");
    fs::create_directory_symlink(inside / "real", inside / "across");
    fs::create_symlink(outside, inside / "file");
    // The target does not exist, so a check that followed links to existing files alone would miss
    // that this one leads outside. The next link reaches the same place in two steps.
    fs::create_symlink(outside.parent_path() / "none", inside / "nowhere");
    fs::create_symlink("nowhere", inside / "to nowhere");
    fs::create_symlink("real/none", inside / "later");
    // A link to itself can never be resolved, and so it does not count as inside.
    fs::create_symlink("loop", inside / "loop");

    for (const char* name : {"up", "up/file", "up/not yet/there", "file", "nowhere", "to nowhere", "loop"}) {
        EXPECT_FALSE(staysInside(inside, inside / name)) << name;
    }
    // Names that do not exist yet are accepted where they would come to lie inside, also by way of
    // a link such as "later".
    for (const char* name : {"", "real", "across/new", "not yet/there", "later"}) {
        EXPECT_TRUE(staysInside(inside, inside / name)) << name;
    }

    // Nor does a link left in the place of a draft.
    fs::create_symlink(outside, inside / ".store.draft");
    // Writing "store" goes through a draft of the name linked above. Were that link followed, the
    // new bytes would land in the outside file.
    writeFileAtomically(inside / "store", core::asBytes("new"));
    EXPECT_EQ(readTextFile(outside), "kept");
    EXPECT_EQ(readTextFile(inside / "store"), "new");
}

TEST(Files, AReadWhileTheFileIsReplacedGetsOneWholeVersion) {
    const support::TemporaryFolder folder;
    const auto path = folder / "replaced";
    // The versions differ in length and in fill, so a cut or mixed read equals neither.
    const core::Bytes shorter(10, 1);
    const core::Bytes longer(5000, 2);
    platform::writeFileAtomically(path, shorter);
    std::atomic<bool> done = false;
    std::thread writer([&] {
        for (int round = 0; round < 100; ++round) {
            platform::writeFileAtomically(path, round % 2 == 0 ? longer : shorter);
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        const auto read = platform::readFile(path);
        // Counts reads that gave bytes of neither version; a read that gave nothing adds 0.
        torn += read && *read != shorter && *read != longer ? 1 : 0;
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_FALSE(platform::readFile(folder / "missing"));
    EXPECT_FALSE(platform::readFile(folder.path()));
    platform::writeFileAtomically(path, longer);
    // The limit is inclusive: 4999 refuses the file of 5000 bytes and 5000 admits it.
    EXPECT_FALSE(platform::readFile(path, longer.size() - 1));
    EXPECT_EQ(platform::readFile(path, longer.size()), longer);
}

TEST(Pack, KeepsItsEntriesInOrder) {
    // The names are out of alphabetical order, so a pack that sorted them would fail, and one
    // entry has no bytes.
    const Pack pack{{{"z.xml", core::Bytes(5000, 'x')}, {"a.png", {1, 2, 3}}, {"empty", {}}}};
    const auto parsed = Pack::parse(pack.serialise());
    ASSERT_EQ(parsed.entries.size(), pack.entries.size());
    for (std::size_t index = 0; index < pack.entries.size(); ++index) {
        EXPECT_EQ(parsed.entries[index].name, pack.entries[index].name);
        EXPECT_EQ(parsed.entries[index].data, pack.entries[index].data);
    }
    EXPECT_TRUE(Pack::parse(Pack{}.serialise()).entries.empty());
}

TEST(Pack, NamesAFileThatIsMissingDamagedOrTooLarge) {
    const std::string sound(core::asText(Pack{{{"a.png", core::toBytes("pixels")}}}.serialise()));
    auto inflated = sound;
    // This signature starts a record of the central directory, where the uncompressed size fills
    // bytes 24 to 27, lowest first. 0x70 in the top byte claims about 1.9 billion bytes.
    const auto centralRecord = inflated.find("PK\x01\x02");
    constexpr std::size_t TOP_BYTE_OF_SIZE = 27;
    inflated[centralRecord + TOP_BYTE_OF_SIZE] = 0x70;

    const support::TemporaryFolder folder;
    folder.write("blank", "");
    // The end record takes the last 22 bytes, so cutting 30 also removes the tail of the
    // directory.
    folder.write("cut", sound.substr(0, sound.size() - 30));
    // Two letters change places, so the sizes still agree and the checksum has to tell.
    folder.write("flipped", core::replaceFirst(sound, "pixels", "pixles"));
    folder.write("inflated", inflated);
    for (const auto* name : {"absent", "blank", "cut", "flipped", "inflated"}) {
        EXPECT_THAT([&] { Pack::load(folder / name); }, testing::ThrowsMessage<PackError>(testing::HasSubstr(name)));
    }
}

TEST(Pack, IsJudgedByItsEndRecordsBeforeItsDirectoryIsBuilt) {
    // Sets a field of the end record that lies `fromEnd` bytes before the archive's end.
    const auto withField = [](core::Bytes zip, std::size_t fromEnd, std::size_t field, int width,
                              std::uint32_t number) {
        for (int i = 0; i < width; ++i) {
            // Zip numbers are little-endian: 5000 is 0x1388, so 0x88 is written first and 0x13
            // after it.
            zip[zip.size() - fromEnd + field + i] = static_cast<std::uint8_t>(number >> (8 * i));
        }
        return zip;
    };
    constexpr std::size_t END_RECORD = 22;
    constexpr std::size_t TOTAL_ENTRIES = 10;
    constexpr std::size_t DIRECTORY_BYTES = 12;
    constexpr std::size_t COMMENT_BYTES = 20;
    // An archive comment that holds another end record, of 5000 entries, which the library would also try.
    auto commented = withField(support::zipOfEmptyEntries(1), END_RECORD, COMMENT_BYTES, 2, END_RECORD);
    // An archive without entries is nothing but an end record, so it fills the 22 bytes of comment
    // announced above.
    const auto fakeEnd = support::zipOfEmptyEntries(0);
    commented.insert(commented.end(), fakeEnd.begin(), fakeEnd.end());
    // The appended record is now the last 22 bytes, so the same offset reaches it and no longer
    // the real one.
    commented = withField(std::move(commented), END_RECORD, TOTAL_ENTRIES, 2, 5000);

    // An empty refusal marks the archive that must parse. The count of 70'000 would wrap to 4464
    // in the 16 bits of the plain end record.
    const struct {
        const char* what;
        core::Bytes archive;
        const char* refusal;
    } cases[] = {
        {"as many entries as a pack may hold", support::zipOfEmptyEntries(Pack::MAX_ENTRIES), ""},
        {"one more", support::zipOfEmptyEntries(Pack::MAX_ENTRIES + 1), "it has unreasonably many entries"},
        {"more than 16 bits can count", support::zipOfEmptyEntries(70'000), "it has unreasonably many entries"},
        {"a directory larger than its entries need",
         withField(support::zipOfEmptyEntries(2), END_RECORD, DIRECTORY_BYTES, 4, 100'000),
         "its directory is unreasonably large"},
        {"a second end record in the comment", commented, "it has unreasonably many entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.refusal == '\0') {
            EXPECT_EQ(Pack::parse(c.archive).entries.size(), Pack::MAX_ENTRIES);
        } else {
            EXPECT_THAT([&] { (void)Pack::parse(c.archive); }, testing::ThrowsMessage<PackError>(c.refusal));
        }
    }
}

TEST(Text, IsRefusedPastTheBytesOfItsKindWhicheverParserReadsIt) {
    constexpr core::TextKind TINY{"tiny text", 16};
    for (const std::size_t padding : {0, 6, 7}) {
        SCOPED_TRACE(padding);
        const std::string blanks(padding, ' ');
        // Both texts have 10 characters before the padding, so 6 blanks reach the limit of 16
        // exactly and 7 pass it.
        const bool fits = 10 + padding <= TINY.maxBytes;
        const auto reading = readXml("<a>1 2</a>" + blanks, TINY);
        EXPECT_EQ(reading.document != nullptr, fits);
        EXPECT_EQ(reading.fault, fits ? "" : "the tiny text holds more than 16 bytes");
        EXPECT_EQ(core::parseJson("[1,2,3,4] " + blanks, TINY).has_value(), fits);
    }
    EXPECT_THAT(readXml("<a>", TINY).fault, testing::StartsWith("not well-formed XML: "));
}

TEST(BuildValues, KeepWholeValuesAndExpandTheEnvironment) {
    const support::TemporaryFolder folder;
    // The lines try one rule each: a comment gives no value, a value runs from the first "=" with
    // its blanks and carriage return trimmed, and a variable is replaced by its text. An unset
    // variable empties the whole value and does not leave "/api" behind.
    folder.write("build.ini", "# a = 1\n b = x=y \r\nc = ${JIGSAW_SET}/api\nd = ${JIGSAW_UNSET}/api\n");
    setenv("JIGSAW_SET", "http://here", 1);
    const auto values = BuildValues::load(folder.path());
    EXPECT_EQ(values.get("# a"), "");
    EXPECT_EQ(values.get("b"), "x=y");
    EXPECT_EQ(values.get("c"), "http://here/api");
    EXPECT_EQ(values.get("d"), "");
}

}  // namespace
}  // namespace platform
