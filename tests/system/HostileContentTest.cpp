#include <csignal>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/Serialisation.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "support/ImageFixtures.h"
#include "support/ZipFixtures.h"
#include "system_support/MemoryCeiling.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;
using core::Value;

/// A scene of twenty huge pictures, as a downloaded copy of the first picture's pack.
platform::Pack pictureBomb() {
    platform::Pack pack;
    std::string scene = "<jigsawScene name='scene0' type='flicker'><layer>";
    for (int i = 0; i < 20; ++i) {
        const auto name = fmt::format("b{}.png", i);
        pack.entries.push_back({name, pngClaiming(8192, 4096)});
        scene += fmt::format("<item type='texturedquad' texture='{}'/>", name);
    }
    pack.entries.push_back({"scene0.xml", core::toBytes(scene + "</layer></jigsawScene>")});
    return pack;
}

/// The shipped menu pack, with a layout in which each page inserts the next ten times, seven deep.
platform::Pack menuFanOut() {
    auto pack = platform::Pack::load(editionFolder("desktop") / "jigsaw/menu.pak");
    std::string pages = "<items><menu name='root'><layout name='p1'/></menu>";
    for (int level = 1; level <= 7; ++level) {
        pages += fmt::format("<layout name='p{}'>", level);
        for (int i = 0; i < 10; ++i) {
            pages += fmt::format("<layout name='p{}'/>", level + 1);
        }
        pages += "</layout>";
    }
    std::ranges::find(pack.entries, "menus.xml", &platform::Pack::Entry::name)->data =
        core::toBytes(pages + "</items>");
    return pack;
}

/// The first picture's shipped pack, with its picture's frame made 16384 x 16384 behind one that looks 16 x 16.
platform::Pack disguisedPicture() {
    auto pack = platform::Pack::load(editionFolder("desktop") / "jigsaw/0.pak");
    auto& picture = std::ranges::find(pack.entries, "0.jpg", &platform::Pack::Entry::name)->data;
    picture = jpegDisguising(std::move(picture), 16384, 16384);
    return pack;
}

/// A particle scene of a thousand systems of a tiny sheet, each of whose emitters would fill it.
platform::Pack thousandEmitters() {
    std::string scene = "<jigsawScene name='scene0' type='particle'><layer quality='high'>";
    for (int i = 0; i < 1000; ++i) {
        scene += "<item type='emitters' texture='dot.png' definition='e.particles'/>";
    }
    return {{{"scene0.xml", core::toBytes(scene + "</layer></jigsawScene>")},
             {"dot.png", pngClaiming(2, 2)},
             {"scene0.particles", core::toBytes(R"({"p": {"framesPerFrame": 1000}})")},
             {"e.particles", core::toBytes(R"([{"particle": "p", "perFrame": 1000}])")}}};
}

/// The first picture's shipped pack with its scene replaced by one of a million quads: some 80 MB of XML that packs
/// into a few hundred kilobytes.
core::Bytes millionQuadScene() {
    auto pack = platform::Pack::load(editionFolder("desktop") / "jigsaw/0.pak");
    std::string scene = "<jigsawScene name='scene0' type='static'><layer quality='high'>";
    for (int i = 0; i < 1'000'000; ++i) {
        scene += "<item type='texturedquad' texture='0.jpg' x='0.25' y='0.25' width='0.5' height='0.5'/>";
    }
    std::ranges::find(pack.entries, "scene0.xml", &platform::Pack::Entry::name)->data =
        core::toBytes(scene + "</layer></jigsawScene>");
    return pack.serialise();
}

/// The first picture's shipped pack without its scene, which would cut the puzzle into black pieces.
core::Bytes pictureWithoutScene() {
    auto pack = platform::Pack::load(editionFolder("desktop") / "jigsaw/0.pak");
    std::erase_if(pack.entries, [](const auto& entry) { return entry.name == "scene0.xml"; });
    return pack.serialise();
}

TEST(HostileContent, APuzzlesDownloadedPackThatWouldExhaustMemoryGivesWayToThePackagedOne) {
    const struct {
        const char* what;
        core::Bytes archive;
        const char* refusal;
    } cases[] = {
        {"a disguised picture", disguisedPicture().serialise(),
         "jigsaw_0.pak is refused: its pictures hold more than 16777216 pixels (reached at 0.jpg)"},
        {"a thousand emitters", thousandEmitters().serialise(),
         "jigsaw_0.pak is refused: its scene scene0.xml makes more than 16 particle systems"},
        {"a scene of a million quads", millionQuadScene(),
         "jigsaw_0.pak is refused: its scene0.xml holds more than 262144 bytes, the most that a scene may"},
        {"a million entries", zipOfEmptyEntries(1'000'000),
         "jigsaw_0.pak cannot be loaded: it has unreasonably many entries"},
        {"its picture without its scene", pictureWithoutScene(),
         "jigsaw_0.pak is refused: it lacks scene0.xml, the scene of its picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TemporaryFolder storage;
        platform::writeFileAtomically(storage / "files/jigsaw_0.pak", c.archive);
        const VirtualDisplay display;
        RunningGame game(display, {.storageFolder = storage.path()});
        const MenuDriver menus(game, editionFolder("desktop"));
        menus.waitForMainMenu();
        menus.choose("play_button");
        menus.choose("easy_button");
        menus.choose(menus.firstThumbnail());
        ASSERT_TRUE(game.waitForOutput(fmt::format("{}; the packaged one is used", c.refusal))) << game.output();
        ASSERT_TRUE(game.waitForOutput("Game state is:playing")) << game.output();
        expectWithinMemoryCeiling(game.process());
        EXPECT_EQ(game.kill(SIGTERM), 0);
    }
}

TEST(HostileContent, ADownloadedPickerOfFortyHugePicturesGivesWayToThePackagedOne) {
    const TemporaryFolder storage;
    std::string screen = "<screen width='1024' height='600'>";
    platform::Pack picker;
    for (int i = 0; i < 40; ++i) {
        const auto name = fmt::format("{}.png", i);
        picker.entries.push_back({name, pngClaiming(8192, 4096)});
        screen += fmt::format("<picture source='{}'/>", name);
    }
    picker.entries.push_back({"screen.xml", core::toBytes(screen + "</screen>")});
    platform::writeFileAtomically(storage / "files/combopicker.pak", picker.serialise());

    const VirtualDisplay display;
    RunningGame game(display, {.applicationFolder = editionFolder("picker"), .storageFolder = storage.path()});
    ASSERT_TRUE(
        game.waitForOutput("combopicker.pak is refused: its pictures hold more than 8388608 pixels (reached at "
                           "0.png); "))
        << game.output();
    // The packaged picker's advert box.
    EXPECT_TRUE(game.waitForOutput("loading:ads/adverts-")) << game.output();
    EXPECT_EQ(game.kill(SIGTERM), 0);
}

TEST(HostileContent, ADownloadedBombOrAHugeSavedCountLeavesTheGamePlayableAndTheProgressWhole) {
    const TemporaryFolder storage;
    const Value::Map progress{{"unlockProgress", 3}, {"badgeStates", Value::List(20, 2)}, {"sceneCount", 2000000000}};
    platform::writeFileAtomically(storage / "stores/gamevars.cbor", core::toCbor(progress));
    platform::writeFileAtomically(storage / "files/jigsaw_0.pak", pictureBomb().serialise());
    platform::writeFileAtomically(storage / "files/jigsaw_menu.pak", menuFanOut().serialise());

    const VirtualDisplay display;
    RunningGame game(display, {.storageFolder = storage.path(), .trace = true});
    const MenuDriver menus(game, editionFolder("desktop"));
    menus.waitForMainMenu();
    EXPECT_THAT(game.output(), testing::HasSubstr("jigsaw_menu.pak is refused: "));
    menus.choose("play_button");
    menus.choose("easy_button");
    ASSERT_TRUE(game.waitForOutput("A sceneCount of 2000000000 is more than the selector can draw")) << game.output();
    menus.choose(menus.firstThumbnail());
    ASSERT_TRUE(game.waitForOutput("jigsaw_0.pak is refused: its pictures hold more than")) << game.output();
    ASSERT_TRUE(game.waitForOutput("Game state is:playing")) << game.output();
    EXPECT_EQ(game.kill(SIGTERM), 0);

    const Value stored = core::parseCbor(platform::readFile(storage / "stores/gamevars.cbor").value()).value();
    for (const auto& [key, value] : progress) {
        EXPECT_EQ(stored.member(key), value) << key;
    }
}

}  // namespace
