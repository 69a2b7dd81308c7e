/*
 * Drives a whole host through the calls and commands that a game sends, and compares what comes
 * out: device calls, web requests, messages to the game and log lines. A call gives back a value
 * and throws on wrong arguments, while a failed command is turned into one log line, so two tables
 * are run by two tests with different rules. The later tests set up a host with particular
 * settings and follow one service through several steps: coins, statistics, game states, desktop
 * test messages, the package list and the advert box.
 */
#include <gmock/gmock.h>

#include "core/Image.h"
#include "host_support/TestHost.h"
#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/device/LocalNotifications.h"
#include "qmgamewrapper/device/RatePrompt.h"
#include "qmgamewrapper/device/WrapperTools.h"
#include "qmgamewrapper/gameservices/GooglePlayGameService.h"
#include "qmgamewrapper/promotion/SharingManager.h"
#include "qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using support::TestHost;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// A store's build on a device that has everything, with one list of all that the host does.
class StoreBuild : public TestHost {
public:
    // Extensions and device answers are set before start(), so that they are in place while the
    // services start. The tables below depend on these settings: the game's names board and win
    // stand for the service ids B1 and W1, and the variable lives reads back as 3.
    StoreBuild()
        : TestHost({{"ctx", "amazon"}, {"var", "lives,3"}, {"goo", "board,B1;win,W1"}, {"flr", "key"}, {"rat", "5"}}) {
        for (const auto id : {LocalNotifications::EXTENSION_ID, RatePrompt::EXTENSION_ID, SharingManager::EXTENSION_ID,
                              TrackingManager::FLURRY_ID}) {
            device.install(id);
        }
        device.answer(KOVA::EXTENSION_ID, "getKOVA", "device-7");
        device.answer(GooglePlayGameService::EXTENSION_ID, "isSignedIn", true);
        start();
    }

    /// The device calls, requests, messages and log lines that `step` causes.
    std::string effectsOf(const std::function<void()>& step) {
        // Requests and messages pile up in the host, so they are cleared first; device calls and
        // log lines are caught by connections that last just for this function. The result
        // therefore holds calls and lines in the order they happened, then the request addresses,
        // then the messages.
        Lines effects;
        http.requests.clear();
        game.messages.clear();
        const auto calls = device.called.connect([&](const auto& call) { effects.push_back(call.text()); });
        const auto lines = log.written.connect([&](auto, std::string_view line) { effects.emplace_back(line); });
        step();
        for (const auto& request : http.requests) {
            effects.push_back(request.url);
        }
        // No line break stands between the two parts, so the last effect and the first message run
        // together. The pause row relies on this with its pause")qmwGamePausing.
        return core::join(effects, "\n") + core::join(game.messages, "\n");
    }
};

// A row that leaves out effect checks no effect, since HasSubstr accepts the empty text in
// whatever comes out. A row that leaves out result expects an empty Value from a call.
struct Call {
    const char* name;
    Value::List arguments;
    const char* effect = "";
    Value result;
};

const Value CALLBACK = Value::Function([](const Value::List&) { return Value(); });
const Value PICTURE = std::make_shared<const core::Image>(2, 2);

// The rows run from top to bottom on one host, and an effect is just a part of the text, so it may
// start or stop in mid-line. White space in an achievement's name is ignored: w, tab, i, newline,
// n is found as win and unlocks W1. No login reply is set up for coinsInit, so the player is still
// Guest and not logged in in the rows after it.
const std::vector<Call> CALLS = {
    {"showAdvertisement", {"here", "extra"}, "show advertisement:here"},
    {"chartBoostShowInterstitial", {"there"}, "show advertisement:there"},
    {"reportGameState", {"playing"}, "Game state is:playing"},
    {"getFilePath", {"a/b.pak"}, "", "a/b.pak"},
    {"getConfigVariable", {"lives"}, "", "3"},
    {"getConfigVariable", {"unset"}},
    {"getDeviceId", {}, "", "device-7"},
    {"isPackageInstalled", {"empty"}, "error getting package", true},
    {"gamedataLogStat", {28, "1500", CALLBACK, CALLBACK}, "stat=28&data=1500"},
    {"gamedataSubscribeEmail", {"a@b", "Ann", CALLBACK, CALLBACK}, "email=a%40b&name=Ann"},
    {"usingGameServices", {}, "", true},
    {"getGameServicesName", {}, "", "Game Service Manager"},
    {"grantAchievement", {" w\ti\nn"}, R"(unlockAchievement("W1"))"},
    {"hasAchievement", {"win"}, "", false},
    {"showAchievements", {}, "showAchievements()"},
    {"displayScoreboard", {"board"}, R"(showLeaderboard("B1"))"},
    {"hideScoreboard", {}},
    {"submitScore", {"board", 12, ""}, R"(submitScore("B1",12))"},
    {"shareText", {"title", "text"}, R"(shareText("title","text"))"},
    {"shareImage", {PICTURE, "title", "text"}, R"(image_for_share.jpg","title","text )"},
    {"scheduleLocalNotification", {60, "title", "text"}, R"(schedule(100,1700000061000,"title","text")"},
    {"logEvent", {"won", Value::Map{{"level", 2}}}, R"("won",{"level":2})"},
    {"coinsInit", {"app", 4}, "loginFromDevice?device=device-7"},
    {"coinsGetLoggedIn", {}, "", false},
    {"coinsGetUsername", {}, "", "Guest"},
    {"coinsGrant", {"gold", 1, "why", "when", CALLBACK, CALLBACK}},
    {"coinsSpend", {"gold", 1, "why", "when", CALLBACK, CALLBACK}},
    {"isRewardedVideoAvailable", {"hint", "Well done", "More?", "Here"}, "Video Title:Well done", false},
    {"isRewardedVideoAvailableFiltered", {"hint", "filter"}, "GameWrapper:isRewardedVideoAvailableFiltered", false},
    {"requestRewardedVideo", {}, "rewardVideoFail"},
    {"requestRewardedVideoFiltered", {"hint", "filter"}, "GameWrapper:requestRewardedVideoFiltered"},
    {"customOptIn", {true}, "GameWrapper:customOptIn"},
    {"customOptInFiltered", {true, "filter"}, "GameWrapper:customOptInFiltered"},
    {"supplyRewardUI", {CALLBACK}, "RewardAdManager:supplyRewardUI"},
    {"listenForCurrencyEvent", {CALLBACK}, "GameWrapper:listenForCurrencyEvent"},
    {"changeMediabrixZone", {"place", "title", "text", false, "zone"}, "GameWrapper:changeMediabrixZone"},
    {"showCurrencyOffer", {}, "GameWrapper:showCurrencyOffer"},
    {"showMorePocketChangeGames", {}, "http://services/secondMoreGames/v/2/amazon/"},
    {"initChartBoost", {"id", "signature"}},
    {"initPocketChange", {"id"}},
    {"chartBoostShowMoreApps", {}},
    {"showRewardScreen", {}},
    {"showShopScreen", {}},
};

// Commands are sent without a look at a result, so the result field stays unused here.
// customCommand picks its action by its first argument, which is why it has two rows with
// unrelated effects. The table is run through more than once on the same host, so a new row must
// have its effect again when repeated; pause is followed by resume for instance.
const std::vector<Call> COMMANDS = {
    {"qmLog", {"hello"}, "API log:hello"},
    {"customCommand", {"show3rdpartyad"}, "show advertisement:gameEndScreen"},
    {"customCommand", {"incrementRateBox"}, "incrementEventCount()"},
    {"qmChangeProfile", {}, "onChangeProfile function"},
    {"qmShowLeaderBoard", {"board"}, R"(showLeaderboard("B1"))"},
    {"qmReceiveStat", {"time", 5, true, "min"}, "Stat Received, Name:time value:5 statType:min"},
    {"openAppPurchasePage", {"other"}, "Trying the default:"},
    {"qmShowNextAd", {}},
    {"qmShowAd", {1, 2}, "/selector/ads/?d=amazon&g=com.quillmoor.test"},
    {"qmRemoveAd", {}, "shutting down ad"},
    {"qmRequestPauseGame", {}, "RewardAdManager - pause\")qmwGamePausing"},
    {"qmRequestResumeGame", {}, "RewardAdManager - resume\")qmwGameResumed"},
};

/// One argument too many, and each argument in turn as a list, which nothing takes.
std::vector<Value::List> spoiled(const Value::List& arguments) {
    // For n arguments this gives n + 1 variants. {"board", 12, ""} becomes four: three with one
    // argument replaced by an empty list, and last the full one with "one more" added. Without
    // arguments just the last kind is left.
    std::vector<Value::List> variants(arguments.size() + 1, arguments);
    variants.back().emplace_back("one more");
    // The loop stops before the last variant, so the one that is too long keeps its other
    // arguments intact and can fail for its length alone.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        variants[index][index] = Value::List{};
    }
    return variants;
}

TEST(HostCalls, EachCallReachesItsServiceAndFailsAloneOnWrongArguments) {
    StoreBuild host;
    for (const auto& c : CALLS) {
        SCOPED_TRACE(c.name);
        // The wrong variants come first and must leave no trace, not even a log line, so arguments
        // have to be checked before a service acts. The correct call afterwards shows that the
        // failures did no harm to the host.
        for (const auto& arguments : spoiled(c.arguments)) {
            EXPECT_EQ(host.effectsOf([&] { EXPECT_ANY_THROW(host.game.call(c.name, arguments)); }), "");
        }
        EXPECT_THAT(host.effectsOf([&] { EXPECT_EQ(host.game.call(c.name, c.arguments), c.result); }),
                    HasSubstr(c.effect));
    }
    // Some trailing arguments may be left out and others not: a score is required, but the data
    // and callbacks of a statistic are optional.
    EXPECT_ANY_THROW(host.game.call("submitScore", {"board"}));
    EXPECT_NO_THROW(host.game.call("gamedataLogStat", {28}));
    EXPECT_THAT(host.log.errors, IsEmpty());
}

TEST(HostCalls, EachCommandHasItsEffectDespiteMoreArgumentsAndFailsAloneOnWrongOnes) {
    StoreBuild host;
    // These names do nothing at all, whether known or not, and are not even logged.
    for (const char* name : {"qmUnlockAchievement", "qmGetInstalledApps", "qmSetFrameRate", "unheard of"}) {
        EXPECT_EQ(host.effectsOf([&] { host.game.send(name, {1}); }), "") << name;
    }
    // Unlike calls, commands ignore surplus arguments, so both passes expect the same effects.
    for (const bool oneMore : {false, true}) {
        for (const auto& c : COMMANDS) {
            SCOPED_TRACE(c.name);
            auto arguments = c.arguments;
            if (oneMore) {
                arguments.emplace_back("one more");
            }
            EXPECT_THAT(host.effectsOf([&] { host.game.send(c.name, arguments); }), HasSubstr(c.effect));
        }
    }
    std::size_t failures = 0;
    for (const auto& c : COMMANDS) {
        SCOPED_TRACE(c.name);
        for (const auto& arguments : spoiled(c.arguments)) {
            // The variant with one argument too many is skipped, because for a command it is no
            // failure. What remains has one argument replaced by a list.
            if (arguments.size() == c.arguments.size()) {
                const auto effects = host.effectsOf([&] { EXPECT_NO_THROW(host.game.send(c.name, arguments)); });
                EXPECT_THAT(effects, StartsWith("The command " + std::string(c.name) + " failed: "));
                // A single line means that the command stopped before it had another logged,
                // requested or device effect.
                EXPECT_THAT(effects, Not(HasSubstr("\n")));
                ++failures;
            }
        }
    }
    // The rows have 11 arguments in total, which makes 11 failures. Equality also shows that the
    // two passes with good arguments logged no error.
    EXPECT_EQ(host.log.errors.size(), failures);
}

TEST(HostCalls, CoinsLogInGrantTheInstallAndCallTheGameBack) {
    StoreBuild host;
    // These replies have to be served before coinsInit, since settle() runs the login and what
    // follows from it. With an empty list of installed apps, the install is then granted under the
    // ids given to coinsInit.
    host.http.serve("loginFromDevice", R"({"auth_hash": "h", "device_id": 1, "username": "Ann"})");
    host.http.serve("getInstalledApps", "[]");
    host.http.serve("spendCurrency", R"({"error": "too poor"})");
    host.game.call("coinsInit", {"app-1", 4});
    host.settle();
    EXPECT_EQ(host.game.call("coinsGetUsername"), "Ann");
    EXPECT_THAT(host.http.sent("grantAppInstall").at(0).url, HasSubstr("app_id=app-1&game_id=4"));

    std::string heard;
    const Value::Function onError = [&](const Value::List& reply) { return Value(heard = reply.at(0).toText()); };
    host.game.call("coinsGrant", {"gold", 3, "why", "when"});
    // The empty Value holds the place of the success callback, so that the error callback lands in
    // the sixth position. The served reply has an error member, and that is what routes it there.
    host.game.call("coinsSpend", {"gold", 5, "why", "when", {}, onError});
    host.settle();
    EXPECT_THAT(host.http.sent("grantCurrency").at(0).url, HasSubstr("amount=3"));
    EXPECT_NE(heard, "");
}

TEST(HostCalls, AStatisticsReplyReachesTheGamesCallback) {
    StoreBuild host;
    Value heard;
    const Value::Function onSuccess = [&](const Value::List& reply) { return heard = reply.at(0).member("rank"); };
    // The request goes out first and is answered afterwards by a part of its address. The callback
    // gets the parsed JSON, so rank can be read as a member.
    host.game.call("gamedataLogStat", {28, "", onSuccess});
    host.http.answer("stat=28", R"({"rank": 3})");
    host.settle();
    EXPECT_EQ(heard, 3);
}

TEST(HostCalls, AGameStateHasItsOwnEffectAndThenGoesRound) {
    // The variable showAdOnMainMenu is what brings the advert into the main_menu sequence.
    TestHost host({{"ctx", "amazon"}, {"var", "showAdOnMainMenu,true"}});
    host.start();
    // Clearing the lines first limits the result to one state. Joining them into one text lets a
    // single pattern check their order.
    const auto linesAt = [&](const char* state) {
        host.debug.lines.clear();
        host.game.call("reportGameState", {state});
        return core::join(host.debug.lines, "|");
    };
    // MatchesRegex has to match the whole text, so the state line must come first and the end line
    // last, with the advert shown before the state goes round the other services.
    EXPECT_THAT(linesAt("main_menu"),
                testing::MatchesRegex(
                    "Game state is:main_menu.*show advertisement:main_menu_auto_ad.*receiveGameState : main_menu.*"
                    "Check overlay with location of:main_menu.*Checking Quicklaunch Manager.*"
                    "GameServices of:Game Service Manager.*End of receive game state."));
    EXPECT_THAT(linesAt("level_end"), HasSubstr("achievement granted:level_end"));
    EXPECT_THAT(linesAt("playing"), testing::Not(HasSubstr("show advertisement")));
}

TEST(HostCalls, TheDesktopShowsATestMessageInPlaceOfTheService) {
    TestHost host({{"ctx", "desktop"}, {"goo", "x,X"}});
    host.device.answer(GooglePlayGameService::EXTENSION_ID, "isSignedIn", true);
    host.start();
    // Startup may already have called the service. Taking those calls out makes the check at the
    // end cover the four cases alone, and as the player counts as signed in, a missing sign-in
    // cannot explain the silence.
    host.device.takeCalls(GooglePlayGameService::EXTENSION_ID);
    const Call cases[] = {
        {"showAdvertisement", {"x"}, "Full screen ad called with location:\nx\n\n"},
        {"grantAchievement", {"x"}, "Achievement granted with id:\nx\n\n"},
        {"displayScoreboard", {"x"}, "Display Leaderboard with id:\nx\n\n"},
        {"submitScore", {"x", 2.5, ""}, "Submitting score of:2.5\n with leaderboard id:x\n\n If"},
    };
    for (const auto& c : cases) {
        host.game.call(c.name, c.arguments);
        // The message is shown as an overlay for the location message, and its text is left in the
        // variable testingMessage. It names the game's own x, not the service id X.
        EXPECT_EQ(host.debug.lines.back(), "Check overlay with location of:message");
        EXPECT_THAT(host.game.call("getConfigVariable", {"testingMessage"}).asText(), testing::StartsWith(c.effect));
    }
    EXPECT_THAT(host.device.takeCalls(GooglePlayGameService::EXTENSION_ID), IsEmpty());
}

TEST(HostCalls, InstalledPackagesAreReadOnceUntilTheApplicationHasBeenAway) {
    TestHost host;
    const auto installed = [&](const char* id) { return host.game.call("isPackageInstalled", {id}).asBool(); };
    // Each read uses up one reply, so the second read fails. The listed id starts with air. and
    // spells terrrier with three r, while the first question has neither, and still it must be
    // found; keep both spellings as they are.
    host.device.script(WrapperTools::EXTENSION_ID, "getInstalledPackages",
                       {{.result = "air.com.quillmoor.brambleterrrier\tDog\n"}, {.error = "busy"}});
    host.start();
    EXPECT_TRUE(installed("com.quillmoor.brambleterrier"));
    EXPECT_FALSE(installed("empty"));
    EXPECT_EQ(host.device.count(WrapperTools::EXTENSION_ID, "getInstalledPackages"), 1);

    // Going away makes the list stale, so the next question reads again and meets the busy error.
    host.application.deactivate();
    EXPECT_TRUE(installed("empty")) << "the failed read is answered from the host's own list";
    EXPECT_TRUE(installed("air.com.quillmoor.brambleterrrier")) << "and the last good list is kept";
}

TEST(HostCalls, TheAdvertBoxFollowsTheGameAndAsksForOneInterstitialIn45Seconds) {
    // The window starts 21 pixels lower than the height it is resized to after launch, which
    // matters for the position checked below.
    TestHost host({{"ctx", "amazon"}, {"gas", "true"}}, {.windowSize = {1024, 579}});
    host.http.serve("/selector/ads/", R"(<adverts><advert id="1" imageUrl="a.png" link="x://y"/></adverts>)");
    host.launch();
    host.resizeWindow({1024, 600});
    host.advance(1001ms);
    // The lines are not cleared between steps, so the count is a running total: it stays at 1 when
    // no new interstitial was asked for.
    const auto interstitialsAfter = [&](core::Duration wait) {
        host.advance(wait);
        host.game.send("qmShowAd", {10.7, 20});
        host.settle();
        return host.debug.count("show advertisement:synced with internall 300x250");
    };

    EXPECT_EQ(interstitialsAfter(0s), 1);
    // Exactly 45 seconds is still too early; one millisecond more lets the second interstitial
    // through.
    EXPECT_EQ(interstitialsAfter(45s), 1);
    EXPECT_EQ(interstitialsAfter(1ms), 2);
    // The box stands on whole coordinates: 10.7 across becomes 10, and 20 down becomes 31 in the
    // taller window.
    EXPECT_EQ(host.find("advertBox")->position(), (core::Point{10, 31}));

    host.game.send("qmRequestQuitGame");
    EXPECT_EQ(host.find("advertBox"), nullptr);
}

}  // namespace
}  // namespace qmgamewrapper
