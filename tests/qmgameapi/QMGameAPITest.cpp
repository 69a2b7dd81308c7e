/*
 * Joins a game API to a fake host through a shared script table and checks both directions: calls
 * that reach the host, and host messages that come back as events. The fixture notes both in
 * host.heard, so that one list shows their order. The handshake needs the game and the host to be
 * ready, in either order, and commands sent before it throw.
 */
#include <gmock/gmock.h>

#include "core/ScriptObject.h"
#include "qmgameapi/ApiClass.h"
#include "qmgameapi/QMGameAPI.h"
#include "support/FakeGameHost.h"
#include "support/VirtualLoop.h"

namespace qmgameapi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::ThrowsMessage;

class GameApi : public testing::Test {
protected:
    GameApi() { api.create("com.quillmoor.test"); }

    /// Notes each event of that type among what the host hears, so that their order shows.
    void note(std::string_view type, const std::string& as = "event", int priority = 0) {
        // The label is captured by value, since the listener runs after this call's argument may
        // be gone.
        listeners += api.addEventListener(
            type, [this, as](const QMGameEvent& event) { host.heard.push_back(as + " " + event.type); }, priority);
    }

    void shakeHands() {
        api.gameReady();
        host.declareReady();
        // Empties the list of what the handshake left there, so a test sees just its own calls.
        host.take();
    }

    // The order of these members matters: the API takes the log, the class takes the API, and the
    // host takes the class's table.
    support::RecordingLog log;
    QMGameAPI api{log};
    ApiClass apiClass{api};
    support::FakeGameHost host{apiClass.table()};
    core::Handles listeners;
};

TEST_F(GameApi, AGameThatIsReadySecondCompletesTheHandshakeOnce) {
    note(QMGameEvent::CONTAINER_READY);
    host.declareReady();
    EXPECT_THAT(host.heard, IsEmpty());
    api.gameReady();
    api.gameReady();
    EXPECT_THAT(host.heard, ElementsAre("event qmwContainerReady", "qmGameReady()"));
    EXPECT_EQ(host.lastGameId, "com.quillmoor.test");
}

TEST_F(GameApi, CommandsWaitForAHostThatIsReadySecond) {
    note(QMGameEvent::CONTAINER_READY);
    api.gameReady();
    EXPECT_THAT([&] { api.requestQuit(); },
                ThrowsMessage<ApiError>("API not ready; wait for QMGameEvent.CONTAINER_READY."));
    host.declareReady();
    EXPECT_THAT(host.heard, ElementsAre("event qmwContainerReady", "qmGameReady()"));
}

TEST_F(GameApi, CommandsCarryTheirArguments) {
    shakeHands();
    api.showAd(12.5, 40);
    // The arguments left out reach the host as true and "max".
    api.submitStat("time", 7);
    // The bad type is refused before the host is called, so the list below has no trace of it.
    EXPECT_THAT([&] { api.submitStat("time", 7, true, "sum"); },
                ThrowsMessage<ApiError>(StartsWith("Invalid stat type.  Valid")));
    api.customCommand("hello");
    EXPECT_THAT(host.heard, ElementsAre("qmShowAd(12.5,40)", "qmReceiveStat(time,7,true,max)", "customCommand(hello)"));
}

TEST_F(GameApi, ACallThatTheHostLacksGivesNothing) {
    EXPECT_EQ(api.getFilePath("a"), std::nullopt);
    EXPECT_EQ(api.insights.getABVariable("project", "variable", "fallback"), std::nullopt);
    EXPECT_FALSE(api.coins.loggedIn());

    host.offer("getFilePath", "/copy");
    host.offer("coinsGetLoggedIn", true);
    EXPECT_EQ(api.getFilePath("a"), "/copy");
    EXPECT_TRUE(api.coins.loggedIn());

    // Taking the host's functions away ends the call that worked just now, so they are looked up
    // again at each call.
    apiClass.table()->set("wrapperAPI", {});
    EXPECT_EQ(api.getFilePath("a"), std::nullopt);
}

TEST_F(GameApi, ACallThatFailsIsReportedToTheHost) {
    host.operations->defineFunction("getFilePath",
                                    [](const core::Value::List&) -> core::Value { throw std::runtime_error("no"); });
    // The report is itself a command that needs the handshake, so before it the failure comes out
    // as an exception.
    EXPECT_THROW(api.getFilePath("a"), ApiError) << "the report itself cannot be sent yet";

    shakeHands();
    EXPECT_EQ(api.getFilePath("a"), std::nullopt);
    EXPECT_THAT(host.heard, ElementsAre("qmLog(failed api call of:getFilePath message:no error id:0)"));
    // The report carries the id "failed" in place of the game's own.
    EXPECT_EQ(host.lastGameId, "failed");
}

TEST_F(GameApi, ReplyCallbacksReachTheHostInTheirPlaces) {
    core::Value::List received;
    host.operations->defineFunction("gamedataLogStat", [&](const core::Value::List& arguments) {
        received = arguments;
        return core::Value();
    });
    api.gamedata.logStat(28, "1234", {.failure = [](const core::Value::List&) { return core::Value("failed"); }});
    // The success callback was not given, but an empty value keeps its place, so the failure
    // callback stays fourth.
    ASSERT_THAT(received, ElementsAre(28, "1234", core::Value(), testing::_));
    EXPECT_EQ(received[3].asFunction()({}), "failed");
}

TEST_F(GameApi, KnownMessagesBecomeEventsOnceTheGameIsReady) {
    note(QMGameEvent::GAME_PAUSING);
    // Added second, but its higher priority lets it hear the event first.
    note(QMGameEvent::GAME_PAUSING, "urgent", 1);
    note(QMGameEvent::SETTING_PLATFORM);
    note(QMGameEvent::SCORE_SUBMIT_SUCCESS);
    // Sent before the game is ready, this message is lost and not queued: the list below has one
    // pausing, from the loop.
    host.send("qmwGamePausing");
    api.gameReady();
    // The first message arrives under another name, qmwSetPlatform, and the second gives no event
    // although a listener waits for it.
    for (const char* message : {"qmSetPlatform", "qmScoreSubmitSuccess", "qmwGamePausing"}) {
        host.send(message);
    }
    EXPECT_THAT(host.heard, ElementsAre("event qmwSetPlatform", "urgent qmwGamePausing", "event qmwGamePausing"));
}

TEST_F(GameApi, DisposalFromInsideAListenerEndsEveryListener) {
    shakeHands();
    // This listener is added before the noting one, which must then stay silent although the same
    // event is still being delivered.
    listeners += api.addEventListener(QMGameEvent::GAME_PAUSING, [&](const QMGameEvent&) { api.__dispose(); });
    note(QMGameEvent::GAME_PAUSING);
    note(QMGameEvent::GAME_RESUMED);
    host.send("qmwGamePausing");
    EXPECT_THAT([&] { api.showAchievements(); }, ThrowsMessage<ApiError>(StartsWith("QMGameAPI Not initialized")));

    api.create("again");
    EXPECT_THROW(api.create("twice"), ApiError);
    // The new instance has none of the old one's listeners, so this message leaves nothing in the
    // list.
    host.send("qmwGameResumed");
    // The command works without another gameReady.
    api.removeAd();
    EXPECT_THAT(host.heard, ElementsAre("qmRemoveAd()")) << "the handshake outlasts the instance";
}

TEST_F(GameApi, TheHostReachesTheFieldsOnlyWhileTheyExist) {
    host.setFlag("showQuitButtons", true);
    apiClass.table()->set("playerName", "Guest");
    api.gameHandlesBackButton = true;
    EXPECT_TRUE(api.config.showQuitButtons);
    EXPECT_FALSE(api.config.showMoreGamesButtons);
    EXPECT_EQ(api.playerName, "Guest");
    EXPECT_EQ(apiClass.table()->get("gameHandlesBackButton"), true);

    // The temporary class dies with this statement, while the table lives on through its handle
    // without the fields.
    const core::Value::Object orphan = ApiClass(api).table();
    EXPECT_FALSE(orphan->has("platform"));
}

}  // namespace
}  // namespace qmgameapi
