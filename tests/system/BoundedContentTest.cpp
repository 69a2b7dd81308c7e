#include <csignal>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "support/ZipFixtures.h"
#include "system_support/MemoryCeiling.h"
#include "system_support/MenuDriver.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;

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

TEST(BoundedContent, APuzzlesDownloadedPackIsJudgedBeforeItCostsAndGivesWayToThePackagedOne) {
    const struct {
        const char* what;
        core::Bytes archive;
        const char* refusal;
    } cases[] = {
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

}  // namespace
