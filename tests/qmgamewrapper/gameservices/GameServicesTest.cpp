/*
 * Drives the game services through GameServicesManager, which passes a game's request on to the
 * providers added to it. start() turns a settings table into providers: lts stands for Lootsie,
 * sem for SessionM, goo for Google Play and agc for Game Circle. From there a test calls the
 * manager, fires native events or moves the virtual time, and looks at the native calls, the
 * buttons on the stage, the debug log and the texts sent to the host.
 */
#include <gmock/gmock.h>

#include "qmgamewrapper/gameservices/AmazonGameCircleService.h"
#include "qmgamewrapper/gameservices/GameServicesManager.h"
#include "qmgamewrapper/gameservices/GameServicesStartup.h"
#include "qmgamewrapper/gameservices/GooglePlayGameService.h"
#include "qmgamewrapper/gameservices/LootsieService.h"
#include "qmgamewrapper/gameservices/SessionMService.h"
#include "simulator/SimulatedDevice.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto LOOTSIE = LootsieExtension::EXTENSION_ID;
constexpr auto SESSION_M = SessionMService::EXTENSION_ID;
constexpr auto GOOGLE = GooglePlayGameService::EXTENSION_ID;
constexpr auto AMAZON = AmazonGameCircleService::EXTENSION_ID;

struct GameServices : testing::Test, support::TestPlatform {
    void start(core::TextTable table) {
        settings = ALSettings(std::move(table));
        // Both callbacks write to toHost, so a test sees what was sent but not through which of
        // the two.
        const auto record = [this](const std::string& text) { toHost.push_back(text); };
        startGameServices(manager, {device, settings, debug, loop, stage(), fonts(), record, record});
    }

    /// The count on each store button that shows.
    std::vector<std::string> counts() {
        std::vector<std::string> texts;
        for (const auto& child : stage().children()) {
            // The cast to a reference throws std::bad_cast for a child that is no container, so
            // these tests need a stage that holds nothing but store buttons.
            const auto field = dynamic_cast<platform::Container&>(*child).childByName("storeText");
            texts.push_back(dynamic_cast<platform::TextField&>(*field).text());
        }
        return texts;
    }

    void closeRewards(int count) {
        for (int closed = 0; closed < count; ++closed) {
            device.fire(SESSION_M, "userAction", "ACHIEVEMENT_DISMISSED");
        }
    }

    tools::SimulatedDevice device{loop};
    support::RecordingDebugLog debug{log};
    ALSettings settings;
    std::vector<std::string> toHost;
    GameServicesManager manager;
};

TEST(GameServicesManager, AsksEveryServiceAndStopsAtOneThatThrows) {
    struct Service : IGameServicesAPI {
        Service(std::string& out, char id) : heard(out), name(id) {}
        [[nodiscard]] std::string getName() const override { return {name}; }
        // Because heard grows first, a sees "a" and says true while b sees "ab" and says false;
        // the manager must still report true.
        bool disableAds() override { return (heard += name) == "a"; }
        bool hasAchievement(std::string_view id) override { return id == getName(); }
        void hideScoreboard() override { throw std::runtime_error(heard += name); }

        std::string& heard;
        char name;
    };
    std::string heard;
    GameServicesManager manager;
    EXPECT_FALSE(manager.disableAds());
    manager.addProvider(std::make_unique<Service>(heard, 'a'));
    manager.addProvider(std::make_unique<Service>(heard, 'b'));
    EXPECT_TRUE(manager.disableAds());
    EXPECT_TRUE(manager.hasAchievement("a"));
    EXPECT_FALSE(manager.hasAchievement("c"));
    EXPECT_THROW(manager.hideScoreboard(), std::runtime_error);
    // disableAds adds "ab" and hideScoreboard one more "a"; b is not reached after the throw.
    EXPECT_EQ(heard, "aba");
}

TEST_F(GameServices, AllFourHearAGrantInTheirOrder) {
    for (const auto id : {LOOTSIE, SESSION_M, GOOGLE, AMAZON}) {
        device.install(id);
    }
    // won,G7 maps the game's id to Google's, so unlockAchievement gets G7 while the others get
    // won. The services are called in the order Lootsie, SessionM, Google Play, Game Circle, not
    // in that of this table.
    start({{"agc", ""}, {"goo", "won,G7"}, {"sem", "app"}, {"lts", ""}});
    std::vector<std::string> calls;
    // Connected after start(), so that start-up calls stay out of the list.
    const auto recording = device.called.connect([&](const auto& call) { calls.push_back(call.text()); });
    manager.grantAchievement("won");
    EXPECT_THAT(calls, ElementsAre(R"(showAchievementFunctionKey("won",""))", R"(logAction("won"))",
                                   "getUnclaimedAchievement()", R"(unlockAchievement("G7"))",
                                   R"(submitAchievement("won",100))"));
}

TEST_F(GameServices, WithoutExtensionsOnlyLootsiesButtonRemains) {
    start({{"agc", ""}, {"goo", ""}, {"sem", "app"}, {"lts", ""}});
    manager.receiveGameState("main_menu");
    manager.displayScoreboard("best");
    manager.submitScore("best", 1, "");
    manager.displayAchievements();
    manager.grantAchievement("won");
    EXPECT_FALSE(manager.disableAds());
    EXPECT_THAT(counts(), ElementsAre("1"));
    EXPECT_THAT(toHost, IsEmpty());
    EXPECT_TRUE(debug.has("SessionM:  is not supported on this platform!"));
    EXPECT_TRUE(debug.has("GooglePlay Service Not Supported"));
    // One line each for the scoreboard, the score, the achievements and the grant; none of them
    // tells the host of a failure.
    EXPECT_EQ(debug.count(", but GooglePlay service is not supported"), 4);
}

TEST_F(GameServices, LootsieAwardsTimeAtItsInterval) {
    device.install(LOOTSIE);
    // A setting that is zero, negative, no number or absent falls back on 120 seconds; the ms
    // after 60000 does no harm.
    const std::pair<const char*, core::Duration> cases[] = {
        {"timer,60000ms", 60s}, {"timer,0", 120s}, {"timer,-5", 120s}, {"timer,soon", 120s}, {"", 120s}};
    for (const auto& [setting, interval] : cases) {
        SCOPED_TRACE(setting);
        settings = ALSettings({{"lts", std::string("id,KEY;") + setting}});
        LootsieService service(device, settings, debug, loop, stage(), fonts());
        advance(interval - 1ms);
        EXPECT_THAT(device.takeCalls(LOOTSIE), ElementsAre(R"(initFunctionKey("KEY"))"));
        // The clock now stands at twice the interval, which makes two awards. The hour with the
        // timer off adds none, and one interval after switching it on brings the third.
        advance(interval + 1ms);
        service.toggleTimer(false);
        advance(1h);
        service.toggleTimer(true);
        advance(interval);
        EXPECT_EQ(device.takeCalls(LOOTSIE), std::vector<std::string>(3, R"(showAchievementFunctionKey("timer",""))"));
    }
}

TEST_F(GameServices, LootsiesButtonShowsOnTheMainMenuOnly) {
    device.install(LOOTSIE);
    start({{"lts", "id,KEY"}});
    EXPECT_THAT(counts(), IsEmpty());
    manager.receiveGameState("main_menu");
    click({50, 50});
    // The click opens the web view and leaves the count at 0; the next visit to the menu raises it
    // to 1.
    EXPECT_THAT(counts(), ElementsAre("0"));
    manager.receiveGameState("main_menu");
    EXPECT_THAT(counts(), ElementsAre("1"));
    manager.receiveGameState("level_end");
    EXPECT_THAT(counts(), IsEmpty());
    EXPECT_THAT(device.takeCalls(LOOTSIE), ElementsAre(R"(initFunctionKey("KEY"))", "showWebViewFunctionKey()",
                                                       R"(showAchievementFunctionKey("levelComplete",""))"));
}

TEST_F(GameServices, SessionMThatFailsToStartIsLeftOut) {
    // The failure costs this one service: it is logged, and the menu later shows no button for it.
    device.fail(SESSION_M, "startSession");
    start({{"sem", "app"}});
    manager.receiveGameState("main_menu");
    EXPECT_TRUE(debug.has("Error creating SessionMService"));
    EXPECT_THAT(counts(), IsEmpty());
}

TEST_F(GameServices, SessionMShowsARewardOrForcesAnAdvertOnTheMainMenu) {
    device.answer(SESSION_M, "getUnclaimedAchievementCount", 12);
    // The empty first reply means no reward on the first visit, so nothing is presented; the
    // second visit finds Early bird. The host gets a single main_menu for the two visits, as a
    // presented reward takes the advert's place.
    device.script(SESSION_M, "getUnclaimedAchievement", {{}, {.result = "Early bird"}});
    start({{"sem", "app"}});
    manager.receiveGameState("main_menu");
    EXPECT_THAT(counts(), ElementsAre("12"));
    EXPECT_EQ(device.count(SESSION_M, "presentActivity"), 0);

    closeRewards(3);
    manager.receiveGameState("main_menu");
    EXPECT_EQ(device.calls().back().text(), R"(presentActivity("ACHIEVEMENT"))");
    EXPECT_THAT(toHost, ElementsAre("main_menu"));
    manager.receiveGameState("playing");
    EXPECT_THAT(counts(), IsEmpty());
}

TEST_F(GameServices, SessionMBacksOffAfterThreeClosedRewardsUntilAClaimOrAVisit) {
    device.script(SESSION_M, "shouldDisplayBadge", {{.result = false}, {.result = true}});
    device.answer(SESSION_M, "getUnclaimedAchievement", "Early bird");
    start({{"sem", "app"}});
    EXPECT_FALSE(manager.disableAds());
    // Two closings do not yet matter, and the badge's second reply gives true. The third closing
    // below makes disableAds() false although the reply stays true.
    closeRewards(2);
    EXPECT_TRUE(manager.disableAds());
    manager.grantAchievement("levelCompleted");
    manager.grantAchievement("won");
    closeRewards(1);
    EXPECT_FALSE(manager.disableAds());
    manager.grantAchievement("won");
    // Three grants lead to two logged actions and one reward on the screen.
    EXPECT_EQ(device.count(SESSION_M, "logAction"), 2);
    EXPECT_EQ(device.count(SESSION_M, "presentActivity"), 1);

    device.fire(SESSION_M, "userAction", "ACHIEVEMENT_ENGAGED");
    EXPECT_TRUE(manager.disableAds());
    closeRewards(3);
    // The pause is on again; the menu visit and the click on its button end it without a claim.
    manager.receiveGameState("main_menu");
    click({50, 50});
    EXPECT_EQ(device.calls().back().text(), R"(presentActivity("PORTAL"))");
    EXPECT_TRUE(manager.disableAds());
}

TEST_F(GameServices, GooglePlayMapsIdsAndTellsTheGameHowAScoreFared) {
    // The score of 1 meets a signed-out client and starts another sign-in instead of being
    // submitted, so four scores bring three messages to the host. An error in the native call is
    // told to the game just like a failed event.
    device.script(GOOGLE, "isSignedIn", {{.result = false}, {.result = true}});
    device.script(GOOGLE, "submitScore",
                  {{.events = {{"submitScoreSucceeded"}}}, {.events = {{"submitScoreFailed"}}}, {.error = "no"}});
    start({{"goo", "best,G1"}});
    manager.submitScore("best", 1, "");
    manager.submitScore("best", 2.5, "");
    // An id without a mapping goes out as null.
    manager.displayScoreboard("unmapped");
    EXPECT_THAT(device.takeCalls(GOOGLE),
                ElementsAre("create()", "signIn()", "isSignedIn()", "signIn()", "isSignedIn()",
                            R"(submitScore("G1",2.5))", "isSignedIn()", "showLeaderboard(null)"));
    manager.submitScore("best", 3, "");
    manager.submitScore("best", 4, "");
    EXPECT_THAT(toHost, ElementsAre("qmScoreSubmitSuccess", "qmScoreSubmitFailed", "qmScoreSubmitFailed"));
}

TEST_F(GameServices, GooglePlayStaysOffAfterOneFailedSignIn) {
    // The sign-in at the start fails and the second one succeeds. Though the client then says that
    // it is signed in, no leaderboard or achievement call follows: the first failure keeps the
    // service off.
    device.script(GOOGLE, "signIn", {{.events = {{"signInFailed"}}}, {.events = {{"signInSucceeded"}}}});
    device.script(GOOGLE, "isSignedIn", {{.result = false}, {.result = true}});
    start({{"goo", "best,G1"}});
    manager.displayScoreboard("best");
    manager.displayScoreboard("best");
    manager.grantAchievement("best");
    manager.displayAchievements();
    EXPECT_THAT(device.takeCalls(GOOGLE),
                ElementsAre("create()", "signIn()", "isSignedIn()", "signIn()", "isSignedIn()"));
}

TEST_F(GameServices, GooglePlayWhoseClientCannotBeMadeNeverSignsIn) {
    // create() fails before signIn(), and the service then counts as unsupported without asking
    // the extension again.
    device.script(GOOGLE, "create", {{.error = "no play services"}});
    start({{"goo", "best,G1"}});
    manager.displayScoreboard("best");
    manager.submitScore("best", 1, "");
    EXPECT_THAT(device.takeCalls(GOOGLE), ElementsAre("create()"));
    EXPECT_TRUE(debug.has("GooglePlay Service Not Supported"));
    EXPECT_TRUE(debug.has("DisplayScoreboard, but GooglePlay service is not supported"));
    EXPECT_TRUE(debug.has("Submit Score, but GooglePlay service is not supported"));
}

TEST_F(GameServices, GameCircleOrdersItsFeaturesAndCutsScores) {
    device.script(AMAZON, "start", {{.events = {{"serviceNotReady", "no account"}}}});
    // Features are matched whatever their case and passed on in a fixed order, not in that of the
    // setting.
    start({{"agc", "LEADERBOARDS+achievements"}});
    // -7.9 loses its fraction towards zero and becomes -7, not -8; extra is not passed on.
    manager.submitScore("best", -7.9, "extra");
    manager.displayScoreboard("best");
    manager.displayAchievements();
    EXPECT_THAT(device.takeCalls(AMAZON),
                ElementsAre(R"(start(["Achievements","Leaderboards"]))", R"(submitScore("best",-7))",
                            "showLeaderboards()", "showAchievements()"));
    EXPECT_TRUE(debug.has("Creating game circle with features:Achievements,Leaderboards"));
    EXPECT_TRUE(debug.has("Gamecircle NOT READY no account"));
}

}  // namespace
}  // namespace qmgamewrapper
