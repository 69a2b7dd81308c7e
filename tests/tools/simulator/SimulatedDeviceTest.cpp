/*
 * Drives a simulated device from JSON scripts on a virtual clock, so that delays are stepped
 * through exactly instead of waited for. A script maps names to functions and their replies, which
 * may be results, errors or delayed events.
 */
#include <gmock/gmock.h>

#include "simulator/SimulatedDevice.h"
#include "support/VirtualLoop.h"

namespace tools {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(SimulatedDevice, PlaysAJsonScript) {
    support::VirtualLoop time;
    SimulatedDevice device(time.loop);
    device.load(R"({"ads": {
        "load": {"events": [{"code": "loaded", "data": 2, "after": 500}, {"code": "loading", "data": 1}]},
        "ready": [{"error": "too soon"}, {"result": true}]}})");
    EXPECT_EQ(device.find("other"), nullptr);

    auto& ads = *device.find("ads");
    std::vector<std::string> heard;
    const auto listening =
        ads.event.connect([&](const auto& event) { heard.push_back(event.code + event.data.toText()); });
    ads.call("load", {"zone", 3});
    time.advance(499ms);
    // Delay decides the order, not the script: the second event has no `after` and is heard first,
    // the other at exactly 500 ms.
    EXPECT_THAT(heard, ElementsAre("loading1"));
    time.advance(1ms);
    EXPECT_THAT(heard, ElementsAre("loading1", "loaded2"));

    // Listed replies are used one per call, and the last one repeats.
    EXPECT_THROW(ads.call("ready", {}), std::runtime_error);
    EXPECT_EQ(ads.call("ready", {}), true);
    EXPECT_EQ(ads.call("ready", {}), true);
    EXPECT_TRUE(ads.call("unscripted", {}).isNull());
    // Calls that threw or have no script are recorded too.
    EXPECT_THAT(device.takeCalls("ads"),
                ElementsAre(R"(load("zone",3))", "ready()", "ready()", "ready()", "unscripted()"));
}

TEST(SimulatedDevice, RejectsMalformedScripts) {
    support::VirtualLoop time;
    for (const auto* script : {"", "[]", R"({"a": 1})", R"({"a": {"f": true}})", R"({"a": {"f": {"reslut": 1}}})",
                               R"({"a": {"f": {"events": [{}]}}})"}) {
        EXPECT_THROW(SimulatedDevice(time.loop).load(script), std::invalid_argument) << script;
    }
}

}  // namespace
}  // namespace tools
