/*
 * Checks how the ctx setting picks a store and how that store leads the player to another app. A
 * test sets the context, starts the host and lets the game send openAppPurchasePage; the link
 * opened, the call to the device or the message back to the game shows the way taken. Direct links
 * from directLinks.xml are looked up under the platform first, and the store's default link comes
 * after them.
 */
#include <gmock/gmock.h>

#include "host_support/TestHost.h"
#include "qmgamewrapper/device/AndroidOS.h"
#include "qmgamewrapper/device/NookStore.h"

namespace qmgamewrapper {
namespace {

using support::TestHost;
using testing::Contains;
using testing::ElementsAre;
using Lines = TestHost::Lines;

const std::string REFERRER = "&referrer=utm_source%3Dcom.quillmoor.test";

TEST(StoreContexts, EachStoreHasItsPlatformAndItsWayToAnotherApp) {
    constexpr const char* AMAZON = "http://www.amazon.com/gp/mas/dl/android?p=";
    constexpr const char* GOOGLE = "https://play.google.com/store/apps/details?id=";
    // A row without a default link expects none to be opened. The game is told qmwMoreGamesShowing
    // just where linksToOtherApps is false, so ark and mobiroo differ although they share platform
    // and log line. The last row shows that case matters: Amazon is an unknown context and runs as
    // desktop.
    const struct {
        const char *ctx, *platform, *logLine, *defaultLink = nullptr;
        bool linksToOtherApps = true;
    } cases[] = {
        {"nook", "nook", "Nook Context"},
        {"nookhub", "nook", "NookHub Context"},
        {"amazon", "amazon", "Amazon Context", AMAZON},
        {"appworld", "appworld", "AppWorld Context"},
        {"nabi", "nabi", "Nabi Context"},
        {"googleplay", "googleplay", "Google Context", GOOGLE},
        {"tstore", "tstore", "tStore Context"},
        {"appebee", "googleplay", "appebee Context", GOOGLE},
        {"ark", "ark", "Ark Context", nullptr, false},
        {"meep", "meep", "Meep Context", "meepstore://details?id="},
        {"mobil8", "mobile8", "Mobil8 Context", nullptr, false},
        {"opera", "opera", "Opera Context", "http://apps.opera.com/en_ua/?package="},
        {"synapsy", "synapsy", "Synapsy", "http://services/publisher/zltmobile/apk/"},
        {"mobiroo", "ark", "Ark Context"},
        {"samsung", "samsung", "Samsung Context", "samsungapps://ProductDetail/"},
        {"desktop", "desktop", "Desktop Context", AMAZON},
        {"snappcloud", "snappcloud", "SnappCloud Context Created"},
        {"ios", "ios", "iOS Context Created"},
        {"Amazon", "desktop", "Unkown Context", AMAZON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctx);
        TestHost host(core::TextTable{{"ctx", c.ctx}});
        host.start();
        host.game.send("openAppPurchasePage", {"com.other"});

        EXPECT_EQ(host.game.fields["platform"], c.platform);
        EXPECT_TRUE(host.debug.has(c.logLine));
        // An id that begins with com. gains air. in front, while net.two further down goes out
        // unchanged. The brackets are needed because two plain C strings cannot be added.
        EXPECT_EQ(host.application.links,
                  c.defaultLink ? Lines{c.defaultLink + ("air.com.other" + REFERRER)} : Lines{});
        EXPECT_EQ(host.game.messages.back() == "qmwMoreGamesShowing", !c.linksToOtherApps);
        // Turning one side into a string compares the text and not the two pointers.
        EXPECT_EQ(host.application.windows.size(), c.platform == std::string("desktop") ? 1 : 0);
    }
}

TEST(StoreContexts, OnlyTheNamedDesktopSizesItsWindow) {
    // An unknown context also reports the platform desktop, but it ignores the width setting and
    // stays at 1024.
    for (const auto& [ctx, width] : {std::pair("desktop", 800), std::pair("other", 1024)}) {
        TestHost host({{"ctx", ctx}, {"wid", "800"}});
        host.start();
        EXPECT_EQ(host.stage().windowSize(), (core::Size{static_cast<double>(width), 600})) << ctx;
    }
}

TEST(StorePages, ADirectLinkOfThePlatformComesBeforeTheDefaultLink) {
    TestHost host(core::TextTable{{"ctx", "googleplay"}});
    // The first of two links with the same name wins, and net.two does not count here because it
    // is listed under another platform. Both ways out get the referrer, but just the direct link
    // is recorded with a 7.
    host.package("directLinks.xml", R"(<links>
        <amazon><link name="net.two" uri="amzn://two"/></amazon>
        <googleplay><link name="one" uri="market://one"/><link name="one" uri="market://later"/></googleplay></links>)");
    host.start();
    host.game.send("openAppPurchasePage", {"one"});
    host.game.send("openAppPurchasePage", {"net.two"});

    EXPECT_THAT(
        host.application.links,
        ElementsAre("market://one" + REFERRER, "https://play.google.com/store/apps/details?id=net.two" + REFERRER));
    EXPECT_THAT(host.stats(), Contains(testing::StartsWith("7")).Times(1));
    EXPECT_THAT(host.stats(), Contains("7 one"));
}

TEST(StorePages, AMissingOrMalformedListOfLinksIsOnlyLogged) {
    TestHost missing;
    // Unlike a broken application.xml, a bad list of links must not make launch throw.
    missing.launch();
    EXPECT_TRUE(missing.debug.has("Error loading direct link XML."));

    TestHost malformed;
    malformed.package("directLinks.xml", "<links><desktop>");
    malformed.launch();
    EXPECT_TRUE(malformed.debug.has("Could not parse direct link xml data."));
}

TEST(URLHandlers, AStoreOpensItsOwnLinksAndLeavesTheRestToTheSystem) {
    const struct {
        std::string ctx, link;
        const char *storeCall, *statistic;
        bool bySystem;
    } cases[] = {
        {"amazon", "http://a/?to=b://c", nullptr, "a/?to=b://c", true},
        {"amazon", "no protocol", nullptr, "no protocol", true},
        {"amazon", "nookdetails://42", nullptr, "42", true},
        {"nook", "nookdetails://42", R"(showDetails("42"))", "42", false},
        {"nabi", "nabidetails://app", R"(launchNabiStore("app"))", "app", false},
        {"nabi", "http://page", nullptr, "page", true},
        {"snappcloud", "appplace://app", R"(launchViewIntent("appplace://app"))", nullptr, false},
        {"snappcloud", "http://page", nullptr, nullptr, true},
        {"ios", "something://app", nullptr, nullptr, false},
        {"ios", "http://page", nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctx + " " + c.link);
        TestHost host({{"ctx", c.ctx}, {"dbg", "false"}});
        // Both extensions are present in each case, so a store that calls neither does so by its
        // own choice.
        host.device.install(NookStore::EXTENSION_ID);
        host.device.install(AndroidOS::EXTENSION_ID);
        host.package("directLinks.xml", "<l><" + c.ctx + "><link name='x' uri='" + c.link + "'/></" + c.ctx + "></l>");
        host.start();
        Lines storeCalls;
        // Connecting after the start keeps the calls made during startup out of the list.
        const auto watch = host.device.called.connect([&](const auto& call) { storeCalls.push_back(call.text()); });

        host.game.send("openAppPurchasePage", {"x"});
        EXPECT_EQ(storeCalls, c.storeCall ? Lines{c.storeCall} : Lines{});
        // These links must arrive exactly as listed, with no referrer added.
        EXPECT_EQ(host.application.links, c.bySystem ? Lines{c.link} : Lines{});
        EXPECT_EQ(host.stats().back(), c.statistic ? "6 " + core::percentEncode(c.statistic) : "7 x");
    }
}

}  // namespace
}  // namespace qmgamewrapper
