/*
 * Plants a downloaded combopicker.pak in the game's storage folder, starts the real game on it and
 * checks that it is refused with a reason and the packaged one is used in its place. The pack has
 * to be on disk before the game starts. Afterwards the game must stay under the memory ceiling and
 * still quit on SIGTERM with exit code 0.
 */
#include <csignal>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "core/Text.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "system_support/MemoryCeiling.h"
#include "system_support/RunningGame.h"

namespace {

using namespace support;

/// `count` copies of `part`.
std::string repeated(int count, std::string_view part) {
    std::string parts;
    for (int i = 0; i < count; ++i) {
        parts += part;
    }
    return parts;
}

/// A downloaded picker of a few kilobytes with these parts, and no pictures.
platform::Pack picker(const std::string& parts) {
    return {{{"screen.xml", core::toBytes("<screen width='1024' height='600'>" + parts + "</screen>")}}};
}

TEST(HostileScreen, ADownloadedPickerOfTooManyOrTooCostlyPartsGivesWayToThePackagedOne) {
    // Each copy opens a group without closing it, so the nested case sets 32 copies before its one
    // rectangle and 32 closing tags after it.
    constexpr std::string_view LAYER = R"(<group alpha="0.9"><shadow blur="255" distance="512"/>)";
    const struct {
        const char* what;
        platform::Pack pack;
        const char* refusal;
    } cases[] = {
        {"thirty-two faded and shadowed groups, one inside the other",
         picker(repeated(32, LAYER) + "<rect width='1024' height='600'/>" + repeated(32, "</group>")),
         "its parts paint "},
        {"two thousand shadowed rectangles as large as the stage",
         picker(repeated(2000, R"(<rect width="1024" height="600"><shadow blur="255"/></rect>)")),
         "it has more than 160 parts; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TemporaryFolder storage;
        platform::writeFileAtomically(storage / "files/combopicker.pak", c.pack.serialise());
        const VirtualDisplay display;
        RunningGame game(display, {.applicationFolder = editionFolder("picker"), .storageFolder = storage.path()});
        // The message has to go on with the case's own reason, so a pack turned away for another
        // fault, such as malformed XML, fails here.
        ASSERT_TRUE(game.waitForOutput(fmt::format("combopicker.pak is refused: {}", c.refusal))) << game.output();
        EXPECT_THAT(game.output(), testing::HasSubstr("combopicker.pak is used instead"));
        // The packaged picker's advert box.
        EXPECT_TRUE(game.waitForOutput("loading:ads/adverts-")) << game.output();
        expectWithinMemoryCeiling(game.process());
        EXPECT_EQ(game.kill(SIGTERM), 0);
    }
}

}  // namespace
