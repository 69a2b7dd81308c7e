#include <csignal>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/Serialisation.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "support/ImageFixtures.h"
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
