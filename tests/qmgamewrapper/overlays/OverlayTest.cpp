/*
 * Packs overlay descriptions as XML, has OverlayManager load them and checks what the stage then
 * shows, where it lies and what its buttons do. An overlay appears in answer to a game location,
 * not to its registration, so a test registers first, lets the queued loading finish and then
 * announces a location. Results are read from state shared with the manager: the stage, the logs,
 * the device table, and the recorded requests and hooks.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/ImageCodec.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Pack.h"
#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/assets/AssetLibrary.h"
#include "qmgamewrapper/assets/FileStorage.h"
#include "qmgamewrapper/device/DeviceSharedObject.h"
#include "qmgamewrapper/overlays/OverlayManager.h"
#include "support/HostFixture.h"
#include "support/TestPlatform.h"

namespace qmgamewrapper {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A menu whose one text is its id.
std::string labelledMenu(std::string_view id, std::string_view more = "") {
    return fmt::format(
        R"(<menu id="{0}"><item type="static" medium="text" text="{0}" width="90" height="30"/>{1}</menu>)", id, more);
}

// The action goes into the attribute unescaped, so it must hold no quote or ampersand. A click at
// 50,50 hits a button at the default x, one at 250,50 a button at x = 200.
std::string button(std::string_view action, int x = 0) {
    return fmt::format(R"(<item type="button" medium="rect" x="{}" width="100" height="100" action="{}"/>)", x, action);
}

// Searches depth first in child order, and gives null if neither the node nor anything below it is
// a text. The pointer is borrowed from the display tree.
const platform::TextField* firstText(const platform::DisplayObject& node) {
    if (const auto* container = dynamic_cast<const platform::Container*>(&node)) {
        for (const auto& child : container->children()) {
            if (const auto* field = firstText(*child)) {
                return field;
            }
        }
    }
    return dynamic_cast<const platform::TextField*>(&node);
}

struct OverlayTest : testing::Test, support::TestPlatform {
    void packageOverlay(const std::string& name, const std::string& body) const {
        // The first three bytes are the UTF-8 byte order mark, so the reader has to accept one in
        // front of the XML.
        const auto xml = "\xEF\xBB\xBF<promotion>" + body + "</promotion>";
        package(name + ".pak", platform::Pack{{{name + ".xml", core::toBytes(xml)}}}.serialise());
    }

    void add(const std::string& name, const std::string& body, const std::string& alignment = "") {
        packageOverlay(name, body);
        // The alignment brings its own leading comma: "set" with ",bottom,center" registers
        // "set,bottom,center", while the package is named by "set" alone.
        overlays.registerOverlay(name + alignment);
        settle();
    }

    /// The text of the overlay's menu at that location, or "hidden".
    std::string shownAt(std::string_view location, std::string_view name) {
        overlays.checkOverlaysWithGameLocation(location);
        return shown(name);
    }

    // Announces no location, so it shows what earlier steps left on the stage. An overlay that is
    // present without a text gives "empty", which keeps it apart from an absent one.
    [[nodiscard]] std::string shown(std::string_view name) const {
        const auto root = stage().childByName(name);
        return !root ? "hidden" : firstText(*root) ? firstText(*root)->text() : "empty";
    }

    support::HostFixture host{log, stage(), {{"stg", "noScaleForced"}}};
    FileStorage files{folders};
    AssetLibrary assets{loop, log, files, images(), fonts()};
    ActionManager actions{log};
    platform::BuildValues services{core::TextTable{{"service.serverSettings", "http://settings"}}};
    DeviceSharedObject device{loop, http, stores, services, log, host.debug, {"id", "package", "googleplay"}};
    std::vector<std::string> hooked;
    OverlayManager overlays{
        {host.hostStage, fonts(), assets, host.config, actions, log, host.debug, &device},
        {[this](const std::string& name) { hooked.push_back(name); }, [this] { hooked.emplace_back("fail"); },
         [this] { hooked.emplace_back("success"); }, [this] { hooked.emplace_back("settings"); }}};
};

TEST_F(OverlayTest, ShowsTheStartMenuOfEachListedLocation) {
    // main_menu has its own attribute and starts at y; game_end has none and falls back to
    // defaultMenu x. odd names a menu that the overlay lacks, which leaves it up without text. The
    // space in " playing" belongs to the name, so playing does not match.
    add("a", R"(<config visibleOn="main_menu,game_end,odd, playing" defaultMenu="x" main_menu="y" odd="none"/>)" +
                 labelledMenu("x") + labelledMenu("y"));
    add("sticky", R"(<config visibleOn="odd" autoHide="false"/>)" + labelledMenu("root"));

    EXPECT_EQ(shownAt("main_menu", "a"), "y");
    EXPECT_EQ(shownAt("game_end", "a"), "x");
    EXPECT_EQ(shownAt("odd", "a"), "empty");
    EXPECT_EQ(shownAt("playing", "a"), "hidden");
    EXPECT_EQ(shown("sticky"), "root");
}

TEST_F(OverlayTest, ChecksOnlyTheLastLocationThatArrivedWhileLoadingAndNeverShowsAfterAFailure) {
    // autoHide="false" makes the proof: had "one" been acted on once loading ended, early would
    // still be on the stage after "two".
    packageOverlay("early", R"(<config visibleOn="one" autoHide="false"/>)" + labelledMenu("root"));
    packageOverlay("late", R"(<config visibleOn="two"/>)" + labelledMenu("root"));
    packageOverlay("unconfigured", labelledMenu("root"));
    for (const auto* name : {"missing", "early", "unconfigured", "late"}) {
        overlays.registerOverlay(name);
    }
    overlays.checkOverlaysWithGameLocation("one");
    overlays.checkOverlaysWithGameLocation("two");
    settle();

    ASSERT_EQ(stage().children().size(), 1U);
    EXPECT_EQ(shown("late"), "root");
    EXPECT_EQ(host.debug.count("failed to load"), 2);
}

TEST_F(OverlayTest, ADownloadedOverlayThatLacksWhatItNeedsGivesWayToThePackagedOne) {
    const auto picture = images().encodePng(core::Image(4, 4));
    const std::string config = R"(<config visibleOn="main_menu"/>)";
    const std::string badge = R"(<item type="static" medium="bitmap" source="badge.png"/>)";
    const auto overlay = [](const std::string& body) { return core::toBytes("<promotion>" + body + "</promotion>"); };
    // Each case is a downloaded copy set against a whole packaged overlay, and an empty refusal
    // means that the copy must win. The long one ends in 262144 spaces, which fill the limit by
    // themselves, so the markup before them takes it over.
    const struct {
        const char* what;
        platform::Pack copy;
        const char* refusal;
    } cases[] = {
        {"a whole one", {{{"o.xml", overlay(config + labelledMenu("root", badge))}, {"badge.png", picture}}}, ""},
        {"no description", {{{"badge.png", picture}}}, "it lacks o.xml, its overlay"},
        {"no configuration",
         {{{"o.xml", overlay(labelledMenu("root"))}}},
         "its o.xml cannot be read: it has no config"},
        {"too long to parse",
         {{{"o.xml", overlay(config + labelledMenu("root") + std::string(262144, ' '))}}},
         "its o.xml cannot be read: the overlay holds more than 262144 bytes"},
        {"without its picture",
         {{{"o.xml", overlay(config + labelledMenu("root", badge))}}},
         "its o.xml shows badge.png, which is no picture of it or before it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The index comes from the element's address: the last case is cases[4] and gets "o4", so
        // own() turns "o.xml" into "o4.xml" and "badge.png" into "o4.png".
        const std::string name = fmt::format("o{}", &c - cases);
        // Each case's own names, so that no earlier case's picture stands in for one that is missing.
        const auto own = [&](std::string_view text) {
            return core::replaceAll(core::replaceAll(text, "o.xml", name + ".xml"), "badge", name);
        };
        auto copy = c.copy;
        for (auto& entry : copy.entries) {
            entry.name = own(entry.name);
            entry.data = entry.name.ends_with(".xml") ? core::toBytes(own(core::asText(entry.data))) : entry.data;
        }
        packageOverlay(name, R"(<config visibleOn="main_menu" defaultMenu="packaged"/>)" + labelledMenu("packaged"));
        files.storeFile(name + ".pak", copy.serialise());
        overlays.registerOverlay(name);
        settle();
        EXPECT_EQ(shownAt("main_menu", name), *c.refusal == '\0' ? "root" : "packaged");
        if (*c.refusal != '\0') {
            EXPECT_EQ(log.count(fmt::format("{}.pak is refused: {}", name, own(c.refusal))), 1);
        }
    }
}

TEST_F(OverlayTest, IsAlignedInTheReferenceAreaAndStretchedOverTheWindowAxisByAxis) {
    // The reference area is 1024 by 600, so a 1280 by 800 window scales by 1.25 and 1.3333. "own"
    // follows its config: x = (1024 - 450) * 1.25 = 717.5, y = (600 - 135) / 2 * 1.3333 = 310.
    // "half" names only top and still lands at x = 0, so a registered alignment replaces the
    // config's on both axes.
    const struct {
        std::string name, alignment;
        core::Point corner, resizedCorner;
    } cases[] = {{"own", "", {717.5, 310}, {1148, 232.5}},
                 {"set", ",bottom,center", {358.75, 620}, {574, 465}},
                 {"half", ",top", {0, 0}, {0, 0}}};
    for (const auto& c : cases) {
        add(c.name,
            R"(<config visibleOn="here" width="450" height="135" alignX="right" alignY="center"/><menu id="root">)" +
                button("") + "</menu>",
            c.alignment);
    }
    resizeWindow({1280, 800});
    overlays.checkOverlaysWithGameLocation("here");
    EXPECT_TRUE(host.debug.has("Scaling Overlay. x:1.25  y:1.3333333333333333"));
    for (const auto& c : cases) {
        EXPECT_EQ(stage().childByName(c.name)->bounds().topLeft(), c.corner) << c.name;
    }
    // No location is announced after this resize, so overlays already shown have to move by
    // themselves. The scale is now 2 by 1: "own" goes to 574 * 2 = 1148.
    resizeWindow({2048, 600});
    for (const auto& c : cases) {
        EXPECT_EQ(stage().childByName(c.name)->bounds().topLeft(), c.resizedCorner) << c.name;
    }
}

TEST_F(OverlayTest, TakesItsPlaceAmongTheStagesChildren) {
    for (int count = 0; count < 3; ++count) {
        stage().add<platform::Shape>();
    }
    // Positions are held to the range of the children: -4 becomes 0, and 5 becomes 3, the end
    // behind the three shapes.
    const std::pair<std::string, std::size_t> cases[] = {{"", 1}, {"-4", 0}, {"5", 3}};
    for (const auto& [position, index] : cases) {
        const auto name = "at" + position;
        add(name, fmt::format(R"(<config visibleOn="{}" layerPosition="{}"/>)", name, position));
        overlays.checkOverlaysWithGameLocation(name);
        EXPECT_EQ(stage().children().at(index)->name, name);
    }
}

TEST_F(OverlayTest, AToggleFlipsReachesTheServerAndStaysAwayOnceClosed) {
    // {channel} resolves to "news", so the variable that picks the first menu is the one the
    // buttons set. It is unset at first, which counts as false and shows "no".
    host.config.set("channel", "news");
    const auto close = button("closeOverlay,notifyDynamic", 200);
    add("notifyDynamic",
        R"(<config visibleOn="main_menu"><initialMenu type="determinedByVariable" varName="{channel}" ifTrue="yes" ifFalse="no"/></config>)" +
            labelledMenu("yes", button("showMenu,no;setVar,{channel},false") + close) +
            labelledMenu("no", button("showMenu,yes;setVar,{channel},true") + close));
    EXPECT_EQ(shownAt("main_menu", "notifyDynamic"), "no");

    // showMenu comes first and replaces the menu that holds the button, yet the setVar behind it
    // must still run and be sent.
    click({50, 50});
    EXPECT_EQ(shown("notifyDynamic"), "yes");
    ASSERT_EQ(http.requests.size(), 1U);
    EXPECT_THAT(http.requests[0].body, HasSubstr(R"("news":"true")"));
    EXPECT_EQ(shownAt("main_menu", "notifyDynamic"), "yes");

    click({250, 50});
    EXPECT_EQ(shownAt("main_menu", "notifyDynamic"), "hidden");
}

TEST_F(OverlayTest, ButtonsReachTheHostAndOtherOverlaysComeBack) {
    // openApp without a package calls no hook, which is why "pkg" comes first, and setVar without
    // a value does not stop the actions behind it.
    add("a", R"(<config visibleOn="here"/>)" +
                 labelledMenu("root", button("openApp;openApp,pkg;setVar,x;rewardedVideoFail;rewardedVideoSuccess;"
                                             "showQuickLaunchSettings;close,a")));
    overlays.checkOverlaysWithGameLocation("here");
    click({50, 50});
    EXPECT_THAT(hooked, ElementsAre("pkg", "fail", "success", "settings"));
    EXPECT_EQ(shown("a"), "hidden");
    EXPECT_EQ(shownAt("here", "a"), "root");
}

TEST_F(OverlayTest, ATextButtonIsCentredAndChangesItsLookUnderThePointer) {
    host.config.set("name", "Ann");
    // The raw string holds a backslash and an n, which the overlay has to turn into a line break.
    // Two filled rectangles lie over the button, and the pointer must reach it through both.
    add("a", R"(<config visibleOn="here"/><menu id="root">
        <item type="button" medium="text" text="Hi\n{name}" width="100" height="66" color="255" rollover="0x00FF00">
          <filter type="dropShadow" distance="3"><rollover alpha="0.5"/></filter><filter type="glow"/>
        </item>
        <item type="static" medium="rectFilled" width="100" height="66" mouseEnabled="false"/>
        <item type="static" medium="rectFilled" width="100" height="66" visible="yes"/></menu>)");
    EXPECT_EQ(shownAt("here", "a"), "Hi\nAnn");
    const auto& field = *firstText(stage());
    // Centred in the button's height of 66, then one up: a text 40 high would start at 13 - 1 =
    // 12.
    EXPECT_EQ(field.position().y, (66 - field.textSize().height) / 2 - 1);

    move({50, 40});
    EXPECT_EQ(field.format().colour, 0x00FF00U);
    // The rollover element overrides alpha alone, so distance keeps the 3 of its filter, and the
    // glow adds no shadow to the list.
    EXPECT_THAT(field.parent()->shadows(),
                ElementsAre(platform::DropShadow{.colour = {0, 0.5}, .distance = 3, .strength = 2}));
    move({500, 40});
    EXPECT_EQ(field.format().colour, 255U);
}

TEST_F(OverlayTest, OnlyAButtonsActionsAreRewrittenForItsOverlay) {
    // Both places say showMenu, but only the button's is tied to overlay a. The enter action keeps
    // the bare name, which has no handler; the next test writes showMenua to reach the overlay
    // from there.
    add("a",
        R"(<config visibleOn="here"/>)" +
            labelledMenu("root", R"(<enterAction action="showMenu,other"/>)" + button("setVar,k,v;showMenu,other")) +
            labelledMenu("other"));
    EXPECT_EQ(shownAt("here", "a"), "root");
    EXPECT_TRUE(log.has("Unhandled action: showMenu"));

    click({50, 50});
    EXPECT_EQ(shown("a"), "other");
    EXPECT_EQ(device.get("k"), core::Value("v"));
}

TEST_F(OverlayTest, EnterActionsThatDrawEachOtherAreCutOff) {
    // Each entry into root asks for two more, so draws double with every level: a limit on depth
    // alone would still let 2^10 = 1024 through at the tenth.
    const std::string twice = R"(<enterAction action="showMenua,root;showMenua,root"/>)";
    add("a", R"(<config visibleOn="loop,chain" chain="first"/>)" + labelledMenu("root", twice) +
                 labelledMenu("first", R"(<enterAction action="showMenua,second"/>)") + labelledMenu("second"));
    EXPECT_EQ(shownAt("loop", "a"), "root");
    EXPECT_TRUE(log.has("keep drawing menus"));
    EXPECT_EQ(shownAt("chain", "a"), "second");
}

TEST_F(OverlayTest, AListOfActionsStoresTheDeviceTableOnceItHasEnded) {
    std::string burst;
    // With j from the second enter action this makes 501 settings, and a single request may
    // follow, holding the last value, 499.
    for (int value = 0; value < 500; ++value) {
        burst += fmt::format("setVar,k,{};", value);
    }
    add("a",
        R"(<config visibleOn="here"/>)" +
            labelledMenu("root", fmt::format(R"(<enterAction action="{}"/><enterAction action="setVar,j,x"/>)", burst) +
                                     button("setVar,b,1;showMenu,next;setVar,b,2")) +
            labelledMenu("next", R"(<enterAction action="setVar,n,y"/>)"));
    overlays.checkOverlaysWithGameLocation("here");
    ASSERT_EQ(http.requests.size(), 1U);
    EXPECT_EQ(stores.read("id"), (core::Value::Map{{"j", "x"}, {"k", "499"}}));

    // The list enters next, whose own enter action sets n, while b = 2 is still to come. Storing
    // must wait for the end of the outer list, so that one more request covers b, n and the
    // earlier keys.
    click({50, 50});
    EXPECT_EQ(shown("a"), "next");
    ASSERT_EQ(http.requests.size(), 2U);
    EXPECT_EQ(stores.read("id"), (core::Value::Map{{"b", "2"}, {"j", "x"}, {"k", "499"}, {"n", "y"}}));
}

TEST_F(OverlayTest, SetsNoKeyBeyondTheBoundOfTheDeviceTable) {
    for (int key = 0; device.data().size() < DeviceSharedObject::MAX_KEYS; ++key) {
        device.data()[fmt::format("key{}", key)] = 1;
    }
    add("a", R"(<config visibleOn="here"/>)" +
                 labelledMenu("root", R"(<enterAction action="setVar,new,1;setVar,other,1;setVar,key1,2"/>)"));
    overlays.checkOverlaysWithGameLocation("here");
    // Two new keys are refused but logged once, while key1 can still change because that does not
    // make the table grow. The message spells out the bound, so it has to follow MAX_KEYS.
    EXPECT_EQ(log.count("An overlay's setVar is refused: the device table holds 10000 keys already"), 1);
    EXPECT_EQ(device.data().size(), DeviceSharedObject::MAX_KEYS);
    EXPECT_EQ(device.get("key1"), core::Value("2"));
}

TEST_F(OverlayTest, AMenuThatWouldCostTooMuchToPaintIsRefusedWhole) {
    const auto items = [](int count, std::string_view attributes, int shadows = 0) {
        std::string filters;
        for (int shadow = 0; shadow < shadows; ++shadow) {
            filters += R"(<filter type="dropShadow"/>)";
        }
        std::string menu = R"(<menu id="root">)";
        for (int item = 0; item < count; ++item) {
            menu += fmt::format(R"(<item type="static" medium="rectFilled" {}>{}</item>)", attributes, filters);
        }
        return menu + "</menu>";
    };
    const auto* const STAGE = R"(width="1024" height="600")";
    const auto* const HUGE = R"(width="10" height="10" scaleX="1000" scaleY="1000")";
    // The expected 6.0 fits a cost of two stages for an item that is faded or has shadows, plus
    // one for each shadow: 3 * 2 for "faded", 2 + 4 for "huge", whose area beyond the stage does
    // not count. "shadowed" then comes to 2 + 2 = 4, the limit itself, and passes. "aside" has
    // just the 32 items allowed, beyond the right edge at 1024.
    const struct {
        std::string name, menu;
        const char* refusal;
    } cases[] = {
        {"many", items(33, R"(width="1" height="1")"), R"(its menu "root" has 33 items, more than the 32 allowed)"},
        {"huge", items(1, HUGE, 4), R"(its menu "root" paints 6.0 times the stage, more than the 4 allowed)"},
        {"faded", items(3, fmt::format(R"({} alpha="0.5")", STAGE)),
         R"(its menu "root" paints 6.0 times the stage, more than the 4 allowed)"},
        {"shadowed", items(1, STAGE, 2), nullptr},
        {"aside", items(32, fmt::format(R"({} x="1100")", HUGE)), nullptr},
    };
    for (const auto& c : cases) {
        add(c.name, fmt::format(R"(<config visibleOn="here"/>{})", c.menu));
    }
    overlays.checkOverlaysWithGameLocation("here");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No item here has a text, so "empty" means that the menu was drawn, and "hidden" that
        // nothing of it was.
        EXPECT_EQ(shown(c.name), c.refusal ? "hidden" : "empty");
        if (c.refusal) {
            EXPECT_EQ(log.count(fmt::format("The overlay {} is refused: {}", c.name, c.refusal)), 1);
        }
    }
}

}  // namespace
}  // namespace qmgamewrapper
