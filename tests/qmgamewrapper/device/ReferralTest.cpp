/*
 * Runs the referral report against a simulated extension and recorded web requests. launch() plays
 * one start of the app with a new ReferralExtension, so what tells a later launch about an earlier
 * one is the .zlttrans store, where a destination is noted once it has accepted. MAKER is noted
 * there as zlt, and STORE, told when the tag is appebee, as appebee.
 */
#include <gmock/gmock.h>

#include "qmgamewrapper/device/ReferralExtension.h"
#include "simulator/SimulatedDevice.h"
#include "support/TemporaryFolder.h"
#include "support/WebFixture.h"

namespace qmgamewrapper {
namespace {

using core::Value;
using testing::HasSubstr;

constexpr auto ID = ReferralExtension::EXTENSION_ID;
constexpr auto MAKER = "/gamedata/api/logInstall";
constexpr auto STORE = "/appebee/web_services/google_play_notification.php";

struct Referral : testing::Test, support::WebFixture {
    ReferralExtension make() { return {device, *this, stores, build}; }

    void launch() {
        auto referral = make();
        // referral stays alive until finish() returns, so that replies still find the object that
        // sent the requests.
        referral.run("googleplay");
        finish();
    }

    Value::Map sent() { return stores.read(".zlttrans"); }

    tools::SimulatedDevice device{loop};
    support::TemporaryFolder folder;
    platform::Stores stores{folder.path(), log};
};

TEST_F(Referral, FixedTextsStandForAMissingAndAFailingExtension) {
    launch();
    EXPECT_TRUE(services.requests().empty());
    EXPECT_EQ(make().getDeviceID(), "x0000000-00000000");
    EXPECT_EQ(make().getPackageName(), "unknown(1)");
    EXPECT_EQ(make().getReferralTag(), "");
    EXPECT_EQ(make().getReferral(), std::nullopt);

    for (const auto* function : {"getDeviceID", "getPackageName", "getReferralTag"}) {
        device.fail(ID, function);
    }
    EXPECT_EQ(make().getDeviceID(), "x100000-00000000");
    EXPECT_EQ(make().getPackageName(), "unknown(2)");
    EXPECT_EQ(make().getReferralTag(), "unknown(2)");
    // Unlike the other three, getReferral has not been made to fail: installed but without a
    // reply, it gives this table and not nullopt.
    EXPECT_EQ(make().getReferral(), (core::TextTable{{"transmitted", "false"}}));
}

TEST_F(Referral, EncodesTheFiveFixedFieldsTwiceAndTheRecordOnce) {
    device.answer(ID, "getDeviceID", "a b");
    device.answer(ID, "getPackageName", "air.caf\xC3\xA9");
    device.answer(ID, "getReferralTag", "null");
    // Keys and values alternate; the later via wins, and odd, which has no partner, gets an empty
    // value.
    device.answer(ID, "getReferral", Value::List{"raw_referrer", "s=1&m=2", "via", "old", "via", "c d", "odd"});
    launch();

    const auto requests = services.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, MAKER);
    EXPECT_EQ(requests[0].header("content-type"), "application/x-www-form-urlencoded");
    // The space is first encoded as %20, and the form then encodes the percent sign again. The
    // fields below are decoded once, so one layer remains on the fixed five and none on the
    // record.
    EXPECT_THAT(requests[0].body, HasSubstr("device_id=a%2520b"));
    EXPECT_EQ(requests[0].fields, (core::TextTable{{"package_name", "air.caf%C3%A9"},
                                                   {"device_id", "a%20b"},
                                                   {"referral_tag", ""},
                                                   {"referral_data", "s%3D1%26m%3D2"},
                                                   {"context", "googleplay"},
                                                   {"ref_raw_referrer", "s=1&m=2"},
                                                   {"ref_via", "c d"},
                                                   {"ref_odd", ""}}));
}

TEST_F(Referral, EachDestinationIsToldUntilItAccepts) {
    device.answer(ID, "getReferralTag", "appebee");
    services.route(MAKER, {.body = "false"});
    launch();
    EXPECT_EQ(sent(), (Value::Map{{"appebee", true}}));

    services.route(MAKER, {.body = "true"});
    launch();
    launch();
    EXPECT_EQ(sent(), (Value::Map{{"appebee", true}, {"zlt", true}}));
    // MAKER refuses at the first launch and accepts at the second, STORE accepts at once, and the
    // third launch sends nothing.
    EXPECT_EQ(services.requests(MAKER).size(), 2);
    EXPECT_EQ(services.requests(STORE).size(), 1);
}

TEST_F(Referral, TwoRepliesInOneRunAreBothKept) {
    device.answer(ID, "getReferralTag", "appebee");
    launch();
    // The second reply has to add to the record as the first left it; writing back an earlier copy
    // would lose a key.
    EXPECT_EQ(sent().size(), 2);
}

TEST_F(Referral, AFailedTransferIsNoAcceptance) {
    // zlt is already noted, so STORE is the one destination still to be told.
    const Value::Map before{{"zlt", true}};
    stores.write(".zlttrans", before);
    device.answer(ID, "getReferralTag", "appebee");
    for (const auto& failure : FAILURES) {
        SCOPED_TRACE(failure.name);
        auto referral = make();
        runFailing(failure, STORE, "OK", [&] { referral.run(); });
        EXPECT_EQ(sent(), before);
    }
}

TEST_F(Referral, LogsOnlyWhenSwitchedOnAndForgetsTheOldest) {
    auto referral = make();
    referral.log({"dropped"});
    referral.setLoggingEnabled(true);
    referral.log({"one"});
    referral.log({"two", "pieces"});
    referral.log({"three"});
    EXPECT_EQ(referral.getLog(), "one\ntwo pieces\nthree");
    // The limit cuts the stored log itself, so the later call without a limit does not bring one
    // back.
    EXPECT_EQ(referral.getLog(2), "two pieces\nthree");
    EXPECT_EQ(referral.getLog(), "two pieces\nthree");
}

}  // namespace
}  // namespace qmgamewrapper
