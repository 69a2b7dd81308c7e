/*
 * Checks checksums, device ids and thin wrappers round native extensions against a simulated
 * device. A test gives an extension its replies with answer, script or fail, which also installs
 * it, then calls the wrapper and reads the recorded native calls back as text with takeCalls.
 * Scripted replies are used up in order, so the order of calls in a test matters.
 */
#include <gmock/gmock.h>
#include <zlib.h>

#include "platform/io/Files.h"
#include "qmgamewrapper/device/AndroidOS.h"
#include "qmgamewrapper/device/AudioEnhancement.h"
#include "qmgamewrapper/device/Checksums.h"
#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/device/LocalNotifications.h"
#include "qmgamewrapper/device/NookStore.h"
#include "qmgamewrapper/device/QMNotifyExtension.h"
#include "qmgamewrapper/device/RatePrompt.h"
#include "qmgamewrapper/device/WrapperTools.h"
#include "simulator/SimulatedDevice.h"
#include "support/HostFixture.h"
#include "support/TemporaryFolder.h"

namespace qmgamewrapper {
namespace {

using core::Value;
using testing::ElementsAre;
using testing::Optional;

constexpr auto TOOLS = WrapperTools::EXTENSION_ID;

struct ListedNetwork final : platform::Network {
    [[nodiscard]] bool supportsServerSockets() const override { return false; }
    std::unique_ptr<platform::ServerSocket> listen(const std::string&, int, Acceptor) override { return nullptr; }
    std::unique_ptr<platform::Socket> connect(const std::string&, int) override { return nullptr; }
    [[nodiscard]] std::vector<platform::NetworkInterface> interfaces() const override { return list; }

    std::vector<platform::NetworkInterface> list;
};

// makeTools builds a new WrapperTools and UniqueId each time, so an id on which two of them agree
// was worked out again from the extension, the network or the .uniqid file, not remembered in the
// object.
struct Device : testing::Test, support::VirtualLoop {
    WrapperTools makeTools() { return {device, log, UniqueId(network, random, storage.path())}; }

    tools::SimulatedDevice device{loop};
    support::RecordingDebugLog debug{log};
    support::TemporaryFolder storage;
    ListedNetwork network;
    core::RandomSource random{1};
};

TEST(Checksums, AgreeWithZlib) {
    core::RandomSource random(7);
    core::Bytes noise(100'000);
    std::ranges::generate(noise, [&] { return static_cast<std::uint8_t>(random.next() * 256); });
    // Bytes of 0xFF make the Adler sums grow fastest, which is where a late modulo would overflow.
    for (const auto& buffer : {noise, core::Bytes(noise.size(), 0xFF)}) {
        // 5552 is the longest run of bytes whose Adler-32 sums are sure to fit 32 bits without a
        // modulo, so the sizes step across it; 0 and 1 cover the empty and the shortest input.
        for (const unsigned size : {0, 1, 5551, 5552, 5553, 100'000}) {
            SCOPED_TRACE(size);
            const auto bytes = core::ByteView(buffer).first(size);
            CRC32 crc;
            crc.writeString("forgotten");
            crc.reset();
            // Two updates must give the value of one over the joined bytes: 5552 splits into 1850
            // and 3702, and size 1 into an empty part and one byte.
            crc.update(bytes.first(size / 3));
            crc.update(bytes.subspan(size / 3));
            EXPECT_EQ(crc.getValue(), crc32(0, bytes.data(), size));
            EXPECT_EQ(Adler::checkSum(bytes), adler32(1, bytes.data(), size));
        }
    }
}

TEST(Checksums, AdlerCutsItsStretchToTheBuffer) {
    // A length of 0 means up to the end. In the third case 4 + SIZE_MAX would wrap round to 3, so
    // plain addition cannot find the end; a start at or past the end sums nothing.
    const struct {
        std::size_t start, length;
        const char* summed;
    } cases[] = {{2, 0, "cdef"}, {1, 2, "bc"}, {4, SIZE_MAX, "ef"}, {6, 1, ""}, {99, 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Adler::checkSum(core::asBytes("abcdef"), c.start, c.length), Adler::stringChecksum(c.summed));
    }
}

TEST_F(Device, IdComesFromTheExtensionThenTheNetworkThenTheIdFile) {
    // An id is the CRC-32 and then the Adler-32 in hexadecimal. For abc the low Adler half is 1 +
    // 97 + 98 + 99 = 295 = 0x0127 and the high half 98 + 196 + 295 = 589 = 0x024D; for no bytes
    // the CRC is 0 and the Adler sum 1.
    constexpr auto ID_OF_ABC = "352441C2-024D0127";
    constexpr auto ID_OF_NOTHING = "00000000-00000001";
    storage.write(".uniqid", "abc");
    EXPECT_EQ(makeTools().getDeviceID(), ID_OF_ABC);

    network.list = {{"down", "1", false, false}, {"alias", "2", true, true}, {"up", "", true, false}};
    // The error and the number 5 both count as no id, so the next two calls go on to the network,
    // where neither the down nor the alias entry is taken. The file still holds abc, which would
    // show if it were asked first.
    device.script(TOOLS, "getAndroidID", {{.error = "no"}, {.result = 5}, {.result = "abc"}});
    EXPECT_EQ(makeTools().getDeviceID(), ID_OF_NOTHING);
    EXPECT_EQ(makeTools().getDeviceID(), ID_OF_NOTHING);
    EXPECT_EQ(makeTools().getAndroidID(), ID_OF_ABC);
    EXPECT_TRUE(log.has("getAndroidID has been deprecated"));

    network.list.clear();
    device.answer(TOOLS, "getAndroidID", "");
    EXPECT_EQ(makeTools().getDeviceID(), ID_OF_NOTHING);
}

TEST_F(Device, AShortIdFileIsReplacedOnce) {
    const auto file = storage.write(".uniqid", "ab");
    // The id must be asked for before the file is read, since asking is what rewrites it. Two
    // characters are too few, while the three of abc above were enough.
    const auto id = makeTools().getDeviceID();
    EXPECT_THAT(*platform::readTextFile(file), testing::MatchesRegex("[-0-9]{128,}"));
    EXPECT_EQ(makeTools().getDeviceID(), id);
}

TEST_F(Device, ReadsInstalledPackages) {
    EXPECT_EQ(makeTools().getInstalledPackageIDs(), std::nullopt);
    // Tabs part id, label and further fields. 123456789 yields no package, though com.b.bare, one
    // character longer and also without a tab, does. Packages without a label are left out of the
    // labels, so the two lists cannot be matched by position.
    device.answer(TOOLS, "getInstalledPackages", "com.a.one\tOne\textra\n123456789\ncom.b.bare\ncom.c.nil\t\n");
    EXPECT_THAT(makeTools().getInstalledPackageIDs(), Optional(ElementsAre("com.a.one", "com.b.bare", "com.c.nil")));
    EXPECT_THAT(makeTools().getInstalledPackageLabels(), Optional(ElementsAre("One")));

    device.script(TOOLS, "getInstalledPackages", {{.result = 3}, {.error = "denied"}});
    EXPECT_THROW(std::ignore = makeTools().getInstalledPackages(), core::TypeError);
    EXPECT_THROW(std::ignore = makeTools().getInstalledPackageIDs(), std::runtime_error);
}

TEST_F(Device, ToolsFallBackOnTheirDefaults) {
    EXPECT_EQ(makeTools().getMouseX(), -1);
    EXPECT_EQ(makeTools().getLocaleCountry(), "");
    makeTools().initGameCircle();

    // Text where a number belongs gives 0, while an error gives the same -1 as an absent
    // extension. For getLocaleCountry an error reaches the caller instead.
    device.script(TOOLS, "getMouseY", {{.result = 12.5}, {.result = "far"}, {.error = "no"}});
    device.script(TOOLS, "getLocaleCountry", {{.result = "NZ"}, {.error = "no"}});
    const auto tools = makeTools();
    for (const double expected : {12.5, 0.0, -1.0}) {
        EXPECT_EQ(tools.getMouseY(), expected);
    }
    EXPECT_EQ(tools.getLocaleCountry(), "NZ");
    EXPECT_THROW(std::ignore = tools.getLocaleCountry(), std::runtime_error);
}

TEST_F(Device, ToolsLogTheEventsOfWhatTheyStart) {
    // The event fires inside the native call, so the listener has to be attached before it; the
    // log line then stands directly after initGameCircle() in the list.
    device.script(TOOLS, "initGameCircle", {{.events = {{"qmGameCircleReady", "hello"}}}});
    device.script(TOOLS, "chartBoostShowInterstitial", {{.events = {{"shown"}}}, {.error = "no"}});
    auto tools = makeTools();
    tools.initGameCircle();
    tools.initChartBoost("id", "signature");
    tools.chartBoostShowInterstitial();
    tools.chartBoostShowInterstitial("menu");
    EXPECT_THAT(
        device.takeCalls(TOOLS),
        ElementsAre("initGameCircle()", R"(logDebug("WrapperToolsLib","GameCircle Ready Event: hello"))",
                    R"(initChartBoost("id","signature"))", R"(logDebug("WrapperTools","chartBoostShowInterstitial"))",
                    "chartBoostShowInterstitial()", R"(logDebug("EVENT","shown"))",
                    R"(logDebug("WrapperTools","chartBoostShowInterstitial"))", R"(chartBoostShowInterstitial("menu"))",
                    R"(logDebug("WrapperTools","chartBoostShowInterstitial Error"))"));
    EXPECT_TRUE(log.has("[WrapperTools] Call initChartBoost"));
}

TEST_F(Device, KovaTellsAMissingExtensionFromAFailingOne) {
    EXPECT_EQ(KOVA(device).getKOVA(), "unknown");
    device.answer(KOVA::EXTENSION_ID, "getKOVA", "K-1");
    device.fail(KOVA::EXTENSION_ID, "getPackageName");
    EXPECT_EQ(KOVA(device).getKOVA(), "K-1");
    EXPECT_EQ(KOVA(device).getPackageName(), "");
}

TEST_F(Device, PollsOnlyChannelsWithPlainNames) {
    QMNotifyExtension::SharedContext shared;
    device.install(QMNotifyExtension::EXTENSION_ID);
    const QMNotifyExtension notify(shared, device, log);
    // Hyphen, dot, space and a letter outside ASCII are refused before the poll is passed on, as
    // the list of calls below shows.
    for (const auto* channel : {"daily-news", "daily.news", "daily news", "caf\xC3\xA9"}) {
        EXPECT_THROW(notify.checkPollService(channel, "nook"), std::invalid_argument);
    }
    notify.checkPollService("daily_News2", "nook");
    EXPECT_THAT(device.takeCalls(QMNotifyExtension::EXTENSION_ID),
                ElementsAre("initExtension()", R"(checkPollService("daily_News2","nook"))"));
}

// Each channel has its own object; the first that finds the extension makes the context that they all share.
TEST_F(Device, PollChannelsShareOneContextThatEachTriesToMake) {
    QMNotifyExtension::SharedContext shared;
    EXPECT_THROW(QMNotifyExtension(shared, device, log).checkPollService("news", "nook"), ExtensionMissing);
    device.install(QMNotifyExtension::EXTENSION_ID);
    for (const auto* channel : {"one", "two", "three"}) {
        QMNotifyExtension(shared, device, log).checkPollService(channel, "nook");
    }
    // Four objects make two attempts: news fails and one succeeds, after which two and three find
    // the context in shared.
    EXPECT_EQ(log.count("in QMNotifyExtension Constructor"), 4);
    EXPECT_EQ(log.count("Creating extension context."), 2);
    EXPECT_EQ(log.count("Failed to create extension context."), 1);
    EXPECT_THAT(device.takeCalls(QMNotifyExtension::EXTENSION_ID),
                ElementsAre("initExtension()", R"(checkPollService("one","nook"))", R"(checkPollService("two","nook"))",
                            R"(checkPollService("three","nook"))"));
}

TEST_F(Device, LinkOpenersSwallowAbsenceAndFailure) {
    const auto open = [this] {
        AndroidOS(device).launchViewIntent("appplace://x");
        NookStore(device).showDetails("42");
    };
    open();
    device.fail(AndroidOS::EXTENSION_ID, "launchViewIntent");
    device.fail(NookStore::EXTENSION_ID, "showDetails");
    open();
    // The single call comes from the second open(); the first had no extension to reach.
    EXPECT_THAT(device.takeCalls(AndroidOS::EXTENSION_ID), ElementsAre(R"(launchViewIntent("appplace://x"))"));
    EXPECT_THAT(device.takeCalls(NookStore::EXTENSION_ID), ElementsAre(R"(showDetails("42"))"));
}

TEST_F(Device, RatePromptPassesItsOptionsInOrder) {
    EXPECT_FALSE(RatePrompt(device).isSupported());
    EXPECT_FALSE(RatePrompt(device).ratingConditionsMet());
    device.answer(RatePrompt::EXTENSION_ID, "ratingConditionsMet", true);
    const RatePrompt prompt(device);
    prompt.create({"s", "t", "m", "yes", "later", "no", 1, 2, 3, 4});
    EXPECT_THAT(device.takeCalls(RatePrompt::EXTENSION_ID),
                ElementsAre(R"(create("s","t","m","yes","later","no",1,2,3,4))"));
    EXPECT_TRUE(prompt.ratingConditionsMet());
}

TEST_F(Device, NotificationsAreScheduledByTheWallClockAndLogged) {
    constexpr auto ID = LocalNotifications::EXTENSION_ID;
    EXPECT_THROW(LocalNotifications(device, clock).schedule({}), ExtensionMissing);
    device.install(ID);
    LocalNotifications notifications(device, clock);
    notifications.create(debug);
    // The delay of 30 seconds is added to the clock's 1700000000 seconds and passed on in
    // milliseconds: 1700000030000.
    notifications.schedule({100, 30, "Title", "Text", "Go", 5});
    EXPECT_THAT(device.takeCalls(ID), ElementsAre("create()", R"(schedule(100,1700000030000,"Title","Text","Go",5))"));

    device.fire(ID, "notificationReceived", Value::Map{{"title", "T"}, {"message", "M"}, {"extra", "x"}});
    EXPECT_THAT(debug.lines(), ElementsAre("OnNotification", R"(notificationReceived: T/ M /"x")"));
}

TEST_F(Device, AudioEnhancementStartsOnlyWhereSupported) {
    probeAudioEnhancement(device, debug);
    EXPECT_TRUE(debug.has("most likely not enabled"));
    // The refusal leads to isSupported() alone, and the second probe goes on to create().
    device.script(AUDIO_ENHANCEMENT_ID, "isSupported", {{.result = false}, {.result = true}});
    probeAudioEnhancement(device, debug);
    probeAudioEnhancement(device, debug);
    EXPECT_THAT(device.takeCalls(AUDIO_ENHANCEMENT_ID), ElementsAre("isSupported()", "isSupported()", "create()"));
}

}  // namespace
}  // namespace qmgamewrapper
