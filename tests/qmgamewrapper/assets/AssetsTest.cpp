/*
 * Runs asset lookup and loading on a test machine: packs are written as packaged files or as
 * downloaded copies, loaded through the library, and judged by which callbacks ran, which assets
 * are registered and what was logged. FileStorage decides which copy of a name is read and
 * AssetLibrary builds on that choice, so a downloaded pack replaces a packaged one unless it is
 * refused. Loading is asynchronous: callbacks append to one shared list, which stays empty until
 * settle() has run the loop. The last tests cover text actions, button binding and the search
 * through display parts, which need no packs.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/ImageCodec.h"
#include "platform/display/Fonts.h"
#include "platform/display/Shape.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/assets/AssetLibrary.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/assets/StageButtonAdapter.h"
#include "support/ImageFixtures.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {
namespace {

using core::toBytes;
using platform::Pack;
using testing::ElementsAre;

// FileStorage is built from the machine's folders, so machine has to stay declared before files.
// GoogleTest makes a new fixture for each test, so neither stored files nor heard entries are
// shared through it.
struct Assets : testing::Test {
    support::TestPlatform machine;
    FileStorage files{machine.folders};
    std::vector<std::string> heard;
};

// Before anything is stored, a name resolves to itself and its first place is the application
// folder. Once a copy is stored, both lookups turn to the storage folder.
TEST_F(Assets, ADownloadedCopyUnderTheFlatNameWins) {
    EXPECT_EQ(files.getFilePath("jigsaw/1.pak"), "jigsaw/1.pak");
    EXPECT_EQ(files.places("jigsaw/1.pak").front(), machine.folders.application / "jigsaw/1.pak");

    // Just the first separator, slash or backslash, becomes an underscore: a/b/c is stored as
    // a_b/c, so the file c lies in a folder a_b.
    const std::pair<const char*, const char*> cases[] = {
        {"jigsaw/1.pak", "jigsaw_1.pak"}, {"a/b/c", "a_b/c"}, {"d\\e\\f", "d_e\\f"}};
    for (const auto& [name, flatName] : cases) {
        files.storeFile(name, toBytes(name));
        EXPECT_EQ(files.getFilePath(name), machine.folders.storage / flatName);
        EXPECT_EQ(platform::readTextFile(files.places(name).front()), name);
    }
}

TEST_F(Assets, NoNameLeadsOutOfApplicationStorage) {
    const auto outside = machine.folders.storage.parent_path() / "secret";
    platform::writeFileAtomically(outside, toBytes("kept"));
    // The folder a_b has to exist for the first name below to be a real way out: a/b/../../secret
    // becomes a_b/../../secret, which climbs from a_b through the storage folder to its parent,
    // where secret lies.
    files.storeFile("a/b/c", toBytes("makes the folder a_b"));

    // Links that others have put there count only where they stay inside.
    std::filesystem::create_symlink(outside, machine.folders.storage / "game_link.pak");
    // x/up/secret flattens to x_up/secret and so runs through this folder link, while
    // game/link.pak becomes game_link.pak, itself a link to the outside file.
    std::filesystem::create_directory_symlink(outside.parent_path(), machine.folders.storage / "x_up");
    std::filesystem::create_symlink(machine.folders.storage / "a_b/c", machine.folders.storage / "game_inside.pak");

    // A name that is not accepted gets two answers: reading gives the name back unchanged, as if
    // no copy were stored, and writing throws.
    for (const char* name : {"a/b/../../secret", "..", "", "game/link.pak", "x/up/secret", "x/up/new"}) {
        EXPECT_EQ(files.getFilePath(name), name);
        EXPECT_THROW(files.storeFile(name, toBytes("lost")), std::invalid_argument) << name;
    }
    EXPECT_EQ(platform::readTextFile(outside), "kept");
    // x/up/new names a file that does not exist yet, so this also covers a write that would create
    // its target through the link.
    EXPECT_FALSE(std::filesystem::exists(outside.parent_path() / "new"));
    EXPECT_EQ(platform::readTextFile(files.places("game/inside.pak").front()), "makes the folder a_b");
}

TEST_F(Assets, PacksLoadInTurnAndLaterOnesOverride) {
    const auto picture = [&](int width) { return machine.images().encodePng(core::Image(width, 1)); };
    // The width tells which pack a picture came from: 1 for one.pak, 2 for the stored two.pak.
    machine.package("one.pak", Pack{{{"close.png", picture(1)}, {"text.xml", toBytes("<a/>")}}}.serialise());
    machine.package("two.pak", "hidden by its downloaded copy");
    files.storeFile("two.pak", Pack{{{"close.png", picture(2)}}}.serialise());
    machine.package("junk.pak", "no archive");
    machine.package("unwanted.pak", Pack{{{"late.xml", {}}}}.serialise());
    AssetLibrary library(machine.loop, machine.log, files, machine.images(), machine.fonts());

    core::Handles loads;
    for (const std::string name : {"one", "missing", "junk", "two"}) {
        // The callbacks run in settle(), after the loop variable is gone, so each takes its own
        // copy of name.
        loads += library.loadAssetSWF(
            name + ".pak", [&, name] { heard.push_back(name); }, [&, name] { heard.push_back("no " + name); });
    }
    // Cancelling drops the callback but not the load: late.xml still turns up in the asset list
    // below.
    library.loadAssetSWF("unwanted.pak", [&] { heard.emplace_back("cancelled"); }).cancel();
    EXPECT_TRUE(heard.empty());
    machine.settle();

    // A missing file runs the failure callback, but a file that is no archive counts as loaded and
    // just leaves a line in the log.
    EXPECT_THAT(heard, ElementsAre("one", "no missing", "junk", "two"));
    // The list keeps duplicates in load order, so close.png appears twice, while a lookup by name
    // gives the later entry.
    EXPECT_THAT(library.getAssetList(), ElementsAre("close.png", "text.xml", "close.png", "late.xml"));
    EXPECT_EQ(library.getBitmapData("close.png")->width(), 2);
    EXPECT_EQ(library.getInstance("text.xml"), toBytes("<a/>"));
    EXPECT_EQ(library.getBitmapData("text.xml"), nullptr);
    EXPECT_EQ(library.getInstance("unknown"), std::nullopt);
    EXPECT_TRUE(machine.log.has("junk.pak is not a valid asset pack"));
}

TEST_F(Assets, APackWhosePicturesHoldTooManyPixelsIsRefusedWholeForThePackagedOne) {
    const auto jpeg = machine.images().encodeJpeg(core::Image(16, 16), 90);
    // The bound is 4096 x 1024 = 4194304 pixels over the whole pack, and reaching it exactly is
    // allowed. The second case adds up 4190208 + 4096 + 1 = 4194305, one too many, although no
    // single picture is over. The JPEG claims 4096 x 1025 = 4198400.
    const struct {
        const char* name;
        std::vector<core::Bytes> pictures;
        bool refused;
    } cases[] = {
        {"at the bound", {support::pngClaiming(4096, 1024)}, false},
        {"one pixel over it together",
         {support::pngClaiming(4096, 1023), support::pngClaiming(4096, 1), support::pngClaiming(1, 1)},
         true},
        {"one huge picture", {support::pngClaiming(65535, 65535)}, true},
        {"a JPEG whose small frame hides its real one", {support::jpegDisguising(jpeg, 4096, 1025)}, true},
    };
    machine.package("overlay.pak", Pack{{{"overlay.xml", toBytes("<packaged/>")}}}.serialise());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pack copy{{{"overlay.xml", toBytes("<downloaded/>")}}};
        for (const auto& picture : c.pictures) {
            // overlay.xml is already in the pack, so the pictures are named from 1.png on. The
            // JPEG gets a .png name too.
            copy.entries.push_back({fmt::format("{}.png", copy.entries.size()), picture});
        }
        files.storeFile("overlay.pak", copy.serialise());
        // The counts below are per case, so the log is emptied and a new library made.
        machine.log.errors.clear();
        machine.log.lines.clear();
        AssetLibrary library(machine.loop, machine.log, files, machine.images(), machine.fonts());

        const auto load = library.loadAssetSWF("overlay.pak", [&] { heard.emplace_back("loaded"); });
        machine.settle();

        // Refusal is no failure for the caller: the packaged pack takes over and the loaded
        // callback runs. The exchange also empties the list for the next case.
        EXPECT_THAT(std::exchange(heard, {}), ElementsAre("loaded"));
        EXPECT_EQ(library.getInstance("overlay.xml"), toBytes(c.refused ? "<packaged/>" : "<downloaded/>"));
        EXPECT_EQ(library.getAssetList().size(), c.refused ? 1 : copy.entries.size());
        EXPECT_EQ(machine.log.errors.size(), c.refused ? 1 : 0);
        EXPECT_EQ(machine.log.count("is refused: its pictures hold more than 4194304 pixels"), c.refused ? 1 : 0);
    }
}

// 4097 x 1024 is 4195328 pixels, 1024 over the bound. Here there is no second copy to fall back
// on, so the load fails, and overlay.xml stays out along with the picture.
TEST_F(Assets, APackagedPackOverTheBoundFailsAndRegistersNothing) {
    machine.package(
        "overlay.pak",
        Pack{{{"overlay.xml", toBytes("<a/>")}, {"big.png", support::pngClaiming(4097, 1024)}}}.serialise());
    AssetLibrary library(machine.loop, machine.log, files, machine.images(), machine.fonts());

    const auto load = library.loadAssetSWF(
        "overlay.pak", [&] { heard.emplace_back("loaded"); }, [&] { heard.emplace_back("failed"); });
    machine.settle();

    EXPECT_THAT(heard, ElementsAre("failed"));
    EXPECT_TRUE(library.getAssetList().empty());
    EXPECT_EQ(machine.log.errors.size(), 1);
}

TEST_F(Assets, APictureIsDecodedOnceWhileAnythingShowsIt) {
    const auto picture = [&](int width) { return machine.images().encodePng(core::Image(width, 1)); };
    // Both entries of one.pak hold the same bytes, yet they give two different images below, so
    // sharing goes by entry and not by content.
    machine.package("one.pak", Pack{{{"face.png", picture(3)}, {"smoke.png", picture(3)}}}.serialise());
    machine.package("two.pak", Pack{{{"face.png", picture(5)}}}.serialise());
    AssetLibrary library(machine.loop, machine.log, files, machine.images(), machine.fonts());
    auto load = library.loadAssetSWF("one.pak", {});
    machine.settle();

    auto shown = library.getBitmapData("face.png");
    EXPECT_EQ(library.getBitmapData("face.png"), shown);
    EXPECT_NE(library.getBitmapData("smoke.png"), shown);
    shown.reset();
    EXPECT_EQ(library.getBitmapData("face.png")->width(), 3);

    // A later pack's picture of the same name is the one decoded from then on.
    shown = library.getBitmapData("face.png");
    load = library.loadAssetSWF("two.pak", {});
    machine.settle();
    EXPECT_EQ(library.getBitmapData("face.png")->width(), 5);
    // Whoever already holds the old image keeps it; the override changes just what later lookups
    // return.
    EXPECT_EQ(shown->width(), 3);
}

TEST_F(Assets, APackRegistersTheFontsThatItDeclares) {
    struct MockFonts : platform::Fonts {
        MOCK_METHOD(core::Size, measure, (const platform::TextBlock&), (const));
        MOCK_METHOD(std::size_t, indexAt, (const platform::TextBlock&, core::Point), (const));
        MOCK_METHOD(core::Rect, caretAt, (const platform::TextBlock&, std::size_t), (const));
        MOCK_METHOD(bool, registerFont, (core::ByteView));
    } fonts;
    // A font needs a .fontdef and a .pak entry of the same base name. Here a has both, b lacks the
    // definition and c the data, so just the byte 7 is to be registered.
    machine.package("fonts.pak",
                    Pack{{{"a.fontdef", {}}, {"a.pak", {7}}, {"b.pak", {8}}, {"c.fontdef", {}}}}.serialise());
    AssetLibrary library(machine.loop, machine.log, files, machine.images(), fonts);

    // EXPECT_CALL without a count means exactly once, and a call with other data, such as the 8 of
    // b.pak, fails the test. It has to be set before the load runs.
    EXPECT_CALL(fonts, registerFont(testing::Truly([](core::ByteView file) { return file[0] == 7; })));
    const auto load = library.loadAssetSWF("fonts.pak", {});
    machine.settle();
}

TEST_F(Assets, ActionsReachTheirHandlersInOrderAndTheRestTheDefault) {
    ActionManager actions(machine.log);
    const auto listen = [&](std::string_view verb, const std::string& tag) {
        // The handler outlives this call, so it holds a copy of tag and not the reference.
        return actions.registerAction(verb,
                                      [&, tag](const auto& given) { heard.push_back(tag + core::join(given, "+")); });
    };
    auto first = listen("set", "1:");
    const auto second = listen("set", "2:");
    const auto fallback = listen("DEFAULT", "?:");

    // The text is cut at semicolons into "set,a, b", " set,c" and an empty rest. Spaces are kept,
    // so " set" is not the verb set, and that action goes to the default handler whole, with its
    // comma.
    actions.doAction("set,a, b; set,c;");
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("1:a+ b", "2:a+ b", "?: set,c", "?:"));

    first.cancel();
    actions.doAction("set");
    // clear() drops the default handler too, so the last action is heard by nobody. It is still
    // logged, as the third pass after " set,c" and the empty action.
    actions.clear();
    actions.doAction("set");
    EXPECT_THAT(heard, ElementsAre("2:"));
    EXPECT_EQ(machine.log.count("Passing to the default handler:"), 3);
}

// The first adapter takes the button; a second one on it stays unbound and its action does not
// run. The click also stops short of the stage's own listener.
TEST_F(Assets, AButtonIsBoundOnceAndKeepsItsClick) {
    const auto button = machine.stage().add<platform::Shape>(core::Rect{0, 0, 10, 10}, platform::Colour{});
    const auto behind = machine.stage().clicked.connect([&](auto&) { heard.emplace_back("stage"); });
    const StageButtonAdapter first(*button, "first", [&] { heard.emplace_back("first"); });
    const StageButtonAdapter second(*button, "second", [&] { heard.emplace_back("second"); });

    machine.click(*button);
    EXPECT_THAT(heard, ElementsAre("first"));
    EXPECT_FALSE(second.bound());
}

TEST_F(Assets, PartsAreSearchedAlongTheFirstChildrenOnly) {
    // The return type is spelled out because the lambda would otherwise return a container by
    // value, and the nested calls must add to the real one.
    const auto add = [](platform::Container& parent, const char* name) -> platform::Container& {
        const auto part = parent.add<platform::Container>();
        part->name = name;
        return *part;
    };
    add(add(add(machine.stage(), "first"), "inner"), "innermost");
    add(add(machine.stage(), "second"), "out of reach");

    // The search goes down through the first child before reporting it, so the deepest part comes
    // first. The second child is reported but not entered.
    searchParts(machine.stage(), [&](const auto& part) { heard.push_back(part->name); });
    EXPECT_THAT(heard, ElementsAre("innermost", "inner", "first", "second"));
}

}  // namespace
}  // namespace qmgamewrapper
