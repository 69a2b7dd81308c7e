/*
 * Opens small menus written as XML in a real menu scene on a test engine, then compares the quads
 * it holds, the notes left by actions and scripts, and the log with what is expected. `open` puts
 * a fresh scene on the engine, built from services that the fixture keeps. Taps enter through the
 * test platform and come back through the item factory's callback to `doAction`, while scripts
 * move on when a test runs frames. The tests at the end need no scene and check hit areas, the
 * thumbnail grid and the picture fit by their numbers.
 */
#include <functional>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine_support/TestEngine.h"
#include "jigsaw/menusystem/MenuQuads.h"
#include "jigsaw/menusystem/PhotoshopMenuSystemScene.h"
#include "jigsaw/menusystem/factories/ItemFactories.h"
#include "jigsaw/menusystem/factories/ScriptFactory.h"
#include "jigsaw/menusystem/items/ThumbnailGrid.h"
#include "jigsaw/menusystem/scripting/EmailSubmitterScript.h"
#include "jigsaw/menusystem/scripting/PageScripts.h"
#include "jigsaw/menusystem/scripting/PictureFit.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/AudioManager.h"
#include "jigsaw/state/GameVars.h"
#include "platform/ImageCodec.h"
#include "platform/display/TextField.h"
#include "platform/io/Pack.h"
#include "qmgameapi/QMGameAPI.h"
#include "zenth/materials/TexturedMaterial.h"

namespace jigsaw {
namespace {

using core::Value;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Each part lies in the picture at the x of its place in `PARTS`, which is how a quad tells what it shows.
constexpr std::array PARTS{"a",        "b",          "c",        "free_overlay", "quit_button",    "more_games_button",
                           "locked",   "thumb_0",    "thumb_1",  "thumb_2",      "star_easy",      "star_hard",
                           "easy_win", "medium_win", "hard_win", "expert_win",   "ad_placeholder", "table"};

/// On the canvas, every part but the table is 100 pixels square, and they stand in a row 200 pixels apart. The table
/// spans the canvas.
std::string atlasMap() {
    // The map calls the picture 100 wide, so part number i starts at the texture coordinate i /
    // 100. "locked" is number 6 and gets 0.06, which `shown` turns back into 6.
    std::string map = ":100x100\n+uiX\n+uiY\n";
    // The loop stops one short because the table has a line of its own below. The table must stay
    // last in `PARTS`, or that line would carry another part's number.
    for (std::size_t i = 0; i + 1 < PARTS.size(); ++i) {
        // Part 1 becomes `b,1,0,100,100,200,100`: its place in the picture, its size, then its
        // place on the canvas.
        map += fmt::format("{},{},0,100,100,{},100\n", PARTS.at(i), i, i * 200);
    }
    return map + fmt::format("table,{},0,1024,600,0,0\n", PARTS.size() - 1);
}

// The middles of "a" and "b", which cover 0 to 100 and 200 to 300 across, and 100 to 200 down. The
// third point lies well below the row.
constexpr core::Point ON_A{50, 150};
constexpr core::Point ON_B{250, 150};
constexpr core::Point ON_NOTHING{50, 500};

// Writes the calls it gets into a list shared with the other scripts, so that a test can check
// their order across scripts. When given a page to go to, it also changes the page from inside its
// own step.
class NotingScript final : public IMenuScript {
public:
    NotingScript(std::vector<std::string>& notes, std::string name, std::string nextPage = "")
        : _notes(notes), _name(std::move(name)), _nextPage(std::move(nextPage)) {}

    void create(PhotoshopMenuSystemScene& scene) override {
        _scene = &scene;
        _notes.push_back("create " + _name);
    }

    void step() override {
        if (!_nextPage.empty()) {
            // The page changes before the step is noted. The scripts of the old page are destroyed
            // inside this call, so "destroy leaver" stands before "step leaver" in the notes, and
            // this object is still used after its own `destroy`.
            _scene->showMenu(_nextPage);
        }
        _notes.push_back("step " + _name);
    }

    // This can come without a `create` before it, when the page goes while the script is still
    // queued, so it must not use `_scene`, which is null until then.
    void destroy() override { _notes.push_back("destroy " + _name); }

private:
    std::vector<std::string>& _notes;
    std::string _name;
    std::string _nextPage;
    PhotoshopMenuSystemScene* _scene = nullptr;
};

class MenuScene : public testing::Test {
protected:
    MenuScene() {
        // One map serves the menu atlas and both thumbnail atlases, so `shown` can name a quad of
        // either by the same rule.
        const core::Bytes map = core::toBytes(atlasMap());
        const core::Bytes picture = machine.images().encodePng(core::Image(2, 2));
        assets.registerPack({{{"menuAtlas.map", map},
                              {"menuAtlas.png", picture},
                              {"thumbs_landscape.map", map},
                              {"thumbs.map", map},
                              {"thumbs.png", picture},
                              {"missedClick.mp3", {}}}});
        vars.set(keys::ORIENTATION, "landscape");
        // `std::ref` makes the scripts write to the fixture's own list instead of a copy kept with
        // the factory's arguments.
        scripts.add<NotingScript>("leaver", std::ref(notes), "leaver", "next");
        for (const char* name : {"inner", "outer"}) {
            scripts.add<NotingScript>(name, std::ref(notes), name);
        }
    }

    // Each call makes a new scene, so the cases of a loop start without history. The flags in
    // `vars`, the notes and the log carry over, and a test that loops has to reset what matters to
    // it.
    void open(const std::string& pages) {
        scene = std::make_shared<PhotoshopMenuSystemScene>(
            MenuSources{machine.loop, vars, assets, api, items, scripts, machine.log}, "<items>" + pages + "</items>");
        engine.show(scene);
    }

    // Adds an empty page "next", so that a test always has somewhere to go when it leaves the root
    // page.
    void openRoot(const std::string& elements) { open("<menu name='root'>" + elements + "</menu><menu name='next'/>"); }

    void doAction(std::string_view action) {
        // Noted before it is acted on, so that "leave" stands ahead of whatever the page change
        // itself brings about.
        notes.emplace_back(action);
        if (action == "leave") {
            scene->showMenu("next");
        } else if (action.starts_with("toggle ")) {
            // For "toggle flag" the space is at 6, so the key is the text from 7 on, "flag". An
            // unset flag reads as false, and the first toggle sets it.
            const std::string key(action.substr(action.find(' ') + 1));
            vars.set(key, !vars.getBool(key));
        }
    }

    /// The parts that the scene draws, bottom first.
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const auto& entity : scene->layers().at(0)->entities()) {
            for (const auto& quad : dynamic_cast<zenth::SimpleQuadBatch&>(*entity->geometry).getQuads()) {
                // Rounding undoes the inexact division by the map's width, where cutting off could
                // land one part too low. Hidden quads keep their place in the list as "nothing",
                // so sizes and positions still count them.
                names.emplace_back(quad->visible ? PARTS.at(std::lround(quad->uvTLX * 100)) : "nothing");
            }
        }
        return names;
    }

    // In fractions of the screen measured from its middle, with x and y at the top left corner. A
    // quad itself holds its centre, which is why tests that read `thumbnails()` directly compare
    // centres.
    core::Rect firstQuad() const { return rectOf(*scene->uiBatch().getQuads().at(0)); }
    /// The level selector's thumbnails, badges after them.
    const std::vector<std::shared_ptr<zenth::SimpleQuad>>& thumbnails() const {
        return dynamic_cast<zenth::SimpleQuadBatch&>(*scene->layers().at(0)->entities().at(1)->geometry).getQuads();
    }
    std::shared_ptr<zenth::ZenthTexture> atlasTexture() const {
        // Looked up anew at each call, since the scene changes the material's texture when it
        // crops the atlas or brings the whole one back.
        return dynamic_cast<const zenth::TexturedMaterial&>(*scene->uiBatch().material).texture;
    }
    // Leaves the list empty, so the next check sees just what has happened since.
    std::vector<std::string> takeNotes() { return std::exchange(notes, {}); }

    // The order of these members matters: they are built from top to bottom, and later ones are
    // given earlier ones. `machine` refers into `engine`, `vars` needs `machine`, and `items`
    // needs `vars`, `assets` and `audio`.
    support::TestEngine engine;
    support::TestPlatform& machine = engine.platform;
    qmgameapi::QMGameAPI api{machine.log};
    GameVars vars{machine.stores, machine.log};
    AssetLibrary assets{machine.images(), machine.audio, machine.fonts(), machine.log};
    AudioManager audio{vars, assets};
    // The callback reaches `notes` and `scene`, which are declared further down. That holds
    // because it runs on a tap, long after the fixture is complete.
    InstanceFactory items{{vars, assets, audio, [this](std::string_view action) { doAction(action); }}};
    ScriptFactory scripts{machine.log};
    std::vector<std::string> notes;
    std::shared_ptr<PhotoshopMenuSystemScene> scene;
};

// `visible` names a flag and is no literal: "true" hides the item because no flag of that name is
// set, and "!False" shows it because the mark turns an unset flag round. A text such as "yes"
// counts as set. Apart from that attribute, a "menu-hide:" flag hides the part it names, and the
// quit button follows the host's configuration.
TEST_F(MenuScene, FlagsDecideWhichItemsShow) {
    vars.set("set", "yes");
    vars.set("menu-hide:c", true);
    api.config.showQuitButtons = true;
    const std::pair<std::string, bool> cases[] = {
        {"asset='a'", true},
        {"asset='a' visible='false'", false},
        {"asset='a' visible='true'", false},
        {"asset='a' visible='set'", true},
        {"asset='a' visible='!False'", true},
        {"asset='c'", false},
        {"asset='free_overlay'", false},
        {"asset='quit_button'", true},
        {"asset='more_games_button'", false},
    };
    for (const auto& [attributes, visible] : cases) {
        openRoot("<static " + attributes + "/>");
        EXPECT_EQ(shown().size(), visible ? 1U : 0U) << attributes;
    }
}

// Going root, next, next leaves root and next on the history, as a page reopened over itself
// counts too. Two steps back use them up and the third is refused. Had the rescale added an entry,
// the second step back would still show the empty page.
TEST_F(MenuScene, EveryPageLeftGoesOnTheHistoryAndARescaleAddsNone) {
    openRoot("<static asset='a'/>");
    scene->showMenu("next");
    scene->showMenu("next");
    scene->handleRescale();
    EXPECT_TRUE(scene->onBackButton());
    EXPECT_EQ(scene->currentMenu(), "next");
    EXPECT_TRUE(scene->onBackButton());
    EXPECT_THAT(shown(), ElementsAre("a"));
    EXPECT_FALSE(scene->onBackButton());
}

// Positions are fractions of the screen from its middle, so the same numbers hold on screens of
// different shapes: 200 of 1024 is 0.1953, less 0.5 gives -0.3047. Portrait divides by 600 across
// and 1024 down instead.
TEST_F(MenuScene, TheCanvasIsStretchedOverTheScreenEachAxisByItself) {
    // Part "b" lies at (200, 100) on the canvas and is 100 pixels square; the thumbnails are at their usual place.
    const struct {
        bool landscape;
        core::Size screen;
        core::Rect b;
        int thumbnail;
        core::Point centre;
    } cases[] = {
        {true,
         {1024, 600},
         {200.0 / 1024 - 0.5, 100.0 / 600 - 0.5, 100.0 / 1024, 100.0 / 600},
         0,
         {-0.393962, 0.018958}},
        {true,
         {800, 1200},
         {200.0 / 1024 - 0.5, 100.0 / 600 - 0.5, 100.0 / 1024, 100.0 / 600},
         0,
         {-0.393962, 0.018958}},
        {false,
         {2560, 1440},
         {200.0 / 600 - 0.5, 100.0 / 1024 - 0.5, 100.0 / 600, 100.0 / 1024},
         0,
         {-0.354167, -0.117432}},
        {false,
         {600, 1024},
         {200.0 / 600 - 0.5, 100.0 / 1024 - 0.5, 100.0 / 600, 100.0 / 1024},
         19,
         {0.3525, 0.358643}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        // The orientation is set before the page is opened, since the canvas and the thumbnails'
        // places depend on it.
        vars.set(keys::ORIENTATION, c.landscape ? "landscape" : "portrait");
        engine.resize(c.screen);
        openRoot("<button asset='b' action='hit'/><selectLevel/>");
        const core::Rect b = firstQuad();
        EXPECT_NEAR(b.x, c.b.x, 1e-12);
        EXPECT_NEAR(b.y, c.b.y, 1e-12);
        EXPECT_NEAR(b.width, c.b.width, 1e-12);
        EXPECT_NEAR(b.height, c.b.height, 1e-12);
        const auto& thumbnail = *thumbnails().at(c.thumbnail);
        EXPECT_NEAR(thumbnail.x, c.centre.x, 1e-6);
        EXPECT_NEAR(thumbnail.y, c.centre.y, 1e-6);

        // A press is taken where the picture shows: just inside its right edge, and not beyond its margin.
        const auto toStage = [&](double x, double y) {
            // Turns a fraction from the middle into pixels: -0.3047 on a screen 1024 wide becomes
            // 200.
            return core::Point{(x + 0.5) * c.screen.width, (y + 0.5) * c.screen.height};
        };
        // The miss comes first and leaves no note, so the single "hit" below must stem from the
        // second click.
        machine.click(toStage(b.right() + 0.011, b.centre().y));
        machine.click(toStage(b.right() - 0.001, b.centre().y));
        EXPECT_THAT(takeNotes(), ElementsAre("hit"));
    }
}

TEST_F(MenuScene, APageOverThePuzzleSoonHoldsOnlyItsPartsAndShowsTheSame) {
    // The table is red, and the two parts over the puzzle lie in the far corner, each in two colours.
    core::Image picture(1200, 700, 0xFFFF0000);
    picture.fillRect(1100, 600, 100, 100, 0xFF00FF00);
    picture.fillRect(1120, 620, 10, 60, 0xFF0000FF);
    // This pack replaces the atlas of the fixture. The knob is cut from (1110, 610) and the dial
    // from (1150, 650), both outside the table, so a page without the table can do with a small
    // corner of the picture.
    assets.registerPack({{{"menuAtlas.map", core::toBytes(":1200x700\n+uiX\n+uiY\ntable,0,0,1024,600,0,0\n"
                                                          "knob,1110,610,40,40,900,10\ndial,1150,650,40,40,960,10\n")},
                          {"menuAtlas.png", machine.images().encodePng(picture)}}});
    engine.resize({1024, 600});
    open(R"(<menu name="root"><static asset="table"/></menu>
            <menu name="over"><static asset="knob"/><button asset="dial" visible="false" name="dial"/></menu>)");
    const auto texture = [&] { return atlasTexture(); };
    // Right after the change the page still uses the whole picture. Cropping waits for the delay,
    // and this first image is what the cropped page is measured against.
    scene->showMenu("over");
    const core::Image whole = engine.render();
    EXPECT_EQ(texture()->width(), 1200);

    machine.runFor(PhotoshopMenuSystemScene::FITTING_DELAY);
    EXPECT_EQ(texture()->width(), 44) << "the knob and two texels round it";
    EXPECT_EQ(texture()->height(), 44);
    EXPECT_TRUE(engine.render() == whole);

    // A part from beyond what is held brings the whole picture back, and the page still shows the same.
    scene->getItemByName("dial")->show();
    EXPECT_EQ(texture()->width(), 1200);
    const core::Image both = engine.render();
    // The knob is drawn at (900, 10). Its pixel (5, 5) is plain green, while (15, 20) comes from
    // (1125, 630) in the picture, inside the blue stripe. Wrong coordinates after the change of
    // texture would move the stripe.
    EXPECT_EQ(both.pixel(905, 15), 0xFF00FF00U);
    EXPECT_EQ(both.pixel(915, 30), 0xFF0000FFU) << "the knob's stripe, where it was";
    machine.runFor(PhotoshopMenuSystemScene::FITTING_DELAY);
    // Knob and dial together reach from 1110 to 1190, which is 80, and two texels on each side
    // make 84.
    EXPECT_EQ(texture()->width(), 84);
    EXPECT_TRUE(engine.render() == both);

    scene->showMenu("root");
    // The table needs the whole picture, so it is back as soon as the page opens, without waiting
    // for the delay.
    EXPECT_EQ(texture()->width(), 1200);
    EXPECT_EQ(engine.render().pixel(500, 300), 0xFFFF0000U);
}

TEST_F(MenuScene, EveryFaceOfAPageOverThePuzzleShowsTheSameOnceItsAtlasIsCropped) {
    // The table is red; beyond it lie the faces of two toggles and a picture, each a colour of its own. The faces
    // that show first lie apart from the others.
    core::Image picture(1200, 700, 0xFFFF0000);
    // Together the faces span 1100 to 1190 across and 20 to 680 down, so a crop that holds them
    // all is still smaller than 1200 by 700. A crop made from the faces showing at first would
    // miss the top row.
    const std::pair<core::Point, core::Pixel> faces[] = {{{1100, 20}, 0xFF00FF00},
                                                         {{1150, 20}, 0xFFFFFF00},
                                                         {{1100, 640}, 0xFF0000FF},
                                                         {{1150, 640}, 0xFFFF00FF},
                                                         {{1100, 300}, 0xFF00FFFF}};
    for (const auto& [corner, colour] : faces) {
        picture.fillRect(static_cast<int>(corner.x), static_cast<int>(corner.y), 40, 40, colour);
    }
    assets.registerPack({{{"menuAtlas.map", core::toBytes(":1200x700\n+uiX\n+uiY\ntable,0,0,1024,600,0,0\n"
                                                          "a_on,1100,20,40,40,100,100\nb_on,1150,20,40,40,300,100\n"
                                                          "a_off,1100,640,40,40,100,100\nb_off,1150,640,40,40,300,100\n"
                                                          "sign,1100,300,40,40,500,100\n")},
                          {"menuAtlas.png", machine.images().encodePng(picture)}}});
    engine.resize({1024, 600});
    open(R"(<menu name="root"><static asset="table"/></menu>
            <menu name="over"><toggleButton on="a_on" off="a_off" linkage="a"/>
              <toggleButton on="b_on" off="b_off" linkage="b"/><static asset="sign" name="sign"/></menu>)");
    // Each step on the page, after the picture has been hidden, and what it then shows.
    const std::function<void()> steps[] = {
        [] {}, [&] { machine.click(core::Point{120, 120}); }, [&] { machine.click(core::Point{320, 120}); },
        [&] { scene->getItemByName("sign")->show(); }, [&] { machine.click(core::Point{120, 120}); }};
    const auto walk = [&](bool crop) {
        // Both flags are cleared before the page opens, because a toggle picks its face when it is
        // shown. Otherwise the second walk would start from the flags that the first one left.
        vars.set("a", false);
        vars.set("b", false);
        scene->showMenu("over");
        // Hidden before the crop, so that the crop has to allow for an item that shows later.
        scene->getItemByName("sign")->hide();
        if (crop) {
            machine.runFor(PhotoshopMenuSystemScene::FITTING_DELAY);
        }
        std::vector<core::Image> shownPixels;
        for (const auto& step : steps) {
            step();
            shownPixels.push_back(engine.render());
        }
        return shownPixels;
    };
    const std::vector<core::Image> whole = walk(false);
    EXPECT_EQ(atlasTexture()->width(), 1200);
    EXPECT_EQ(whole.at(1).pixel(120, 120), 0xFF00FF00U) << "the first toggle's on face";
    // Opening the page again for the second walk starts from the same state, so the images can be
    // compared step by step.
    const std::vector<core::Image> cropped = walk(true);
    EXPECT_LT(atlasTexture()->width(), 1200);
    EXPECT_LT(atlasTexture()->height(), 700) << "every face lies in what is kept";
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        EXPECT_TRUE(cropped.at(step) == whole.at(step)) << "step " << step;
    }
}

// The page "root" inserts "loop", which inserts "root" again. That is caught by name, although a
// layout is called "root" too, and the parts round it still show. `visible` on a layout hides
// nothing here, and "Button" is unknown because of its capital. The script's error comes before
// that of "nowhere", so the script is looked up when the page opens and not at the first frame.
TEST_F(MenuScene, FaultsInTheLayoutAreLoggedAndTheRestShows) {
    open(R"(<menu name="root" script="unknown">text<Button/><layout name="loop" visible="false"/>
                <layout name="absent"/><static asset="c"/></menu>
            <layout name="loop"><static asset="a"/><layout name="root"/><static asset="b"/></layout>
            <layout name="root"/>)");
    scene->showMenu("nowhere");
    machine.runFrames();
    EXPECT_THAT(shown(), ElementsAre("a", "b", "c"));
    // The failed change to "nowhere" kept the page and put nothing on the history.
    EXPECT_FALSE(scene->onBackButton());
    EXPECT_THAT(machine.log.errors,
                ElementsAre("ERROR: Unknown type Button", HasSubstr("\"root\" inserts itself"), HasSubstr("absent"),
                            HasSubstr("Unknown script"), HasSubstr("nowhere")));
    EXPECT_TRUE(machine.log.has("Skipping invalid script"));
}

// The exception leaves `showMenu` half way through the page: "a" is already there, "b" is never
// reached, and nothing is rolled back.
TEST_F(MenuScene, AMissingPartStopsTheLayoutWhereItIs) {
    open("<menu name='root'/><menu name='next'><static asset='a'/><static asset='x'/><static asset='b'/></menu>");
    EXPECT_THAT([&] { scene->showMenu("next"); }, testing::ThrowsMessage<MissingAsset>("Required asset x not found"));
    EXPECT_THAT(shown(), ElementsAre("a"));
}

// Scripts are queued when the page opens and created at the next frame, the page's own before that
// of the layout inside it. They are destroyed in the opposite order. "inner" never steps, because
// "leaver" changes the page first, and the new page's script is created within the same run of
// frames.
TEST_F(MenuScene, AScriptThatChangesThePageIsTheLastOfItsPageToStep) {
    open(R"(<menu name="root" script="leaver"><layout name="part"/></menu><layout name="part" script="inner"/>
            <menu name="next" script="outer"/>)");
    EXPECT_THAT(notes, IsEmpty());
    machine.runFrames();
    EXPECT_THAT(takeNotes(), ElementsAre("create leaver", "create inner"));
    machine.runFrames();
    EXPECT_THAT(takeNotes(), ElementsAre("destroy inner", "destroy leaver", "step leaver", "create outer"));

    // The rescale destroys "outer" and queues a new one for the rebuilt page. Going back before a
    // frame has run destroys that one as well, without a "create" in between.
    scene->handleRescale();
    EXPECT_TRUE(scene->onBackButton());
    EXPECT_THAT(takeNotes(), ElementsAre("destroy outer", "destroy outer")) << "the second was only queued";
    EXPECT_EQ(scene->currentMenu(), "root");
    EXPECT_FALSE(scene->onBackButton());
}

TEST_F(MenuScene, AButtonIsHitByAPressAndAReleaseInsideItsMargin) {
    openRoot("<button asset='a' action='first'/><button asset='b' action='second'/>");
    const core::Rect atRest = firstQuad();
    EXPECT_NEAR(atRest.y, 100.0 / 600 - 0.5, 1e-12);

    machine.press(ON_A);
    // A pressed button moves 0.002 of the screen to the right, and the release puts it back even
    // where it is no hit.
    EXPECT_NEAR(firstQuad().x, atRest.x + 0.002, 1e-12);
    machine.release(ON_B);
    EXPECT_EQ(firstQuad(), atRest);
    // On a screen 1024 wide, 11 pixels beyond the edge at 100 are 0.0107 and 10 pixels are 0.0098,
    // so a margin of 0.01 lies between this miss and the hit below.
    machine.click(core::Point{111, 150});
    machine.press(ON_A);
    machine.stage().cancelPointers();
    EXPECT_THAT(notes, IsEmpty());

    machine.click(core::Point{110, 150});
    // The pointers are not told apart. The release over "b" lets go of both buttons and hits the
    // one beneath it, so the later release over "a" finds nothing pressed and adds no third note.
    machine.press(ON_A, 1);
    machine.press(ON_B, 2);
    machine.release(ON_B, 2);
    machine.release(ON_A, 1);
    EXPECT_THAT(notes, ElementsAre("first", "second"));
}

// The four buttons lie on the same spot. The second has no action and leaves no note, and the
// third clears the page during the release, so the fourth must not be hit any more.
TEST_F(MenuScene, OverlappingButtonsAreHitUntilOneClearsThePage) {
    openRoot(
        "<button asset='a' action='first'/><button asset='a'/><button asset='a' action='leave'/>"
        "<button asset='a' action='late'/>");
    machine.click(ON_A);
    EXPECT_THAT(notes, ElementsAre("first", "leave"));
}

// Showing twice equals showing once: one tap gives one note and the quad appears once. The button
// was first in the layout but ends up above "b", since an item shown again is added at the end.
TEST_F(MenuScene, AHiddenButtonTakesNoTapAndReturnsOnTop) {
    openRoot("<button asset='a' name='it' action='hit'/><static asset='b'/>");
    MenuItemBase& button = *scene->getItemByName("it");
    button.hide();
    machine.click(ON_A);
    button.show();
    button.show();
    machine.click(ON_A);
    EXPECT_THAT(notes, ElementsAre("hit"));
    EXPECT_THAT(shown(), ElementsAre("b", "a"));
}

TEST_F(MenuScene, AToggleReadsItsFlagWhenShownAndWhenTapped) {
    openRoot("<toggleButton on='a' off='b' linkage='flag'/>");
    EXPECT_THAT(shown(), ElementsAre("b"));
    // The off face "b" is showing at 200, yet a tap at 50 counts, because that is where the on
    // face lies.
    machine.click(ON_A);
    EXPECT_THAT(shown(), ElementsAre("a"));
    // Setting the flag from outside changes nothing on the page, even after a frame. The toggle
    // does not watch its flag.
    vars.set("flag", false);
    machine.runFrames();
    EXPECT_THAT(shown(), ElementsAre("a"));
}

TEST_F(MenuScene, AToggleFirstShownLateTakesItsFaceFromItsFlagThen) {
    openRoot("<toggleButton name='it' on='a' off='b' linkage='flag' visible='false'/>");
    MenuItemBase& toggle = *scene->getItemByName("it");
    // Hiding what is already hidden must do no harm, and must not settle the face before the first
    // `show`.
    toggle.hide();
    EXPECT_THAT(shown(), IsEmpty());
    vars.set("flag", "false");
    toggle.show();
    EXPECT_THAT(shown(), ElementsAre("a")) << "a text is a set flag";
}

TEST_F(MenuScene, AProgressBarGrowsFromItsLeftEdge) {
    openRoot("<progressBar asset='b' linkage='done'/>");
    // The order matters: "soon" is no number, so the bar keeps the 25 of the step before. Values
    // outside 0 to 1 are held to the ends, and an unset one gives an empty bar.
    const std::pair<Value, double> steps[] = {{Value(), 0}, {0.25, 25}, {"soon", 25}, {1.7, 100}, {-0.2, 0}};
    for (const auto& [value, width] : steps) {
        vars.set("done", value);
        machine.runFrames();
        EXPECT_NEAR(firstQuad().width * 1024, width, 1e-9) << value.toText();
        // The width changes while the left edge stays at 200, so the quad's centre has to move
        // along with it.
        EXPECT_NEAR((firstQuad().x + 0.5) * 1024, 200, 1e-9);
    }
}

TEST_F(MenuScene, TheWinPageShowsTheBannerOfTheDifficultyJustFinished) {
    scripts.add<WinPageScript>("winPage", std::cref(vars));
    // The difficulty is compared with its case, so "Hard" falls back to the easy banner, as an
    // unset one does.
    const std::pair<Value, std::string> cases[] = {{"expert", "expert_win"}, {"hard", "hard_win"},
                                                   {"medium", "medium_win"}, {"easy", "easy_win"},
                                                   {"Hard", "easy_win"},     {Value(), "easy_win"}};
    for (const auto& [difficulty, banner] : cases) {
        vars.set(keys::DIFFICULTY, difficulty);
        open(R"(<menu name="root" script="winPage"><static asset="expert_win"/><static asset="hard_win"/>
                <static asset="medium_win"/><static asset="easy_win"/><static asset="a"/></menu>)");
        machine.runFrames();
        // The banner is listed before "a" in the layout but drawn after it, so it was hidden first
        // and then shown again.
        EXPECT_THAT(shown(), ElementsAre("a", banner)) << difficulty.toText();
    }
}

TEST_F(MenuScene, TheAdvertLayoutIsHiddenWhileTheHostCannotShowItsBox) {
    scripts.add<AdvertBoxScript>("advertBox", std::ref(api), std::cref(machine.log));
    open(R"(<menu name="root"><layout name="advert"/><static asset="a"/></menu>
            <layout name="advert" script="advertBox"><static asset="b" name="adBox"/>
              <static asset="ad_placeholder" name="adPlaceholder" visible="false"/>
              <button asset="c" name="nextAdvert"/></layout>)");
    // Nothing is hidden before the script has run its first frame. After it, the layout's own
    // parts are gone and "a", which belongs to the page, stays.
    EXPECT_THAT(shown(), ElementsAre("b", "c", "a"));
    machine.runFrames();
    EXPECT_THAT(shown(), ElementsAre("a"));
    EXPECT_TRUE(machine.log.has("Error - disabling ad system"));
    EXPECT_FALSE(machine.log.has("Even more error :("));
}

// The distance is five screen pixels and does not scale with the canvas, while the box does. A box
// 100 high gives a field of 90 and letters of 63, which is 0.7 of the field.
TEST_F(MenuScene, TheNewsletterFieldLiesFivePixelsInsideItsBox) {
    scripts.add<EmailSubmitterScript>("emailSubmitter", std::ref(vars), std::ref(api.gamedata),
                                      std::cref(machine.fonts()));
    open(R"(<menu name="root" script="emailSubmitter"><static asset="b" name="textBox" group="collect"/>
            <button asset="c" name="submitButton" group="collect"/><static asset="a" group="thanks"/></menu>)");
    machine.runFrames();
    // The "thanks" group is hidden by the script, so "a" is missing here.
    EXPECT_THAT(shown(), ElementsAre("b", "c"));

    const auto& field = dynamic_cast<const platform::TextField&>(*scene->game->root()->children().at(0));
    const core::Size screen = scene->screenSize();
    const core::Rect box{200 * screen.width / 1024, 100 * screen.height / 600, 100 * screen.width / 1024,
                         100 * screen.height / 600};
    EXPECT_NEAR(field.position().x, box.x + 5, 1e-9);
    EXPECT_NEAR(field.position().y, box.y + 5, 1e-9);
    EXPECT_NEAR(field.size().width, box.width - 10, 1e-9);
    EXPECT_NEAR(field.size().height, box.height - 10, 1e-9);
    EXPECT_NEAR(field.format().size, 0.7 * (box.height - 10), 1e-9);
    EXPECT_EQ(field.format().colour, 0U);
}

TEST_F(MenuScene, TheSelectorShowsLocksAndBadgesAndStartsOnlyOpenPictures) {
    // Three of these values are above zero, but two badges show: the fifth picture is locked and
    // gets none for its 3. The scene count is a text on purpose and must still be read as five.
    Value::List badges{5, 0, 3, -1, 3};
    badges.resize(20, -1);
    vars.set(keys::BADGE_STATES, badges);
    vars.set(keys::SCENE_COUNT, "5");
    vars.set(keys::UNLOCK_PROGRESS, 3);
    // The selector takes no notice of `visible`, so it appears even with "false".
    openRoot("<selectLevel visible='false'/>");
    EXPECT_THAT(shown(), ElementsAre("thumb_0", "thumb_1", "thumb_2", "nothing", "locked", "star_hard", "star_easy"));

    // The first click starts picture 1. The click at (100, 400) and the press that is let go
    // elsewhere select nothing, and the three together play one sound.
    machine.click(core::Point{400, 300});
    machine.click(core::Point{100, 400});
    machine.press({100, 300});
    machine.release(ON_NOTHING);
    EXPECT_THAT(notes, ElementsAre("selectJigsaw 1"));
    EXPECT_EQ(machine.audio.played.size(), 1U);

    scene->showMenu("next");
    // The spot that started a picture before is dead once the page has gone, so the selector gives
    // up its hit areas with it.
    machine.click(core::Point{400, 300});
    EXPECT_EQ(notes.size(), 1U);
    EXPECT_THAT(shown(), IsEmpty());
}

// An unset count and a count of zero both mean 20. A negative one gives no pictures and one beyond
// 8192 is held there, and both of these are logged; 8192 itself is still accepted quietly.
TEST_F(MenuScene, TheSelectorShowsEveryPictureOfItsCountWithinWhatItCanDraw) {
    vars.set(keys::ORIENTATION, "portrait");
    const struct {
        Value sceneCount;
        std::size_t thumbnails;
        const char* logged;
    } cases[] = {{Value(), 20, nullptr},      {0, 20, nullptr},      {25, 25, nullptr},
                 {-3, 0, "sceneCount of -3"}, {8192, 8192, nullptr}, {"2000000000", 8192, "sceneCount of 2000000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneCount.toText());
        vars.set(keys::SCENE_COUNT, c.sceneCount);
        machine.log.errors.clear();
        openRoot("<selectLevel/>");
        EXPECT_EQ(thumbnails().size(), c.thumbnails);
        if (c.logged) {
            EXPECT_THAT(machine.log.errors, ElementsAre(HasSubstr(c.logged)));
        } else {
            EXPECT_THAT(machine.log.errors, IsEmpty());
        }
    }
    // With 25 pictures the grid stays 5 x 4, and the fifth row continues below the area, which ends at 963.
    vars.set(keys::SCENE_COUNT, 25);
    openRoot("<selectLevel/>");
    const auto& first = *thumbnails().at(0);
    const auto& belowIt = *thumbnails().at(20);
    EXPECT_DOUBLE_EQ(belowIt.x, first.x);
    // Rows in the 5 x 4 grid lie 162.5 apart, a cell of 157.5 and a gap of 5, and the first starts
    // at 313. The fifth then starts at 313 + 4 * 162.5 = 963. A thumbnail's y is its centre, so
    // half the height is taken off.
    EXPECT_NEAR(belowIt.y - belowIt.height / 2, 963.0 / 1024 - 0.5, 1e-12);
    EXPECT_NEAR(belowIt.height, first.height, 1e-12);
}

// A release runs through the areas in the order they were added, and handlers may change who takes
// part while it runs. An area hears that it is up before it hears of a hit, and hears of a hit
// only if the release was inside.
TEST(HitAreas, AnAreaTakesPartWhileItsHandleLasts) {
    HitAreas areas;
    std::vector<std::string> heard;
    SimpleHitArea first;
    SimpleHitArea second;
    core::Handle firstHandle;
    core::Handle secondHandle;
    for (auto [area, name] : {std::pair{&first, "first"}, std::pair{&second, "second"}}) {
        area->rect = {0, 0, 1, 1};
        area->onUp = [&heard, name] { heard.push_back(std::string("up ") + name); };
        area->onHit = [&heard, name] { heard.push_back(std::string("hit ") + name); };
    }
    // Replaces the handler from the loop with one that takes the second area out in the middle of
    // the release. The second was pressed too, yet hears neither up nor hit.
    first.onHit = [&] {
        heard.emplace_back("hit first");
        secondHandle.cancel();
    };
    firstHandle = areas.add(first);
    secondHandle = areas.add(second);
    areas.press({0.5, 0.5});
    areas.release({0.5, 0.5});
    EXPECT_THAT(heard, ElementsAre("up first", "hit first")) << "the second left during the release";

    heard.clear();
    secondHandle = areas.add(second);
    areas.press({0.5, 0.5});
    // Dropping the handle is enough to leave. The area keeps the pressed state it had, since
    // nobody tells it about the release.
    firstHandle = {};
    areas.release({2, 0.5});
    EXPECT_THAT(heard, ElementsAre("up second"));
    EXPECT_TRUE(first.down()) << "an area that has left hears no more";

    // Clearing also ends the handles that are still held, so cancelling or dropping them later
    // concerns nothing in the list.
    areas.clear();
    areas.press({0.5, 0.5});
    EXPECT_FALSE(second.down());
    EXPECT_FALSE(secondHandle.active());
}

// A cell is its share of the area less a gap of 5. The portrait area is 530 by 650, so 12 pictures
// in 4 columns and 3 rows get 530 / 4 - 5 = 127.5 and 650 / 3 - 5 = 211.667. With 15, the height
// is that of three and a half rows, 650 / 3.5 - 5 = 180.714. Landscape has 961 by 295, and 13
// pictures already take 6 columns and 4 rows.
TEST(ThumbnailGrid, SharesItsAreaByTheNumberOfPictures) {
    const struct {
        bool landscape;
        int count;
        core::Size cell;
    } cases[] = {{false, 12, {127.5, 211.667}}, {false, 14, {127.5, 157.5}},  {false, 15, {101, 180.714}},
                 {false, 17, {101, 157.5}},     {true, 12, {235.25, 93.333}}, {true, 13, {155.167, 68.75}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const core::Rect cell = ThumbnailGrid(DesignCanvas(c.landscape), c.count).cell(0);
        EXPECT_NEAR(cell.width * DesignCanvas(c.landscape).width, c.cell.width, 1e-3);
        EXPECT_NEAR(cell.height * DesignCanvas(c.landscape).height, c.cell.height, 1e-3);
    }
    const core::Point last = ThumbnailGrid(DesignCanvas(false), 20).cell(19).centre();
    EXPECT_NEAR(last.x, 0.3525, 1e-6);
    EXPECT_NEAR(last.y, 0.358643, 1e-6);
    // Given a corner of its own, the grid starts there: (512, 300) is the middle of the landscape
    // canvas and so the zero of the fractions.
    EXPECT_EQ(ThumbnailGrid(DesignCanvas(true), 20, core::Point{512, 300}).cell(0).topLeft(), core::Point());
}

// The width is a quarter of the cell's in fractions, about 72 pixels on a screen 1900 wide. The
// height must be the same in pixels, so its fraction is 72 / 500. A quarter of the badge sticks
// out to the right and at the top.
TEST(ThumbnailGrid, ABadgeIsSquareOnAnyScreenAndOverhangsItsCorner) {
    const ThumbnailGrid grid(DesignCanvas(true), 20);
    const core::Rect badge = grid.badge(7, {1900, 500});
    EXPECT_DOUBLE_EQ(badge.width, grid.cell(7).width / 4);
    EXPECT_DOUBLE_EQ(badge.width * 1900, badge.height * 500);
    EXPECT_NEAR(badge.right() - grid.cell(7).right(), badge.width / 4, 1e-12);
    EXPECT_NEAR(grid.cell(7).y - badge.y, badge.height / 4, 1e-12);
}

// The picture keeps its shape and grows until the width less 18 or the height stops it. At 600 by
// 1024 the width does, and the tray gets the rest, 1024 - 10 - 799.28 = 214.72. At 768 by 1024 the
// tray is down to 122 and the height decides, so the picture stays narrower than the screen.
// Landscape does the same with a tray of 71.
TEST(PictureFit, LeavesTheTrayWhatThePictureDoesNotNeed) {
    const struct {
        core::Size screen;
        bool landscape;
        core::Size picture;
        double tray;
    } cases[] = {{{600, 1024}, false, {582, 799.28}, 214.72},
                 {{768, 1024}, false, {649.5146, 892}, 122},
                 {{1024, 600}, true, {1006, 471.5625}, 118.4375},
                 {{2000, 600}, true, {1107.2, 519}, 71}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width);
        const PictureFit fit(c.screen, c.landscape);
        EXPECT_NEAR(fit.picture.width, c.picture.width, 1e-4);
        EXPECT_NEAR(fit.picture.height, c.picture.height, 1e-4);
        EXPECT_NEAR(fit.traySize, c.tray, 1e-4);
    }
}

}  // namespace
}  // namespace jigsaw
