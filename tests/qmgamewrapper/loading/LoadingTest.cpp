/*
 * Runs the wrapper from launch to shutdown with a puppet game loaded as a module. TestHost takes
 * the settings and package files, start() sets loading and handshake going, and host.game shows
 * what the game was sent and lets it answer. A quit request from the game leads to the
 * qmwGameQuitting message, disposal and unloading. modulesLoaded() belongs to the class, so it can
 * still be asked once a host is gone.
 */
#include <gmock/gmock.h>

#include "core/ScriptObject.h"
#include "host_support/TestHost.h"
#include "qmgamewrapper/loading/GameWrapper.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using platform::ScaleMode;
using support::TestHost;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* SPLASH =
    R"(<screen width="200" height="100"><rect name="logo" width="200" height="100"/></screen>)";

bool gameShows(const TestHost& host) {
    // The game sits in a container that stays hidden during the handshake, so the parent's
    // visibility is what counts.
    const auto game = host.find("puppet");
    return game && game->parent()->visible();
}

TEST(Handshake, IntroducesTheHostAndThenShowsTheGame) {
    TestHost host({{"ctx", "amazon"}, {"gsa", "true"}, {"var", "showQuitButtons,false;showLeaderboardButtons,true"}});
    // Runs in the middle of the handshake: the fields must be filled by now while the game is
    // still hidden. showMoreGamesButtons is not in var and keeps true.
    host.game.onContainerReady = [&] {
        EXPECT_EQ(host.game.fields["platform"], "amazon");
        EXPECT_EQ(host.game.fields["playerName"], "Guest");
        EXPECT_EQ(host.game.fields["showQuitButtons"], false);
        EXPECT_EQ(host.game.fields["showMoreGamesButtons"], true);
        EXPECT_EQ(host.game.fields["showLeaderboardButtons"], true);
        EXPECT_FALSE(gameShows(host));
    };
    host.start();

    EXPECT_THAT(host.game.messages, ElementsAre("qmSetPlatform"));
    EXPECT_TRUE(gameShows(host));
    EXPECT_EQ(host.stage().children().front().get(), host.find("puppet")->parent());
    EXPECT_EQ(host.stage().frameRate, 24);
    EXPECT_EQ(host.stats().back(), "8");
    EXPECT_TRUE(host.debug.has("show advertisement:gameStart"));
    EXPECT_THAT(host.log.errors, IsEmpty());
}

TEST(Handshake, GoesOnWithAnOlderAPIAndStopsAtABrokenOne) {
    // A fault in wrapperAPI or config is logged and the game still shows; the other three end in a
    // logged error, with no message to the game and nothing on show. Either way the module stays
    // loaded until the host goes.
    const struct {
        std::string spoiled;
        const char* logLine;
        bool shows;
    } cases[] = {
        {"wrapperAPI", "Outdated Client API used", true},
        {"config", "This game is not using API v.2 or newer.", true},
        {"platform", "platform", false},
        {"playerName", "playerName", false},
        {"the class", "The game has no class com.quillmoor.qmgameapi.QMGameAPI", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spoiled);
        TestHost host;
        c.spoiled == "the class" ? host.game.withdrawAPI() : host.game.spoil(c.spoiled);
        host.start();

        EXPECT_TRUE(host.log.has(c.logLine));
        EXPECT_EQ(gameShows(host), c.shows);
        EXPECT_EQ(host.log.errors.empty(), c.shows);
        EXPECT_EQ(host.game.messages.empty(), !c.shows);
        EXPECT_EQ(TestHost::modulesLoaded(), 1);
    }
    EXPECT_EQ(TestHost::modulesLoaded(), 0);
}

TEST(Handshake, SurvivesAGameThatQuitsInTheMiddleOfIt) {
    TestHost host;
    // The request comes from the game's own code, which must have returned before its module can
    // be unloaded. The platform message is not sent any more.
    host.game.onContainerReady = [&] { host.game.send("qmRequestQuitGame"); };
    host.start();

    EXPECT_THAT(host.game.messages, ElementsAre("qmwGameQuitting"));
    EXPECT_EQ(TestHost::modulesLoaded(), 0);
    EXPECT_THAT(host.log.errors, IsEmpty());
}

TEST(Loading, AFileThatIsNoModuleOfThisVersionGivesTheLoadError) {
    // A path that does not exist, a file that is no module and an outdated module end in the same
    // single error, with nothing left loaded.
    for (const char* file : {"/nowhere", EDITIONS_FOLDER "/picker/game.ini", OUTDATED_MODULE}) {
        SCOPED_TRACE(file);
        TestHost host;
        host.packageLink("game.so", file);
        host.start();

        EXPECT_THAT(host.log.errors, ElementsAre(HasSubstr("[ERROR] could not load game:")));
        EXPECT_EQ(TestHost::modulesLoaded(), 0);
    }
}

TEST(Loading, TheSplashStaysThreeSecondsInTheMiddleOfItsBackground) {
    // Hexadecimal and decimal are both read; red is no number and gives black.
    for (const auto& [bgc, colour] : {std::pair("0x102030", 0x102030U), std::pair("255", 255U), std::pair("red", 0U)}) {
        TestHost host({{"spl", "true"}, {"bgc", bgc}});
        host.packageScreen("qmSplashAnim.dat", SPLASH);
        host.start();
        // Centred on 1024 x 600: (1024 - 200) / 2 = 412 and (600 - 100) / 2 = 250.
        EXPECT_EQ(host.find("logo")->transformToStage().offset, (core::Point{412, 250}));
        EXPECT_EQ(host.screenshot().pixel(1023, 599), 0xFF000000 | colour);

        host.advance(2999ms);
        EXPECT_EQ(TestHost::modulesLoaded(), 0);
        host.advance(2ms);
        EXPECT_EQ(host.find("splash"), nullptr);
        EXPECT_TRUE(gameShows(host));
    }
}

TEST(Loading, AMissingSplashDoesNotHoldTheGameUp) {
    TestHost host(core::TextTable{{"spl", "true"}});
    host.start();
    EXPECT_TRUE(gameShows(host));
}

TEST(Loading, CentresTheGameOnAMatchingStageAndStretchesAnyOther) {
    // The positions follow from a game of 1024 x 580. A window height of 600 leaves 20, which
    // gives an offset of 10, or of 20 with aln top; 600 x 1004 gives (600 - 1024) / 2 = -212 and
    // (1004 - 580) / 2 = 212. At width 1024 the heights 580 and 600 are kept, while 579 and 601
    // are stretched.
    const struct {
        core::TextTable settings;
        core::Size window;
        ScaleMode mode;
        core::Point position;
    } cases[] = {
        {{}, {1024, 600}, ScaleMode::NoScale, {0, 10}},
        {{{"aln", "top"}}, {1024, 600}, ScaleMode::NoScale, {0, 20}},
        {{{"stg", "noScale"}}, {1024, 580}, ScaleMode::NoScale, {0, 0}},
        {{}, {600, 1004}, ScaleMode::NoScale, {-212, 212}},
        {{}, {1024, 601}, ScaleMode::ExactFit},
        {{}, {1024, 579}, ScaleMode::ExactFit},
        {{{"stg", "noScale"}}, {1023, 600}, ScaleMode::ExactFit},
        {{{"stg", "exact"}}, {1024, 600}, ScaleMode::ExactFit},
        {{{"stg", "exactFit"}}, {1280, 750}, ScaleMode::ExactFit},
        {{{"stg", "noScaleForced"}}, {1280, 750}, ScaleMode::NoScale},
        {{{"stg", "noScaleBottomAlign"}}, {1024, 600}, ScaleMode::NoBorder},
    };
    for (const auto& c : cases) {
        // The index comes out right because c refers into cases; a copy would have an address of
        // its own.
        SCOPED_TRACE(&c - cases);
        TestHost host(c.settings, {.windowSize = {1024, 580}});
        host.launch();
        host.resizeWindow(c.window);
        host.advance(1001ms);

        EXPECT_EQ(host.stage().scaleMode(), c.mode);
        EXPECT_EQ(host.find("puppet")->transformToStage().offset, c.position);
    }
}

TEST(Loading, AnErrorInsideTheGameIsLoggedAndTheGameGoesOn) {
    TestHost host;
    host.start();
    // The exception must not leave the loop; the call at the end shows that the game still
    // answers.
    host.loop.dispatch([] { throw std::runtime_error("lost a piece"); });

    EXPECT_TRUE(host.debug.has("lost a piece"));
    EXPECT_TRUE(host.debug.has("--->stack:"));
    EXPECT_EQ(host.game.call("usingGameServices"), true);
}

TEST(Loading, TheNewsletterOfferSwitchesTheInputOfTheGamesFramework) {
    TestHost host({{"ctx", "amazon"}, {"eml", "showEmailAd,true"}});
    host.packageLink("newsletterSignUp-l.pak", EDITIONS_FOLDER "/picker/newsletterSignUp-l.pak");
    const auto framework = std::make_shared<core::ScriptObject>();
    std::vector<bool> switches;
    // The setter notes each write: input goes off for the offer and on again when it is turned
    // down. Eight requests bring one such pair.
    framework->defineField("touchEnabled", {}, [&](const Value& enabled) { switches.push_back(enabled.asBool()); });
    host.game.offerClass(GameWrapper::FRAMEWORK_ROOT_CLASS, framework);
    host.start();

    for (int request = 0; request < 8; ++request) {
        host.game.call("showAdvertisement");
    }
    host.runFor(1s);
    host.clickOn("btn_noThanks");
    EXPECT_THAT(switches, ElementsAre(false, true));
}

TEST(Shutdown, CompletesWhateverTheGameDoesAboutIt) {
    const std::function<void(TestHost&)> reactions[] = {
        [](TestHost& host) { host.game.send("qmRequestQuitGame"); },
        [](TestHost&) { throw std::runtime_error("not now"); },
        [](TestHost& host) { host.device.fail(support::PuppetGame::EXTENSION_ID, "stop"); },
    };
    for (const auto& react : reactions) {
        TestHost host;
        host.start();
        // Set after start(), so that the reaction meets the quitting message and not
        // qmSetPlatform. A second quit request from inside it must not start the shutdown again,
        // hence one disposal and one stop.
        host.game.onMessage = [&](const std::string&) { react(host); };
        host.game.send("qmRequestQuitGame");

        EXPECT_THAT(host.game.messages, ElementsAre("qmSetPlatform", "qmwGameQuitting"));
        EXPECT_EQ(host.game.disposals, 1);
        EXPECT_EQ(host.device.count(support::PuppetGame::EXTENSION_ID, "stop"), 1);
        EXPECT_EQ(host.find("puppet"), nullptr);
        EXPECT_EQ(TestHost::modulesLoaded(), 0);
    }
}

TEST(Shutdown, DropsWhatTheGameHandedOverAndIgnoresItsLateCalls) {
    TestHost host(core::TextTable{{"ctx", "amazon"}});
    host.start();
    const auto calls = std::make_shared<int>();
    // The inner function copies calls while the outer lambda refers to it, so a use_count() above
    // 1 means that the wrapper still holds a callback.
    const auto callback = [&] { return Value::Function([calls](const Value::List&) { return Value(++*calls); }); };
    host.game.call("gamedataLogStat", {28, "", callback(), callback()});
    host.game.call("supplyRewardUI", {callback()});
    host.game.call("listenForCurrencyEvent", {callback()});
    EXPECT_GT(calls.use_count(), 1);

    host.game.send("qmRequestQuitGame");
    EXPECT_EQ(calls.use_count(), 1);
    // The request was still open, so its answer arrives after the shutdown and must not reach the
    // dropped callbacks.
    EXPECT_TRUE(host.http.answer("stat=28", "{}"));
    host.settle();
    EXPECT_EQ(*calls, 0);

    // The game still holds the API object; a call through it must send nothing.
    host.game.fields["wrapperAPI"].asObject()->call("gamedataLogStat", {29});
    EXPECT_THAT(host.http.sent("stat=29"), IsEmpty());
}

}  // namespace
}  // namespace qmgamewrapper
