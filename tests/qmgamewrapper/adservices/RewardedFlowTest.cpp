// The rewarded flow as a loaded module meets it: the whole host, its by-name calls, and the screens that are shipped.

#include <gmock/gmock.h>

#include "host_support/TestHost.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/adservices/publisher/Pellmore.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr core::Size LANDSCAPE{1280, 750};
constexpr core::Size PORTRAIT{540, 960};

/// Under either pair of managers the first video is watched to its end, and every later one is closed early.
constexpr const char* DEVICE_SCRIPT = R"({
    "ads.vungle": {
        "isAdAvailable": {"result": true},
        "playIncentivizedAd": [
            {"events": [{"code": "adViewed", "data": {"watched": 30, "length": 30}, "after": 30000}]},
            {"events": [{"code": "adViewed", "data": {"watched": 3, "length": 30}, "after": 30000}]}]},
    "com.zlt.airconnector": {
        "rewardedAdSetupComplete": {"events": [{"code": "onHelperRewardedAdReady", "after": 1}]},
        "showHelperAd": [
            {"events": [{"code": "onHelperRewardGranted", "after": 30000},
                        {"code": "onHelperRewardedAdDismissed", "after": 30000},
                        {"code": "onHelperRewardedAdReady", "after": 30000}]},
            {"events": [{"code": "onHelperRewardedAdDismissed", "after": 30000}]}]}})";

struct Flow : support::TestHost {
    /// `adKey` is "vun" for the host's own pair, or "zlt" for the publisher's.
    explicit Flow(const char* adKey, core::Size window = LANDSCAPE)
        : TestHost({{"ctx", "googleplay"}, {"stg", "noScaleForced"}, {adKey, "includeHelper,true"}},
                   {.windowSize = window}) {
        for (const std::string screen : {"brandOptIn", "rewardSuccess", "rewardFailure"}) {
            // Packs for both orientations are linked, so one constructor serves windows of either
            // shape.
            for (const auto* side : {"-l.pak", "-p.pak"}) {
                packageLink(screen + side, PACKS_FOLDER "/host/" + screen + side);
            }
        }
        // The script and the server's reply have to be in place before start(), because the set-up
        // itself triggers the readiness event and the request for the order.
        device.load(DEVICE_SCRIPT);
        http.serve("/api/getRewardedAdOrder", R"(["vungle"])");
        start();
        // Drops what the game heard during the start, so that watch() returns only what a test
        // caused.
        game.messages.clear();
    }

    void offer() {
        // The check comes first because its arguments supply the texts for the whole offer: the
        // type, then the achievement and reward texts of the opt-in, then the text of the success
        // screen. The request carries none of them.
        EXPECT_EQ(game.call("isRewardedVideoAvailable", {"help", "Stuck?", "One free hint", "Hint added"}), true);
        game.call("requestRewardedVideo");
    }

    /// What the game hears in the time that a video takes.
    Lines watch() {
        // Matches the 30000 ms after which the script sends its video events. Emptying the list
        // lets each watch() report one video.
        advance(30s);
        return std::exchange(game.messages, {});
    }

    /// The buttons that the player can see.
    [[nodiscard]] std::string buttons() const {
        auto names = core::splitWords(
            "sureButton noThanksButton noThanksButton2 waitButton btn_claimReward btn_cancel "
            "btn_closeConfirmation btn_closeFailure");
        // A name that is not on the stage is dropped like a hidden one. The rest keep the order of
        // the list above, which is why the expected strings have a fixed order too.
        std::erase_if(names, [this](const auto& name) { return !find(name) || !find(name)->visible(); });
        return core::join(names, " ");
    }

    [[nodiscard]] std::string textOf(std::string_view name) const {
        // Expects a text field of this name on the stage; the cast to a reference throws
        // std::bad_cast for another type of object.
        return dynamic_cast<const platform::TextField&>(*find(name)).text();
    }

    /// Clicks each button in turn, and checks which ones show then.
    void clickThrough(std::initializer_list<std::pair<const char*, const char*>> steps) {
        for (const auto& [button, showing] : steps) {
            clickOn(button);
            EXPECT_EQ(buttons(), showing) << "after " << button;
        }
    }
};

constexpr const char* QUESTION = "sureButton noThanksButton";
constexpr const char* OFFER = "noThanksButton2 btn_claimReward";
constexpr const char* REFUSAL = "waitButton btn_cancel";

TEST(RewardedFlow, ThePlayerClicksThroughTheBuiltInScreensInEitherOrientation) {
    // Each window gets a Flow of its own, so the scripted videos start again from the first one.
    for (const auto window : {LANDSCAPE, PORTRAIT}) {
        SCOPED_TRACE(window.width);
        Flow flow("vun", window);
        flow.offer();
        flow.clickThrough(
            {{"noThanksButton", REFUSAL}, {"waitButton", OFFER}, {"noThanksButton2", REFUSAL}, {"btn_cancel", ""}});
        // The single failure comes from btn_cancel, not from a video. The refusal also uses up no
        // scripted video, since the next offer still gets the first one, watched for 30 of 30.
        EXPECT_THAT(flow.watch(), ElementsAre("rewardVideoFail"));

        flow.offer();
        EXPECT_EQ(flow.buttons(), QUESTION);
        EXPECT_EQ(flow.textOf("achievementText") + " " + flow.textOf("rewardText"), "Stuck? One free hint");
        // The offer stays visible after the click on btn_claimReward, because the opt-in remains
        // on the stage while the video runs.
        flow.clickThrough({{"sureButton", OFFER}, {"btn_claimReward", OFFER}});
        EXPECT_THAT(flow.watch(), ElementsAre("rewardVideoComplete"));
        EXPECT_EQ(flow.textOf("finalRewardText"), "Hint added");
        flow.clickThrough({{"btn_closeConfirmation", ""}});

        flow.offer();
        flow.clickThrough({{"sureButton", OFFER}, {"btn_claimReward", OFFER}});
        // This is the second scripted video, closed after 3 of 30, so it counts as a failure.
        EXPECT_THAT(flow.watch(), ElementsAre("rewardVideoFail"));
        flow.clickThrough({{"btn_closeFailure", ""}});
        EXPECT_THAT(flow.log.errors, IsEmpty());
    }
}

TEST(RewardedFlow, TheBackKeyGoesToTheGameOverEveryScreenAndLeavesAVideoItsOneResult) {
    Flow flow("vun");
    flow.game.fields["gameHandlesBackButton"] = true;
    int keysHeard = 0;
    const auto listener = flow.stage().keyDown.connect([&](auto&) { ++keysHeard; });
    const auto pressBack = [&flow] {
        // The prevented default shows that the host took the key over. Returning the messages and
        // emptying the list keeps the key's message out of the next watch().
        EXPECT_TRUE(flow.application.pressBack().defaultPrevented);
        return std::exchange(flow.game.messages, {});
    };

    flow.offer();
    EXPECT_THAT(pressBack(), ElementsAre("qmUserPressedBackButton"));
    EXPECT_EQ(flow.buttons(), QUESTION);

    flow.clickThrough({{"sureButton", OFFER}, {"btn_claimReward", OFFER}});
    EXPECT_THAT(pressBack(), ElementsAre("qmUserPressedBackButton"));
    EXPECT_THAT(flow.watch(), ElementsAre("rewardVideoComplete"));

    EXPECT_THAT(pressBack(), ElementsAre("qmUserPressedBackButton"));
    EXPECT_EQ(flow.buttons(), "btn_closeConfirmation");
    // One for each press: over the question, during the video and over the result. Listeners on
    // the stage hear the key even though the game is told as well.
    EXPECT_EQ(keysHeard, 3);
}

TEST(RewardedFlow, ThePublisherPlaysAtOnceForAGameWithoutAnOptIn) {
    Flow flow("zlt");
    flow.offer();
    EXPECT_EQ(flow.buttons(), "");
    // The three scripted events arrive together after 30 seconds. The grant and the dismissal each
    // become a message, and the readiness event gives the game no message but makes the second
    // offer possible.
    EXPECT_THAT(flow.watch(), ElementsAre("rewardVideoComplete", "rewardVideoDismissed"));
    flow.offer();
    // The second script entry has a dismissal without a grant, which the game hears as a failure.
    EXPECT_THAT(flow.watch(), ElementsAre("rewardVideoFail"));
}

TEST(RewardedFlow, TheGamesOwnOptInTakesThePlaceOfEveryScreenUnderEitherPair) {
    for (const auto* key : {"vun", "zlt"}) {
        SCOPED_TRACE(key);
        Flow flow(key);
        Value::List asked;
        flow.game.call("supplyRewardUI", {Value::Function([&](const Value::List& arguments) {
                           asked = arguments;
                           return Value();
                       })});
        flow.offer();
        EXPECT_THAT(asked, ElementsAre("help", "Stuck?"));
        flow.game.call("customOptIn", {false});
        // A refusal on the game's own screen sends nothing, whereas btn_cancel on the built-in one
        // sends rewardVideoFail.
        EXPECT_THAT(flow.watch(), IsEmpty());

        flow.game.call("customOptIn", {true});
        // Accepting after the refusal plays the same offer without a new request. Only the first
        // message is compared, because the publisher's pair adds rewardVideoDismissed after it.
        EXPECT_EQ(flow.watch().at(0), "rewardVideoComplete");
        EXPECT_EQ(flow.buttons(), "");
    }
}

TEST(RewardedFlow, AModuleThatQuitsFromInsideItsOptInLeavesNoFunctionBehind) {
    for (const auto* key : {"vun", "zlt"}) {
        SCOPED_TRACE(key);
        Flow flow(key);
        // Serves as counter and as lifetime probe: both functions hold a copy of the pointer, so
        // its use count falls back to 1 only when both are destroyed.
        const auto calls = std::make_shared<int>();
        for (const auto* name : {"supplyRewardUI", "listenForCurrencyEvent"}) {
            flow.game.call(name, {Value::Function([&flow, calls](const Value::List&) {
                               // The quit unloads the module while this function is still running.
                               // The capture is used after it, so the function must stay alive
                               // until it has returned.
                               flow.game.send("qmRequestQuitGame");
                               return Value(++*calls);
                           })});
        }
        flow.offer();
        // The currency listener must be gone by now. If it were still held, this event would raise
        // the count to 2.
        flow.device.fire(Pellmore::EXTENSION_ID, "onVirtualCurrencyGranted", "25");
        EXPECT_EQ(*calls, 1);
        EXPECT_EQ(calls.use_count(), 1);
        EXPECT_EQ(Flow::modulesLoaded(), 0);
    }
}

}  // namespace
}  // namespace qmgamewrapper
