/*
 * Tests the display tree and the screens built from XML by sending pointer, key and time input
 * through a test platform. DisplayTest works on nodes placed straight on the stage: who receives a
 * press, what area has to be repainted and how a text field edits. ScreenTest feeds small packs to
 * a ScreenLoader, then checks how the screen behaves or with which words it is refused. Both
 * fixtures inherit the platform, so calls such as press(), settle() and stage() act on the
 * fixture's own machine.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/ImageCodec.h"
#include "platform/display/Picture.h"
#include "platform/display/Screen.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/io/Pack.h"
#include "support/ImageFixtures.h"
#include "support/TestPlatform.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Phase = PointerEvent::Phase;
using testing::ElementsAre;
using testing::IsEmpty;

struct DisplayTest : testing::Test, support::TestPlatform {
    // The fill is fully transparent, yet the box still takes the pointer. The listener copies
    // name, since the reference may not outlive this call, and its connection is kept in listeners
    // for the length of the test.
    std::shared_ptr<Shape> addBox(Container& parent, const core::Rect& rect, const std::string& name) {
        auto box = parent.add<Shape>(rect, Colour{.alpha = 0});
        listeners += box->clicked.connect([this, name](PointerEvent&) { clicks.push_back(name); });
        return box;
    }

    std::vector<std::string> clicks;
    std::vector<Phase> backdrop;
    core::Handles listeners;
    core::Connection recording = stage().backdropPointer.connect([this](auto& e) { backdrop.push_back(e.phase); });
};

TEST_F(DisplayTest, APressBelongsToWhereItBegan) {
    addBox(stage(), {100, 100, 50, 50}, "box");

    press({120, 120});
    move({10, 10});
    release({10, 10});
    EXPECT_THAT(backdrop, IsEmpty());

    // The reverse of the press above: it begins beside the box, so the backdrop gets the move and
    // the release even over the box, which hears no click. The last press ends in Cancel without
    // an Up.
    press({10, 10}, 1);
    move({120, 120}, 1);
    release({120, 120}, 1);
    press({10, 10});
    stage().cancelPointers();
    EXPECT_THAT(backdrop, ElementsAre(Phase::Down, Phase::Move, Phase::Up, Phase::Down, Phase::Cancel));
    EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(DisplayTest, TheTopmostNodeThatTakesThePointerGetsTheClick) {
    const auto group = stage().add<Container>();
    group->setPosition({100, 0});
    group->setScale({2, 2});
    addBox(*group, {0, 0, 50, 50}, "under");
    const auto middle = addBox(*group, {0, 0, 50, 50}, "middle");
    addBox(*group, {0, 0, 50, 50}, "hidden")->setVisible(false);
    addBox(*group, {0, 0, 50, 50}, "disabled")->pointerEnabled = false;
    listeners += group->clicked.connect([&](PointerEvent&) { clicks.emplace_back("group"); });

    // The group sits at x 100 with scale 2, so its boxes cover 100 to 200 on the stage. 190 is 45
    // inside the box and hits; 210 would be 55 and misses. The hidden and the disabled box are
    // passed over, and the click then rises from "middle" to the group.
    click({190, 90});
    click({210, 90});
    // Stopping keeps the event from the group, but the listener that addBox() connected on the
    // same node has still run.
    listeners += middle->clicked.connect([](PointerEvent& event) { event.stopped = true; });
    click({190, 90});
    EXPECT_THAT(clicks, ElementsAre("middle", "group", "middle"));
}

TEST_F(DisplayTest, AListenerMayDropTheNodesThatTheEventIsPassing) {
    auto group = stage().add<Container>();
    const std::weak_ptr<Shape> box = addBox(*group, {0, 0, 50, 50}, "box");
    // The exchange takes the test's own reference and the removal takes the parent's, so group and
    // box die while the release is still being delivered. That is why box is held weakly, and why
    // no click follows.
    listeners +=
        box.lock()->pointerUp.connect([&](PointerEvent&) { std::exchange(group, nullptr)->removeFromParent(); });

    click({10, 10});
    EXPECT_TRUE(box.expired());
    EXPECT_THAT(clicks, IsEmpty());
    backdrop.clear();
    move({11, 11});
    EXPECT_THAT(backdrop, ElementsAre(Phase::Move));
}

TEST_F(DisplayTest, OnlyWhatShowsAndChangedIsDamaged) {
    const auto group = stage().add<Container>();
    const auto box = addBox(*group, {0, 0, 10, 10}, "box");
    box->setPosition({100, 100});
    static_cast<void>(stage().takeDamage());

    box->setPosition({100, 100});
    EXPECT_TRUE(stage().takeDamage().empty());
    box->setPosition({200, 100});
    // The old place ends at 110 and the new one at 210, so together they span 100 to 210; one
    // pixel more on each side gives 99 to 211, a width of 112.
    EXPECT_EQ(stage().takeDamage(), (core::Rect{99, 99, 112, 12}));

    group->setShadows({{.angleDegrees = 0, .distance = 50, .quality = 0}});
    static_cast<void>(stage().takeDamage());
    box->setAlpha(0.5);
    // The box ends at 210, its shadow lies 50 further right, and the extra pixel makes 261. The
    // quality of 0 adds no blur.
    EXPECT_EQ(stage().takeDamage().right(), 261);

    group->setVisible(false);
    static_cast<void>(stage().takeDamage());
    box->setPosition({0, 0});
    EXPECT_TRUE(stage().takeDamage().empty());
}

TEST_F(DisplayTest, AFocusedFieldEditsWholeCharactersAndLeavesOnlyTheBackKeyToTheStage) {
    const auto field = stage().add<TextField>(fonts(), TextFormat{.size = 20}, "añb");
    field->mode = TextField::Mode::Editable;
    field->setSize({80, 30});
    std::vector<int> stageKeys;
    listeners += stage().keyDown.connect([&](KeyEvent& event) { stageKeys.push_back(event.keyCode); });

    // The click lands right of the text and puts the caret at its end. Left moves it before the b,
    // and backspace then removes the ñ whole, though it is two bytes in UTF-8. The field keeps
    // both keys to itself.
    click({78, 10});
    application.pressKey(keys::LEFT);
    application.pressKey(keys::BACKSPACE);
    type("x");
    application.pressBack();
    EXPECT_EQ(field->text(), "axb");
    EXPECT_THAT(stageKeys, ElementsAre(keys::BACK));

    type("a text far wider than the field");
    EXPECT_LE(field->caret().value().x, 80);

    // The field has scrolled by now, yet dragging far past its left edge selects back to the very
    // start. The y replaces that selection, leaving at most two bytes after it, and the line break
    // gives up the focus.
    press({78, 10});
    move({-500, 10});
    release({-500, 10});
    type("y\n");
    EXPECT_EQ(field->text().front(), 'y');
    EXPECT_LE(field->text().size(), 3U);
    EXPECT_EQ(stage().focus(), nullptr);
}

struct ScreenTest : testing::Test, support::TestPlatform {
    [[nodiscard]] std::shared_ptr<Screen> build(std::string_view xml) const {
        return loader.build({{{"screen.xml", core::toBytes(xml)}, {"dot.png", images().encodePng({4, 4, ~0U})}}});
    }

    ScreenLoader loader{loop, fonts(), images(), log, {1024, 600}};
};

TEST_F(ScreenTest, ButtonsFollowThePointerAndChangeTheScreensState) {
    const auto screen = build(R"(<screen width="300" height="200" states="question offer">
        <text name="offer" in="offer" width="100" height="30">Hello</text>
        <button name="yes" in="question" goto="offer" x="100" y="100">
          <picture name="plain" source="dot.png" in="up" width="40" height="20"/>
          <rect name="lit" in="over down" width="40" height="20"/>
        </button></screen>)");
    stage().addChild(screen);
    const auto yes = std::dynamic_pointer_cast<Container>(screen->childByName("yes"));
    EXPECT_FALSE(screen->childByName("offer")->visible());

    move({135, 115});
    EXPECT_TRUE(yes->childByName("lit")->visible());
    EXPECT_EQ(stage().cursor(), Cursor::Hand);
    click(*yes);
    EXPECT_TRUE(screen->childByName("offer")->visible());
    EXPECT_FALSE(yes->visible());

    // The button was over and pressed when it vanished; coming back it must start in its "up" look
    // again.
    screen->setState(0);
    EXPECT_TRUE(yes->childByName("plain")->visible());
}

TEST_F(ScreenTest, PartsMakeTheirEntranceEachTimeItIsShown) {
    const auto screen =
        build(R"(<screen><rect x="10" alpha="0.8"><enter delay="100" duration="200" dx="40"/></rect></screen>)");
    const auto& part = *screen->children().at(0);
    // At 50 ms the delay of 100 still holds, so the part waits at 10 + 40 = 50, unseen. At 350 ms
    // the entrance, which ends at 300, has reached the part's own x and alpha. The second round
    // proves that adding the screen again replays it.
    for (int showing = 0; showing < 2; ++showing) {
        stage().addChild(screen);
        runFor(50ms);
        EXPECT_EQ(part.position().x, 50);
        EXPECT_EQ(part.alpha(), 0);
        runFor(300ms);
        EXPECT_EQ(part.position().x, 10);
        EXPECT_EQ(part.alpha(), 0.8);
        screen->removeFromParent();
    }
}

TEST_F(ScreenTest, RefusesWhatIsNoScreen) {
    std::string deep;
    for (int level = 0; level < 10'000; ++level) {
        deep += "<group>";
    }
    // The right side is evaluated before the assignment, so the closing tags are made from the
    // opening ones. Nesting this deep must end in a ScreenError and not in an exhausted stack.
    deep = "<screen>" + deep + core::replaceAll(deep, "<", "</") + "</screen>";
    for (const std::string_view xml :
         {"<screen>", "<other/>", R"(<screen><picture source="x"/></screen>)", deep.c_str()}) {
        EXPECT_THROW(static_cast<void>(build(xml)), ScreenError) << xml.substr(0, 40);
    }
}

/// A screen that shows each of `pictures` once.
Pack screenShowing(const std::vector<Pack::Entry>& pictures) {
    std::string xml = "<screen>";
    for (const auto& picture : pictures) {
        xml += fmt::format(R"(<group><picture source="{}"/></group>)", picture.name);
    }
    Pack pack{pictures};
    // The XML has to stay the last entry, because a test below swaps it through entries.back().
    pack.entries.push_back({"screen.xml", core::toBytes(xml + "</screen>")});
    return pack;
}

TEST_F(ScreenTest, PicturesBeyondTheirBoundTogetherAreRefusedBeforeAnyIsDecoded) {
    using support::pngClaiming;
    std::vector<Pack::Entry> forty;
    for (int i = 0; i < 40; ++i) {
        forty.push_back({fmt::format("{}.png", i), pngClaiming(4096, 4096)});
    }
    auto twice = screenShowing({{"a.png", pngClaiming(2048, 4096)}});
    twice.entries.back().data = core::toBytes(R"(<screen><picture source="a.png"/><picture source="a.png"/></screen>)");
    // The bound of 8388608 is 2048 * 4096, so one such picture just fits, and showing it twice
    // counts it once. A single pixel more in b.png passes the bound, and 4096 * 4096 passes it
    // with the first picture. Since none of these files can be decoded, a refusal over pixels
    // proves that the sizes were added up first.
    const struct {
        const char* what;
        Pack pack;
        const char* refusal;
    } cases[] = {
        // Within the bound, so the builder goes on to decode it, and finds it damaged.
        {"one as large as the bound, shown twice", twice, "\"a.png\" is missing or damaged"},
        {"two that pass it together", screenShowing({{"a.png", pngClaiming(2048, 4096)}, {"b.png", pngClaiming(1, 1)}}),
         "its pictures hold more than 8388608 pixels (reached at b.png)"},
        {"forty large ones", screenShowing(forty), "its pictures hold more than 8388608 pixels (reached at 0.png)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)loader.build(c.pack);
            ADD_FAILURE() << "built";
        } catch (const ScreenError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.refusal));
        }
    }
}

/// `count` copies of `part`.
std::string repeated(int count, std::string_view part) {
    std::string parts;
    for (int i = 0; i < count; ++i) {
        parts += part;
    }
    return parts;
}

TEST_F(ScreenTest, PartsTooManyOrTooCostlyToPaintAreRefused) {
    constexpr std::string_view STAGE = R"(width="1024" height="600")";
    const auto faded = fmt::format(R"(<rect {} alpha="0.5"/>)", STAGE);
    const auto fadingIn = fmt::format(R"(<rect {}><enter/></rect>)", STAGE);
    const auto shadowed = [](std::string_view size) {
        return fmt::format(R"(<rect {}><shadow blur="0"/></rect>)", size);
    };
    const auto screen = [](std::string_view parts, std::string_view attributes = R"(width="1024" height="600")") {
        return fmt::format(R"(<screen {} states="a b">{}</screen>)", attributes, parts);
    };
    // A plain part that covers the stage costs 1, a faded or entering one 2, so five of those give
    // 10.0, even in a state not shown at first. Just the area on the stage counts: the eight huge
    // rectangles come to 8, which is still allowed, and the one at x 5000 adds nothing. In the
    // centred case 512 is (2048 - 1024) / 2, so each part fills the stage. Groups are parts too:
    // 81 with a rectangle each make 162.
    const struct {
        const char* what;
        std::string xml;
        const char* refusal;
    } cases[] = {
        // As the shipped reward screens are: a faded ground, a dialog, and buttons with their states.
        {"shipped-like",
         screen(faded + R"(<rect x="252" y="150" width="520" height="346"/><button in="a" x="284" y="396">)" +
                R"(<picture in="up over" width="220" height="72" source="dot.png"/>)" +
                R"(<rect in="over" width="210" height="56" alpha="0.14"/></button>)" +
                fmt::format(R"(<group in="b"><picture {} source="dot.png"/></group>)", STAGE) +
                shadowed(R"(width="200" height="100")")),
         nullptr},
        {"many parts", screen(repeated(161, "<rect/>")), "it has more than 160 parts"},
        {"many groups", screen(repeated(81, "<group><rect/></group>")), "it has more than 160 parts"},
        {"faded in another state", screen(R"(<group in="b">)" + repeated(5, faded) + "</group>"),
         "its parts paint 10.0 times the stage, more than the 8 allowed"},
        {"fading in", screen(repeated(5, fadingIn)), "its parts paint 10.0 times the stage, more than the 8 allowed"},
        {"shadowed", screen(shadowed(STAGE)), "its parts paint 38.6 times the stage, more than the 8 allowed"},
        {"shadows nested",
         screen(
             R"(<group><shadow blur="0"/><group><shadow blur="0"/><rect width="300" height="300"/></group></group>)"),
         "its parts paint 11.6 times the stage, more than the 8 allowed"},
        {"shown when centred",
         screen(repeated(5, R"(<rect x="512" y="300" width="1024" height="600" alpha="0.5"/>)"),
                R"(width="2048" height="1200")"),
         "its parts paint 10.0 times the stage, more than the 8 allowed"},
        {"far beyond the stage",
         screen(R"(<rect x="5000" width="100" height="100"><shadow/></rect>)" +
                repeated(8, R"(<rect width="100000" height="100000"/>)")),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)build(c.xml);
            EXPECT_EQ(c.refusal, nullptr) << "built";
        } catch (const ScreenError& error) {
            // A null refusal means that the screen must build. It is compared as an empty text
            // here, since a std::string must not be made from a null pointer.
            EXPECT_EQ(error.what(), std::string(c.refusal ? c.refusal : "")) << c.xml.substr(0, 80);
        }
    }
}

TEST_F(ScreenTest, APlaceThatGivesNoScreenGivesWayToTheNextWithOneLine) {
    package("huge.pak", screenShowing({{"a.png", support::pngClaiming(4096, 4096)}}).serialise());
    package("good.pak", screenShowing({{"a.png", images().encodePng({4, 4, ~0U})}}).serialise());
    const auto at = [this](std::string_view name) { return platform().folders.application / name; };
    const struct {
        std::vector<std::filesystem::path> places;
        bool loads;
        int refusalLines;
    } cases[] = {
        {{at("huge.pak"), at("good.pak")}, true, 1},
        {{at("missing.pak"), at("good.pak")}, true, 1},
        {{at("good.pak")}, true, 0},
        {{at("huge.pak")}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places.front().filename().string());
        log.errors.clear();
        std::shared_ptr<Screen> loaded;
        std::string reason;
        // The places are tried in order, and pending is held until settle() has delivered the
        // outcome. A refusal is logged when a later place takes over; if the last place fails, its
        // reason goes to the failure callback and the log stays empty.
        const auto pending = loader.load(
            c.places, [&](auto screen) { loaded = std::move(screen); }, [&](const auto& why) { reason = why; });
        settle();
        EXPECT_EQ(loaded != nullptr, c.loads);
        EXPECT_EQ(log.errors.size(), c.refusalLines) << testing::PrintToString(log.errors);
        EXPECT_EQ(reason.empty(), c.loads) << reason;
        if (c.refusalLines > 0) {
            EXPECT_THAT(log.errors.front(),
                        testing::HasSubstr(fmt::format("is refused: {}", c.places.front() == at("huge.pak")
                                                                             ? "its pictures hold more than"
                                                                             : "The pack")));
        }
    }
}

}  // namespace
}  // namespace platform
