/*
 * Checks how the interstitial manager picks a network, finds a backup after a failure, and leaves
 * a request without an advert. `Interstitials` registers recording adapters under short names; a
 * request runs through the manager into one of them, which notes its name and, when `failing` is
 * set, asks for a backup before returning. The tests judge by the sequence of names, by shares of
 * many draws, or by a pattern of shown and dropped requests. Two tests fetch the lists over HTTP
 * from `StandInServices` instead of using scripted replies.
 */
#include <list>

#include <gmock/gmock.h>

#include "AdBench.h"
#include "desktop/net/CurlHttpClient.h"
#include "qmgamewrapper/adservices/AdNetworkBase.h"
#include "qmgamewrapper/adservices/InterstitialAdManager.h"
#include "qmgamewrapper/adservices/Utility.h"
#include "standin/StandInServices.h"

namespace qmgamewrapper {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct Interstitials : AdBench {
    struct Network : AdNetworkBase {
        Network(Interstitials& owner, const std::string& name)
            : AdNetworkBase(name, {owner.log, owner.debug(), *owner.tracking}), bench(owner) {}

        void showAd(const std::string& location) override {
            bench.shown.push_back(networkName());
            bench.lastLocation = location;
            if (bench.failing) {
                // Called from inside the manager's own `showAd`, so the chain of backups is nested
                // and has ended by the time `request` reads `shown`.
                bench.interstitials().showBackupAd();
            }
        }

        Interstitials& bench;
        // Tied to the adapter's life: destroying an adapter is how a test withdraws it from the
        // manager.
        core::Connection registration;
    };

    void include(std::string_view names) {
        for (const auto& name : core::splitWords(names)) {
            auto& network = networks.emplace_back(*this, name);
            network.registration = interstitials().includeAdProvider(network);
        }
    }

    void startWith(std::string_view names, const std::string& reply = "", core::TextTable settings = {}) {
        start(std::move(settings));
        // Registered before the reply arrives, because weights count for registered networks only.
        include(names);
        if (!reply.empty()) {
            http.answer("/api/network", reply);
            settle();
        }
    }

    /// The networks that so many requests went to.
    Texts request(int count = 1) {
        for (int i = 0; i < count; ++i) {
            showAd();
        }
        return std::exchange(shown, {});
    }

    /// A character for each request: 'x' where an advert was shown.
    std::string pattern(int count) {
        std::string marks;
        for (int i = 0; i < count; ++i) {
            marks += request().empty() ? '.' : 'x';
        }
        return marks;
    }

    // A list, because the manager is given these objects themselves: adding one or erasing another
    // must not move them.
    std::list<Network> networks;
    Texts shown;
    std::string lastLocation;
    bool failing = false;
};

struct InterstitialTest : testing::Test, Interstitials {};

double shareOf(const Texts& shown, const char* name) {
    return static_cast<double>(std::ranges::count(shown, name)) / static_cast<double>(shown.size());
}

TEST_F(InterstitialTest, TheStandInsWeightsAndOrderArriveOverHttpAndAreFollowed) {
    const tools::StandInServices services;
    desktop::CurlHttpClient client(loop);
    http.forwardTo = &client;
    build = platform::BuildValues(services.addresses());
    device.install("ads.applovin");
    startWith("vungle admob chartboost unweighted", "", {{"lov", ""}, {"trv", ""}});
    ASSERT_TRUE(pollUntil([&] { return debug().count("jsonReady.") == 2; }));

    const auto asked = services.requests("/gamedata/api/network");
    ASSERT_THAT(asked, SizeIs(1));
    EXPECT_EQ(asked[0].target,
              "/gamedata/api/network?c=googleplay&o=landscape&p=com.quillmoor.jigsaw&d=device%201%26x");

    // Expected shares are 0.30, 0.42 and 0.28. With 4000 draws the spread of 0.42 is about 0.008,
    // so 0.025 leaves some three times that as room.
    const auto draws = request(4000);
    EXPECT_NEAR(shareOf(draws, "chartboost"), 0.3, 0.025);
    EXPECT_NEAR(shareOf(draws, "admob"), 0.7 * 0.6, 0.025);
    EXPECT_NEAR(shareOf(draws, "vungle"), 0.7 * 0.4, 0.025);
    EXPECT_EQ(shareOf(draws, "unweighted"), 0);

    device.fire("ads.applovin", "load", core::Value::Map{{"kind", "rewarded"}, {"success", true}});
    EXPECT_TRUE(available());
    EXPECT_TRUE(debug().has("found:applovin"));
    // The client and the services are locals and end before the fixture does, so the mediation has
    // to go first.
    ads.reset();
}

TEST(AdLists, ThatFailToArriveLeaveTheBuiltInChoices) {
    // The last shape puts 64 KiB of blanks before valid JSON, so it is the size that keeps the
    // list out.
    const std::pair<tools::WebReply, bool> cases[] = {{{}, true},
                                                      {{.status = 500}, false},
                                                      {{.fault = tools::WebReply::Fault::CutOff}, false},
                                                      {{.body = std::string(64 << 10, ' ')}, false}};
    for (const auto& [shape, arrives] : cases) {
        tools::StandInServices services;
        for (const auto& [call, json] : {std::pair{"network", R"({"network":"a"})"}, {"getRewardedAdOrder", "[]"}}) {
            auto reply = shape;
            reply.body += json;
            services.route(std::string("/gamedata/api/") + call, reply);
        }
        Interstitials bench;
        desktop::CurlHttpClient client(bench.loop);
        bench.http.forwardTo = &client;
        bench.build = platform::BuildValues(services.addresses());
        bench.startWith("a admob", "", {{"trv", ""}});
        const auto* line = arrives ? "jsonReady." : "error receiving json data";
        ASSERT_TRUE(bench.pollUntil([&] { return bench.debug().count(line) == 2; }));
        EXPECT_THAT(bench.request(), ElementsAre(arrives ? "a" : "admob"));
        // The `[]` that arrives leaves no network for rewarded videos; when it fails to arrive,
        // the built-in order stays and finds one.
        EXPECT_EQ(bench.available(), !arrives);
        bench.ads.reset();
    }
}

// Without a usable reply `admob` is taken if it is registered, otherwise the first network; a
// valid reply that names nobody, `{}`, gives the first one even beside `admob`. A list of weights
// is left aside when an entry is null, which costs the good entry beside it too, or when nothing
// in it weighs more than 0; the named network then serves. `default` and an empty
// `defaultNetworkWeights` lead to the first network, even though the reply names `b`.
TEST(NetworkWeights, DecideWhoIsAsked) {
    const struct {
        const char* networks;
        const char* reply;
        const char* chosen;
    } cases[] = {
        {"a admob b", "", "admob"},
        {"a b c", "", "a"},
        {"a admob", "no JSON", "admob"},
        {"a b", R"({"network":"b"})", "b"},
        {"a admob", "{}", "a"},
        {"a b c", R"({"network":"b","packageNetworkWeights":[{"network":"c","weight":1},null]})", "b"},
        {"a b c", R"({"network":"b","packageNetworkWeights":[{"network":"c","weight":0}]})", "b"},
        {"a b", R"({"network":"b","packageNetworkWeights":[{"network":"default","weight":1}]})", "a"},
        {"a b", R"({"network":"b","defaultNetworkWeights":[]})", "a"},
    };
    for (const auto& c : cases) {
        Interstitials bench;
        bench.startWith(c.networks, c.reply);
        EXPECT_EQ(bench.request(5), Texts(5, c.chosen)) << c.reply;
    }
}

TEST_F(InterstitialTest, WeightsAreRoundedUpCappedAndKeptForRegisteredNetworksOnly) {
    // Weight 2.5 becomes 3 entries `a` and the text `1` one entry `default`, which makes
    // `a,a,a,default`. Negative, missing and unreadable weights add nothing, nor does 9 for the
    // unregistered `absent`. In the other list 150 is cut to 100.
    startWith("a b", R"({"defaultNetworkWeights":[{"network":"b","weight":150}], "packageNetworkWeights":[
        {"network":"a","weight":2.5}, {"network":"default","weight":"1"}, {"network":"b","weight":-1},
        {"network":"b"}, {"network":"b","weight":"many"}, {"network":"b","weight":"2abc"},
        {"network":"absent","weight":9}]})");
    EXPECT_THAT(debug().lines(), Contains("Private Network Selection:a,a,a,default"));
    EXPECT_THAT(debug().lines(), Contains("Default Weights Count:100"));
}

TEST_F(InterstitialTest, ModeAllPicksUniformlyAndItsBackupsGoToTheDefaultNetwork) {
    startWith("a b c", R"({"network":"all"})");
    const auto draws = request(1500);
    EXPECT_NEAR(shareOf(draws, "b"), 1.0 / 3, 0.04);
    EXPECT_NEAR(shareOf(draws, "c"), 1.0 / 3, 0.04);

    failing = true;
    auto tried = request();
    tried.erase(tried.begin());
    EXPECT_EQ(tried, Texts(5, "a"));
}

TEST_F(InterstitialTest, WhenEveryNetworkFailsAtOnceFiveDifferentBackupsAreTried) {
    Texts entries;
    for (const auto& name : core::splitWords("a b c d e f g h")) {
        entries.push_back(R"({"weight":1,"network":")" + name + "\"}");
    }
    startWith("a b c d e f g h", R"({"defaultNetworkWeights":[)" + core::join(entries, ",") + "]}");
    failing = true;
    for (int round = 1; round <= 3; ++round) {
        const auto tried = request();
        // One primary network and 5 backups make 6, so two of the eight are left out, and no name
        // may appear twice.
        EXPECT_THAT(tried, SizeIs(6));
        EXPECT_THAT(std::set(tried.begin(), tried.end()), SizeIs(6));
        EXPECT_EQ(debug().count("Unable to show an ad"), round);
    }
    EXPECT_EQ(lastLocation, "menu");
    EXPECT_THAT(takeTracked(), SizeIs(3));
}

TEST(Backups, FallBackToPositionOneUnlessThePrimaryNetworkIsThere) {
    // Two networks change places, so "a" is at position 1.
    for (const auto& [primary, tried] : {std::pair{"b", Texts{"b", "a"}}, std::pair{"a", Texts{"a"}}}) {
        Interstitials bench;
        bench.startWith("a b", std::string(R"({"network":")") + primary + "\"}");
        bench.failing = true;
        EXPECT_EQ(bench.request(), tried);
        EXPECT_TRUE(bench.debug().has("no more backup ad providers."));
    }
}

TEST_F(InterstitialTest, AnAdapterThatHasGoneIsAskedNoMore) {
    startWith("a b c", R"({"network":"all"})");
    // The default one, and the one that showed last.
    networks.pop_front();
    const auto last = request().at(0);
    std::erase_if(networks, [&](const Network& network) { return network.networkName() == last; });
    // In this mode backups go to the default network, which is gone; the request ends there
    // instead of reaching the one that is left.
    interstitials().showBackupAd();
    EXPECT_THAT(shown, IsEmpty());
    const auto left = networks.front().networkName();
    EXPECT_EQ(request(20), Texts(20, left));
    networks.clear();
    EXPECT_THAT(request(), IsEmpty());
    EXPECT_TRUE(debug().has("No Ad Providers Available"));
}

TEST_F(InterstitialTest, AFailureBeforeAnyRequestIsIgnored) {
    startWith("a b");
    interstitials().showBackupAd();
    EXPECT_THAT(shown, IsEmpty());
}

TEST(Vetoes, TheSkipCounterTakesTheFirstRequests) {
    // The number may have blanks around it but no letters. `qui` alone, or beside 0, skips one
    // request; beside an unreadable number it skips none.
    const std::pair<core::TextTable, const char*> cases[] = {
        {{{"ask", "2"}, {"qui", "true"}}, "..xx"},
        {{{"qui", "true"}}, ".xxx"},
        {{{"ask", "0"}, {"qui", "true"}}, ".xxx"},
        {{{"ask", "some"}, {"qui", "true"}}, "xxxx"},
        {{{"ask", " 3 "}}, "...x"},
        {{{"ask", "3abc"}}, "xxxx"},
    };
    for (const auto& [settings, expected] : cases) {
        Interstitials bench;
        bench.startWith("a", "", settings);
        EXPECT_EQ(bench.pattern(4), expected);
    }
}

TEST_F(InterstitialTest, AForcedViewOverridesTheGameServicesButNotTheServer) {
    hooks.disableAds = [] { return true; };
    startWith("a");
    EXPECT_EQ(pattern(1), ".");
    // The hook's veto gives way to the forced view, the server's does not: the location stays at
    // `main_menu` because `later` does not reach the adapter.
    interstitials().showAd("main_menu", IInterstitialAdManager::View::Forced);
    deviceObject->data()["air.com.quillmoor.jigsaw_disableAds"] = "true";
    interstitials().showAd("later", IInterstitialAdManager::View::Forced);
    EXPECT_EQ(lastLocation, "main_menu");
}

TEST(Vetoes, TheServerSwitchesAdvertsOffWithTheTextTrueAlone) {
    const std::pair<core::Value, const char*> cases[] = {
        {"true", "."}, {true, "x"}, {"TRUE", "x"}, {1, "x"}, {"1", "x"}, {"false", "x"}, {{}, "x"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.toText());
        Interstitials bench;
        bench.startWith("a");
        bench.deviceObject->data()["air.com.quillmoor.jigsaw_disableAds"] = value;
        EXPECT_EQ(bench.pattern(1), expected);
    }
}

TEST_F(InterstitialTest, TheRatePromptAndTheNewsletterEachTakeOneTurn) {
    hooks.useRateBox = [] { return true; };
    hooks.showEmailSignUpAd = [] { return true; };
    device.install(RatePrompt::EXTENSION_ID);
    // The prompt's condition turns true with the third counted event. Request 1 falls to the skip
    // counter, and the prompt and the newsletter take 4 and 9.
    const auto counting = device.called.connect([&](const auto&) {
        const bool met = device.count(RatePrompt::EXTENSION_ID, "incrementEventCount") >= 3;
        device.answer(RatePrompt::EXTENSION_ID, "ratingConditionsMet", met);
    });
    startWith("a", "", {{"ask", "1"}});
    EXPECT_EQ(pattern(11), ".xx.xxxx.xx");
}

TEST_F(InterstitialTest, ListedGameStatesAskForAnAdvert) {
    startWith("a", "", {{"gta", "main_menu,game_end"}});
    // `game` is the beginning of the listed `game_end`, yet only whole names count.
    interstitials().receiveGameState("game");
    EXPECT_THAT(shown, IsEmpty());
    interstitials().receiveGameState("game_end");
    EXPECT_EQ(lastLocation, "game_end_autoAd");
}

TEST_F(InterstitialTest, MoreGamesGoToTheNetworkThatHasThem) {
    device.install("ads.xplode");
    startWith("a b", "", {{"xpl", ""}});
    dynamic_cast<InterstitialAdManager&>(interstitials()).showMoreGames();
    EXPECT_THAT(device.takeCalls("ads.xplode"), Contains(R"(presentPromotion("moregames"))"));
}

TEST(Shuffle, GivesExactlyTheCyclicPermutations) {
    core::RandomSource random(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 50; ++i) {
        // Of the six orders of three elements just the two that leave none in its place may come
        // up. With two elements that means a sure swap, which the test of the backup at position
        // one relies on.
        std::vector list{0, 1, 2};
        Utility::shuffleKnuth(list, random);
        seen.insert(list);
    }
    EXPECT_THAT(seen, ElementsAre(ElementsAre(1, 2, 0), ElementsAre(2, 0, 1)));
}

}  // namespace
}  // namespace qmgamewrapper
