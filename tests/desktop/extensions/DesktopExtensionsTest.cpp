/*
 * Starts the desktop's extensions with different build values and checks which can be found by
 * name and what reaches the log. Plug-in and script names are given relative to a temporary
 * application folder, which each test fills before it calls start().
 */
#include <gmock/gmock.h>

#include "desktop/extensions/DesktopExtensions.h"
#include "support/TemporaryFolder.h"
#include "support/VirtualLoop.h"

namespace desktop {
namespace {

constexpr auto TOOLS = "com.corvane.wrappertools";

struct Extensions : testing::Test, support::VirtualLoop {
    // Each call builds a separate set from its own values, so one test can try several builds
    // against the same log.
    DesktopExtensions start(core::TextTable values) {
        return {loop, log, platform::BuildValues(std::move(values)), application.path()};
    }

    support::TemporaryFolder application;
};

TEST_F(Extensions, TheDesktopItselfHasOnlyTheDeviceLog) {
    auto extensions = start({});
    EXPECT_EQ(extensions.find("com.zlt.kova"), nullptr);
    extensions.find(TOOLS)->call("logDebug", {"Tag", "line"});
    // An unsupported method throws to the caller and leaves no error in the log.
    EXPECT_THROW(extensions.find(TOOLS)->call("getInstalledPackages", {}), std::runtime_error);
    EXPECT_THAT(log.lines, testing::ElementsAre("D/Tag: line"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(Extensions, APlugInAddsTheExtensionsOfItsScript) {
    // The link lets the build value be a bare file name that is found in the application folder.
    std::filesystem::create_symlink(SIMULATOR_PLUGIN, application / "device.so");
    application.write("device.json", R"({"com.zlt.kova": {"getKOVA": {"result": "K-1"}}})");
    auto extensions = start({{"device.plugin", "device.so"}, {"device.script", "device.json"}});
    EXPECT_EQ(extensions.find("com.zlt.kova")->call("getKOVA", {}), "K-1");
    EXPECT_TRUE(log.has("[device] com.zlt.kova getKOVA()"));
    EXPECT_NE(extensions.find(TOOLS), nullptr);
}

TEST_F(Extensions, APlugInThatCannotStartIsReportedAndLeftOut) {
    application.write("broken.json", "{");
    const core::TextTable builds[] = {{{"device.plugin", "missing.so"}},
                                      {{"device.plugin", SIMULATOR_PLUGIN}, {"device.script", "missing.json"}},
                                      {{"device.plugin", SIMULATOR_PLUGIN}, {"device.script", "broken.json"}}};
    for (const auto& build : builds) {
        // The built-in extension must survive each failed plug-in.
        EXPECT_NE(start(build).find(TOOLS), nullptr);
    }
    // Three builds must give exactly three errors, so a failure is neither swallowed nor reported
    // twice.
    EXPECT_EQ(log.errors.size(), std::size(builds));
}

}  // namespace
}  // namespace desktop
