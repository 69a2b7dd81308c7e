/*
 * Checks how the host drives the publisher's native extension: which functions it calls with which
 * arguments, and which messages, tracking entries and opt-in questions come out of it. Every test
 * starts an AdBench with the "zlt" setting, feeds it game requests or extension events, and
 * compares what was recorded as text. Taking the calls or the tracking entries empties their
 * record, so the point at which a test reads them decides what its expectation covers. The last
 * two tests use a plain AdBench, because there the extension is absent or fails to initialize.
 */
#include <gmock/gmock.h>

#include "AdBench.h"
#include "qmgamewrapper/adservices/publisher/Pellmore.h"

namespace qmgamewrapper {
namespace {

using core::Value;
using testing::ElementsAre;
using testing::IsEmpty;

struct Publisher : AdBench {
    explicit Publisher(const std::string& setting = "") {
        // Answered before start(), so that the extension is there when the host sets up. "net" is
        // the network name that reappears in the tracking entries for neutral videos.
        device.answer(Pellmore::EXTENSION_ID, "getNeutralAdNetworkName", "net");
        start({{"zlt", setting}, {"ask", "9"}, {"gta", "main_menu"}, {"trv", ""}});
        // Taking the set-up calls here leaves the record empty, so a later calls() holds only what
        // the test itself caused.
        setUpCalls = calls();
    }

    // `level` is the value that comes with the event: a filter name for the neutral kind, an
    // amount for a currency grant.
    void fire(const std::string& code, const Value& level = "") { device.fire(Pellmore::EXTENSION_ID, code, level); }
    Texts calls() { return device.takeCalls(Pellmore::EXTENSION_ID); }

    Texts setUpCalls;
};

TEST(Publisher, SetsUpTheKindsThatTheSettingIncludes) {
    // The setting is a list of "name,value" pairs divided by semicolons. A filter alone does not
    // switch a kind on: successFilter is given without includeSuccess, so no call for the success
    // kind is expected. The helper kind is on but has no filter, title or text, so its filter call
    // is left out and the two texts arrive as null.
    EXPECT_THAT(Publisher("successFilter,f;includeHelper,true").setUpCalls,
                ElementsAre("initialize()", R"(setHelperAdsAutoMode(null,"Reward:",null,"OK",false))",
                            "rewardedAdSetupComplete()"));
    const Publisher all(
        "customUI,true;includeSuccess,true;successFilter,sf;successTitle,st;successText,sx;"
        "includeHelper,true;helperFilter,hf;helperTitle,ht;helperText,hx;"
        "includeNeutral,true;neutralFilter,nf;neutralTitle,nt;neutralText,nx;"
        "includeSecondNeutral,true;secondNeutralFilter,2f");
    // The order matters as well as the content: each filter is set before the mode of its kind,
    // and rewardedAdSetupComplete() closes the set-up. The second neutral filter gets no mode call
    // of its own.
    EXPECT_THAT(
        all.setUpCalls,
        ElementsAre("initialize()", R"(filterSuccessAds(null,"sf"))", R"(setSuccessAdsAutoMode("st","sx",true))",
                    R"(filterHelperAds(null,"hf"))", R"(setHelperAdsAutoMode("ht","Reward:","hx","OK",true))",
                    R"(filterNeutralAds("firstNeutral","nf"))", R"(setNeutralAdsAutoMode("nt","nx",true))",
                    R"(filterNeutralAds("secondNeutral","2f"))", "rewardedAdSetupComplete()"));
}

// The kinds use different words in different places, so the table spells out each one. A helper
// video, for example, is requested as "help", is tracked as "helper" when the reward is granted,
// and as "help" again when it is dismissed or fails.
TEST(Publisher, EachVideoTypeIsOneKindFromReadinessToOutcome) {
    const struct {
        std::string type, kind, showCall, granted, ended;
    } cases[] = {
        {"achievement", "Success", R"(showSuccessAd("success",null))", "achieve", "achieve"},
        {"help", "Helper", R"(showHelperAd("helper",null))", "helper", "help"},
        {"standard", "Neutral", R"(showNeutralAd("neutral","firstNeutral"))", "standard", "standard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Publisher p;
        const auto fire = [&](const char* event) { p.fire("on" + c.kind + event, "firstNeutral"); };
        fire("RewardedAdReady");
        // Unavailable withdraws the readiness that the event before it announced, so the check
        // that follows must be false.
        fire("RewardedAdUnavailable");
        EXPECT_FALSE(p.available(c.type));
        fire("RewardedAdReady");
        // The booleans add up to 1 only if readiness for one kind makes no other type available,
        // the default type included. The next check then shows which type it is, and is also the
        // last type asked about before the request, which names none itself.
        EXPECT_EQ(p.available("achievement") + p.available("help") + p.available("standard") + p.available(), 1);
        EXPECT_TRUE(p.available(c.type));

        p.rewards().requestRewardedVideo();
        EXPECT_EQ(p.calls().back(), c.showCall);
        // Requesting the video uses up its readiness until the extension announces another one.
        EXPECT_FALSE(p.available(c.type));
        // Drops the entries of the checks and the request, so that the next list holds outcomes
        // alone.
        p.takeTracked();
        fire("RewardGranted");
        fire("RewardedAdDismissed");
        fire("RewardedAdFailed");
        EXPECT_THAT(p.takeTracked(),
                    ElementsAre("rewardComplete-pellmore-" + c.granted, "rewardDismissed-pellmore-" + c.ended,
                                "rewardFail-pellmore-" + c.ended));
        p.rewards().requestRewardedVideo();
        // No grant comes before this dismissal, so the game hears rewardVideoFail. In the first
        // round the dismissal followed a grant and was passed on as rewardVideoDismissed.
        fire("RewardedAdDismissed");
        EXPECT_THAT(p.takeMessages(),
                    ElementsAre("rewardVideoComplete", "rewardVideoDismissed", "rewardVideoFail", "rewardVideoFail"));
    }
}

TEST(Publisher, TheSecondNeutralFilterKeepsItsOwnReadiness) {
    Publisher p;
    p.fire("onNeutralRewardedAdReady", "secondNeutral");
    // A null filter stands for "firstNeutral", so readiness of the second filter satisfies neither
    // the plain check nor the filtered one.
    EXPECT_FALSE(p.available("standard") || p.rewards().isRewardedVideoAvailableFiltered("standard", std::nullopt));

    p.fire("onNeutralRewardedAdReady", "firstNeutral");
    p.rewards().requestRewardedVideoFiltered("standard", "secondNeutral");
    EXPECT_EQ(p.calls().back(), R"(showNeutralAd("neutral","secondNeutral"))");
    // The request for the second filter leaves that filter's readiness standing, while the plain
    // check, which goes by the first filter, turns false.
    EXPECT_TRUE(p.rewards().isRewardedVideoAvailableFiltered("standard", "secondNeutral"));
    EXPECT_FALSE(p.available("standard"));
}

TEST(Publisher, TheGamesOptInIsAskedUnlessTheAdvertBringsItsOwn) {
    Publisher p;
    p.supplyOptIn();
    // Called for its title, not its answer: "Title" stays with the host and is handed to the
    // game's opt-in by the next request, although that request is for "standard".
    p.rewards().isRewardedVideoAvailable({"help", "Title"});
    p.takeTracked();
    p.rewards().requestRewardedVideoFiltered("standard", std::nullopt);
    p.rewards().customOptIn(false);
    EXPECT_EQ(p.device.count(Pellmore::EXTENSION_ID, "showNeutralAd"), 0);
    // A refusal does not close the offer, so a later acceptance still shows the video without a
    // new request.
    p.rewards().customOptInFiltered(true, std::nullopt);
    EXPECT_EQ(p.calls().back(), R"(showNeutralAd("neutral","firstNeutral"))");
    EXPECT_THAT(p.takeTracked(),
                ElementsAre("requestRewardedVideoFiltered-standard-null", "rewardStats-showCustomOptIn-net",
                            "rewardStats-showCustomOptIn-standard-net", "rewardStats-customOptOut-net",
                            "rewardStats-customOptOut-standard-net", "rewardStats-customOptInFiltered-net",
                            "rewardStats-customOptInFiltered-standard-net-null"));

    // From here the advert says it brings its own screen, so the request goes straight to
    // showNeutralAd. The opt-in list therefore still holds just the entry from the first request.
    p.device.answer(Pellmore::EXTENSION_ID, "doesNeutralAdProvideGUI", true);
    p.rewards().requestRewardedVideo();
    EXPECT_THAT(p.calls(), ElementsAre(R"(getNeutralAdNetworkName("firstNeutral"))", "doesNeutralAdProvideGUI(null)",
                                       R"(showNeutralAd("neutral","firstNeutral"))"));
    EXPECT_THAT(p.optIns, ElementsAre("standard,Title"));
    EXPECT_THAT(p.takeMessages(), IsEmpty());
}

TEST(Publisher, GetsEveryOtherRequestWithoutTheHostsVetoes) {
    Publisher p;
    p.showAd();
    p.interstitials().receiveGameState("main_menu");
    p.ads->reportGameStateToPublisher("main_menu");
    p.rewards().requestRewardedVideo();
    p.rewards().showCurrencyOffer();
    p.rewards().changeMediabrixZone("standard", "t", "x", true, "1");
    p.rewards().changeMediabrixZone("achievement", "t", "x", true, "\"z\"");
    EXPECT_TRUE(p.ads->scheduleLocalNotification(90.5, "t", "m"));
    // The match is exact, so it also shows what causes no call: the video request, as no type was
    // asked about before it, and the zone change for "standard". The two reports of main_menu give
    // one enterGameScreen, and the delay of 90.5 arrives as 90.
    EXPECT_THAT(p.calls(), ElementsAre("showInterstitialAd()", R"(enterGameScreen("main_menu",true))",
                                       R"(reportAchievement("offer_wall"))", R"(setSuccessAdsAutoMode("t","x",true))",
                                       R"(setSuccessAdsVars("mediabrix","{ \"zone\": \"z\" } "))",
                                       R"(enableLocalNotificationWithDelay("t","m",90))"));
}

TEST(Publisher, PassesInterstitialOutcomesAndCurrencyToTheGame) {
    Publisher p;
    p.fire("onInterstitialAdDismissed");
    p.fire("onInterstitialAdFailed");
    EXPECT_THAT(p.takeMessages(), ElementsAre("interstitialDismissed", "interstitialFailed"));

    Value::List granted;
    // Nobody listens yet, so this amount is dropped and not kept for the listener that is added
    // next.
    p.fire("onVirtualCurrencyGranted", "5");
    p.rewards().listenForCurrencyEvent([&](const Value::List& amount) { return granted.emplace_back(amount.at(0)); });
    p.fire("onVirtualCurrencyGranted", "25");
    EXPECT_THAT(granted, ElementsAre(25));
}

TEST(Publisher, AFailingFunctionTroublesNobodyAndAnswersAsAMissingOne) {
    Publisher p;
    for (const auto* function : {"enterGameScreen", "getHelperAdNetworkName", "doesHelperAdProvideGUI"}) {
        p.device.fail(Pellmore::EXTENSION_ID, function);
    }
    p.supplyOptIn();
    EXPECT_NO_THROW(p.ads->reportGameStateToPublisher("playing"));
    p.rewards().requestRewardedVideoFiltered("help", std::nullopt);
    // The failed questions about the network name and the advert's own screen count as unanswered,
    // so the game's opt-in is asked. The text after the comma is empty because no availability
    // check supplied a title.
    EXPECT_THAT(p.optIns, ElementsAre("help,"));
}

TEST(Publisher, DoesNothingWhenItsExtensionIsMissing) {
    AdBench bench;
    bench.start({{"zlt", ""}, {"trv", ""}});
    EXPECT_FALSE(bench.available("help"));
    bench.rewards().requestRewardedVideo();
    bench.showAd();
    EXPECT_THAT(bench.device.takeCalls(Pellmore::EXTENSION_ID), IsEmpty());
    // Even the video request stays silent here: the game gets no rewardVideoFail.
    EXPECT_THAT(bench.takeMessages(), IsEmpty());
}

TEST(Publisher, LogsAFailedStartAndGoesOnCallingItsExtension) {
    AdBench bench;
    bench.device.fail(Pellmore::EXTENSION_ID, "initialize", "no licence");
    bench.start({{"zlt", ""}, {"trv", ""}});
    EXPECT_TRUE(bench.debug().has("The publisher's mediation did not initialize: no licence"));
    // The failure is caught close to the extension, so the general error for the ad managers is
    // not logged and later requests still get through.
    EXPECT_FALSE(bench.debug().has("Error initializing ad managers!!"));
    bench.device.takeCalls(Pellmore::EXTENSION_ID);
    bench.showAd();
    EXPECT_THAT(bench.device.takeCalls(Pellmore::EXTENSION_ID), ElementsAre("showInterstitialAd()"));
}

}  // namespace
}  // namespace qmgamewrapper
