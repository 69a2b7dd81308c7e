/*
 * Plays the life of a running game from outside: the application goes away and comes back, the
 * back key is pressed, the more-games page opens and closes, and the game or the system quits. The
 * outcome is read from the messages sent to the game, the keys and pointer events that still reach
 * it, and the log. Taking the message list empties it, so a check covers what happened since the
 * last one. The final test looks at the console's log and button.
 */
#include <gmock/gmock.h>

#include "host_support/TestHost.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/controllers/SimpleButton.h"
#include "qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using support::TestHost;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = TestHost::Lines;

/// A running game that listens for keys and presses as the real one does.
struct RunningPuppet : TestHost {
    // The orientation is set before start() so that a later change can be seen to be undone.
    // Messages from startup are taken out, which lets the tests compare whole lists.
    explicit RunningPuppet(core::TextTable settings = {}) : TestHost(std::move(settings)) {
        application.deviceOrientation = "default";
        device.install(TrackingManager::FLURRY_ID);
        start();
        takeMessages();
    }

    Lines takeMessages() { return std::exchange(game.messages, {}); }

    // The counters stand before the connections that write to them, so they are destroyed after
    // them.
    int keysHeard = 0;
    int pointerEventsHeard = 0;
    core::Connection keys = stage().keyDown.connect([this](auto&) { ++keysHeard; });
    core::Connection presses = stage().backdropPointer.connect([this](const platform::PointerEvent& event) {
        // Moves are left out, so one click counts as two events, the press and the release.
        pointerEventsHeard += event.phase == platform::PointerEvent::Phase::Move ? 0 : 1;
    });
};

TEST(AppController, PausesOnceAndResumesAQuarterSecondAfterComingBack) {
    // Although tap is set, no resume screen appears with this stg value, and the game resumes by
    // itself.
    RunningPuppet host({{"tap", "true"}, {"stg", "noScaleForced"}});
    // Coming back without having been away does nothing, and repeated events on either side count
    // once, so one pause and one resume are left.
    host.application.activate();
    host.application.deactivate();
    host.application.deactivate();
    host.application.deviceOrientation = "upsideDown";
    host.application.activate();
    host.application.activate();
    // At 249 ms the game has not been told to resume, but the orientation is already restored.
    host.advance(249ms);
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmwGamePausing"));
    EXPECT_EQ(host.application.deviceOrientation, "default");
    EXPECT_TRUE(host.debug.has("GameDeactivate"));

    host.advance(1s);
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmwGameResumed"));
    EXPECT_EQ(host.find("resumeScreen"), nullptr);
}

TEST(AppController, WithTapToResumeTheGameWaitsForATapThatItDoesNotHear) {
    RunningPuppet host(core::TextTable{{"tap", "true"}});
    // The second round goes away while the resume screen is still up: the game is told to pause
    // again, but not to resume in between.
    for (int round = 0; round < 2; ++round) {
        host.application.deactivate();
        host.application.activate();
    }
    host.advance(1s);
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmwGamePausing", "qmwGamePausing"));

    // The veil lies unscaled over the design area from the stage's origin.
    const auto veil = host.find("resumeScreen");
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->scale(), (core::Point{1, 1}));
    host.click({1000, 590});
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmwGameResumed"));
    // The tap that resumes is swallowed by the veil. The same click afterwards gives two events,
    // which shows that the veil is gone.
    EXPECT_EQ(host.pointerEventsHeard, 0);
    host.click({1000, 590});
    EXPECT_EQ(host.pointerEventsHeard, 2);

    // Only a tap resumes: the back key goes to the game that handles it, and the screen stays.
    host.game.fields["gameHandlesBackButton"] = true;
    host.application.deactivate();
    host.application.activate();
    EXPECT_TRUE(host.application.pressBack().defaultPrevented);
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmwGamePausing", "qmUserPressedBackButton"));
    EXPECT_NE(host.find("resumeScreen"), nullptr);
    EXPECT_EQ(host.keysHeard, 1);
}

TEST(AppController, DecidesTheBackKeyOnce) {
    // An open page and the channel come before the game, which then hears no key even though its
    // field is true. Otherwise the key reaches the game's listener and the field decides: true
    // sends the message and holds the key back, while false and an empty value leave it to the
    // system. Just the explicit false also lets the device sleep.
    const struct {
        const char* situation;
        Value gameHandlesIt;
        bool pageOpen, channel;
        Lines messages;
        int keysHeard;
        bool leftToSystem, keepsAwake;
    } cases[] = {
        {"the game takes it", true, false, false, {"qmUserPressedBackButton"}, 1, false, true},
        {"the game declines it", false, false, false, {}, 1, true, false},
        {"the API has no such field", {}, false, false, {}, 1, true, true},
        {"the more-games page is open", true, true, false, {"qmwMoreGamesDismissed"}, 0, false, true},
        {"the channel takes it", true, false, true, {}, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        TestHost host(c.channel ? core::TextTable{{"hua", "true"}} : core::TextTable{});
        // The extension is installed in every case, so it is the hua setting that gives the key to
        // the channel.
        host.device.install("ads.huale");
        host.start();
        host.game.fields["gameHandlesBackButton"] = c.gameHandlesIt;
        if (c.pageOpen) {
            host.game.send("qmRequestShowMoreGames");
        }
        // Opening the page has already sent a message, which is not part of the answer to the key.
        host.game.messages.clear();
        int keysHeard = 0;
        const auto listener = host.stage().keyDown.connect([&](auto&) { ++keysHeard; });

        EXPECT_EQ(host.application.pressBack().defaultPrevented, !c.leftToSystem);
        EXPECT_EQ(host.game.messages, c.messages);
        EXPECT_EQ(keysHeard, c.keysHeard);
        EXPECT_EQ(host.application.keepAwake, c.keepsAwake);
    }
}

TEST(AppController, KeepsOneMoreGamesPageAndReportsItsComingAndGoing) {
    RunningPuppet host({{"ctx", "amazon"}, {"dev", "default"}});
    const auto nodesBefore = host.stage().children().size();
    host.game.send("qmRequestShowMoreGames");
    // The second request finds the page open and changes nothing: one load and one showing message
    // follow from both.
    host.game.send("qmRequestShowMoreGames");
    host.click({500, 20});
    EXPECT_EQ(host.pointerEventsHeard, 0);
    EXPECT_THAT(host.webViews.last()->loads, ElementsAre("http://services/moreGames//v/2/amazon/com.quillmoor.test/"));
    EXPECT_EQ(host.log.lines.back(), "Game state is:more_games");

    // The page closes when it navigates to this address. The state goes back to main_menu, and the
    // stage must have as many children as before.
    host.webViews.last()->navigate("wrapper://close/");
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmwMoreGamesShowing", "qmwMoreGamesDismissed"));
    EXPECT_EQ(host.log.lines.back(), "Game state is:main_menu");
    EXPECT_EQ(host.stage().children().size(), nodesBefore);
}

TEST(AppController, LeavesMoreGamesToTheChannelUnlessThatFails) {
    RunningPuppet host(core::TextTable{{"hua", "true"}});
    // The first request succeeds, so the host shows no page of its own and sends no message. The
    // second fails, and the host's page takes over.
    host.device.script("ads.huale", "showMoreGames", {{}, {.error = "not active"}});
    host.game.send("qmRequestShowMoreGames");
    EXPECT_THAT(host.takeMessages(), IsEmpty());
    host.game.send("qmRequestShowMoreGames");
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmwMoreGamesShowing"));
}

TEST(AppController, EndsTheGameAndThenTheSessionWhoeverAsksToQuit) {
    // Both ways must end alike, with one quitting message and one ended session, although a quit
    // by the game leads to the application's exit as well.
    for (const bool byGame : {true, false}) {
        RunningPuppet host(core::TextTable{{"flr", "key"}});
        byGame ? host.game.send("qmRequestQuitGame") : host.application.exit();
        host.settle();

        EXPECT_THAT(host.takeMessages(), ElementsAre("qmwGameQuitting"));
        EXPECT_EQ(TestHost::modulesLoaded(), 0);
        // The pattern fixes the order: events and variables are cleared before GameQuit is logged.
        EXPECT_THAT(core::join(host.debug.lines, "|"),
                    testing::ContainsRegex("events and variables cleared.*GameQuit"));
        EXPECT_EQ(host.device.count(TrackingManager::FLURRY_ID, "endSession"), 1);
        EXPECT_EQ(host.application.exitCode, 0);
    }
}

TEST(TestConsole, ShowsTheLogWithErrorsInRedAndSimulatesTheBackKey) {
    RunningPuppet host;
    // The log field is found as the last child of the stage and the button as the last child of
    // its first container. The casts are to references, so a changed layout throws std::bad_cast
    // here.
    const auto& console = host.application.windows.at(0).stage->children();
    const auto& logField = dynamic_cast<platform::TextField&>(*console.back());
    const auto& button =
        dynamic_cast<SimpleButton&>(*dynamic_cast<platform::Container&>(*console.front()).children().back());

    // An exception from a dispatched task does not get out of the loop; it ends up in the log as
    // an error, which gives the red part checked below.
    host.loop.dispatch([] { throw std::runtime_error("broken"); });
    host.game.fields["gameHandlesBackButton"] = true;
    host.click(button);

    // The made-up key runs the decision alone: the game hears only the message.
    EXPECT_THAT(host.takeMessages(), ElementsAre("qmUserPressedBackButton"));
    EXPECT_EQ(host.keysHeard, 0);
    EXPECT_THAT(logField.text(), testing::StartsWith("[Sandbox Start]\nLoad game..."));
    // A single run means that the error alone is coloured. The run starts at the line break before
    // the arrow, and substr takes a length, hence end minus begin.
    ASSERT_EQ(logField.block().runs.size(), 1);
    const auto& error = logField.block().runs.front();
    EXPECT_THAT(logField.text().substr(error.begin, error.end - error.begin),
                testing::MatchesRegex("\n--->stack:[^\n]*"));
    EXPECT_EQ(error.format.colour, 0xFF0000);
}

}  // namespace
}  // namespace qmgamewrapper
