/*
 * Checks the order in which a game calls its scenes, and how it behaves when a hook changes or
 * disposes the game that is calling it. Scenes write their hooks into a diary shared with the
 * fixture, and a test compares what was written since its last look. Reactions attached to a hook
 * run inside it, in the middle of the game's own loop. Further tests cover entity removal,
 * screenshots, debug rectangles, a platform without a GPU and the reading of texture maps.
 */
#include <cmath>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine_support/Pixels.h"
#include "engine_support/TestEngine.h"
#include "platform/ImageCodec.h"
#include "zenth/primitives/TextureAtlas.h"

namespace zenth {
namespace {

using namespace support;
using testing::ElementsAre;
using testing::IsEmpty;

/// Writes each hook into a diary, and may react to one.
class DiaryScene final : public OpenScene {
public:
    // Keeps a reference, and the destructor writes too, so the diary must outlive the scene.
    DiaryScene(std::string name, std::vector<std::string>& diary) : _name(std::move(name)), _diary(diary) {}
    ~DiaryScene() override { note("destroyed"); }

    void enter() override { note("enter"); }
    void leave() override { note("leave"); }
    void update() override { note("update"); }
    void onMouseDown(double x, double y) override { note(fmt::format("down {} {}", x, y)); }
    void onMouseUp(double /*x*/, double /*y*/) override { note("up"); }
    void onTouchDown(int id, double /*x*/, double /*y*/) override { note(fmt::format("touch {}", id)); }
    void onTouchMove(int id, double /*x*/, double /*y*/) override { note(fmt::format("slide {}", id)); }
    void onTouchUp(int id, double /*x*/, double /*y*/) override { note(fmt::format("lift {}", id)); }
    bool onBackButton() override { return note("back"), true; }

    // Keyed by the hook's text without the scene's name, numbers included, as in "touch 1". A
    // reaction stays and runs again each time its hook is called.
    std::map<std::string, std::function<void()>> reactions;

private:
    void init() override { note("init"); }

    // Writes the hook before its reaction and "went on" after it, so what the reaction causes
    // appears between the two. A reaction that throws leaves no "went on".
    void note(const std::string& hook) {
        _diary.push_back(_name + " " + hook);
        if (reactions.contains(hook)) {
            reactions[hook]();
            _diary.push_back(_name + " went on");
        }
    }

    std::string _name;
    std::vector<std::string>& _diary;
};

class Game : public testing::Test {
protected:
    std::shared_ptr<DiaryScene> make(const std::string& name) { return std::make_shared<DiaryScene>(name, _diary); }

    /// The list is the scene's only owner.
    DiaryScene& append(const std::string& name) {
        // The local pointer ends with this call, so the returned reference is good only while the
        // game keeps the scene. Clearing the diary drops the entries of earlier scenes as well.
        const auto scene = make(name);
        engine.game.appendScene(scene);
        _diary.clear();
        return *scene;
    }

    // Empties the diary as it reads it, so each expectation sees only what came since the last
    // one.
    std::vector<std::string> heard() { return std::exchange(_diary, {}); }

    // Declared before the engine and so destroyed after it: scenes that die with the engine still
    // write here.
    std::vector<std::string> _diary;
    TestEngine engine{core::Size{200, 100}};
    BareGame& game = engine.game;
};

TEST_F(Game, ScenesAreSetUpOnceAndEnteredAtEachAdd) {
    const auto a = make("a");
    game.appendScene(a);
    game.prependScene(a);
    game.prependScene(make("b"));
    // Adding `a` a second time while it is in the list causes neither a set-up nor another enter.
    EXPECT_THAT(heard(), ElementsAre("a init", "a enter", "b init", "b enter"));

    EXPECT_TRUE(game.offerBackButton());
    engine.show(a);
    game.removeScene(*a);
    game.removeScene(*a);
    // Only the front scene, b, hears the back button, as it accepts it. Showing `a` makes it leave
    // and enter again without a second set-up. b dies because the list was its only owner, and the
    // second removal of `a` does nothing.
    EXPECT_THAT(heard(), ElementsAre("b back", "b leave", "a leave", "a enter", "b destroyed", "a leave"));
}

TEST_F(Game, ASceneWhoseSetUpFailsStaysOutAndMayTryAgain) {
    const auto a = make("a");
    a->reactions["init"] = [] { throw std::runtime_error("no"); };
    EXPECT_THROW(game.appendScene(a), std::runtime_error);
    EXPECT_THAT(game.getScenes(), IsEmpty());

    a->reactions.clear();
    game.appendScene(a);
    EXPECT_THAT(heard(), ElementsAre("a init", "a init", "a enter"));
}

TEST_F(Game, OnlyScenesThatHeardAPressHearOfReleases) {
    const DiaryScene& a = append("a");
    engine.platform.press({30, 40});
    EXPECT_TRUE(a.mouseDown);
    EXPECT_THAT(heard(), ElementsAre("a down 30 40"));
    // Joins between press and release, so it must not hear the release.
    append("b");
    engine.platform.release({30, 40});
    EXPECT_FALSE(a.mouseDown);
    EXPECT_THAT(heard(), ElementsAre("a up"));

    engine.platform.press({1, 1}, 7);
    engine.platform.move({2, 2}, 7);
    // Cancelling ends the open touch as a release would: both scenes hear a lift.
    engine.platform.stage().cancelPointers();
    EXPECT_THAT(heard(), ElementsAre("a touch 7", "b touch 7", "a slide 7", "b slide 7", "a lift 7", "b lift 7"));
}

TEST_F(Game, ASceneMayReplaceTheListFromItsOwnHooks) {
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"touch 1", [&] { engine.platform.press({1, 1}, 1); }},
        {"update", [&] { engine.platform.runFrames(); }},
    };
    for (const auto& [hook, happen] : cases) {
        // Showing an empty scene replaces the list and removing it leaves none. What the last
        // round's c writes on its way out is cleared by append.
        game.removeScene(engine.showEmptyScene());
        append("a").reactions[hook] = [&] { game.setScene(make("c")); };
        append("b");
        happen();
        // b never hears the touch or the update, as it left the list before its turn. `a` is
        // destroyed only after its hook has returned, so the hook can finish on a living object.
        EXPECT_THAT(heard(), ElementsAre("a " + hook, "a leave", "b leave", "c init", "c enter", "a went on",
                                         "a destroyed", "b destroyed"));
    }
}

TEST_F(Game, ASceneAddedDuringTheUpdateIsDrawnInThatFrame) {
    DiaryScene& menu = append("menu");
    EXPECT_TRUE(shows(engine.render(), {{5, 5, 0x1A1F29}}));
    menu.reactions["update"] = [&] {
        game.prependScene(make("play"));
        game.getScenes().front()->backgroundColourRed = 1;
    };
    // The front scene's background fills the screen: red is 0xFF from the new scene, while green
    // and blue keep the default 1F and 29.
    EXPECT_TRUE(shows(engine.render(), {{5, 5, 0xFF1F29}}));
}

TEST_F(Game, ABehaviourMayRemoveEntitiesWhileTheyAreUpdated) {
    struct Running final : Behaviour {
        explicit Running(std::function<void()> action) : run(std::move(action)) {}
        void update() override { run(); }
        std::function<void()> run;
    };
    DisplayList& layer = engine.showEmptyScene().newLayer();
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i) {
        layer.add(nullptr)->addBehaviour(std::make_shared<Running>([&, i] {
            // The first behaviour removes entities 0 and 1, its own among them, and must still
            // live to record its number. Entity 1 is skipped, and entity 2 finds itself alone and
            // removes nothing.
            while (layer.entities().size() > 1) {
                layer.removeChild(layer.entities().front());
            }
            ran.push_back(i);
        }));
    }
    engine.platform.runFrames();
    EXPECT_THAT(ran, ElementsAre(0, 2));
}

TEST_F(Game, DisposingInMidEventSilencesEverythingAndGivesTheGpuUp) {
    append("a").reactions["update"] = [&] { game.dispose(); };
    append("b");
    engine.platform.runFrames(2);
    engine.platform.click({1, 1});
    game.start();
    engine.platform.runFrames();
    // b hears nothing at all, and neither the later frames, the click nor start() bring the game
    // back.
    EXPECT_THAT(heard(), ElementsAre("a update", "a went on"));
    EXPECT_EQ(engine.platform.gpu.context(), nullptr);
    EXPECT_THAT(engine.platform.log.errors, IsEmpty());
}

TEST_F(Game, OffersOneScreenshotOfAStillFrame) {
    engine.showEmptyScene().backgroundColourGreen = 1;
    // Lets the picture come to rest first, so the screenshot has to work without a change in the
    // scene.
    engine.platform.runFrames(2);
    game.requestScreenshot();
    engine.platform.runFrames(2);

    ASSERT_EQ(engine.platform.dialogs.saved.size(), 1U);
    const auto& [name, png] = engine.platform.dialogs.saved[0];
    EXPECT_EQ(name, "screen.png");
    EXPECT_TRUE(engine.platform.images().decode(png, {"the screenshot"}) == core::Image(200, 100, GREEN));
}

TEST_F(Game, DebugRectanglesLastUntilTheSceneChanges) {
    engine.showEmptyScene();
    game.drawDebugRect({10, -20, 40, 30});
    EXPECT_TRUE(shows(engine.render(), {{110, 45, 0x808000}, {115, 55, BLACK}}));
    engine.showEmptyScene();
    EXPECT_TRUE(shows(engine.render(), {{110, 45, BLACK}}));
}

TEST(GameWithoutGpu, FailsWithAMessage) {
    TestPlatform platform;
    // Set before the game exists, so its request for a context fails. The failure reaches the
    // application as a message, and no frame is counted.
    platform.gpu.available = false;
    BareGame game(platform.platform());
    platform.stage().addChild(game.root());
    platform.runFrames();
    EXPECT_THAT(platform.application.failure.value_or(""), testing::HasSubstr("whilst requesting the 3d context"));
    EXPECT_EQ(game.stats().frames, 0);
}

TEST(TextureMaps, ReadPaddedRowsExtraColumnsAndALateSize) {
    const TextureAtlas atlas(
        ":1x1\n  # a comment\nearly,1,2,3,4,5\n+uiX\r\n+uiY\n my part , 100, 0x32, 200px, 100.7, -8\r\n"
        "twice,0,0,1,1\ntwice,0,0,2,2\nshort,5\n:1000x500");
    const TextureAtlasPart& part = *atlas.getTexture("mypart");
    // The last size line holds for all rows. `0x32` is 50 and `200px` is 200, so the sides are 100
    // / 1000, 300 / 1000, 50 / 500 and (50 + 100) / 500. Spaces in the name are dropped.
    EXPECT_THAT((std::vector{part.uvL, part.uvR, part.uvT, part.uvB}), ElementsAre(0.1, 0.3, 0.1, 0.3));
    EXPECT_EQ(part.extendedField("uiX"), -8);
    // The row ends before this column, so the field is NaN. The extra number of `early` is
    // ignored, as no column was declared by then.
    EXPECT_TRUE(std::isnan(part.extendedField("uiY")));
    EXPECT_THAT(atlas.getTexture("early")->extendedFields, IsEmpty());
    EXPECT_EQ(atlas.getTexture("twice")->nativeWidth, 2);
    EXPECT_EQ(atlas.getTexture("absent"), nullptr);
    // Four names but five rows: the count includes both rows of `twice`, while a lookup finds the
    // later one. Missing numbers are written as NaN.
    EXPECT_THAT(atlas.toString(),
                testing::AllOf(testing::StartsWith("TextureAtlas: 5 textures\nTextureAtlasPart: early 3x4\n"),
                               testing::HasSubstr("mypart 200x100"), testing::EndsWith("short NaNxNaN")));
}

}  // namespace
}  // namespace zenth
