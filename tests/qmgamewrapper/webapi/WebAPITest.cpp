/*
 * Drives the two web API clients against the fixture's services and checks the requests sent, the
 * callbacks made and the lines logged. A call on a client leaves a request pending, finish lets it
 * complete, and the tests then read services.requests(), the recorded outcomes or the client's own
 * state. Replacing a route changes the reply to later requests, so a test sets its routes before
 * the call they are meant for.
 */
#include <gmock/gmock.h>

#include "qmgamewrapper/webapi/QMCoinsAPI.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"
#include "support/WebFixture.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::TextTable;
using core::Value;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::Pair;

struct WebAPI : testing::Test, support::WebFixture {
    // Both callbacks write to the fixture's list, so the order and number of outcomes show how
    // often a client called back. An error record must hold an "error" key, whatever went wrong.
    APICallbacks recording() {
        return {[this](const Value&) { outcomes.emplace_back("success"); },
                [this](const Value& record) {
                    EXPECT_TRUE(record.asMap().contains("error"));
                    outcomes.emplace_back("error");
                }};
    }

    // Leaves the list empty, so each round of a loop is compared with its own outcomes.
    std::vector<std::string> takeOutcomes() { return std::exchange(outcomes, {}); }

    std::vector<std::string> outcomes;
    core::Handles held;
};

struct GameData : WebAPI {
    static constexpr auto LOG_STAT = "/gamedata/api/logStat";

    GameData() { api->init("main", "D-1", "googleplay"); }

    // Optional, so that a test can put a client without init in its place, or destroy it with
    // requests under way.
    std::optional<QMGameDataAPI> api{std::in_place, *this, build, clock, log};
};

TEST_F(GameData, RefusesToSendBeforeInit) {
    api.emplace(*this, build, clock, log);
    // Calling before init is a programming error and throws, where the coins client quietly drops
    // calls made before its login.
    EXPECT_THROW(api->logStat(1), std::logic_error);
    EXPECT_THROW(api->subscribe("a@b"), std::logic_error);
    EXPECT_EQ(pending(), 0);
}

TEST_F(GameData, SendsEncodedFieldsAndLeavesOutEmptyOptionalOnes) {
    // The text mixes characters that would break a query with a dot that may stay: the slash
    // becomes %2F, the space %20 and the plus %2B.
    api->logStat(6, "a.b/c?d=e&f +:");
    finish();
    api->logStat(1);
    finish();
    api->subscribe("a+b@c.org");
    finish();
    api->subscribe("a@c.org", "Ann Lee");
    finish();

    const auto requests = services.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target,
              "/gamedata/api/logStat?game_id=main&device=D-1&context=googleplay&stat=6"
              "&data=a.b%2Fc%3Fd%3De%26f%20%2B%3A");
    // An empty argument leaves the field out altogether, rather than sending "data=" with nothing
    // after it.
    EXPECT_FALSE(requests[1].fields.contains("data"));
    EXPECT_EQ(requests[2].path, "/gamedata/api/subscribe");
    // The plus in the address comes back as a plus once decoded. Sent bare, it could be read as a
    // space.
    EXPECT_EQ(requests[2].fields,
              (TextTable{{"game_id", "main"}, {"device", "D-1"}, {"context", "googleplay"}, {"email", "a+b@c.org"}}));
    EXPECT_EQ(requests[3].field("name"), "Ann Lee");
}

TEST_F(GameData, OnlyAnObjectWithoutAnErrorIsASuccess) {
    // What counts is whether the key "error" is there, not its value: a null error fails, while
    // "success": false passes. Arrays, cut-off text and an empty body fail because they are no
    // objects.
    const std::pair<const char*, const char*> cases[] = {{R"({"success": false})", "success"},
                                                         {R"({"error": null})", "error"},
                                                         {R"({"error": "no"})", "error"},
                                                         {"[]", "error"},
                                                         {R"({"cut)", "error"},
                                                         {"", "error"}};
    for (const auto& [body, outcome] : cases) {
        services.route(LOG_STAT, {.body = body});
        api->logStat(1, "", recording());
        finish();
        EXPECT_THAT(takeOutcomes(), ElementsAre(outcome)) << body;
    }
}

TEST_F(GameData, AFailedTransferCallsBackOnceAndSilently) {
    for (const auto& failure : FAILURES) {
        // Each kind of failure must end in exactly one error callback. None or two would show up
        // in the list.
        runFailing(failure, LOG_STAT, "{}", [this] { api->logStat(1, "", recording()); });
        EXPECT_THAT(takeOutcomes(), ElementsAre("error")) << failure.name;
    }
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST_F(GameData, NothingIsCalledOnceTheClientIsGone) {
    api->logStat(1, "", recording());
    api.reset();
    EXPECT_EQ(pending(), 0);
    // Time for a late reply or a timeout to show itself, had the destroyed client left one behind.
    advance(60s);
    EXPECT_THAT(outcomes, IsEmpty());
}

// The first load and unload come before picker mode is switched on and send nothing. After that a
// load sends stat 31 under the id of the game being left, so "second" is reported by "first", and
// an unload sends stat 32 under "main" again.
TEST_F(GameData, TimesGamesInPickerModeOnly) {
    api->comboGameLoaded("ignored");
    api->unloadComboGame();
    api->init("main", "D-1", "nook", true);
    api->unloadComboGame();
    api->comboGameLoaded("first");
    finish();
    advance(5s);
    api->comboGameLoaded("second");
    finish();
    // The time sent is in whole seconds, rounded down: 59.9 s gives 59. It runs from the load of
    // "second", so the 5 s spent in "first" are not in it.
    advance(59'900ms);
    api->unloadComboGame();
    api->unloadComboGame();
    finish();

    std::vector<std::string> sent;
    for (const auto& request : services.requests()) {
        sent.push_back(request.field("game_id") + " " + request.field("stat") + " " + request.field("data"));
    }
    EXPECT_THAT(sent, ElementsAre("main 31 first", "first 31 second", "main 32 second,59"));
    EXPECT_EQ(log.count("Bad game switch"), 1);
}

struct Coins : WebAPI {
    static std::string path(const char* call) { return std::string("/coins/api/") + call; }

    void logIn() {
        api.loginFromDevice("D 1", 7);
        finish();
    }

    QMCoinsAPI api{*this, build, log};
    // The space and the ampersand are there to show up missing encoding in the request's target.
    const QMCoinsAPI::Transfer fifty{"coins", 50, "a win", "level&end"};
};

TEST_F(Coins, DoesNothingBeforeTheLogin) {
    api.requestBalance();
    api.getInstalledApps();
    api.grantAppInstall("app");
    api.grantCurrency(fifty, recording());
    EXPECT_EQ(pending(), 0);
    // The login must not bring the earlier calls back to life: no callback comes, not even an
    // error, and no install grant is sent.
    logIn();
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_THAT(services.requests(path("grantAppInstall")), IsEmpty());
}

TEST_F(Coins, AnInstallGrantWaitsForTheListOfApps) {
    // onAuth fires before the list of apps has arrived, so the grant asked for here has to be held
    // until then.
    held += api.onAuth.connect([this](const Value&) { api.grantAppInstall("jigsaw"); });
    logIn();
    EXPECT_EQ(api.username(), "Player");
    EXPECT_THAT(api.apps(), Optional(ElementsAre("jigsaw")));

    // A second client on the same services finds "jigsaw" in its list already, so the number of
    // grants below stays at one.
    QMCoinsAPI nextRun(*this, build, log);
    held += nextRun.onAuth.connect([&](const Value&) { nextRun.grantAppInstall("jigsaw"); });
    nextRun.loginFromDevice("D 1", 7);
    finish();
    EXPECT_THAT(nextRun.balance(), ElementsAre(Pair("coins", 100)));
    const auto grants = services.requests(path("grantAppInstall"));
    ASSERT_EQ(grants.size(), 1);
    EXPECT_EQ(grants[0].fields,
              (TextTable{{"device", "D 1"}, {"auth", "hash-of-D 1"}, {"app_id", "jigsaw"}, {"game_id", "7"}}));
}

// The balance starts at 0, so spending 50 is refused, and two grants of 50 then make 100. The
// refused transfer still refreshes the balance, as does the one without callbacks, which gives
// three changes.
TEST_F(Coins, EveryTransferRefreshesTheBalance) {
    logIn();
    int changes = 0;
    held += api.onBalanceChange.connect([&] { ++changes; });
    api.spendCurrency(fifty, recording());
    finish();
    api.grantCurrency(fifty, recording());
    finish();
    api.grantCurrency(fifty);
    finish();

    EXPECT_THAT(outcomes, ElementsAre("error", "success"));
    EXPECT_TRUE(log.has("Transfer Error insufficient funds"));
    EXPECT_EQ(changes, 3);
    EXPECT_THAT(api.balance(), ElementsAre(Pair("coins", 100)));
    EXPECT_EQ(services.requests(path("spendCurrency")).at(0).target,
              "/coins/api/spendCurrency?device=D%201&auth=hash-of-D%201&currency=coins&amount=50&reason=a%20win"
              "&trigger=level%26end&game_id=7");
}

// Unlike the game data client, this one takes a null error for none at all.
TEST_F(Coins, ANullErrorIsASuccess) {
    logIn();
    services.route(path("grantCurrency"), {.body = R"({"error": null})"});
    api.grantCurrency(fifty, recording());
    finish();
    EXPECT_THAT(outcomes, ElementsAre("success"));
}

TEST_F(Coins, AFailedLoginLeavesItLoggedOut) {
    // A complete reply that would log the player in, so that nothing but the failing transfer can
    // keep the client out.
    constexpr auto LOGIN = R"({"auth_hash": "h", "username": "u", "device_id": 1})";
    for (const auto& failure : FAILURES) {
        runFailing(failure, path("loginFromDevice"), LOGIN, [this] { api.loginFromDevice("D", 1); });
        EXPECT_FALSE(api.loggedIn()) << failure.name;
    }
    // These replies do arrive, but are no JSON, no object, without a hash, or an error. Each
    // attempt here and above logs one error, hence the 4 added to the number of failures.
    for (const auto* body : {"nonsense", "[]", R"({"username": "u"})", R"({"error": "banned"})"}) {
        services.route(path("loginFromDevice"), {.body = body});
        logIn();
        EXPECT_FALSE(api.loggedIn()) << body;
    }
    EXPECT_EQ(log.count("[APICall] Error"), std::size(FAILURES) + 4);
}

TEST_F(Coins, RepliesOfTheWrongShapeChangeNothing) {
    // Asked for while the service still gives good replies. The "5 coins" expected in each round
    // comes from this schema, which the bad replies must not replace.
    api.getCurrencySchemas();
    logIn();
    // The last body starts with an entry that would do as a balance. The list is refused as a
    // whole, so the balance stays at 0 and does not become 9.
    for (const auto* body : {"{}", "[3]", R"([{"currency_id": "coins", "amount": 9}, {"app_id": "a"}])"}) {
        SCOPED_TRACE(body);
        for (const auto* call : {"balance", "getInstalledApps", "getCurrencySchemas", "grantAppInstall"}) {
            services.route(path(call), {.body = body});
        }
        api.requestBalance();
        api.getInstalledApps();
        api.getCurrencySchemas();
        api.grantAppInstall("new");
        finish();
        EXPECT_THAT(api.balance(), ElementsAre(Pair("coins", 0)));
        EXPECT_THAT(api.apps(), Optional(IsEmpty()));
        EXPECT_EQ(api.formatCurrency("coins", "5"), "5 coins");
    }
    // A currency without a schema is shown as the bare amount.
    EXPECT_EQ(api.formatCurrency("gems", "5"), "5");
    EXPECT_EQ(log.count("AppsListError:"), 3);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Coins, TheHashIsNeverLoggedEvenWhenTheServiceQuotesIt) {
    // The reply quotes the hash twice, once plain as "hash-of-D 1" and once as it stands in the
    // target, "hash-of-D%201". Both spellings have to be kept out of the log.
    services.route(path("balance"), [](const tools::WebRequest& request) {
        return tools::WebReply::json(Value::Map{{"error", request.field("auth") + " expired in " + request.target}});
    });
    logIn();
    runFailing(FAILURES[0], path("getInstalledApps"), "[]", [this] { api.getInstalledApps(); });
    // Shows that the service's message was logged, so the check below does not pass merely because
    // the log is empty.
    EXPECT_TRUE(log.has("expired"));
    EXPECT_FALSE(log.has("hash-of"));
}

}  // namespace
}  // namespace qmgamewrapper
