/*
 * Plays jigsaw pictures of different kinds from scene files written in the tests and checks the
 * pixels that come out. A test registers its files, `play` writes the scene file and `show` makes
 * the picture and spreads its texture over a small screen, and `after` moves it on by a number of
 * frames and returns the last one. Colours at chosen points, positions of marks, texture counts
 * and the log then tell what the picture did. The first test reads a scene definition alone and
 * needs no engine.
 */
#include <algorithm>
#include <cmath>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine_support/Pixels.h"
#include "engine_support/TestEngine.h"
#include "jigsaw/cutting/JigsawSlicer.h"
#include "jigsaw/pictures/JigsawTexturedMaterial.h"
#include "jigsaw/pictures/LivePictureFactory.h"
#include "jigsaw/pictures/SceneDefinition.h"
#include "jigsaw/state/AssetLibrary.h"
#include "jigsaw/state/GameVars.h"
#include "platform/ImageCodec.h"
#include "platform/io/Pack.h"
#include "zenth/materials/TexturedMaterial.h"
#include "zenth/primitives/Quad.h"
#include "zenth/primitives/SimpleQuadBatch.h"

namespace jigsaw {
namespace {

using namespace support;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(SceneXml, ReadsLayersItemsAndCutsWithTheirDefaults) {
    // Attribute names are read without regard to case, but values are not: "RippleSpeed" is found
    // as "ripplespeed", while "Alpha" is no known blend mode. A number is read as far as it goes,
    // so "12th" is 12, and "wide" becomes NaN rather than the default of 1. The layer inside
    // `group` is not counted, since only direct children are.
    const auto scene = SceneDefinition::parse(R"(<any name="n">
        <layer sequence="12th" quality="high" blendmode="screen" RippleSpeed="2">
          <item type="t" x="0.25" width="wide" definition="d" filter="f"/><other/>
        </layer>
        <layer quality="low" blendmode="Alpha"><item/></layer>
        <group><layer/></group>
        <cut difficulty="2"><generateNormalisedGrid width="3" height="2"/><twist/><messUpGrid distance="0.01"/></cut>
      </any>)")
                           .value();
    ASSERT_EQ(scene.layers.size(), 2U);
    // The list itself holds both layers, and `getLayers` leaves one of them out.
    ASSERT_EQ(scene.getLayers().size(), 1U);
    const auto& high = scene.layers[0];
    EXPECT_EQ(high.sequence, 12);
    EXPECT_EQ(high.blendMode, zenth::RenderSettingsBlending::SCREEN);
    EXPECT_EQ(high.vars.at("ripplespeed"), "2");
    ASSERT_EQ(high.items.size(), 1U);
    const auto& item = high.items[0];
    EXPECT_THAT((std::vector{item.x, item.y, item.width, item.height}), ElementsAre(0.25, 0, testing::IsNan(), 1));
    EXPECT_EQ(item.definition, "d");
    EXPECT_EQ(scene.layers[1].blendMode, zenth::RenderSettingsBlending::NO_BLEND);
    EXPECT_EQ(scene.layers[1].items[0].definition, std::nullopt);

    JigsawSlicer slicer(Random{1});
    RecordingLog log;
    // Without a difficulty there is no cut to fall back on, as the one in the file is for
    // difficulty 2. Its 3 by 2 grid gives 6 cells, and the unknown step is logged while the others
    // still run.
    EXPECT_EQ(scene.getCut(), nullptr);
    scene.getCut(2)->applyToSlicer(slicer, log);
    EXPECT_EQ(slicer.getCells().size(), 6U);
    EXPECT_THAT(log.lines, ElementsAre("Unknown operation: twist"));
}

/// The mean position of the pixels that differ from `background`.
core::Point centreOfMarks(const core::Image& image, core::Pixel background) {
    core::Point sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                sum = sum + core::Point{1.0 * x, 1.0 * y};
                ++count;
            }
        }
    }
    // With no differing pixel this is zero times infinity, which is NaN, so a comparison with the
    // result fails instead of passing by chance.
    return sum * (1.0 / count);
}

/// Shows a picture's texture over a whole screen of 200 by 100, on a yellow that must never show through.
class Pictures : public testing::Test {
protected:
    Pictures() {
        vars.set(keys::ORIENTATION, "landscape");
        add("quarters.png", quartersImage());
        add("blue.png", plainImage(BLUE));
    }

    // A file registered later takes the place of an earlier one of the same name, which lets
    // `play` rewrite the scene file again and again within a test.
    void add(const std::string& name, std::string_view text) { assets.registerPack({{{name, core::toBytes(text)}}}); }
    void add(const std::string& name, const core::Image& image) {
        assets.registerPack({{{name, platform.images().encodePng(image)}}});
    }

    void play(std::string_view type, std::string_view layers) {
        add("scene4.xml", fmt::format(R"(<jigsawScene name="s" type="{}">{}</jigsawScene>)", type, layers));
        show();
    }

    void show() {
        // The picture is for level 4, hence the name "scene4.xml" and the key "level.4.type".
        picture = LivePictureFactory(
                      {assets, vars, platform.images(), platform.loop, platform.random, engine.game.particleLibrary()})
                      .create(context, 4, 100, 50);
        scene = &engine.showEmptyScene();
        scene->backgroundColourRed = scene->backgroundColourGreen = 1;
        // The picture's own layers go in first, so that its texture is ready by the time the quad
        // added below shows it.
        for (const auto& layer : picture->getLayers()) {
            scene->addLayer(layer);
        }
        const auto material = zenth::TexturedMaterial::createFromTexture(picture->getTexture(), context);
        scene->newLayer({.blending = zenth::RenderSettingsBlending::ALPHA, .skipMatrices = true})
            .add(std::make_shared<zenth::Quad>(context, 1, 1, material));
    }

    /// Only the last frame is drawn.
    core::Image after(int frames) {
        // While the game is stopped, the frames in between move time on without drawing. The
        // picture gets one update for each frame counted, and as it keeps its state, calls add up:
        // `after(19)` and then `after(38)` end at frame 57.
        engine.game.stop();
        for (int i = 0; i < frames; ++i) {
            picture->update();
            if (i + 1 < frames) {
                platform.runFrames();
            }
        }
        engine.game.start();
        return engine.render();
    }

    static constexpr const char* BLUE_LAYER =
        R"(<layer quality="high"><item type="texturedquad" texture="blue.png"/></layer>)";

    TestEngine engine{core::Size{200, 100}};
    TestPlatform& platform = engine.platform;
    zenth::ContextManager& context = engine.context();
    GameVars vars{platform.stores, platform.log};
    AssetLibrary assets{platform.images(), platform.audio, platform.fonts(), platform.log};
    std::unique_ptr<IJigsawTexture> picture;
    OpenScene* scene = nullptr;
};

TEST_F(Pictures, AStillPictureFillsItsTargetAndCostsNoFurtherDrawing) {
    // The item asks for the right half, but a still picture fills its target whatever x and width
    // say, so the four colours reach the corners of the screen.
    play("static", R"(<layer><item texture="quarters.png" x="0.5" width="0.5"/></layer>)");
    EXPECT_TRUE(shows(after(1), {{0, 0, RED}, {199, 0, GREEN}, {0, 99, BLUE}, {199, 99, WHITE}}));
    EXPECT_EQ(picture->getTexture()->width(), 1024);
    platform.runFrames();
    const int drawn = platform.gpu.framesDrawn();
    platform.runFrames(3);
    EXPECT_EQ(platform.gpu.framesDrawn(), drawn);

    // Without an orientation the texture is 512 wide instead of 1024, although the same size was
    // asked for.
    vars.remove(keys::ORIENTATION);
    show();
    EXPECT_EQ(picture->getTexture()->width(), 512);
}

TEST_F(Pictures, TheKindComesFromTheSceneThenFromTheLevelsKeyThenFromTheDefaultKey) {
    // Still, it fills the picture; as snow it lies top left; as particles it is left out, not being of high quality.
    const char* layer = R"(<layer><item type="texturedquad" texture="blue.png" width="0.5" height="0.5"/></layer>)";
    // The two points lie just either side of the middle of the screen, so they tell a picture that
    // fills it from one that covers the top left quarter. An empty key counts as not given. An
    // unknown kind in the level's key is not passed over for the default key: it plays as
    // particles.
    const struct {
        const char *type, *levelKey, *defaultKey;
        core::Pixel topLeft, bottomRight;
    } cases[] = {{"", "", "", BLUE, BLUE},
                 {"", "", "snow", BLUE, BLACK},
                 {"", "unheard-of", "snow", BLACK, BLACK},
                 {"static", "unheard-of", "snow", BLUE, BLUE}};
    for (const auto& c : cases) {
        vars.set("level.4.type", c.levelKey);
        vars.set("level.default.type", c.defaultKey);
        play(c.type, layer);
        EXPECT_TRUE(shows(after(1), {{97, 47, c.topLeft}, {103, 53, c.bottomRight}})) << &c - cases;
    }
}

TEST_F(Pictures, APieceIsThePictureAtItsSecondCoordinatesTimesItsPage) {
    struct PieceBatch final : zenth::SimpleQuadBatch {
        using QuadBatch::QuadBatch;
        void writeQuad(zenth::QuadMeshWriter& mesh, const zenth::SimpleQuad& quad) const override {
            // The second coordinates start at 0.6, in the right half of the picture, so the piece
            // can show green and white but neither red nor blue of its own.
            mesh.add(quad, {0.6, 0, 1, 1});
        }
    };
    // The page is transparent in its first quarter, white in the middle and half grey in the last.
    // The piece is therefore see-through at 75, plain at 100 and half as bright at 125, where
    // green turns into 0x008000.
    core::Image page(64, 64, WHITE);
    page.fillRect(0, 0, 16, 64, 0);
    page.fillRect(48, 0, 16, 64, 0xFF808080);
    const auto piece = std::make_shared<PieceBatch>(context, zenth::MASKED_VERTEX_STRIDE);
    piece->material = JigsawTexturedMaterial::createFromTexture(context.textureFromBitmap(quartersImage()),
                                                                context.textureFromBitmap(page), context);
    piece->addQuad(std::make_shared<zenth::SimpleQuad>(zenth::SimpleQuad{.width = 64, .height = 64}));
    piece->createMesh();
    OpenScene& board = engine.showEmptyScene();
    board.backgroundColourBlue = 1;
    auto& layer = board.newLayer({.blending = zenth::RenderSettingsBlending::ALPHA_NON_PREMULTIPLIED});
    layer.add(piece);
    const auto plain = std::make_shared<zenth::TexturedMaterial>(context.textureFromBitmap(plainImage(RED)), context);
    // A small quad with a plain material in the same layer, drawn after the piece, shows that the
    // piece's material does not spoil what follows it.
    layer.add(std::make_shared<zenth::Quad>(context, 4, 4, plain));

    EXPECT_TRUE(shows(engine.render(),
                      {{75, 30, BLUE}, {100, 30, GREEN}, {100, 70, WHITE}, {125, 30, 0x008000}, {100, 50, RED}}));
}

class Story : public Pictures {
protected:
    Story() {
        add("s-1.png", quartersImage());
        add("s-2.png", plainImage(GREEN));
        add("s-5.png", plainImage(BLUE));
    }

    void begin() {
        // The images are named by scene and sequence, "s-1.png" and so on. The low layer repeats
        // number 5 and is left out, so the story has three images: 1, 2 and 5.
        play("story", R"(<layer quality="high" sequence="1"/><layer quality="low" sequence="5"/>
                         <layer quality="high" sequence="2"/><layer quality="high" sequence="5"/>)");
    }
};

TEST_F(Story, EachSnapFadesTheNextImageInAndTheWinTheLast) {
    begin();
    // A fade takes 60 frames, and the first image fades in from black, so red stands at half after
    // 30.
    EXPECT_TRUE(shows(after(30), {{10, 10, 0x800000}}, 6));
    EXPECT_TRUE(shows(after(60), {{10, 10, RED}, {190, 90, WHITE}}));
    picture->onSnap();
    // A quarter of the way from red to green: 0xFF times 0.75 is 0xBF, and times 0.25 about 0x40.
    EXPECT_TRUE(shows(after(15), {{10, 10, 0xBF4000}}, 6));
    const int textures = context.stats().ctxTextures;

    picture->onSnap();
    // The second snap comes while the first fade is still running. The mixture is half green and
    // half blue with no red left, so the interrupted image counts as fully there. The third snap
    // goes round to the first image again.
    EXPECT_TRUE(shows(after(30), {{10, 10, 0x008080}}, 6));
    picture->onSnap();
    EXPECT_TRUE(shows(after(61), {{10, 10, RED}}));
    picture->onWin();
    EXPECT_TRUE(shows(after(61), {{10, 10, BLUE}}));
    picture->onSnap();
    EXPECT_TRUE(shows(after(61), {{10, 10, BLUE}})) << "the winning drop snaps too, and the last image stays";
    // Further fades make no new textures, so a long story does not grow in memory.
    EXPECT_EQ(context.stats().ctxTextures, textures);
}

TEST_F(Story, InTheStoryModeOnlyTheChosenLevelsImageShows) {
    vars.set(keys::SELECTION_MODE, "story");
    // Levels count from zero here: 1 is the second image, green, and 3 is past the last of the
    // three, which leaves the picture black.
    vars.set(keys::CURRENT_LEVEL, 1);
    begin();
    picture->onSnap();
    picture->onWin();
    EXPECT_TRUE(shows(after(61), {{10, 10, GREEN}}));

    vars.set(keys::CURRENT_LEVEL, 3);
    begin();
    EXPECT_TRUE(shows(after(61), {{10, 10, BLACK}}));
}

TEST_F(Pictures, OnlyTheLastLightFlickersAndItFadesOverWhatLiesBeneath) {
    add("light.png", plainImage(0xFF600000));
    play("flicker", BLUE_LAYER + std::string(R"(<layer blendmode="multiply">
        <item type="texturedquad" texture="light.png" filter="flicker" width="0.5" height="0.5"/>
        <item type="texturedquad" texture="light.png" filter="flicker" y="0.5" height="0.5"/></layer>)"));
    std::vector<core::Pixel> reds;
    std::vector<core::Pixel> blues;
    for (int i = 0; i < 30; ++i) {
        const auto frame = after(60);
        // The first light stays at its own colour. The layer asks for "multiply", but red times
        // blue would be black, so the light covers the blue instead. The point on the right has no
        // light over it.
        ASSERT_TRUE(shows(frame, {{50, 25, 0x600000}, {150, 25, BLUE}}));
        reds.push_back(frame.pixel(100, 75) >> 16U & 0xFFU);
        blues.push_back(frame.pixel(100, 75) & 0xFFU);
    }
    EXPECT_GT(std::ranges::max(reds), 0x70U);
    // The flickering light gets both brighter than its own 0x60 and nearly invisible, and the blue
    // below comes through when it fades. Thirty samples, 60 frames apart, give it time to reach
    // both ends.
    EXPECT_LT(std::ranges::min(reds), 0x20U);
    EXPECT_GT(std::ranges::max(blues), 0xC0U);
}

class Clouds : public Pictures {
protected:
    Clouds() {
        add("clouds.png", plainImage(0x80808080));
        // The map holds a single cloud shape, which takes up the whole picture.
        add("clouds.map", ":60x12\ncloud_0,0,0,60,12");
    }

    void begin(std::string_view attributes) {
        play("clouds", fmt::format(R"({}<layer blendmode="alpha"><item type="clouds" y="0.2" height="0" {}/></layer>)",
                                   BLUE_LAYER, attributes));
    }

    const zenth::SimpleQuadBatch::Quads& clouds() {
        // The clouds' layer is the second one, after the blue layer that `begin` puts beneath it.
        return static_cast<zenth::SimpleQuadBatch&>(*picture->getLayers()[1]->entities().at(0)->geometry).getQuads();
    }
};

TEST_F(Clouds, DriftToTheRightInTheirBandAndComeRoundAgain) {
    begin(R"(cloud-distance="close" cloud-count-multiplier="0.1")");
    zenth::SimpleQuad& cloud = *clouds()[0];
    EXPECT_THAT(cloud.width * 200, testing::AllOf(testing::Gt(20), testing::Le(30)));
    cloud.x = 0;
    // The cloud's colour already includes its alpha: 0x80 is added to half of the blue, which
    // gives 0x80 in red and green and a full 0xFF in blue.
    EXPECT_TRUE(shows(after(1), {{100, 20, 0x8080FF}, {100, 80, BLUE}}));
    const auto later = centreOfMarks(after(600), BLUE);
    // In 600 frames a cloud moves by its own width, so larger clouds drift faster.
    EXPECT_NEAR(later.x, 100 + cloud.width * 200, 1);

    // One picture width right of the middle, a cloud is out of sight and starts again as far to
    // the left.
    cloud.x = 1;
    picture->update();
    EXPECT_EQ(cloud.x, -1);
}

TEST_F(Clouds, AreCountedByDistanceAndMultiplier) {
    // "medium" stands for 40 clouds: times 0.33 that is 13.2, cut to 13. Times 0.05 it would be 2,
    // but the full 40 come instead. With no distance given, 2 makes 120. Without a multiplier
    // there are no clouds, and a huge one stops at what a batch can hold.
    const std::pair<const char*, std::size_t> cases[] = {
        {R"(cloud-distance="medium" cloud-count-multiplier="0.33")", 13},
        {R"(cloud-distance="medium" cloud-count-multiplier="0.05")", 40},
        {R"(cloud-count-multiplier="2")", 120},
        {R"(cloud-distance="close")", 0},
        {R"(cloud-count-multiplier="1e7")", zenth::MAX_BATCH_QUADS},
    };
    for (const auto& [attributes, count] : cases) {
        begin(attributes);
        EXPECT_EQ(clouds().size(), count) << attributes;
    }
}

TEST_F(Pictures, RipplesMoveOnlyWhereTheirMapSaysAndAtTheScenesSpeed) {
    core::Image map(8, 8, BLACK);
    // The lower half of the map lets the water move and the black upper half holds it still, so
    // the border between red and green stays at 100.
    map.fillRect(0, 4, 8, 4, 0xFF00FFFF);
    add("s-background.png", quartersImage());
    add("s-ripples.png", map);
    play("ripple", R"(<layer rippleSpeed="0.5"/>)");
    // At this speed a quarter of a wave takes 19 frames, and shifts the water 4 pixels.
    EXPECT_TRUE(shows(after(19), {{97, 10, RED}, {102, 10, GREEN}, {98, 90, WHITE}}));
    // The frames add up to 57, three quarters of a wave, so the water has swung to the other side:
    // at 19 frames white had come left of the middle, and now blue reaches right of it.
    EXPECT_TRUE(shows(after(38), {{97, 10, RED}, {102, 10, GREEN}, {101, 90, BLUE}}));
}

TEST_F(Pictures, SnowFallsFromTheTopAndBehindLaterItems) {
    add("red.png", plainImage(RED));
    play("snow", BLUE_LAYER + std::string(R"(<layer blendmode="alpha"><item type="snow"/></layer>)"));
    const double early = centreOfMarks(after(40), BLUE).y;
    const auto frame = after(200);
    EXPECT_LT(early, 20);
    EXPECT_GT(centreOfMarks(frame, BLUE).y, early + 10);
    EXPECT_TRUE(std::ranges::all_of(frame.pixels(), [](auto pixel) { return (pixel & 0xFFU) > 0xF0; }))
        << "White over blue never darkens the blue";

    // In the second scene the red quad comes after the snow in the same layer and covers it, so
    // not one flake may show.
    play("snow", R"(<layer><item type="snow"/><item type="texturedquad" texture="red.png"/></layer>)");
    EXPECT_TRUE(after(200) == core::Image(200, 100, RED));
}

TEST_F(Pictures, EmittersPlayInTheLayersOfHighQuality) {
    add("sheet.png", plainImage(RED));
    add("s.particles", R"({"ember": {"width": 0.05, "height": 0.1}})");
    add("e.particles",
        R"([{"particle": "ember", "x": 0.25, "y": 0.9, "width": 0, "height": 0, "ySpeed": [-0.02, -0.02]}])");
    play("particle", BLUE_LAYER + std::string(R"(
        <layer quality="high" blendmode="additive">
          <item type="emitters" texture="sheet.png" definition="e.particles"/><item type="smoke"/></layer>
        <layer quality="low"><item type="texturedquad" texture="quarters.png"/></layer>)"));
    // The emitter is at 0.25 by 0.9, which is (50, 90) on the screen, and red added to blue gives
    // 0xFF00FF. The low layer would have made (150, 85) white.
    EXPECT_TRUE(shows(after(5), {{50, 85, 0xFF00FF}, {50, 40, BLUE}, {150, 85, BLUE}}));
    // An ember rises 0.02 of the height per frame, 2 pixels, so after 30 frames in all the stream
    // has passed 40, which it had not reached after 5.
    EXPECT_TRUE(shows(after(25), {{50, 40, 0xFF00FF}}));
    EXPECT_TRUE(platform.log.has("Unknown item type: smoke"));
}

TEST_F(Pictures, EveryKindPlaysOnWithoutWhatItNeedsAndReleasesWhatItMade) {
    add("e.particles", R"([{"particle": "unknown"}])");
    // Each item lacks something: a missing texture, an unreadable x, clouds without a map,
    // emitters without a definition or with an unknown particle. Such items are dropped without an
    // error, and the result is black, not the yellow behind the picture.
    const char* lacking = R"(<layer quality="high" ripplespeed="fast">
        <item type="texturedquad" texture="absent.png" filter="flicker"/><item type="texturedquad" texture="blue.png" x="?"/>
        <item type="clouds" cloud-count-multiplier="1"/><item type="emitters"/>
        <item type="emitters" texture="blue.png" definition="e.particles"/></layer>)";
    for (const char* kind : {"static", "story", "clouds", "flicker", "ripple", "snow", "particle"}) {
        for (const char* layers : {"", lacking}) {
            SCOPED_TRACE(kind);
            play(kind, layers);
            picture->onSnap();
            picture->onWin();
            EXPECT_TRUE(after(3) == core::Image(200, 100, BLACK));
            picture->dispose();
            // Checked for each kind and both sets of layers, so a texture left over by one round
            // is found in that round.
            EXPECT_EQ(context.stats().ctxTextures, 0);
        }
    }
    EXPECT_THAT(platform.log.errors, IsEmpty());
}

TEST_F(Pictures, DamagedFilesAreReportedAndLeftOut) {
    // A broken particle file costs only the particles, and the blue layer still shows. A broken
    // scene file leaves a black picture. Both are logged by file name.
    add("s.particles", "{");
    play("particle", BLUE_LAYER);
    EXPECT_TRUE(shows(after(1), {{100, 50, BLUE}}));
    play("static", "<layer>");
    EXPECT_TRUE(shows(after(1), {{100, 50, BLACK}}));
    EXPECT_THAT(platform.log.errors, ElementsAre(testing::HasSubstr("s.particles"), testing::HasSubstr("scene4.xml")));
}

}  // namespace
}  // namespace jigsaw
