/*
 * Draws small scenes on a test platform and compares single pixels or whole frames with colours
 * worked out by hand. The fixture owns an engine with an empty scene, and its helpers add layers,
 * quads, batches and render targets to it. Tests then change entities, materials or layer settings
 * and render again, so later expectations depend on the state that earlier steps left. Where
 * pixels can't tell the result, they read the statistics, the log or the number of live GPU
 * objects. A batch shows changes to its quads only after createMesh, so that call belongs between
 * the change and the render.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "desktop/gpu/GlContext.h"
#include "engine_support/Pixels.h"
#include "engine_support/TestEngine.h"
#include "platform/gpu/GpuContext.h"
#include "zenth/materials/AlphaTexturedMaterial.h"
#include "zenth/materials/MultipliedColourTexturedMaterial.h"
#include "zenth/materials/RippleTexturedMaterial.h"
#include "zenth/materials/TexturedMaterial.h"
#include "zenth/particles/SimpleParticles.h"
#include "zenth/primitives/Quad.h"
#include "zenth/primitives/TextureAtlas.h"

namespace zenth {
namespace {

using namespace support;
using namespace std::chrono_literals;
using enum RenderSettingsBlending;

/// No material of the engine uses this program.
class MultipliedAlphaMaterial final : public Material {
public:
    MultipliedAlphaMaterial(std::shared_ptr<ZenthTexture> texture, ContextManager& context)
        : Material(context, context.programs().MultipliedAlphaTexturedProgram()), _texture(std::move(texture)) {}

private:
    // The fourth number of the constant scales the texture's alpha. For a texel of 0x80808080 the
    // alpha falls from 0x80 to 0x40, and non-premultiplied blending over black gives 0x80 * 0x40 /
    // 0xFF = 0x20 in each colour channel.
    void prepareFrame(platform::GpuContext& gpu) override {
        bindTexture(gpu, 0, _texture);
        loadConstant(gpu, {0, 0, 0, 0.5});
    }

    std::shared_ptr<ZenthTexture> _texture;
};

/// The screen is 200 by 100, so its centre is (100, 50).
class Rendering : public testing::Test {
protected:
    std::shared_ptr<ZenthTexture> texture(core::Image image) { return context.textureFromBitmap(std::move(image)); }

    // Calls the constructor instead of createFromTexture and makes a new texture each time, so two
    // calls with the same picture give two materials.
    std::shared_ptr<TexturedMaterial> material(core::Image image) {
        return std::make_shared<TexturedMaterial>(texture(std::move(image)), context);
    }

    Entity& addQuad(DisplayList& layer, double width, double height, std::shared_ptr<Material> drawnWith) {
        return *layer.add(std::make_shared<Quad>(context, width, height, std::move(drawnWith)));
    }

    // With skipMatrices the sizes are fractions of the screen, so a quad of 1 by 1 fills it. Later
    // layers are drawn over earlier ones, which the blending tests rely on.
    DisplayList& cover(std::shared_ptr<Material> drawnWith, RenderSettingsBlending blending = NO_BLEND) {
        DisplayList& layer = scene.newLayer({.blending = blending, .skipMatrices = true});
        addQuad(layer, 1, 1, std::move(drawnWith));
        return layer;
    }

    // Nothing drawn here reaches the screen until another layer draws the target's texture.
    DisplayList& layerInto(const std::shared_ptr<ZenthTexture>& target, bool clear) {
        return scene.newLayer(
            {.renderToTexture = true, .renderTarget = target, .clearRT = clear, .skipMatrices = true});
    }

    // Copies the quads, builds the mesh once and adds the batch to a layer that counts in pixels.
    // Quads added through the returned pointer stay out of the picture until createMesh runs
    // again.
    std::shared_ptr<SimpleQuadBatch> addBatch(core::Pixel colour, std::initializer_list<SimpleQuad> quads) {
        auto batch = std::make_shared<SimpleQuadBatch>(context);
        batch->material = material(plainImage(colour));
        for (const auto& quad : quads) {
            batch->addQuad(std::make_shared<SimpleQuad>(quad));
        }
        batch->createMesh();
        scene.newLayer().add(batch);
        return batch;
    }

    // Must stay the first field, since the references below are taken from it. `scene` goes on
    // naming the first empty scene even after a test shows another.
    TestEngine engine{core::Size{200, 100}};
    ContextManager& context = engine.context();
    OpenScene& scene = engine.showEmptyScene();
    const ZenthStats& stats = engine.game.stats();
};

TEST_F(Rendering, BlendsInEachMode) {
    cover(material(plainImage(0xFF4080C0)));
    DisplayList& top = cover(material(plainImage(0x80804020)));
    // The source is 0x804020 with alpha 0x80, the destination 0x4080C0. ALPHA takes the source as
    // premultiplied, so red is 0x80 + 0x40 / 2 = 0xA0. The non-premultiplied mode halves the
    // source too: 0x40 + 0x20 = 0x60. SCREEN adds both and subtracts their product: 0x80 + 0x40 -
    // 0x20 = 0xA0.
    const std::pair<RenderSettingsBlending, core::Pixel> cases[] = {
        {NO_BLEND, 0x804020},
        {ALPHA, 0xA08080},
        {ADDITIVE, 0xC0C0E0},
        {MULTIPLY, 0x202018},
        {SCREEN, 0xA0A0C8},
        {ALPHA_NON_PREMULTIPLIED, 0x606070},
        {RenderSettingsBlending{7}, 0x804020},  // The factors of the layer before stay.
    };
    for (const auto& [blending, colour] : cases) {
        // The bottom layer keeps NO_BLEND throughout, which is why the unknown value 7 ends with
        // the plain source colour.
        top.renderSettings.blending = blending;
        EXPECT_TRUE(shows(engine.render(), {{100, 50, colour}})) << static_cast<int>(blending);
    }

    top.renderSettings.blending = CUSTOM;
    engine.platform.runFrames();
    EXPECT_TRUE(engine.platform.log.has("RenderSettingsBlending.CUSTOM Not yet implemented"));
}

TEST_F(Rendering, ProgramsReplaceAndMultiplyAlphaAndColour) {
    const auto halfClear = texture(plainImage(0x80808080));
    const auto fading = AlphaTexturedMaterial::createFromTexture(halfClear, context);
    fading->alpha = 0.75;
    const auto tinted = MultipliedColourTexturedMaterial::createFromTexture(halfClear, context);
    tinted->multiplier = {2, 1, 0, 1.5};
    // The texel is grey 0x80 with alpha 0x80, drawn over black. `fading` puts 0.75 in place of
    // that alpha: 0x80 * 0.75 = 0x60. `tinted` multiplies instead: alpha becomes 0x80 * 1.5 =
    // 0xC0, red doubles to full and gives 0xC0, green gives 0x60 and blue 0.
    const std::pair<std::shared_ptr<Material>, core::Pixel> cases[] = {
        {fading, 0x606060},
        {tinted, 0xC06000},
        {std::make_shared<MultipliedAlphaMaterial>(halfClear, context), 0x202020}};

    // The quad starts without a material, so the loop sets one before the first render. The
    // reference stays valid because the layer holds the entity, and the entity its geometry.
    Geometry& quad = *cover(nullptr, ALPHA_NON_PREMULTIPLIED).entities()[0]->geometry;
    for (const auto& [drawnWith, colour] : cases) {
        quad.material = drawnWith;
        EXPECT_TRUE(shows(engine.render(), {{100, 50, colour}}));
    }
}

TEST_F(Rendering, RipplesShiftRowsSidewaysWithTheClock) {
    // Column x has the blue value x, so a pixel's colour tells which column was sampled, and thus
    // how far its row moved.
    core::Image ramp(256, 1);
    for (int x = 0; x < ramp.width(); ++x) {
        ramp.row(0)[x] = BLACK + x;
    }
    // Full frequency, half speed, a quarter of the amplitude.
    const auto water =
        RippleTexturedMaterial::createFromTexture(texture(ramp), texture(plainImage(0xFFFF8040)), context);
    water->rippleSize = 1;
    water->numYWaves = 6;
    water->rippleSpeed = 2;
    cover(water);

    for (const auto pause : {0ms, 130ms}) {
        engine.platform.advance(pause);
        const auto frame = engine.render();
        const double time = core::toMilliseconds(engine.platform.loop.now()) / 100 * 2;
        for (const int y : {10, 40, 75}) {
            // Pixel centres lie at half steps, hence 100.5 and y + 0.5. The ripple picture's green
            // of 0x80 halves the time, and its blue of 0x40 divides the swing by 4. Leaving the
            // time out, y = 10 gives sin(0.63) / 4 = 0.147, so u is 0.65 and the expected blue is
            // 166.
            const double u = 100.5 / 200 + std::sin((y + 0.5) / 100 * 6 + time / 2) / 4;
            EXPECT_TRUE(shows(frame, {{100, y, static_cast<core::Pixel>(u * 256)}}));
        }
    }
    // By the formula above the time would be past 1000 after 50 seconds. A value below 1 shows
    // that the material starts its count again instead of letting it grow.
    engine.platform.advance(50s);
    engine.platform.runFrames(2);
    EXPECT_LT(water->time, 1);
}

TEST_F(Rendering, PlacesInPixelsOrInFractionsOfTheScreen) {
    DisplayList& layer = scene.newLayer();
    Entity& entity = addQuad(layer, 40, 20, material(quartersImage()));
    // x and y move the quad's centre away from the screen's centre, with y pointing down. The left
    // edge is at 100 + 20 - 40 / 2 = 100 and the top at 50 + 10 - 20 / 2 = 50, so column 140 and
    // row 70 are the first outside.
    entity.x = 20;
    entity.y = 10;
    const auto inPixels = engine.render();
    EXPECT_TRUE(shows(inPixels, {{100, 50, RED}, {139, 50, GREEN}, {100, 69, BLUE}, {139, 69, WHITE}}));
    EXPECT_TRUE(shows(inPixels, {{99, 50, BLACK}, {100, 49, BLACK}, {140, 69, BLACK}, {139, 70, BLACK}}));

    // The same rectangle in fractions: 0.2 * 200 = 40 wide and 0.2 * 100 = 20 high, moved by 20
    // and 10. It therefore grows with the screen below, where it spans columns 200 to 279.
    layer.renderSettings.skipMatrices = true;
    entity.geometry = std::make_shared<Quad>(context, 0.2, 0.2, entity.geometry->material);
    entity.x = entity.y = 0.1;
    EXPECT_TRUE(shows(engine.render(), {{100, 50, RED}, {139, 69, WHITE}, {99, 50, BLACK}, {139, 70, BLACK}}));

    engine.resize({400, 200});
    EXPECT_TRUE(shows(engine.render(), {{200, 100, RED}, {279, 139, WHITE}, {280, 139, BLACK}}));
}

TEST_F(Rendering, TurnsAboutTheOriginAndThenScalesAlongTheScreen) {
    Entity& entity = addQuad(scene.newLayer(), 20, 20, material(quartersImage()));
    // An origin of -10 makes the quad's top left corner the pivot. That corner lies on the
    // screen's centre and stays there when the quad turns.
    entity.originX = entity.originY = -10;
    EXPECT_TRUE(shows(engine.render(), {{100, 50, RED}, {119, 69, WHITE}, {99, 49, BLACK}}));

    // The turn is anticlockwise on the screen: the top edge now runs upwards from the pivot and
    // the left edge to the right. Scaling follows the turn, so the factor 3 widens the result to
    // columns 100 to 159 and leaves it 20 rows high. Scaling first would have stretched the
    // height.
    entity.rotation = 90;
    entity.scaleX = 3;
    EXPECT_TRUE(shows(engine.render(), {{100, 49, RED},
                                        {100, 30, GREEN},
                                        {159, 49, BLUE},
                                        {159, 30, WHITE},
                                        {160, 30, BLACK},
                                        {100, 29, BLACK},
                                        {100, 50, BLACK}}));
}

TEST_F(Rendering, AppliesTheCameraAndThenTheCustomMatrix) {
    DisplayList& layer = scene.newLayer();
    addQuad(layer, 4, 4, material(plainImage(RED)));
    engine.game.sceneCamera.transform = Matrix::translation(2 * 10, 0);
    const auto own = std::make_shared<SceneCamera>(SceneCamera{Matrix::translation(2 * 30, 0)});
    // A camera translation of 20 moves the quad by 10 pixels here. A layer's own camera replaces
    // the game's, so the second case gives 130 and not 140, and ignoreCamera overrules both. The
    // custom matrix counts in half screens: 0.5 * 100 = 50 pixels on top of the game camera's 10
    // give 160.
    const std::pair<RenderSettings, int> cases[] = {
        {{}, 110},
        {{.camera = own}, 130},
        {{.camera = own, .ignoreCamera = true}, 100},
        {{.customMatrix = Matrix::translation(0.5, 0)}, 160},
    };
    for (const auto& [settings, x] : cases) {
        layer.renderSettings = settings;
        // The quad covers x - 2 to x + 1, so the probes 3 pixels away lie outside it.
        EXPECT_TRUE(shows(engine.render(), {{x, 50, RED}, {x + 3, 50, BLACK}, {x - 3, 50, BLACK}}));
    }
}

TEST_F(Rendering, RenderTargetsAreTheRightWayUpAndClearedOnlyOnRequest) {
    // Green would show through transparent parts of the target, so the black expected at (150, 75)
    // means that clearing leaves opaque black.
    scene.backgroundColourGreen = 1;
    const auto target = context.createRenderTarget(64, 32);
    Entity& drawn = addQuad(layerInto(target, true), 0.5, 0.5, material(quartersImage()));
    // Moves the half-sized quad into the target's top left quarter. An upside-down target would
    // show it at the bottom left.
    drawn.x = drawn.y = -0.25;
    // Has no entities: it checks that a further layer on the same target keeps the picture when it
    // doesn't ask for a clear.
    DisplayList& second = layerInto(target, false);
    cover(TexturedMaterial::createFromTexture(target, context), ALPHA);
    EXPECT_TRUE(
        shows(engine.render(), {{10, 10, RED}, {90, 10, GREEN}, {10, 40, BLUE}, {90, 40, WHITE}, {150, 75, BLACK}}));

    second.renderSettings.clearRT = true;
    EXPECT_TRUE(shows(engine.render(), {{10, 10, BLACK}}));
}

TEST_F(Rendering, BatchesDrawVisibleQuadsInOneCallAfterEachBuild) {
    const auto batch = addBatch(RED, {{.x = -50, .width = 10, .height = 10, .visible = false}});
    batch->material = material(quartersImage());
    // Green's part starts 40 of 64 units across and 8 down, inside the green quarter at the top
    // right; blue's lies in the bottom left quarter. The part's 10 by 20 units become the quad's
    // size in pixels.
    const TextureAtlas atlas(":64x64\ngreen,40,8,10,20\nblue,8,40,10,20");
    const auto green = SimpleQuad::fromTextureAtlasPart(atlas.getTexture("green"));
    const auto blue = SimpleQuad::fromTextureAtlasPart(atlas.getTexture("blue"));
    blue->y = 10;
    // Green is offered twice but held once, so the count below is 3 together with the invisible
    // quad.
    for (const auto& quad : {green, blue, green}) {
        batch->addQuad(quad);
    }
    EXPECT_TRUE(shows(engine.render(), {{100, 50, BLACK}}));

    batch->createMesh();
    EXPECT_TRUE(
        shows(engine.render(), {{50, 50, BLACK}, {95, 40, GREEN}, {100, 55, BLUE}, {104, 69, BLUE}, {105, 69, BLACK}}));
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(batch->countQuads(), 3U);

    // Blue was added after green and covers it in rows 50 to 59, where they overlap. Moving green
    // to the end reverses that at the next build.
    EXPECT_TRUE(batch->bringToTop(green));
    batch->createMesh();
    EXPECT_TRUE(shows(engine.render(), {{100, 55, GREEN}}));

    batch->removeQuad(green);
    EXPECT_FALSE(batch->bringToTop(green));
    blue->visible = false;
    batch->createMesh();
    EXPECT_TRUE(shows(engine.render(), {{100, 55, BLACK}}));
}

TEST_F(Rendering, AnOverfullBatchDrawsItsFirstQuadsAndSaysSoOnce) {
    const auto batch = addBatch(RED, {{.visible = false}});
    // Quads of no width take places in the mesh, the invisible one does not. The loop thus fills
    // all places but one, the quad at -50 gets the last, and the one at 50 is left out.
    for (std::size_t i = 1; i < MAX_BATCH_QUADS; ++i) {
        batch->addQuad(std::make_shared<SimpleQuad>(SimpleQuad{.width = 0}));
    }
    batch->addQuad(std::make_shared<SimpleQuad>(SimpleQuad{.x = -50}));
    batch->addQuad(std::make_shared<SimpleQuad>(SimpleQuad{.x = 50}));
    batch->createMesh();
    batch->createMesh();
    EXPECT_TRUE(shows(engine.render(), {{50, 50, RED}, {150, 50, BLACK}}));
    EXPECT_EQ(engine.platform.log.count("first 16384"), 1);
}

TEST_F(Rendering, ParticlesMoveThroughTheirSheetsCells) {
    core::Image sheet(256, 256, BLACK);
    sheet.fillRect(6 * 16, 1 * 16, 16, 16, RED);
    sheet.fillRect(7 * 16, 4 * 16, 16, 16, GREEN);
    const auto system = std::make_shared<SimpleParticles>(context);
    system->material = material(sheet);
    scene.newLayer().add(system);
    const auto particle = std::make_shared<ParticleQuad32>();
    particle->width = particle->height = 8;
    particle->xSpeed = 2;
    particle->ySpeed = 1;
    particle->setTextureId(11);
    system->addQuad(particle);

    // Builds the mesh after the updates, since the picture is drawn from the mesh.
    const auto after = [&](int updates) {
        for (int i = 0; i < updates; ++i) {
            system->update();
        }
        system->createMesh();
        return engine.render();
    };
    EXPECT_TRUE(shows(after(1), {{102, 51, RED}}));
    // Goes on from the call before: 1 + 19 = 20 updates at speeds 2 and 1 put the particle at (100
    // + 40, 50 + 20). Its cell has changed from column 6, row 1 to column 7, row 4.
    EXPECT_TRUE(shows(after(19), {{140, 70, GREEN}, {102, 51, BLACK}}));
}

TEST_F(Rendering, SwitchesMaterialsAndProgramsOnlyWhenTheyChange) {
    const auto shared = material(plainImage(RED));
    // The lookup finds a material that the constructor made, so constructing one is enough to have
    // it shared.
    EXPECT_EQ(TexturedMaterial::createFromTexture(shared->texture, context), shared);
    DisplayList& layer = scene.newLayer();
    for (const auto& drawnWith : {shared, shared, shared, material(plainImage(BLUE))}) {
        addQuad(layer, 1, 1, drawnWith);
    }
    engine.platform.runFrames();
    EXPECT_EQ(stats.drawCalls, 4);
    EXPECT_EQ(stats.materialSwitches, 2);
    EXPECT_EQ(stats.textureChanges, 2);
    EXPECT_EQ(stats.programSwitches, 1);

    EXPECT_EQ(stats.fps, 0);
    engine.platform.runFor(2100ms);
    EXPECT_EQ(stats.fps, 60);
}

TEST_F(Rendering, BuildsEachProgramAtItsFirstRequestAndKeepsIt) {
    constexpr std::size_t PROGRAM_KINDS = 6;
    ProgramManager& programs = context.programs();
    // A cast to a reference throws std::bad_cast when the context is of another type, so the test
    // fails there instead of reading a wrong object.
    const auto& driver = dynamic_cast<const desktop::GlContext&>(*context.context());
    EXPECT_EQ(stats.ctxPrograms, 0);
    EXPECT_EQ(driver.programsAhead(), PROGRAM_KINDS) << "the driver was told of every kind, to prepare them";
    const int objects = engine.platform.gpu.liveObjects();
    const ZenthProgram& jigsaw = programs.JigsawTexturedProgram();
    EXPECT_EQ(&programs.JigsawTexturedProgram(), &jigsaw);
    EXPECT_EQ(stats.ctxPrograms, 1);
    EXPECT_EQ(engine.platform.gpu.liveObjects(), objects + 1);
    EXPECT_EQ(driver.programsAhead(), PROGRAM_KINDS - 1);
    cover(material(plainImage(RED)));
    EXPECT_TRUE(shows(engine.render(), {{100, 50, RED}}));
    EXPECT_EQ(stats.ctxPrograms, 2);

    ProgramManager unready;
    EXPECT_THROW(unready.TexturedProgram(), std::logic_error);
}

TEST_F(Rendering, OnlyTexturesThatKeepTheirPictureShareAMaterial) {
    const auto decoded = context.textureFromDecoder([] { return plainImage(RED); });
    const auto disposed = texture(plainImage(RED));
    disposed->dispose();
    const struct {
        std::shared_ptr<ZenthTexture> texture;
        bool shared;
    } cases[] = {
        {texture(plainImage(RED)), true},
        {decoded, true},
        {context.createRenderTarget(8, 8), false},
        {context.textureFromATFBytes({0xFF, 0, 0, 0, 0, 0, 0, 0}, 4, 4), false},
        {disposed, false},
    };
    for (const auto& c : cases) {
        // `first` stays alive during the second call, so equal pointers mean a shared material and
        // not a reused address. `kept` does the same below.
        const auto first = TexturedMaterial::createFromTexture(c.texture, context);
        EXPECT_EQ(TexturedMaterial::createFromTexture(c.texture, context) == first, c.shared) << &c - cases;
    }

    const auto kept = TexturedMaterial::createFromTexture(decoded, context);
    context.disposeAll(false, true);
    EXPECT_NE(TexturedMaterial::createFromTexture(decoded, context), kept);
}

TEST_F(Rendering, EverythingComesBackAfterTheContextIsLost) {
    const auto target = context.createRenderTarget(32, 32);
    const auto decoded = context.textureFromDecoder(quartersImage);
    addQuad(layerInto(target, true), 1, 1, TexturedMaterial::createFromTexture(decoded, context));
    cover(TexturedMaterial::createFromTexture(target, context));
    addBatch(0xFF123456, {{.x = -60}, {.x = 60, .height = 10}});
    const auto late = addBatch(0xFF654321, {{.y = 20, .width = 10}});
    const auto before = engine.render();
    ASSERT_TRUE(shows(before, {{5, 5, RED}, {40, 50, 0x123456}, {100, 70, 0x654321}}));

    engine.platform.gpu.loseContext();
    // Made while the context is lost, so this texture and mesh must wait and be uploaded once it
    // returns, together with the older ones.
    late->material = material(plainImage(0xFF654321));
    late->createMesh();
    engine.platform.settle();
    EXPECT_TRUE(engine.platform.log.has("Context lost"));
    EXPECT_TRUE(engine.render() == before);
    EXPECT_EQ(engine.platform.log.errors, std::vector<std::string>{});
}

TEST_F(Rendering, WhatWasReleasedIsNeitherDrawnNorBroughtBack) {
    const auto red = material(plainImage(RED));
    const auto target = context.createRenderTarget(8, 8);
    const auto batch = addBatch(BLUE, {{}});
    DisplayList& intoTarget = layerInto(target, true);
    const int programs = stats.ctxPrograms;

    // Releases textures and buffers but leaves the programs, so their number is the count of live
    // objects expected from here on.
    context.disposeAll(false, true);
    EXPECT_EQ(engine.platform.gpu.liveObjects(), programs);
    EXPECT_EQ(stats.ctxTextures + stats.ctxBuffers, 0);
    EXPECT_EQ(red->texture->bitmapdata(), nullptr);

    // Neither the released material nor a new quad aimed at the released target may change the
    // background, before or after a lost context.
    cover(red);
    addQuad(intoTarget, 1, 1, material(plainImage(GREEN)));
    scene.backgroundColourBlue = 0.5;
    EXPECT_TRUE(shows(engine.render(), {{100, 50, 0x000080}}));
    engine.platform.gpu.loseContext();
    EXPECT_TRUE(shows(engine.render(), {{100, 50, 0x000080}}));

    // Both were released by disposeAll already, and a second release must not upset the count. The
    // new scene drops the quads added since.
    red->dispose();
    batch->dispose();
    engine.showEmptyScene();
    EXPECT_EQ(engine.platform.gpu.liveObjects(), programs);
}

TEST_F(Rendering, ARefusedMeshIsLeftOutUntilItIsUploadedAgain) {
    const auto quad = std::make_shared<Quad>(context, 10, 10, material(plainImage(RED)));
    scene.newLayer().add(quad);
    // A mesh without indices is refused at upload, so it is neither drawn nor counted.
    quad->buffers.indices.clear();
    quad->buffers.upload();
    EXPECT_TRUE(shows(engine.render(), {{100, 50, BLACK}}));
    EXPECT_EQ(stats.ctxBuffers, 0);

    // Fills the lists again. The second call replaces the first upload, so the count stays at 1.
    quad->createMesh();
    quad->createMesh();
    EXPECT_TRUE(shows(engine.render(), {{100, 50, RED}}));
    EXPECT_EQ(stats.ctxBuffers, 1);
}

TEST_F(Rendering, DrawsCompressedAndWrappedTextures) {
    // One ETC1 block whose halves both have the base colour red, and whose texels all add 2 to it.
    const auto compressed = context.textureFromATFBytes({0xFF, 0, 0, 0, 0, 0, 0, 0}, 4, 4);
    const auto drawn = TexturedMaterial::createFromTexture(compressed, context);
    cover(drawn);
    EXPECT_TRUE(shows(engine.render(), {{100, 50, RED}}));

    drawn->texture = context.textureFromTexture(context.context()->createTexture(plainImage(GREEN)));
    EXPECT_TRUE(shows(engine.render(), {{100, 50, GREEN}}));
    EXPECT_EQ(stats.ctxTextures, 1);
}

// Each is drawn over white, so that its alpha shows in the colour; three pixels to a row, so that rows do not start
// on a word. After a lost context it is made again from its decoder.
TEST_F(Rendering, PicturesOfFewerChannelsDrawAsTheirColourExpansion) {
    cover(material(plainImage(WHITE)));
    const auto quad = std::make_shared<Quad>(context, 1, 1);
    scene.newLayer({.blending = ALPHA_NON_PREMULTIPLIED, .skipMatrices = true}).add(quad);
    for (const auto channels : {core::ChannelImage::Channels::GreyAlpha, core::ChannelImage::Channels::Alpha}) {
        core::ChannelImage picture(3, 2, channels);
        for (int y = 0; y < 2; ++y) {
            auto row = picture.row(y);
            for (std::size_t i = 0; i < row.size(); ++i) {
                // With two bytes to a pixel the last value is 40 * 5 + 90 + 30 = 320, which the
                // cast wraps to 64.
                row[i] = static_cast<std::uint8_t>(40 * i + 90 * y + 30);
            }
        }
        SCOPED_TRACE(picture.bytesPerPixel());
        quad->material = material(picture.expanded());
        const auto expected = engine.render();
        // The decoder holds its own copy of the picture, so it can run again after the loss.
        quad->material =
            TexturedMaterial::createFromTexture(context.textureFromDecoder([picture] { return picture; }), context);
        EXPECT_TRUE(engine.render() == expected);
        engine.platform.gpu.loseContext();
        engine.platform.settle();
        EXPECT_TRUE(engine.render() == expected);
    }
}

TEST_F(Rendering, AFrameIsDrawnOnlyWhenSomethingChanged) {
    const auto target = context.createRenderTarget(8, 8);
    Entity& inner = addQuad(layerInto(target, true), 1, 1, material(plainImage(RED)));
    const auto fading = AlphaTexturedMaterial::createFromTexture(target, context);
    cover(fading);
    const auto batch = addBatch(BLUE, {{}});
    const std::function<void()> changes[] = {
        [] {},  // The first frame.
        [&] { inner.x = 0.1; },
        [&] { fading->alpha = 0.5; },
        [&] { scene.backgroundColourRed = 1; },
        [&] { inner.geometry->material = material(plainImage(GREEN)); },
        [&] { batch->getQuads()[0]->x = 5, batch->createMesh(); },
        [&] { engine.game.drawDebugRect({0, 0, 10, 10}); },
        [&] { engine.platform.gpu.expose(); },
    };
    for (const auto& change : changes) {
        // Read before the change, so only frames caused by that change count. Each case starts
        // from the still picture that the case before left, and five frames may draw just one.
        const int drawn = engine.platform.gpu.framesDrawn();
        change();
        engine.platform.runFrames(5);
        EXPECT_EQ(engine.platform.gpu.framesDrawn(), drawn + 1) << &change - changes;
    }
}

}  // namespace
}  // namespace zenth
