#include <gmock/gmock.h>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/settings/DebugConsole.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {
namespace {

TEST(ALSettings, ReadsThePackageDescriptionWhateverItsNamespaces) {
    ALSettings settings(core::TextTable{{"old", "gone"}});
    settings.loadXML(R"(<aaa:application xmlns="urn:one" xmlns:aaa="urn:two">
        <aaa:id> com.example.app </aaa:id>
        <description>
            <text xml:lang="ctx">nook</text>
            <aaa:text xml:lang="ctx">  amazon
            </aaa:text>
            <text xml:lang="var">xmlns,ns:aaa aaa:</text>
            <text xml:lang="trv"/>
        </description>
        <initialWindow><renderMode>gpu</renderMode></initialWindow></aaa:application>)");

    EXPECT_EQ(settings.applicationId, "com.example.app");
    EXPECT_EQ(settings.renderMode, "gpu");
    EXPECT_EQ(settings.getSetting("ctx"), "amazon");
    EXPECT_EQ(settings.getSetting("var"), "xmlns,ns:aaa aaa:");
    EXPECT_EQ(settings.getSetting("trv"), "");
    EXPECT_EQ(settings.getSetting("CTX"), std::nullopt);
    EXPECT_EQ(settings.getSetting("old"), std::nullopt);
}

TEST(ALSettings, FindsSubSettingsByTheirExactName) {
    const ALSettings settings(core::TextTable{{"lts", "a,1;b,2,3;bare;a,9; c,4"}});
    const struct {
        const char* name;
        std::optional<std::string> value;
    } cases[] = {{"a", "1"}, {"b", "2"}, {"A", {}}, {"bare", {}}, {"c", {}}, {" c", "4"}};
    for (const auto& c : cases) {
        EXPECT_EQ(settings.getSubSetting("lts", c.name), c.value) << c.name;
    }
    EXPECT_EQ(settings.getSubSetting("eml", "a"), std::nullopt);
}

TEST(GameConfig, SplitsVariablesAtBarsWhenThereAreAny) {
    const core::Log log;
    support::RecordingDebugLog debug(log);
    GameConfig config;

    config.addVariables("a,1;b,2;c,3;c", debug);
    EXPECT_EQ(config.get("b"), "2");
    EXPECT_EQ(config.get("c"), std::nullopt);

    config.addVariables("a,x;y,z|d,4", debug);
    EXPECT_EQ(config.get("a"), "x;y");
    EXPECT_TRUE(debug.has("Adding variable:d with value:4"));
}

TEST(GameConfig, ReplacesPlaceholdersAndAlwaysComesToAnEnd) {
    GameConfig config;
    config.set("n", "5");
    config.set("alias", "{n}");
    config.set("self", "{self}");
    config.set("bomb", std::string(1000, 'x') + "{bomb}{bomb}");
    const std::pair<const char*, const char*> cases[] = {
        {"a {n}{alias} b", "a 55 b"}, {"{unset}", "null"},      {"{n", "{n"},        {"n}", "n}"},
        {"} {n}", "} {n}"},           {"} {n}{}", "} {n}null"}, {"{self}", "{self}"}};
    for (const auto& [text, replaced] : cases) {
        EXPECT_EQ(config.replaceText(text), replaced);
    }
    EXPECT_LE(config.replaceText("{bomb}").size(), GameConfig::MAX_TEXT_BYTES);
}

TEST(DebugLog, GoesWhereItsModeSays) {
    const struct {
        const char* mode;
        bool toDevice, toConsole;
    } cases[] = {{"true", true, true}, {"logcat", true, false}, {"", false, false}, {"yes", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        support::TestPlatform machine;
        DebugLog debug(machine.log, c.mode);
        const DebugConsole console(debug, machine.stage(), machine.fonts());
        bool toDevice = false;
        const auto device = debug.deviceLine.connect([&](std::string_view) { toDevice = true; });

        debug.textDebug("hello");
        EXPECT_EQ(toDevice, c.toDevice);
        EXPECT_EQ(machine.log.has("[DEBUG] hello"), c.toConsole);
        EXPECT_EQ(!machine.stage().children().empty(), c.toConsole);
    }
}

TEST(DebugConsole, DropsFiveHundredCharactersAClickAndHidesWhenEmpty) {
    support::TestPlatform machine;
    DebugLog debug(machine.log, "true");
    const DebugConsole console(debug, machine.stage(), machine.fonts());
    debug.textDebug("é" + std::string(499, 'a') + std::string(499, 'b'));
    const auto& field = dynamic_cast<platform::TextField&>(*machine.stage().children().at(0));

    machine.click(field);
    EXPECT_EQ(field.text(), std::string(499, 'b') + "\n");
    machine.click(field);
    EXPECT_FALSE(field.visible());

    debug.textDebug("again");
    EXPECT_TRUE(field.visible());
    EXPECT_EQ(field.text(), "again\n");
}

TEST(HostStage, KeepsAScreenUndistortedInTheWindowWithItsBackdropCoveringTheRest) {
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        support::TestPlatform machine(core::Size{300, 512});
        const HostStage stage(machine.stage(),
                              ALSettings(core::TextTable{{"stg", forced ? "noScaleForced" : "noScale"}}));
        const auto screen = machine.stage().add<platform::Container>();
        const auto backdrop = screen->add<platform::Shape>(core::Rect{0, 0, 600, 1024}, platform::Colour{0});
        screen->add<platform::Shape>(core::Rect{0, 0, 600, 100}, platform::Colour{0});
        const auto fitting = stage.keepFitted(screen);
        EXPECT_EQ(screen->transform(), (forced ? core::Transform{{0.5, 0.5}, {0, 0}} : core::Transform{}));

        machine.resizeWindow({1200, 1024});
        EXPECT_EQ(screen->transform(), (forced ? core::Transform{{1, 1}, {300, 0}} : core::Transform{}));
        EXPECT_EQ(backdrop->transformToStage().apply(backdrop->contentBounds()),
                  (forced ? core::Rect{0, -512, 1200, 2048} : core::Rect{0, 0, 600, 1024}));
        EXPECT_EQ(stage.orientation(), "portrait");
    }
}

TEST(HostStage, HasTheOrientationOfTheDescribedWindowWhateverShapeItStartsIn) {
    support::TestPlatform machine(core::Size{800, 1200});
    ALSettings settings;
    settings.loadXML(R"(<application><description><text xml:lang="stg">noScaleForced</text></description>
        <initialWindow><width>1280</width><height>750</height></initialWindow></application>)");
    const HostStage stage(machine.stage(), settings);
    EXPECT_EQ(stage.orientation(), "landscape");
    EXPECT_EQ(stage.screenFit(), (core::Transform{{0.78125, 0.78125}, {0, 365.625}}));
    EXPECT_EQ(HostStage(machine.stage(), ALSettings()).orientation(), "portrait");
}

TEST(InputHolders, TheBackKeyBelongsToTheNewestScreenThatHoldsTheInput) {
    InputHolders holders;
    std::vector<std::string> pressed;
    EXPECT_FALSE(holders.pressBack());

    auto offer = holders.hold([&] { pressed.emplace_back("offer"); });
    auto result = holders.hold({});
    EXPECT_TRUE(holders.pressBack());
    EXPECT_TRUE(pressed.empty());

    result = {};
    auto closing = holders.hold([&] { pressed.emplace_back("closing"); });
    closing = holders.hold([&] {
        pressed.emplace_back("closes itself");
        closing = {};
    });
    EXPECT_TRUE(holders.pressBack());
    EXPECT_TRUE(holders.pressBack());
    offer = {};
    EXPECT_FALSE(holders.pressBack());
    EXPECT_THAT(pressed, testing::ElementsAre("closes itself", "offer"));
}

}  // namespace
}  // namespace qmgamewrapper
