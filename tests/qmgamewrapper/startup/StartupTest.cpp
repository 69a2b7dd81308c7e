/*
 * Starts the wrapper under many settings and checks what each phase does and in which order. The
 * tests describe a package, prepare the answers of the device and the server, and then either call
 * start, or call launch and move the clock themselves to look between the phases. Results are read
 * from the debug lines, the calls made to the device, the requests sent and the fields and
 * messages of the game. Answers and extensions have to be in place before the phase that asks for
 * them.
 */
#include <gmock/gmock.h>

#include "host_support/TestHost.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/device/LocalNotifications.h"
#include "qmgamewrapper/device/QMNotifyExtension.h"
#include "qmgamewrapper/device/RatePrompt.h"
#include "qmgamewrapper/device/ReferralExtension.h"
#include "qmgamewrapper/promotion/EasyPushNotificationManager.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using platform::StageQuality;
using support::TestHost;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The server's reply and the device's store both keep the pending message under this name.
const std::string MESSAGE_KEY = "air.com.quillmoor.test_message";

TEST(Startup, SaysWhatIsWrongWithThePackageDescription) {
    TestHost host;
    host.package("application.xml", "<application><id>");
    EXPECT_THAT([&] { host.launch(); }, ThrowsMessage<std::runtime_error>(HasSubstr("application.xml is malformed")));
    // The same host is launched again, now with no description at all, to show that a missing file
    // and a malformed one get different messages.
    std::filesystem::remove(host.folders.application / "application.xml");
    EXPECT_THAT([&] { host.launch(); }, ThrowsMessage<std::runtime_error>(HasSubstr("application.xml is missing")));
}

TEST(Startup, WithoutSettingsShowsLoadingForASecondAfterItsFirstPhasesAndThenOneGame) {
    TestHost host;
    host.package("application.xml", "<application/>");
    // However long the program took to get here.
    host.advance(1500ms);
    host.launch();
    const auto& mainObject = dynamic_cast<platform::Container&>(*host.stage().children().at(0));
    // 999 ms is just short of the second and the next 2 ms step over it. As the clock already
    // stood at 1500 ms, a delay measured from its zero would have ended before this check.
    host.advance(999ms);
    EXPECT_EQ(dynamic_cast<platform::TextField&>(*mainObject.children().at(0)).text(), "Loading...");
    EXPECT_EQ(TestHost::modulesLoaded(), 0);

    host.advance(2ms);
    EXPECT_THAT(mainObject.children(), IsEmpty());
    EXPECT_EQ(host.game.fields["platform"], "desktop");
    EXPECT_EQ(host.stage().quality(), StageQuality::Low);
    EXPECT_TRUE(host.application.keepAwake);
    // With no settings the device id is unknown and the platform falls back to desktop, yet the
    // phases still run through to the end.
    EXPECT_THAT(host.debug.lines,
                ElementsAre("immediateStartup()", "kova:unknown", "delayedStartup", "Fully Initialized."));
    EXPECT_THAT(host.stats(), ElementsAre("36 unknown", "1", "8"));
    EXPECT_THAT(host.log.errors, IsEmpty());
}

TEST(Startup, SetsGoingWhatTheSettingsAskFor) {
    TestHost host({{"ctx", "appebee"},
                   {"qua", "medium"},
                   {"rat", "7"},
                   {"loc", "true"},
                   {"not", "one;t w o;three"},
                   {"ovr", "a;b,top"},
                   {"sem", "id"},
                   {"pmp", "true"}});
    for (const auto id :
         {RatePrompt::EXTENSION_ID, LocalNotifications::EXTENSION_ID, QMNotifyExtension::EXTENSION_ID}) {
        host.device.install(id);
    }
    // This id comes back as the device in the install request below, whose context is googleplay
    // although the setting says appebee.
    host.device.answer(ReferralExtension::EXTENSION_ID, "getDeviceID", "referral-id");
    host.device.answer(EasyPushNotificationManager::EXTENSION_ID, "areNotificationsAvailable", true);
    host.start();

    EXPECT_EQ(host.stage().quality(), StageQuality::Medium);
    EXPECT_THAT(host.device.takeCalls(RatePrompt::EXTENSION_ID),
                ElementsAre(HasSubstr(R"("Don't ask again",0,7,0,1))")));
    EXPECT_THAT(host.device.takeCalls(LocalNotifications::EXTENSION_ID),
                ElementsAre("create()", HasSubstr(R"((100,1700000031000,"Come back!")")));
    // The channel with spaces in its name is refused with a debug line, and that does not keep the
    // one after it from being polled.
    EXPECT_THAT(host.device.takeCalls(QMNotifyExtension::EXTENSION_ID),
                ElementsAre("initExtension()", R"(checkPollService("one","appebee"))",
                            R"(checkPollService("three","appebee"))"));
    EXPECT_EQ(host.device.count(EasyPushNotificationManager::EXTENSION_ID, "initGameThrive"), 1);
    EXPECT_EQ(host.http.sent("/api/logInstall").size(), 1);
    EXPECT_THAT(host.http.sent("stat=1").at(0).url,
                HasSubstr("game_id=com.quillmoor.test&device=referral-id&context=googleplay"));
    for (const char* line : {"Error creating poll service:Channel must be", "registering overlay:b,top", "SessionM",
                             "Error setting up MoPub Poststitial", "Fully Initialized."}) {
        EXPECT_TRUE(host.debug.has(line)) << line;
    }

    // An advertisement shown by the game also counts as an event for the rate prompt.
    host.game.call("showAdvertisement");
    EXPECT_EQ(host.device.count(RatePrompt::EXTENSION_ID, "incrementEventCount"), 1);
}

TEST(Startup, TakesTheOrientationFromTheStageWhateverWindowTheDescriptionGives) {
    // The description asks for 1280 by 750 in each case, so the second and third rows show that
    // the real window decides. A square counts as portrait, because landscape needs more width
    // than height.
    const struct {
        core::Size window;
        const char* orientation;
    } cases[] = {{{1280, 750}, "landscape"}, {{800, 1200}, "portrait"}, {{600, 600}, "portrait"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        TestHost host({}, {.windowSize = c.window});
        host.package("application.xml", R"(<application><description><text xml:lang="dbg">logcat</text></description>
            <initialWindow><width>1280</width><height>750</height></initialWindow></application>)");
        host.launch();
        EXPECT_THAT(host.debug.lines, testing::Contains(std::string("Orientation:") + c.orientation));
    }
}

TEST(Startup, LeavesOverlaysAndChannelsToThePublisherOnlyForTheTextGoogleplay) {
    // Both texts stand for the platform googleplay, so the choice must hang on the setting itself.
    // No extension is installed here, and the error about the poll service is the sign that the
    // wrapper tried to poll the channel on its own.
    for (const std::string ctx : {"googleplay", "appebee"}) {
        TestHost host({{"ctx", ctx}, {"zlt", "x"}, {"ovr", "a"}, {"not", "one"}});
        host.start();
        EXPECT_EQ(host.debug.has("Using Pellmore to notify channel:one"), ctx == "googleplay");
        EXPECT_EQ(host.debug.has("Error creating poll service:"), ctx != "googleplay");
        EXPECT_EQ(host.debug.has("registering overlay:a"), ctx != "googleplay");
    }
}

TEST(Startup, TellsThePlayerWhenAStepFailsThatTheGameCannotDoWithout) {
    TestHost host(core::TextTable{{"ctx", "amazon"}});
    // The listener makes a step of the startup throw. The text of its exception has to reach the
    // player at the end of the failure message.
    const auto failing = host.stage().resized.connect([] { throw std::runtime_error("no stage"); });
    host.package("application.xml", "<a><description><text lang='stg'>exact</text></description></a>");
    host.launch();
    host.resizeWindow({500, 500});
    host.advance(2s);
    EXPECT_EQ(host.application.failure, "The game could not be started: no stage");
}

TEST(Startup, JoinsTheRewardedVideosTheOverlaysAndTheGame) {
    // The two points are buttons of the testing overlay: the left one ends the video as failed,
    // the right one as completed.
    const std::pair<core::Point, const char*> endings[] = {{{412, 358}, "rewardVideoFail"},
                                                           {{612, 358}, "rewardVideoComplete"}};
    for (const auto& [button, message] : endings) {
        TestHost host({{"trv", "true"}, {"ovr", "rewardedVideoTesting"}});
        host.packageLink("rewardedVideoTesting.pak", EDITIONS_FOLDER "/developer/rewardedVideoTesting.pak");
        host.start();
        // The hint travels from the availability question to the callback given here, which is
        // called once the game requests the video. Opting in then brings up the overlay, and the
        // click on it decides the message that the game receives.
        std::string offered;
        host.game.call(
            "supplyRewardUI",
            {Value::Function([&](const Value::List& offer) { return Value(offered = offer.at(0).asText()); })});

        EXPECT_EQ(host.game.call("isRewardedVideoAvailable", {"hint"}), true);
        host.game.call("requestRewardedVideo");
        EXPECT_EQ(offered, "hint");
        host.game.call("customOptIn", {true});
        host.click(button);
        EXPECT_EQ(host.game.messages.back(), message);
    }
}

TEST(DeviceObjectStartup, AppliesDefaultsAndShowsThePendingMessageOnceOverlaysExist) {
    // With no delay the reply arrives during the loading second, before overlays exist; after 5
    // seconds they are already there. A message still pending is raised once and then stored as
    // complete, or as appgratis.xml when clr is true. One already complete is not raised.
    const struct {
        core::Duration replyAfter;
        const char *stored, *clear, *kept;
        int raised;
    } cases[] = {{0s, "offer", "false", "complete", 1},
                 {5s, "offer", "true", "appgratis.xml", 1},
                 {0s, "complete", "false", "complete", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Defaults fill gaps and nothing more: held keeps the server's value, while absent, which
        // the reply lacks, becomes default.
        TestHost host({{"ctx", "amazon"}, {"dso", "held,default;absent,default"}, {"clr", c.clear}, {"ovr", "a"}});
        host.device.answer(KOVA::EXTENSION_ID, "getKOVA", "device-7");
        host.launch();
        host.advance(c.replyAfter);
        host.http.answer("serverSettings",
                         R"({"subObjects": {"held": "server", ")" + MESSAGE_KEY + R"(": ")" + c.stored + "\"}}");
        host.advance(2s);
        // A further request is answered with no values at all, and the stored ones must survive
        // that.
        host.http.answer("serverSettings", R"({"subObjects": {}})");
        host.settle();

        const Value stored = host.stores.read("device-7");
        EXPECT_EQ(stored.member("held"), "server");
        EXPECT_EQ(stored.member("absent"), "default");
        EXPECT_EQ(stored.member(MESSAGE_KEY), c.kept);
        EXPECT_EQ(host.debug.count("Check overlay with location of:"), c.raised);
        // Joined into one string, the lines can be checked for order with one pattern: no message
        // may come before an overlay is registered.
        EXPECT_THAT(core::join(host.debug.lines, "|"),
                    testing::Not(testing::ContainsRegex("Message of:.*registering overlay")));
        EXPECT_EQ(host.debug.count("DSO is ready."), 1);
    }
}

TEST(DeviceObjectStartup, OnlyDumpsItsValuesWhenOfflineAndIsAbsentWhenSkipped) {
    // A refused request leads to one dump, in which the default a,1 does not appear. The desktop
    // context and the value skip make no request, so they have nothing to dump.
    const struct {
        const char *ctx, *dso;
        int requests, dumps;
    } cases[] = {{"amazon", "a,1", 1, 1}, {"desktop", "a,1", 0, 0}, {"amazon", "skip", 0, 0}};
    for (const auto& c : cases) {
        TestHost host({{"ctx", c.ctx}, {"dso", c.dso}});
        host.http.refuse("serverSettings");
        host.start();
        EXPECT_EQ(host.http.sent("serverSettings").size(), c.requests);
        EXPECT_EQ(host.debug.count("DSO is offline.  Dumping values."), c.dumps);
        EXPECT_FALSE(host.debug.has("a: 1"));
    }
}

}  // namespace
}  // namespace qmgamewrapper
