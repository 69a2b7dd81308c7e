#include <algorithm>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "desktop/net/CurlHttpClient.h"
#include "host_support/TestHost.h"
#include "platform/ImageCodec.h"
#include "platform/display/TextField.h"
#include "platform/io/Files.h"
#include "platform/io/Pack.h"
#include "qmgamewrapper/controllers/DailyLevelFileLoader.h"
#include "qmgamewrapper/controllers/SingleAppController.h"
#include "standin/StandInServices.h"
#include "support/MenuPlaces.h"

namespace qmgamewrapper {
namespace {

using support::TestHost;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Fault = tools::WebReply::Fault;

void startGame(TestHost& host) {
    host.clickOn("btn_loadgame_game");
    host.runFrames(4);
}

TestHost::Lines takeGameStates(TestHost& host) {
    constexpr std::string_view PREFIX = "Game state is:";
    TestHost::Lines states;
    // The exchange empties the log before the loop, so the next call sees just the lines written
    // since. A state reported several times in a row is kept once.
    for (const auto& line : std::exchange(host.log.lines, {})) {
        if (line.starts_with(PREFIX) && (states.empty() || !line.ends_with(states.back()))) {
            states.push_back(line.substr(PREFIX.size()));
        }
    }
    return states;
}

TEST(RealGame, IsPlayedQuitFromItsOwnCallAndLoadedAfreshManyTimesOver) {
    TestHost host({{"mod", "multi"}, {"ctx", "amazon"}, {"dbg", "false"}});
    host.packageRealGame({"combopicker.pak"});
    host.http.serve("/selector/ads/", R"(<adverts><advert id="1" imageUrl="a.png" link="x://y"/></adverts>)");
    host.startPicker();
    // Taken with the picker showing and no game started, this is the count that each round has to
    // come back to.
    const auto nodesBefore = host.stage().children().size();

    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE(round);
        startGame(host);
        ASSERT_EQ(TestHost::modulesLoaded(), 1);
        EXPECT_EQ(host.audio.loops().size(), 1);
        host.startFirstPuzzle();
        host.press({200, 550});
        host.move({300, 250});
        host.runFrames();
        host.release({300, 250});
        host.application.pressBack();
        host.runFrames(4);

        // Odd rounds leave through the quit button and even ones through the back key. Both must
        // unload the module and free its sound loops, its graphics context and its stage nodes.
        if (round % 2 == 0) {
            host.application.pressBack();
        } else {
            host.click(support::landscape::QUIT_BUTTON);
        }
        host.runFrames(4);
        EXPECT_THAT(takeGameStates(host), ElementsAre("main_menu", "level_select", "playing", "main_menu"));
        ASSERT_EQ(TestHost::modulesLoaded(), 0);
        EXPECT_THAT(host.audio.loops(), IsEmpty());
        EXPECT_EQ(host.platform().gpu.context(), nullptr);
        EXPECT_EQ(host.stage().children().size(), nodesBefore);
        // A minute passes with the module unloaded, so a timer that the game left behind would get
        // its chance to run and show up among the errors.
        host.advance(std::chrono::minutes(1));
    }
    EXPECT_THAT(host.log.errors, IsEmpty());
}

TEST(RealGame, ThatCannotStartGivesThePickerBackOrLeavesALineThatSaysSo) {
    for (const bool picker : {true, false}) {
        SCOPED_TRACE(picker);
        TestHost host(picker ? core::TextTable{{"mod", "multi"}, {"ctx", "amazon"}} : core::TextTable{});
        host.packageRealGame({"combopicker.pak"});
        const auto ini = host.folders.application / "game.ini";
        std::filesystem::remove(ini);
        // This ini lacks what the game needs, so loading fails after the package itself was found.
        platform::writeFileAtomically(ini, core::asBytes("orientation=landscape\n"));
        if (picker) {
            host.startPicker();
            startGame(host);
        } else {
            host.start();
            host.runFrames(4);
        }

        EXPECT_EQ(TestHost::modulesLoaded(), 0);
        EXPECT_TRUE(host.log.has("Failed to load ini"));
        // A failed start is reported once and does not end the application, whether or not there
        // is a picker to return to.
        EXPECT_THAT(host.log.errors, ElementsAre(HasSubstr("The game cannot start: ")));
        EXPECT_EQ(host.application.exitCode, std::nullopt);
        EXPECT_EQ(host.application.failure, std::nullopt);
        EXPECT_EQ(host.find("picker") != nullptr, picker);
        const auto line = std::dynamic_pointer_cast<platform::TextField>(host.find("failure"));
        EXPECT_EQ(line ? line->text() : "", picker ? "" : SingleAppController::CANNOT_START);
    }
}

constexpr core::Pixel MAGENTA = 0xFFFF00FF;

/// The first picture's pack with a plain colour for its picture.
std::string magentaPack(const platform::ImageCodec& images) {
    auto pack = platform::Pack::load(EDITIONS_FOLDER "/picker/jigsaw/0.pak");
    for (auto& entry : pack.entries) {
        // Entries that do not decode as pictures stay as they are, and a replaced picture keeps
        // its width and height.
        if (const auto picture = images.decode(entry.data, {entry.name})) {
            entry.data = images.encodeJpeg(core::Image(picture->width(), picture->height(), MAGENTA), 100);
        }
    }
    return std::string(core::asText(pack.serialise()));
}

bool showsMagenta(const core::Image& picture) {
    // The mask keeps the top two bits of each colour, so red and blue must be at least 192 and
    // green below 64. That allows for the shifts of JPEG coding, and the 5000 pixels keep a few
    // stray ones from counting.
    return std::ranges::count_if(picture.pixels(), [](core::Pixel pixel) { return (pixel & 0xC0C0C0) == 0xC000C0; }) >
           5000;
}

TEST(RealGame, ShowsThePictureOfADailyUpdateOnceThatHasArrivedWhole) {
    // One folder serves all five starts. The fourth stores the magenta pack, and the fifth must
    // still show it although its own download breaks off; the first three have to run before
    // anything is stored.
    const support::TemporaryFolder storage;
    const struct {
        const char* outcome;
        Fault fault;
        bool rightDigest, replaced;
    } starts[] = {{"skipped", Fault::Stall, true, false},
                  {"dropped", Fault::CutOff, true, false},
                  {"wrong digest", Fault::None, false, false},
                  {"arrived", Fault::None, true, true},
                  {"a later update is dropped", Fault::CutOff, false, true}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.outcome);
        tools::StandInServices services;
        TestHost host({{"mod", "multi"}, {"ctx", "amazon"}, {"dup", "true"}, {"dso", "skip"}},
                      {.storageFolder = storage.path()});
        auto* const pathOfPack = "/gamedata/daily_level/mmw/jigsaw_0.pak";
        const auto pack = magentaPack(host.images());
        services.route(pathOfPack, {.body = pack, .fault = start.fault});
        services.route("/gamedata/daily_level/mmw/",
                       {.body = fmt::format("<files><file name='jigsaw_0.pak' md5='{}'/></files>",
                                            md5Of(start.rightDigest ? pack : "other"))});
        desktop::CurlHttpClient realHttp(host.loop);
        host.http.forwardTo = &realHttp;
        host.build = platform::BuildValues(services.addresses());
        host.packageRealGame({"combopicker.pak"});

        host.startPicker();
        // Waiting for the request makes sure that the skip below interrupts a download already
        // under way.
        ASSERT_TRUE(host.pollUntil([&] { return !services.requests(pathOfPack).empty(); }));
        if (start.fault == Fault::Stall) {
            host.clickOn("updateSkip.png");
        }
        ASSERT_TRUE(host.pollUntil([&] {
            host.loop.runFrame();
            return host.find("btn_loadgame_game") != nullptr;
        }));
        startGame(host);
        host.startFirstPuzzle();
        host.runFrames(2);

        EXPECT_TRUE(host.log.has("Game state is:playing"));
        EXPECT_EQ(showsMagenta(host.screenshot()), start.replaced);
        host.application.exit();
        host.settle();
        // The client is destroyed before the host, having been declared after it, so the host must
        // let go of the pointer first.
        host.http.forwardTo = nullptr;
    }
}

}  // namespace
}  // namespace qmgamewrapper
