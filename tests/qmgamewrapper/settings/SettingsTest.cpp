/*
 * Checks how settings text is read, split and put to use. ALSettings tables are loaded from XML or
 * seeded directly, GameConfig turns text into variables and fills in placeholders, and the
 * remaining tests join a DebugLog to a DebugConsole, or a HostStage to a screen, on a test
 * platform. Lookups that find nothing yield an empty optional, which the tests keep apart from
 * empty text.
 */
#include <gmock/gmock.h>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/settings/DebugConsole.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {
namespace {

TEST(ALSettings, ReadsThePackageDescriptionWhateverItsNamespaces) {
    // The seeded entry must be gone after the load: loadXML replaces the table instead of adding
    // to it.
    ALSettings settings(core::TextTable{{"old", "gone"}});
    // Elements count under either namespace, white space around their text is trimmed, and a
    // repeated name keeps its last text, so ctx ends as amazon and not nook.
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
    // The first a wins over a,9, b yields 2 without the 3, bare has no value to give, and the
    // space before c is part of its name.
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

    // A single bar turns semicolons into plain text. The entries are then a,x;y,z and d,4, and a
    // gets its second comma field, x;y, without the z.
    config.addVariables("a,x;y,z|d,4", debug);
    EXPECT_EQ(config.get("a"), "x;y");
    EXPECT_TRUE(debug.has("Adding variable:d with value:4"));
}

TEST(GameConfig, ReplacesPlaceholdersAndAlwaysComesToAnEnd) {
    GameConfig config;
    config.set("n", "5");
    config.set("alias", "{n}");
    config.set("self", "{self}");
    // Each replacement adds 1000 characters and leaves two more placeholders, so without a size
    // limit the text would grow for ever.
    config.set("bomb", std::string(1000, 'x') + "{bomb}{bomb}");
    // Values are searched for placeholders too, so alias ends as 5. Unknown and empty names give
    // null, while unpaired braces and a name that refers to itself stay as written.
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
    // The é is one character but two bytes in UTF-8. With the added line end there are 1000
    // characters: the first click takes é and 499 a's, the second the other 500. Counting bytes
    // would leave an a behind.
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

TEST(HostStage, StretchesAScreenOverTheStageFromItsOriginOnlyWhenScreensScaleThemselves) {
    // The expected scales are the window over 600 by 1024 for a portrait start and over 1024 by
    // 600 for a landscape one: 1280 by 800 gives 1.25 and 4/3. In the other modes the scale stays
    // 1, yet the screen still moves to the origin.
    const struct {
        core::Size window;
        const char* scaling;
        core::Point scale, resizedScale;
    } cases[] = {
        {{300, 512}, "noScaleForced", {0.5, 0.5}, {2, 1}},
        {{1280, 800}, "noScaleForced", {1.25, 4.0 / 3}, {1.5, 0.5}},
        {{300, 512}, "noScale", {1, 1}, {1, 1}},
        {{1280, 800}, "exactFit", {1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.width);
        SCOPED_TRACE(c.scaling);
        support::TestPlatform machine(c.window);
        const HostStage stage(machine.stage(), ALSettings(core::TextTable{{"stg", c.scaling}}));
        const auto screen = machine.stage().add<platform::Container>();
        screen->setPosition({40, 30});
        const auto scaling = stage.keepScaled(screen);
        EXPECT_EQ(screen->transform(), (core::Transform{c.scale, {0, 0}}));

        // Whichever shape the window takes, the screens keep the orientation of the start.
        const auto resized = c.window.width > c.window.height ? core::Size{1536, 300} : core::Size{1200, 1024};
        machine.resizeWindow(resized);
        EXPECT_EQ(screen->transform(), (core::Transform{c.resizedScale, {0, 0}}));
        EXPECT_EQ(stage.orientation(), c.window.width > c.window.height ? "landscape" : "portrait");
    }
}

}  // namespace
}  // namespace qmgamewrapper
