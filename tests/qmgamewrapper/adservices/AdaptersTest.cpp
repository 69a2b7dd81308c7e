/*
 * Drives the advert networks through the complete mediation and compares the calls that reach
 * their native extensions. A test builds a `OneNetwork`, fires the events the extension would
 * send, and reads back the calls, the messages to the game and the tracked events. Two tables hold
 * what the networks have in common, with a row per network for start, show, success and failure;
 * the tests after them cover what is peculiar to one network, such as retry times on the simulated
 * clock. Reading empties a record, so the order of the checks matters.
 */
#include <gmock/gmock.h>

#include "AdBench.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

// Has to reach the extension in a start call, yet may turn up in neither log.
constexpr const char* ACCOUNT_KEY = "key-of-the-account";
constexpr const char* BACKUP = "showing backup ad";

/// One network alone, which the server names for both kinds of advert.
struct OneNetwork : AdBench {
    // Scripts and replies must be in place before `start`, because the set-up already calls the
    // extension and asks the server. The base is complete by the time `id` is set, and `id` before
    // the body runs, so `load` can use it.
    OneNetwork(const std::string& name, core::TextTable settings, const std::string& script = "{}")
        : id(name == "hyprmx" ? "com.zlt.HyprMX" : "ads." + name) {
        build.set("ads.appLovinSdkKey", ACCOUNT_KEY);
        build.set("ads.mobileCoreDeveloperHash", ACCOUNT_KEY);
        build.set("ads.mediaBrixServer", "http://brix.test");
        http.serve("/api/network", R"({"network":")" + name + "\"}");
        http.serve("/api/getRewardedAdOrder", "[\"" + name + "\"]");
        // The advertising ID is delivered as an event of this extension, whichever network the
        // test is about.
        device.install("ads.admob");
        load(script);
        start(std::move(settings));
        supplyOptIn();
    }

    void load(const std::string& script) { device.load("{\"" + id + "\":" + script + "}"); }
    void fire(const std::string& code, const Value& data = {}) { device.fire(id, code, data); }
    void giveAdvertisingId(const Value& answer = "ad-id") { device.fire("ads.admob", "advertisingId", answer); }
    /// The calls since the last time, separated by blanks.
    std::string calls() { return core::join(device.takeCalls(id), " "); }
    void play() {
        rewards().requestRewardedVideo();
        rewards().customOptIn(true);
    }

    std::string id;
};

struct InterstitialCase {
    const char* name;
    core::TextTable settings;
    const char* startCalls;
    const char* showCalls;
    /// The script under which the advert fails; null for a network that never reports a failure.
    const char* failing;
    const char* working = "{}";
};

// Some scripts provoke a wrong count. In `heyzap` both failure events follow one request, and in
// `applovin` a failed load is followed by a good one; either way one backup is allowed. The
// `working` script of `gamehouse` reports `adFailed` although the call returned `presented`, and
// that of `appsponsor` fails a load at the start while `isReady` says true; neither may call a
// backup. In `fusebox` both scripts name the advert available and the error number, 3 or 0,
// decides.
const std::vector<InterstitialCase> INTERSTITIALS = {
    {"heyzap",
     {{"zap", "k"}},
     R"(start("k"))",
     "showInterstitial()",
     R"({"showInterstitial":{"events":[{"code":"fetchFailed"},{"code":"showFailed"}]}})"},
    {"fusebox",
     {{"fus", "k"}},
     R"(startSession("k"))",
     "checkAdAvailable() showAd()",
     R"({"checkAdAvailable":{"events":[{"code":"availabilityChecked","data":{"available":true,"error":3}}]}})",
     R"({"startSession":{"events":[{"code":"sessionStarted"}]},
         "checkAdAvailable":{"events":[{"code":"availabilityChecked","data":{"available":true,"error":0}}]}})"},
    {"admob",
     {{"adm", "k"}},
     R"(start("k"))",
     R"(loadAndShowInterstitial("k"))",
     R"({"loadAndShowInterstitial":{"events":[{"code":"failedToReceiveAd","data":"no fill","after":5}]}})"},
    {"adbudiz",
     {{"adb", ""}},
     R"(cacheAds() setAndroidPublisherKey("air.com.quillmoor.jigsaw"))",
     "showAd()",
     R"({"showAd":{"events":[{"code":"failedToShow"}]}})"},
    {"huale", {{"hua", ""}}, "", "showAd(2,102)", nullptr},
    {"chartboost",
     {{"cbi", "id"}, {"cbs", "sig"}},
     R"(start("id","sig"))",
     R"(showInterstitial("menu"))",
     R"({"showInterstitial":{"events":[{"code":"interstitialFailedToLoad"}]}})"},
    {"xplode",
     {{"xpl", "appHandle,h;appSecret,key-of-the-account"}},
     R"(initialize("h","key-of-the-account"))",
     R"(presentPromotion("intersitial"))",
     nullptr},
    {"appsponsor",
     {{"aps", "z"}},
     R"(createInterstitial("z") load())",
     "isReady() presentAd()",
     R"({"isReady":{"result":false}})",
     R"({"isReady":{"result":true},"load":{"events":[{"code":"loadFailed"}]}})"},
    {"mobilecore",
     {{"mco", ""}},
     R"(start("key-of-the-account","debug","allUnits"))",
     "showOfferwall()",
     R"({"showOfferwall":{"events":[{"code":"s","data":"ready"},{"code":"s","data":"offerwallShowError"}]}})"},
    {"gamehouse",
     {{"gho", "k"}},
     R"(start("k") beginRequestingInterstitials())",
     R"(presentInterstitial("interstitial"))",
     R"({"presentInterstitial":{"result":"noAd"}})",
     R"({"presentInterstitial":{"result":"presented","events":[{"code":"adFailed"}]}})"},
    {"appnext", {{"apn", "k"}}, R"(initialize("k") setOffersEmailSignUp(false))", "showPopup()", nullptr},
    {"loopme",
     {{"loo", "k"}},
     R"(createInterstitial() start("k") load())",
     "isReady() show()",
     R"({"isReady":{"result":false}})",
     R"({"isReady":{"result":true}})"},
    {"applovin",
     {{"lov", ""}},
     R"(setSdkKey("key-of-the-account") setVerboseLogging(true) initialize() preloadRewardedVideo())",
     "loadAndShowInterstitial()",
     R"({"loadAndShowInterstitial":{"events":[{"code":"load","data":{"error":"noFill"}},{"code":"load"}]}})"},
    {"vungle",
     {{"vun", "k"}},
     R"(start(["k"]) setBackKeyClosesIncentivizedAd(true))",
     "isAdAvailable() playAd()",
     R"({"isAdAvailable":{"result":false}})",
     R"({"isAdAvailable":{"result":true},"playAd":{"events":[{"code":"adViewed","data":{"watched":9,"length":9}}]}})"},
};

TEST(Adapters, StartShowAndHandAFailedInterstitialToTheBackups) {
    for (const auto& c : INTERSTITIALS) {
        SCOPED_TRACE(c.name);
        OneNetwork network(c.name, c.settings, c.working);
        EXPECT_EQ(network.calls(), c.startCalls);

        network.showAd();
        EXPECT_EQ(network.calls(), c.showCalls);
        EXPECT_TRUE(network.debug().has(std::string("AdCalled-") + c.name));
        EXPECT_FALSE(network.debug().has(BACKUP));
        // A fully watched interstitial, 9 of 9 in the `vungle` row, must not be reported to the
        // game as a reward.
        EXPECT_THAT(network.takeMessages(), IsEmpty());

        network.load(c.failing ? c.failing : "{}");
        network.showAd();
        // The `admob` failure arrives 5 ms after the request; the other scripts name no delay.
        network.advance(5ms);
        EXPECT_EQ(network.debug().count(BACKUP), c.failing ? 1 : 0);
        EXPECT_FALSE(network.debug().has(ACCOUNT_KEY) || network.log.has(ACCOUNT_KEY));
    }
}

using Act = void (*)(OneNetwork&);

// The acts are lambdas without captures, as a plain function pointer requires. `startCalls` is
// just a beginning here and may stop in the middle of a call, as `start(` does, whereas `playCall`
// is one whole call.
struct RewardedCase {
    const char* name;
    core::TextTable settings;
    const char* startCalls;
    const char* playCall;
    Act makeReady;
    Act complete;
    Act abandon;
    /// Takes a ready video away; null for a network that leaves that case to its own software.
    Act withdraw;
};

// Data of an `adViewed` event. The `vungle` row brackets the limit: 28 of 30 is about 0.93 and
// earns the reward, 27 of 30 is exactly 0.9 and does not.
Value view(double watched, double length) {
    return Value::Map{{"watched", watched}, {"length", length}};
}

// In the `supersonic` and `mediabrix` rows the same closing event ends both kinds of video, and
// what decides is whether a credit or a confirmation came before it.
const std::vector<RewardedCase> REWARDED = {
    {"applovin",
     {{"lov", ""}},
     "setSdkKey(",
     "showRewardedVideo()",
     [](OneNetwork& n) { n.fire("load", Value::Map{{"kind", "rewarded"}, {"success", true}}); },
     [](OneNetwork& n) { n.fire("reward", Value::Map{{"result", "accepted"}}); },
     [](OneNetwork& n) { n.fire("reward", Value::Map{{"result", "declined"}}); },
     nullptr},
    {"vungle",
     {{"vun", "k"}},
     "start(",
     R"(playIncentivizedAd("",true))",
     [](OneNetwork& n) { n.device.answer(n.id, "isAdAvailable", true); },
     [](OneNetwork& n) { n.fire("adViewed", view(28, 30)); },
     [](OneNetwork& n) { n.fire("adViewed", view(27, 30)); },
     [](OneNetwork& n) { n.device.answer(n.id, "isAdAvailable", false); }},
    {"adcolony",
     {{"adc", "appID,a;rewardZone,z"}},
     R"(configure("1.0","a","z"))",
     R"(showRewardedVideo("z",false))",
     [](OneNetwork& n) { n.device.answer(n.id, "isRewardedVideoAvailable", true); },
     [](OneNetwork& n) {
         n.fire("AdStarted|true");
         // The reward's result travels inside the event code, divided by bars, and not as data.
         n.fire("onV4VCReward|true|coins");
     },
     [](OneNetwork& n) { n.fire("V4VCReward"); },
     [](OneNetwork& n) { n.device.answer(n.id, "isRewardedVideoAvailable", false); }},
    {"supersonic",
     {{"ssa", "applicationKey,k"}},
     R"(start() initRewardedVideo("k","ad-id"))",
     "showRewardedVideo()",
     [](OneNetwork& n) { n.fire("rewardedVideoInitialized", 2); },
     [](OneNetwork& n) {
         n.fire("adCredited");
         n.fire("videoClosed");
     },
     [](OneNetwork& n) { n.fire("videoClosed"); },
     [](OneNetwork& n) { n.fire("noMoreOffers"); }},
    {"hyprmx",
     {{"hyp", "distributorId,d;propertyId,p"}},
     R"(overrideFunctionKey("ad-id") initFunctionKey("d","p") prepareFunctionKey())",
     "showFunctionKey()",
     [](OneNetwork& n) { n.fire("offersAvailable"); },
     [](OneNetwork& n) {
         // The result comes as an argument of an application invocation. An invocation without
         // arguments and the extension's `onOfferCancelled` come first to show that neither
         // settles the video: one of them failing it would add a second message.
         n.application.invoke();
         n.fire("onOfferCancelled");
         n.application.invoke({"onOfferCompleted"});
     },
     [](OneNetwork& n) { n.application.invoke({"onUserOptedOut"}); },
     [](OneNetwork& n) { n.fire("error"); }},
    {"mediabrix",
     {{"mbr", "k"}},
     R"(initialize("http://brix.test/manifest/","k"))",
     R"(show("Android_Rewards"))",
     [](OneNetwork& n) { n.fire("adReady", "Android_Rewards"); },
     [](OneNetwork& n) {
         n.fire("rewardConfirmed", "Android_Rewards");
         n.fire("adClosed", "Android_Rewards");
     },
     [](OneNetwork& n) { n.fire("adClosed", "Android_Rewards"); },
     nullptr},
};

// Plays one video from ready to settled and takes the calls and messages it caused, so that it can
// run again on the same network. The game may hear nothing between the show call and `outcome`.
void expectOutcome(OneNetwork& network, const RewardedCase& c, Act outcome, const char* message) {
    c.makeReady(network);
    EXPECT_TRUE(network.available());
    network.play();
    EXPECT_THAT(network.device.takeCalls(network.id), Contains(c.playCall).Times(1));
    EXPECT_THAT(network.takeMessages(), IsEmpty());
    outcome(network);
    EXPECT_THAT(network.takeMessages(), ElementsAre(message));
}

TEST(Adapters, ReportExactlyOneOutcomeForEachVideo) {
    for (const auto& c : REWARDED) {
        SCOPED_TRACE(c.name);
        OneNetwork network(c.name, c.settings);
        network.giveAdvertisingId();
        EXPECT_THAT(network.calls(), StartsWith(c.startCalls));
        EXPECT_FALSE(network.available());
        expectOutcome(network, c, c.complete, "rewardVideoComplete");
        // Comes after a success on the same network, so a credit left over from the first video
        // would wrongly turn this one into a completed one.
        expectOutcome(network, c, c.abandon, "rewardVideoFail");
    }
}

TEST(Adapters, TrackAWatchedAndAnAbandonedVideoUnderTheirOwnNames) {
    // `N` takes the place of the network's name, so `rewardFail-hyprmx-onUserOptedOut` is listed
    // as `rewardFail-N-onUserOptedOut`. Where the set-up tracks events, such as `startupCheck-N`,
    // they come first.
    const core::TextTable expected = {
        {"supersonic",
         "onOffersAvailable-N showingRewardVideo-N rewardComplete-N "
         "onOffersAvailable-N showingRewardVideo-N rewardFail-N"},
        {"hyprmx",
         "startupCheck-N pollRewardReady-N "
         "onOffersAvailable-N showingRewardVideo-N rewardComplete-N pollRewardReady-N "
         "onOffersAvailable-N showingRewardVideo-N rewardFail-N-onUserOptedOut pollRewardReady-N"},
        {"mediabrix",
         "rewardVideoReady-N showingRewardVideo-N rewardSuccess-N loadingRewardAd-N "
         "rewardVideoReady-N showingRewardVideo-N rewardDeclined-N loadingRewardAd-N"},
    };
    for (const auto& [name, events] : expected) {
        const auto& c = *std::ranges::find(REWARDED, name, &RewardedCase::name);
        OneNetwork network(c.name, c.settings);
        network.giveAdvertisingId();
        expectOutcome(network, c, c.complete, "rewardVideoComplete");
        expectOutcome(network, c, c.abandon, "rewardVideoFail");
        auto tracked = network.takeTracked();
        // The anchor belongs to the first alternative only: lines that begin with `rewardStats`
        // go, and so do those with `RewardedVideo` anywhere.
        const auto isTheManagers = testing::Matches(testing::ContainsRegex("^rewardStats|RewardedVideo"));
        std::erase_if(tracked, isTheManagers);
        EXPECT_EQ(core::replaceAll(core::join(tracked, " "), name, "N"), events);
    }
}

TEST(Adapters, SupersonicHasNoVideoAfterItsStartHasFailed) {
    OneNetwork network("supersonic", {{"ssa", "applicationKey,k"}});
    network.giveAdvertisingId();
    network.fire("rewardedVideoInitialized", 2);
    network.fire("initializationFailed", "bad key");
    EXPECT_THAT(network.takeTracked(),
                ElementsAre("onOffersAvailable-supersonic", "onError-supersonic", "errorDetails-bad key"));
    EXPECT_FALSE(network.available());
}

TEST(Adapters, FailAtOnceWhenTheVideoHasGoneSinceTheCheck) {
    for (const auto& c : REWARDED) {
        if (!c.withdraw) {
            continue;
        }
        SCOPED_TRACE(c.name);
        OneNetwork network(c.name, c.settings);
        network.giveAdvertisingId();
        c.makeReady(network);
        ASSERT_TRUE(network.available());
        c.withdraw(network);
        network.play();
        EXPECT_THAT(network.takeMessages(), ElementsAre("rewardVideoFail"));
        EXPECT_THAT(network.calls(), testing::Not(HasSubstr(c.playCall)));
    }
}

TEST(Adapters, EachTakesItsOwnPathOnADeviceWithoutExtensions) {
    core::TextTable settings;
    for (const auto& key :
         core::splitWords("pmp adm mbr adc hyp ssa aps apn loo hua xpl adb fus gho vun lov cbi zap mco")) {
        settings[key] = "k";
    }
    // Nothing is scripted for the extensions, so the set-ups meet a device that lacks them; a
    // failure in one must not keep the others from being tried.
    AdBench bench;
    bench.start(settings);

    Texts failed;
    for (const auto& line : bench.debug().lines()) {
        if (line.starts_with("Error setting up ")) {
            // `Error setting up mediaBrix newtork` splits into words 0 to 4, and word 3 is the
            // name.
            failed.push_back(core::splitWords(line)[3]);
        }
    }
    EXPECT_EQ(core::join(failed, " "),
              "MoPub mediaBrix HyprMX Supersonic AppSponsor appnext LoopMe HualeAd Xplode "
              "adbuddiz fuseboxAd applovin chartboost heyzapad mobilecore");
    EXPECT_TRUE(bench.debug().has("admob is not supported.") && bench.debug().has("Vungle is not supported"));

    bench.showAd();
    EXPECT_TRUE(bench.debug().has("no more backup ad providers."));
    EXPECT_FALSE(bench.debug().has("provider:gamehouse"));
    EXPECT_FALSE(bench.available());
    EXPECT_FALSE(bench.application.pressBack().stopped);
    EXPECT_FALSE(bench.ads->showChannelMoreGames());
    EXPECT_TRUE(bench.debug().has("Hua not active."));
}

TEST(Adapters, OneThatFailsAfterRegisteringStaysSafeToAsk) {
    OneNetwork network("mediabrix", {{"mbr", "k"}}, R"({"initialize":{"error":"no manifest"}})");
    EXPECT_TRUE(network.debug().has("Error setting up mediaBrix newtork"));
    EXPECT_FALSE(network.available());
}

TEST(Adapters, IQzoneIsStartedAndNeverAsked) {
    OneNetwork network("iqzone", {{"pmp", ""}});
    network.showAd();
    EXPECT_EQ(network.calls(), "start()");
    EXPECT_TRUE(network.debug().has("No Ad Providers Available"));
}

TEST(Adapters, AdMobTracksTheReasonOfAFailure) {
    OneNetwork network("admob", {{"adm", "k"}});
    network.showAd();
    network.fire("failedToReceiveAd", "no fill");
    EXPECT_THAT(network.takeTracked(), ElementsAre("AdCalled-admob", "adFailed-admob", "adFailed-admob-no fill"));
}

TEST(Adapters, FuseNeedsItsSessionAndCallsOneBackupForEachRequest) {
    OneNetwork network("fusebox", {{"fus", "k"}});
    // No session yet, so the extension is not asked about an advert and the backup is called at
    // once.
    network.showAd();
    EXPECT_EQ(network.calls(), R"(startSession("k"))");
    EXPECT_EQ(network.debug().count(BACKUP), 1);

    network.fire("sessionStarted");
    // No request is open at this point, the first having gone to a backup already, so the count
    // stays at 1.
    network.fire("adNotAvailable");
    EXPECT_EQ(network.debug().count(BACKUP), 1);

    network.showAd();
    network.fire("availabilityChecked", Value::Map{{"available", true}, {"error", 0}});
    EXPECT_TRUE(network.debug().has("location:fuseCallBack"));
    network.fire("adNotAvailable");
    // The second report of the same failure must change nothing: 1 backup from before and 1 for
    // this request make 2.
    network.fire("adNotAvailable");
    EXPECT_EQ(network.debug().count(BACKUP), 2);
}

TEST(Adapters, TheHLChannelTakesTheBackKeyAndMoreGamesUnderThePublishersPairToo) {
    OneNetwork network("huale", {{"hua", ""}, {"zlt", ""}});
    EXPECT_FALSE(network.application.pressKey('A').stopped);
    const auto back = network.application.pressBack();
    EXPECT_TRUE(back.stopped && back.defaultPrevented);
    EXPECT_TRUE(network.ads->showChannelMoreGames());
    // With `hua` alone this request makes the extension call `showAd(2,102)`. Under both settings
    // it does not appear in the list below.
    network.showAd();
    EXPECT_EQ(network.calls(), "quit() showMoreGames()");
}

TEST(Adapters, MobileCoreKeepsItsStickyAdvertUntilTheNextState) {
    // The answers are used up in turn. `game_end` shows the advert; `main_menu` asks, hears true
    // and hides it; `playing` asks, hears false and leaves it.
    OneNetwork network("mobilecore", {{"mco", ""}}, R"({"isStickeeShowing":[{"result":true},{"result":false}]})");
    network.calls();
    for (const auto* state : {"game_end", "main_menu", "playing"}) {
        network.interstitials().receiveGameState(state);
    }
    EXPECT_EQ(network.calls(), "showStickee() isStickeeShowing() hideStickee() isStickeeShowing()");
}

TEST(Adapters, AppLovinPreloadsAgainOnlyAfterAnAcceptedReward) {
    OneNetwork network("applovin", {{"lov", ""}});
    network.calls();
    network.fire("load", Value::Map{{"kind", "interstitial"}, {"success", true}});
    EXPECT_FALSE(network.available());
    for (const auto* result : {"overQuota", "rejected", "declined", "other"}) {
        network.fire("reward", Value::Map{{"result", result}});
    }
    EXPECT_EQ(network.takeMessages(), Texts(4, "rewardVideoFail"));
    EXPECT_EQ(network.calls(), "");
    network.fire("reward", Value::Map{{"result", "accepted"}});
    EXPECT_EQ(network.calls(), "preloadRewardedVideo()");
}

TEST(Adapters, VungleRewardsAnyTimeWatchedOfAVideoWithoutLength) {
    OneNetwork network("vungle", {{"vun", "k"}}, R"({"isAdAvailable":{"result":true}})");
    // With length 0 no share can be worked out, so the time alone counts: 1 of 0 is a success, 0
    // of 0 a failure.
    for (const double watched : {1, 0}) {
        ASSERT_TRUE(network.available());
        network.play();
        network.fire("adViewed", view(watched, 0));
    }
    EXPECT_THAT(network.takeMessages(), ElementsAre("rewardVideoComplete", "rewardVideoFail"));
}

TEST(Adapters, WaitForTheFirstAdvertisingIdAndMakeUpOneThatIsWithheld) {
    for (const auto& answer : {Value("limited"), Value()}) {
        OneNetwork network("supersonic", {{"ssa", "applicationKey,k"}});
        EXPECT_FALSE(network.available());
        EXPECT_FALSE(network.debug().has("check: supersonic"));
        network.giveAdvertisingId(answer);
        // The first answer counts, even an empty one; a second start would appear in the calls
        // below.
        network.giveAdvertisingId("too late");
        EXPECT_EQ(network.calls(), R"(start() initRewardedVideo("k","air.jigsaw::device 1&x"))");
    }
}

/// Whether the next call comes exactly after `wait`, and is `call`.
void expectAfter(OneNetwork& network, core::Duration wait, const std::string& call) {
    // Clears what came before, then nears the moment from below: for 120 s nothing may be called
    // up to 119.999 s, and the last millisecond must bring the call. Both a timer that is too
    // early and one that is too late are caught.
    network.calls();
    network.advance(wait - 1ms);
    EXPECT_EQ(network.calls(), "");
    network.advance(1ms);
    EXPECT_THAT(network.calls(), StartsWith(call));
}

TEST(HyprMX, RetriesAMissingOfferAndRefreshesAReadyOne) {
    OneNetwork network("hyprmx", {{"hyp", ""}});
    network.giveAdvertisingId();
    for (const auto* answer : {"noOffersAvailable", "error"}) {
        network.fire(answer);
        expectAfter(network, 120s, "prepareFunctionKey()");
    }
    network.fire("offersAvailable");
    // A ready offer is asked for again after 600 s instead of 120 s, and from then on it counts as
    // missing until the network answers.
    expectAfter(network, 600s, "prepareFunctionKey()");
    EXPECT_FALSE(network.available());
}

TEST(HyprMX, RegistersAlthoughACallOfItsBindingFails) {
    OneNetwork network("hyprmx", {{"hyp", ""}}, R"({"overrideFunctionKey":{"error":"no"}})");
    network.giveAdvertisingId();
    network.fire("offersAvailable");
    EXPECT_TRUE(network.available());
}

TEST(HyprMX, APauseStopsTheRetryAndAResumeAlwaysStartsIt) {
    OneNetwork network("hyprmx", {{"hyp", ""}});
    network.giveAdvertisingId();
    network.fire("noOffersAvailable");
    network.rewards().pause();
    network.fire("offersAvailable");
    // Longer than the retry time of 120 s, shorter than the refresh time of 600 s. Had the retry
    // run, it would have asked anew and the offer would be gone.
    network.advance(200s);
    EXPECT_TRUE(network.available());

    network.rewards().resume();
    network.advance(20s);
    // A second resume must not wind the timer back: 20 s have passed, so the call is due after
    // another 100 s, not 120 s.
    network.rewards().resume();
    expectAfter(network, 100s, "prepareFunctionKey()");
    // The timer fires once; with no answer from the network nothing starts it again.
    network.advance(1h);
    EXPECT_EQ(network.calls(), "");
}

TEST(MediaBrix, RetriesOnlyTheRewardsZoneAndOnlyWhileActive) {
    OneNetwork network("mediabrix", {{"mbr", "appID,k;mode,both"}});
    network.fire("adUnavailable", "Android_Rescue");
    network.advance(1min);
    // A retry for the rescue zone, started one minute earlier, would fall into the middle of this
    // wait and break the check for silence.
    network.fire("adUnavailable", "Android_Rewards");
    expectAfter(network, 120s, R"(load("Android_Rewards")");

    network.fire("adUnavailable", "Android_Rewards");
    network.application.deactivate();
    network.advance(1h);
    // The retry is neither made while inactive nor made up for at once; activation starts a full
    // 120 s.
    network.application.activate();
    EXPECT_EQ(network.calls(), "pause() resume()");
    expectAfter(network, 120s, R"(load("Android_Rewards")");

    network.fire("adUnavailable", "Android_Rewards");
    // The advert's arrival cancels the pending retry: after an hour the exit's `shutDown()` is the
    // only call.
    network.fire("adReady", "Android_Rewards");
    network.advance(1h);
    network.application.exit();
    network.settle();
    EXPECT_EQ(network.calls(), "shutDown()");
}

/// Each load since the last call, as "zone|title|achievement text|reward text".
Texts takeLoads(OneNetwork& network) {
    Texts loads;
    for (const auto& call : network.device.calls()) {
        if (call.function == "load") {
            const auto text = [&](const char* name) { return "|" + call.arguments[1].member(name).toText(); };
            loads.push_back(call.arguments[0].toText() + text("title") + text("achievementText") + text("rewardText"));
        }
    }
    network.calls();
    return loads;
}

TEST(MediaBrix, LoadsTheZonesOfItsModeWithTheirTexts) {
    // A bare `k` loads the rewards zone with built-in texts; once settings are named, `mode`
    // decides, and without it nothing is loaded. The `both` row shows one text in several places:
    // `R` is the reward text of the rewards zone, and both texts under the rescue title `A`.
    const std::pair<const char*, Texts> cases[] = {
        {"k", {"Android_Rewards|Level Complete!|Level Complete!|Unlock Next Level For Free!"}},
        {"appID,k;achievementText,A;rewardText,R;mode,both", {"Android_Rewards|A|A|R", "Android_Rescue|A|R|R"}},
        {"appID,k;helpTitle,T;helpText,H;mode,rescue", {"Android_Rescue|T|H|H"}},
        {"appID,k", {}},
    };
    for (const auto& [setting, loads] : cases) {
        OneNetwork network("mediabrix", {{"mbr", setting}});
        network.fire("started");
        EXPECT_EQ(takeLoads(network), loads) << setting;
    }
}

TEST(MediaBrix, TheVideoTypePicksTheZoneAndTheGamesTextsReachTheNextLoad) {
    OneNetwork network("mediabrix", {{"mbr", "appID,k;mode,both"}});
    network.fire("adReady", "Android_Rescue");
    // Only the rescue zone is ready, which serves `help`. The `||` goes on as long as the answers
    // are no, so `standard` has been asked by the time its refusal is looked for.
    EXPECT_FALSE(network.available("achievement") || network.available("replace") || network.available("standard"));
    EXPECT_THAT(network.takeTracked(), Contains("rewardStats-mediabrix-fail-unsupported-type: standard"));

    ASSERT_TRUE(network.rewards().isRewardedVideoAvailable({"help", "Stuck?", "A hint"}));
    network.rewards().requestRewardedVideo();
    EXPECT_THAT(network.optIns, IsEmpty());
    EXPECT_THAT(network.calls(), testing::EndsWith(R"(show("Android_Rescue"))"));

    // Closing loads the zone anew. The title and text given with the `help` question now replace
    // the built-in ones, the title in two places.
    network.fire("adClosed", "Android_Rewards");
    EXPECT_THAT(takeLoads(network), ElementsAre("Android_Rewards|Stuck?|Stuck?|A hint"));
}

}  // namespace
}  // namespace qmgamewrapper
