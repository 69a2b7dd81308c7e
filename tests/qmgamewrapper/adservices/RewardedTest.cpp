#include <gmock/gmock.h>

#include "AdBench.h"
#include "core/Numbers.h"
#include "platform/display/TextField.h"
#include "platform/io/Pack.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using testing::ElementsAre;
using testing::IsEmpty;

/// The host's own manager with plain screens. The test network's videos are counted in `played`.
struct Rewarded : AdBench {
    // The default window of 1024 by 600 gives the landscape screens a scale of 1, so only the
    // scaling test passes another size.
    explicit Rewarded(core::Size windowSize = {1024, 600}) : AdBench(windowSize) {
        hooks.raiseOverlayLocation = [this](const std::string& location) { played.push_back(location); };
    }

    void packageScreens(const std::string& suffix = "-l.pak") const {
        const auto add = [&](const std::string& name, const std::string& parts) {
            // The two states let a test move a screen away from its first state and see whether it
            // is put back there.
            const auto xml = R"(<screen width="100" height="100" states="first second">)" + parts + "</screen>";
            package(name + suffix, platform::Pack{{{"screen.xml", core::toBytes(xml)}}}.serialise());
        };
        add("brandOptIn", R"(<rect name="btn_claimReward" width="50" height="50"/><text name="achievementText" y="60"/>
                             <rect name="btn_cancel" x="50" width="50" height="50"/><text name="rewardText" y="80"/>)");
        add("rewardSuccess",
            R"(<rect name="btn_closeConfirmation" width="50" height="50"/><text name="finalRewardText" y="60"/>)");
        add("rewardFailure", R"(<rect name="btn_closeFailure" width="50" height="50"/>)");
    }

    void offer(core::TextTable settings = {}) {
        // Enables the test network, so that the availability check below succeeds without any
        // device or server answer.
        settings["trv"] = "";
        start(std::move(settings));
        EXPECT_TRUE(available());
        rewards().requestRewardedVideo();
    }

    /// The topmost screen.
    [[nodiscard]] platform::Screen& screen() const {
        // The last child of the stage is drawn on top. There must be at least one child.
        return dynamic_cast<platform::Screen&>(*stage().children().at(stage().children().size() - 1));
    }
    // Looks for children first, because screen() needs one.
    [[nodiscard]] bool showing(const char* part) const {
        return !stage().children().empty() && screen().childByName(part);
    }
    void clickPart(const char* part) { click(*screen().childByName(part)); }
    [[nodiscard]] std::string textOf(const char* part) const {
        return dynamic_cast<platform::TextField&>(*screen().childByName(part)).text();
    }

    Texts played;
};

// Joins the bench to a test fixture with the default window. Tests that need another window or
// several starts build their bench themselves.
struct RewardedTest : testing::Test, Rewarded {};

TEST_F(RewardedTest, TheOptInStaysUpUntilTheResultAndPlaysOneVideo) {
    packageScreens();
    // The setting replaces one text by its part name, and the reward text keeps its default.
    offer({{"mbr", "achievementText,Well done"}});
    EXPECT_EQ(textOf("achievementText") + "|" + textOf("rewardText"), "Well done|Get a bonus!");
    clickPart("btn_claimReward");
    // The opt-in is still up after the first click, so a second one can reach the button. It must
    // start no second video and add no second entry for the player's consent.
    clickPart("btn_claimReward");
    EXPECT_THAT(played, ElementsAre("rewardedVideoTesting"));
    EXPECT_THAT(takeTracked(),
                ElementsAre("isRewardedVideoAvailable-replace", "rewardStats-getRewardedVideoProvider",
                            "rewardStats-check-testRewardVideoAd", "rewardStats-testRewardVideoAd-success",
                            "requestRewardedVideo-replace", "rewardStats-showOptIn-testRewardVideoAd",
                            "rewardStats-showOptIn-replace-testRewardVideoAd",
                            "rewardStats-userOptIn-testRewardVideoAd", "ShowRewardedVideoCalled-testRewardVideoAd"));

    // The game hears its result between the opt-in's leaving and the result's coming.
    std::vector<std::size_t> screensWhenHeard;
    // Records how many screens are up at the moment the game gets a message. A count of 0 means
    // that the opt-in has left and the result screen is not there yet.
    host->game.heard = [&] { screensWhenHeard.push_back(stage().children().size()); };
    rewards().videoSuccess();
    host->game.heard = {};
    EXPECT_THAT(screensWhenHeard, ElementsAre(0));
    EXPECT_EQ(stage().children().size(), 1);
    EXPECT_EQ(textOf("finalRewardText"), "Bonus Awarded!");
    EXPECT_FALSE(host->game.inputEnabled);
    clickPart("btn_closeConfirmation");
    EXPECT_TRUE(host->game.inputEnabled);

    // The finished video used up the chosen network, so a request without a new availability check
    // fails at once and opens no screen.
    rewards().requestRewardedVideo();
    EXPECT_THAT(stage().children(), IsEmpty());
    EXPECT_THAT(takeMessages(), ElementsAre("rewardVideoComplete", "rewardVideoFail"));
}

TEST_F(RewardedTest, CancellingKeepsTheNetworkAndTheScreenStartsOver) {
    packageScreens();
    offer();
    screen().setState("second");
    rewards().requestRewardedVideo();
    // A request while the opt-in is already open does not reset it: the screen keeps state 1, the
    // index of "second".
    EXPECT_EQ(screen().state(), 1);
    clickPart("btn_cancel");
    EXPECT_THAT(takeMessages(), ElementsAre("rewardVideoFail"));
    EXPECT_TRUE(host->game.inputEnabled);

    // No availability check is needed after a cancel, as the network is still chosen. The reopened
    // screen is back in its first state.
    rewards().requestRewardedVideo();
    EXPECT_EQ(screen().state(), 0);
}

TEST_F(RewardedTest, AResultClosesAfterTenSecondsOrAtAnEarlierResultsTime) {
    packageScreens();
    start();
    rewards().videoSuccess();
    advance(9999ms);
    // A second result does not restart the timer. The first began at 0 ms, so at 10000 ms the
    // screen closes, although this result has been up for only 1 ms.
    rewards().videoSuccess();
    EXPECT_TRUE(showing("btn_closeConfirmation"));
    advance(1ms);
    EXPECT_THAT(stage().children(), IsEmpty());

    rewards().videoFail();
    // Closing the screen by hand leaves its timer running. The next failure comes 4 seconds later
    // and closes 6 seconds after that, when the first timer's 10 seconds are over.
    clickPart("btn_closeFailure");
    advance(4s);
    rewards().videoFail();
    advance(5999ms);
    EXPECT_TRUE(showing("btn_closeFailure"));
    advance(1ms);
    EXPECT_THAT(stage().children(), IsEmpty());
    EXPECT_TRUE(host->game.inputEnabled);

    // The timer gives the game its input back even when the player has closed the screen already.
    rewards().videoFail();
    clickPart("btn_closeFailure");
    host->game.inputEnabled = false;
    advance(10s);
    EXPECT_TRUE(host->game.inputEnabled);
}

TEST(RewardScreens, AreStretchedFromTheOriginOverAStageThatIsNotScaled) {
    // The scale is the window size divided by 1024 by 600 for landscape and by 600 by 1024 for
    // portrait, on each axis separately. So 2048 by 1536 gives 2 and 2.56, and 300 by 1024 gives
    // 0.5 and 1. With "noScale" the screens keep their own size.
    const struct {
        core::Size window;
        const char *suffix, *scaling;
        core::Point scale;
    } cases[] = {
        {{2048, 1536}, "-l.pak", "noScaleForced", {2, 2.56}},
        {{300, 1024}, "-p.pak", "noScaleForced", {0.5, 1}},
        {{2048, 1536}, "-l.pak", "noScale", {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width);
        SCOPED_TRACE(c.scaling);
        Rewarded bench(c.window);
        bench.packageScreens(c.suffix);
        bench.offer({{"stg", c.scaling}});
        EXPECT_EQ(bench.screen().transform(), (core::Transform{c.scale, {0, 0}}));
        // Each screen is sized when it loads, and the opt-in again when it shows.
        const bool scaled = c.scaling == std::string_view("noScaleForced");
        // Three screens load and the opt-in shows once, which makes 4 log entries. The entry names
        // the horizontal factor only.
        EXPECT_EQ(bench.debug().count("RewardAdManager: Scaling overlay.  Scale:" + core::formatNumber(c.scale.x)),
                  scaled ? 4 : 0);
    }
}

TEST_F(RewardedTest, WithoutScreensARequestFailsAndAResultStillReachesTheGame) {
    offer();
    rewards().videoSuccess();
    // The failure answers the request, which has no opt-in to open. The success still reaches the
    // game, although there is no result screen either.
    EXPECT_THAT(takeMessages(), ElementsAre("rewardVideoFail", "rewardVideoComplete"));
    EXPECT_THAT(played, IsEmpty());
    EXPECT_TRUE(host->game.inputEnabled);
}

TEST_F(RewardedTest, ARefusalOnTheGamesOwnScreenSendsNothingAndKeepsTheNetwork) {
    start({{"trv", ""}});
    supplyOptIn();
    ASSERT_TRUE(available("help"));
    rewards().requestRewardedVideo();
    rewards().customOptIn(false);
    EXPECT_THAT(optIns, ElementsAre("help,Good job!"));
    EXPECT_THAT(takeMessages(), IsEmpty());
    EXPECT_THAT(played, IsEmpty());

    rewards().customOptIn(true);
    // The first acceptance uses up the offer, so the repeated one plays nothing.
    rewards().customOptIn(true);
    EXPECT_EQ(played.size(), 1);
}

// An array replaces the default order, and names in it that match no network are passed over:
// "absent" is skipped and "vungle" is taken. An error status or a JSON object leaves the default
// order, which picks the test network although vungle is available too. Unreadable text and an
// empty array both leave no network to choose.
TEST(RewardedOrder, IsReplacedOnlyByAnArrayOrByGarbage) {
    const struct {
        const char* reply;
        int status;
        const char* chosen;
    } cases[] = {
        {R"(["absent","vungle","testRewardVideoAd"])", 200, "vungle"},
        {R"(["vungle"])", 500, "testRewardVideoAd"},
        {R"({"0":"vungle"})", 200, "testRewardVideoAd"},
        {"garbage", 200, nullptr},
        {"[]", 200, nullptr},
    };
    for (const auto& c : cases) {
        AdBench bench;
        bench.http.serve("/api/getRewardedAdOrder", c.reply, c.status);
        bench.device.answer("ads.vungle", "isAdAvailable", true);
        bench.start({{"trv", ""}, {"vun", "k"}});
        EXPECT_EQ(bench.available(), c.chosen != nullptr) << c.reply;
        // The null check comes first because a null name must not be appended to the string.
        EXPECT_TRUE(!c.chosen || bench.debug().has(std::string("found:") + c.chosen)) << c.reply;
    }
}

TEST(ForgettingTheGame, DestroysItsFunctionsUnderEitherPair) {
    for (const auto* key : {"trv", "zlt"}) {
        AdBench bench;
        bench.start({{key, ""}});
        const auto moduleCode = std::make_shared<int>();
        bench.rewards().supplyRewardUI([moduleCode](const Value::List&) { return Value(); });
        bench.rewards().listenForCurrencyEvent([moduleCode](const Value::List&) { return Value(); });
        bench.ads->forgetGame();
        // Each function holds a copy of the pointer, so a count of 1 proves that both were
        // destroyed and not just switched off.
        EXPECT_EQ(moduleCode.use_count(), 1) << key;
    }
}

TEST_F(RewardedTest, AnUnloadedGamesOfferLeavesTheStage) {
    packageScreens();
    offer();
    // Forgetting the game also takes down an opt-in that is still waiting for an answer.
    ads->forgetGame();
    EXPECT_THAT(stage().children(), IsEmpty());
}

}  // namespace
}  // namespace qmgamewrapper
