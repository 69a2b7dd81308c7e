/*
 * Plays one fixed round of events through a tracking manager on a simulated device, then compares
 * the calls each service got and the lines in the debug log. The settings table passed to play
 * decides which services the manager feeds: "ana" goes with Google's calls and "flr" with
 * Flurry's. Device and log belong to the fixture, so they can still be read after the manager is
 * gone.
 */
#include <gmock/gmock.h>

#include "qmgamewrapper/tracking/TrackingManager.h"
#include "simulator/SimulatedDevice.h"
#include "support/HostFixture.h"

namespace qmgamewrapper {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto GOOGLE = TrackingManager::GOOGLE_ANALYTICS_ID;
constexpr auto FLURRY = TrackingManager::FLURRY_ID;

struct Tracking : testing::Test, support::VirtualLoop {
    void installBoth() {
        device.install(GOOGLE);
        device.install(FLURRY);
    }

    // The three events cover no parameters, one parameter and an empty map. The manager is local,
    // so whatever it does on destruction is over before a test looks at the device.
    void play(core::TextTable settings) {
        const TrackingManager tracking(device, ALSettings(std::move(settings)), debug);
        tracking.trackCustomEvent("plain");
        tracking.trackCustomEventWithParams("rich", core::Value::Map{{"n", 1}});
        tracking.trackCustomEventWithParams("bare", {});
        tracking.endSession();
    }

    tools::SimulatedDevice device{loop};
    support::RecordingDebugLog debug{log};
};

TEST_F(Tracking, WithoutSettingsEventsOnlyReachTheDebugLog) {
    installBoth();
    play({});
    EXPECT_THAT(device.calls(), IsEmpty());
    EXPECT_TRUE(debug.has("TrackingManager: plain"));
    EXPECT_TRUE(debug.has("TrackingManager:: trackCustomEventWithParams - rich"));
}

TEST_F(Tracking, FeedsBothServicesEvenWhileOneFails) {
    installBoth();
    device.fail(FLURRY, "logEvent");
    play({{"ana", "UA"}, {"flr", "secret"}});
    // Google gets a launch view before the first event, and parameters are dropped: "rich" arrives
    // without its n.
    EXPECT_THAT(device.takeCalls(GOOGLE),
                ElementsAre(R"(sendScreenView("UA","GameLaunch"))", R"(sendScreenView("UA","plain"))",
                            R"(sendScreenView("UA","rich"))", R"(sendScreenView("UA","bare"))"));
    // The failing logEvent calls are still recorded, and the session still ends. An empty map
    // gives the same form of call as no parameters.
    EXPECT_THAT(device.takeCalls(FLURRY),
                ElementsAre(R"(startSession("secret"))", R"(logEvent("plain"))", R"(logEvent("rich",{"n":1}))",
                            R"(logEvent("bare"))", "endSession()"));
    EXPECT_FALSE(debug.has("secret"));
}

TEST_F(Tracking, AServiceThatCannotStartStaysOff) {
    device.fail(FLURRY, "startSession");
    play({{"ana", "UA"}, {"flr", "key"}});
    // One call in all means that the three events and the end of the session added nothing after
    // the failed start.
    EXPECT_EQ(device.calls().size(), 1);
    EXPECT_TRUE(debug.has("No supported.  Most likely extension is not enabled."));
    EXPECT_TRUE(debug.has("Problem setting up flurry."));
}

}  // namespace
}  // namespace qmgamewrapper
