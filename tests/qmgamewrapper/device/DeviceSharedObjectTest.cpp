/*
 * Exercises the device's shared table against a scripted web service and a store on disk. Opening
 * builds the object, attaches listeners for its two signals and starts the fetch; a test then lets
 * transfers finish or moves the clock, and compares the signals with the table and the store. A
 * usable reply is merged into both, while a refused or failed one has to leave both as they were.
 * The store starts with three known keys, which serve as the measure for what was kept, replaced
 * or added.
 */
#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "qmgamewrapper/device/DeviceSharedObject.h"
#include "support/HostFixture.h"
#include "support/TemporaryFolder.h"
#include "support/WebFixture.h"

namespace qmgamewrapper {
namespace {

using namespace std::chrono_literals;
using core::Value;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto PATH = "/settings/";
// Its level of 4 differs from the stored 3, so a test can tell whether the record was merged.
constexpr auto RECORD = R"({"subObjects": {"level": 4}})";

struct DeviceObject : testing::Test, support::WebFixture {
    // The store is filled before any object is opened, so the object finds earlier data as on a
    // later launch.
    DeviceObject() { stores.write("K-1", stored); }

    void open(DeviceSharedObject::Identity identity = {"K-1", "air.jigsaw", "nook"}) {
        // Replaces any earlier object, which lets loops open one per turn. Events are cleared
        // after that, so nothing from the former object counts.
        dso.emplace(loop, *this, stores, build, log, debug, std::move(identity));
        events.clear();
        // Listeners must be attached before the fetch starts, because on the desktop the offline
        // signal comes at once.
        listeners += dso->onSynced.connect([this] { events.emplace_back("synced"); });
        listeners += dso->onOffline.connect([this] { events.emplace_back("offline"); });
        dso->prefetch();
    }

    void expectNothingMerged() {
        EXPECT_FALSE(dso->synced());
        EXPECT_EQ(dso->data(), stored);
        EXPECT_EQ(stores.read("K-1"), stored);
    }

    // Keys that begin with "s." or "s:" are not sent to the service; the rest are.
    const Value::Map stored{{"level", 3}, {"mine", "kept"}, {"s:packageNames", Value::List{"old"}}};
    support::TemporaryFolder folder;
    platform::Stores stores{folder / "stores", log};
    support::RecordingDebugLog debug{log};
    // Declared after the stores and logs, so it is destroyed before them, and before the listeners
    // so that they are disconnected first.
    std::optional<DeviceSharedObject> dso;
    std::vector<std::string> events;
    core::Handles listeners;
};

TEST_F(DeviceObject, FetchesOnceAndMergesTheReplyIntoTheStore) {
    services.route(PATH, {.body = R"({"subObjects": {"level": 4, "s.rate": "device"},
                                     "serverSettings": {"rate": "server"}, "packageNames": ["a", 7]})"});
    open();
    // A second call while the first is under way must not send another request; the single request
    // counted below shows it.
    dso->prefetch();
    finish();
    // Runs well past the timeout of 20 seconds, which must not report offline after a reply has
    // come.
    advance(60s);

    EXPECT_THAT(events, ElementsAre("synced"));
    // The device's record brings its own "s.rate", and the value from the server settings wins
    // over it.
    EXPECT_EQ(dso->getServerSetting("rate"), "server");
    // The number 7 in the list is turned into text and not dropped.
    EXPECT_THAT(dso->getPackageNames(), ElementsAre("a", "7"));
    EXPECT_EQ(dso->get("level"), 4);
    EXPECT_EQ(dso->get("mine"), "kept");
    EXPECT_EQ(stores.read("K-1"), dso->data());

    const auto requests = services.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_THAT(debug.lines(), testing::IsSupersetOf({"| Method:  GET", "| Headers: (3 total)"}));
    EXPECT_EQ(requests[0].header("dso-kova"), "K-1");
    EXPECT_EQ(requests[0].header("dso-package"), "air.jigsaw");
    EXPECT_EQ(requests[0].header("dso-ctx"), "nook");
}

TEST_F(DeviceObject, OnTheDesktopItGoesOfflineAtOnceButStillTransmits) {
    open({"K-1", "air.jigsaw", "desktop"});
    EXPECT_THAT(events, ElementsAre("offline"));
    EXPECT_EQ(pending(), 0);

    dso->data()["s.local"] = 1;
    dso->setProperty("level", 5);
    // A changed property is sent first, and the store still holds the old table until the reply is
    // in.
    EXPECT_EQ(stores.read("K-1"), stored);
    finish();
    dso->transmitEvent("won", 2);
    finish();
    EXPECT_THAT(events, ElementsAre("offline", "synced", "synced"));
    EXPECT_THAT(dso->getPackageNames(), IsEmpty());

    const auto requests = services.requests();
    ASSERT_EQ(requests.size(), 2);
    // The local key and the stored package names are missing from the body because of their
    // prefixes.
    EXPECT_EQ(requests[0].method + requests[0].target + requests[0].body, R"(POST/settings/{"level":5,"mine":"kept"})");
    EXPECT_EQ(requests[0].header("content-type"), "");
    EXPECT_EQ(requests[1].method + requests[1].target + requests[1].body,
              R"(POST/settings/event{"data":2,"event":"won"})");
}

TEST_F(DeviceObject, FlushStoresWhatChangedEvenWithoutAService) {
    build = {};
    open();
    // Stands for the store as the table left it: a flush that wrote the table would take the mark away.
    const Value::Map marked{{"mark", true}};
    stores.write("K-1", marked);
    // Reports success with nothing to write, and leaves the file alone.
    EXPECT_EQ(dso->flush(), "flushed");
    EXPECT_EQ(stores.read("K-1"), marked);

    dso->data()["level"] = 9;
    EXPECT_EQ(dso->flush(), "flushed");
    settle();
    EXPECT_THAT(events, ElementsAre("offline"));
    EXPECT_EQ(stores.read("K-1").at("level"), 9);
}

// What is set while the store cannot be read waits, and joins what the store holds once it can be read again.
TEST_F(DeviceObject, AStoreThatCannotBeReadKeepsWhatItHoldsAndTakesWhatWaits) {
    namespace fs = std::filesystem;
    build = {};
    const fs::path file = stores.pathOf("K-1");
    const fs::path aside = folder / "aside.cbor";
    fs::rename(file, aside);
    // The data is still there behind the link, but the store refuses to read it, which makes a
    // failure that can be undone.
    fs::create_symlink(aside, file);  // A store's file is never read through a link.
    open();
    dso->data()["level"] = 9;
    // The failed flush must neither replace the link nor forget the level, which is still waiting
    // for the next flush.
    EXPECT_EQ(dso->flush(), "failed");
    EXPECT_TRUE(fs::is_symlink(file));

    // Renaming replaces the link itself with the real file, so the store can be read again.
    fs::rename(aside, file);
    dso->data()["won"] = true;
    EXPECT_EQ(dso->flush(), "flushed");
    const auto kept = stores.read("K-1");
    EXPECT_EQ(kept.at("level"), 9);
    EXPECT_EQ(kept.at("won"), true);
    EXPECT_EQ(kept.at("mine"), "kept");
}

TEST_F(DeviceObject, AReplyAfterTheTimeOutIsStillMerged) {
    services.route(PATH, {.body = RECORD, .fault = Fault::Stall});
    open();
    // The timeout is 20 seconds: one millisecond earlier there is no signal yet. It reports
    // offline but leaves the transfer running, so the late reply can still be merged.
    advance(19'999ms);
    EXPECT_THAT(events, IsEmpty());
    advance(1ms);
    EXPECT_TRUE(debug.has("Manual Timeout triggered.  DSO if offline."));
    services.releaseStalled();
    finish();
    EXPECT_THAT(events, ElementsAre("offline", "synced"));
    EXPECT_EQ(dso->get("level"), 4);
}

TEST_F(DeviceObject, AFailedTransferGoesOfflineAndLosesNothing) {
    for (const auto& failure : FAILURES) {
        SCOPED_TRACE(failure.name);
        runFailing(failure, PATH, RECORD, [this] { open(); });
        EXPECT_THAT(events, ElementsAre("offline"));
        // Nothing is merged in any turn, so the store needs no refill before the next one.
        expectNothingMerged();
    }
    EXPECT_EQ(debug.count("DSO: IO Error event:"), std::size(FAILURES));
}

TEST_F(DeviceObject, AReplyThatIsNoRecordMergesNothing) {
    // Text that is no JSON counts as a failed fetch and goes offline. JSON without subObjects
    // gives no signal, not even after the timeout, and its server settings are left out as well.
    const struct {
        const char* body;
        std::vector<std::string> events;
    } cases[] = {
        {"<html>", {"offline"}},
        {"", {"offline"}},
        {R"({"serverSettings": {"a": 1}})", {}},
        {"[1]", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        services.route(PATH, {.body = c.body});
        open();
        finish();
        advance(60s);
        EXPECT_EQ(events, c.events);
        expectNothingMerged();
    }
}

TEST_F(DeviceObject, AReplyWithANullOrMalformedMemberMergesTheOthers) {
    const struct {
        const char* body;
        Value level;
        Value rate;
        std::vector<std::string> packageNames;
    } cases[] = {
        {R"({"subObjects": "text", "serverSettings": {"rate": 2}, "packageNames": ["a"]})", 3, 2, {"a"}},
        {R"({"subObjects": {"level": 4}, "serverSettings": 1, "packageNames": ["a"]})", 4, {}, {"a"}},
        {R"({"subObjects": {"level": 4}, "serverSettings": {"rate": 2}, "packageNames": "a"})", 4, 2, {}},
        {R"({"subObjects": null, "serverSettings": {"rate": 2}})", 3, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Earlier turns merge their level into the store, so it has to be put back for each case.
        stores.write("K-1", stored);
        services.route(PATH, {.body = c.body});
        open();
        finish();
        EXPECT_THAT(events, ElementsAre("synced"));
        EXPECT_EQ(dso->get("level"), c.level);
        EXPECT_EQ(dso->getServerSetting("rate"), c.rate);
        // A list that is missing or malformed gives no names, even though the store had "old" from
        // before.
        EXPECT_EQ(dso->getPackageNames(), c.packageNames);
        EXPECT_EQ(stores.read("K-1"), dso->data());
    }
    // Four cases but three messages: a null member is passed over quietly, and the members beside
    // it are still merged.
    EXPECT_EQ(log.count("is malformed"), 3);
}

/// A record of `count` keys named from `prefix`, each holding `value`.
std::string recordOf(std::string_view prefix, std::size_t count, const std::string& value = "v") {
    std::string members;
    for (std::size_t number = 0; number < count; ++number) {
        // Puts a comma before each member but the first. A prefix of "new" and a count of 2 give
        // the keys new0 and new1. The value is not escaped.
        members += fmt::format(R"({}"{}{}":"{}")", number == 0 ? "" : ",", prefix, number, value);
    }
    return R"({"subObjects":{)" + members + "}}";
}

TEST_F(DeviceObject, ARecordThatWouldTakeTheTablePastItsKeysIsRefusedWhole) {
    // The store brings three keys of its own. A record of the limit less three fills the table
    // exactly and is kept; one key more is refused as a whole, with no part of it merged.
    const struct {
        std::size_t keys;
        bool kept;
    } cases[] = {
        {120'000, false},
        {DeviceSharedObject::MAX_KEYS - stored.size() + 1, false},
        {DeviceSharedObject::MAX_KEYS - stored.size(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        stores.write("K-1", stored);
        // Cleared for each turn, since the check below expects exactly one error.
        log.errors.clear();
        services.route(PATH, {.body = recordOf("new", c.keys)});
        open();
        finish();
        if (c.kept) {
            EXPECT_THAT(events, ElementsAre("synced"));
            EXPECT_EQ(stores.read("K-1").size(), DeviceSharedObject::MAX_KEYS);
        } else {
            EXPECT_THAT(events, ElementsAre("offline"));
            EXPECT_THAT(log.errors, ElementsAre(testing::HasSubstr("The server settings are refused")));
            expectNothingMerged();
        }
    }
}

// Each launch brings new keys; the table stops growing at its bound, and its store can still be read.
TEST_F(DeviceObject, RecordsLaunchAfterLaunchNeverTakeTheStorePastItsBytes) {
    // Each value has 3145728 bytes. Two make 6291456 and fit under the 8388608 allowed; a third
    // would make 9437184, so the later launches are refused.
    const std::string large(3 << 20U, 'x');
    const bool kept[] = {true, true, false, false};
    for (std::size_t launch = 0; launch < std::size(kept); ++launch) {
        SCOPED_TRACE(launch);
        // The store is not refilled between turns, because the growth from launch to launch is
        // what is being tested.
        const auto before = stores.read("K-1");
        services.route(PATH, {.body = recordOf(fmt::format("launch{}-", launch), 1, large)});
        open();
        finish();
        EXPECT_EQ(dso->synced(), kept[launch]);
        const auto after = stores.read("K-1");
        EXPECT_EQ(after, dso->data());
        EXPECT_EQ(after.size(), before.size() + (kept[launch] ? 1 : 0));
        EXPECT_LE(std::filesystem::file_size(stores.pathOf("K-1")), DeviceSharedObject::MAX_BYTES);
    }
    EXPECT_EQ(log.count("more than the 8388608 allowed"), 2);
}

TEST_F(DeviceObject, AHostileIdentityStaysInItsHeaderAndItsFolder) {
    open({"../evil\r\nX-Injected: 1", "", "nook\n"});
    finish();
    EXPECT_THAT(events, ElementsAre("synced"));
    const auto request = services.requests().at(0);
    EXPECT_FALSE(request.headers.contains("x-injected"));
    // The text after the line break stays part of the same header value and does not become a
    // header of its own.
    EXPECT_THAT(request.header("dso-kova"), testing::EndsWith("X-Injected: 1"));
    // The folder still holds just the stores folder, so "../" in the identity did not lead a file
    // out of it. Inside are two files: the one written by the fixture and the one for this
    // identity.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "stores"), {}), 2);
}

TEST_F(DeviceObject, DestroyingItAbandonsTheFetch) {
    open();
    dso.reset();
    EXPECT_EQ(pending(), 0);
    // Passes the time at which the timeout would have fired, so a timer left behind would show up
    // as an event.
    advance(60s);
    EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace qmgamewrapper
