/*
 * Checks particles from a single quad up to emitters that are edited while they run. Definitions
 * go through a library into emitters, the system steps those on each update, and the tests read
 * the resulting quads. Random draws come from a fixed sequence, so positions and speeds can be
 * worked out by hand; adding or reordering draws in the code under test changes the expected
 * numbers.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine_support/TestEngine.h"
#include "zenth/particles/SimpleParticlesDefinition.h"
#include "zenth/particles/SnowParticlesDefinition.h"

namespace zenth {
namespace {

using core::Value;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::Pointwise;

/// Draws 0.1, 0.2 and so on up to 0.9, over and over.
class CountingRandom final : public core::RandomSource {
public:
    double next() override { return (_draws++ % 9 + 1) / 10.0; }

private:
    int _draws = 0;
};

// Counts the update that kills as well. It returns only if the particle dies at some point.
int updatesUntilDeath(ParticleQuad& particle) {
    int updates = 0;
    for (; !particle.dead; ++updates) {
        particle.update();
    }
    return updates;
}

TEST(Particle, DiesOfAgeOrOnLeavingThePicture) {
    const struct {
        bool longLived;
        int framesPerFrame;
        core::Point speed;
        int updates;
    } cases[] = {
        {false, 1, {1, 1}, 17}, {false, -3, {}, 17},     {true, 1, {0, -1}, 33},   {true, 7, {}, 225},
        {true, 1, {0, 0.2}, 3}, {true, 1, {0.25, 0}, 3}, {true, 1, {-0.25, 0}, 3},
    };
    for (const auto& c : cases) {
        ParticleQuad plain;
        ParticleQuad32 constrained;
        constrained.constrained = true;
        // Both choices are lvalues, so this refers to one of the two objects and copies nothing.
        ParticleQuad& particle = c.longLived ? constrained : plain;
        particle.framesPerFrame = c.framesPerFrame;
        particle.xSpeed = c.speed.x;
        particle.ySpeed = c.speed.y;
        EXPECT_EQ(updatesUntilDeath(particle), c.updates) << &c - cases;
    }
}

TEST(Particle, MovesThenAcceleratesThenSlows) {
    ParticleQuad particle;
    particle.ySpeed = 8;
    particle.yAccel = 2;
    particle.damping = 0.5;
    particle.setTextureId(19);
    particle.update();
    particle.update();
    // The first update moves by 8, then makes the speed (8 + 2) * 0.5 = 5 for the second. Slowing
    // before accelerating would give 6.
    EXPECT_EQ(particle.y, 8 + 5);
    // Id 19 is 16 + 3, so it wraps to the fourth column of 16.
    EXPECT_EQ(particle.uvBLX, 3 / 16.0);
    EXPECT_EQ(particle.uvTRY, 2 / 16.0);
}

class Particles : public testing::Test {
protected:
    void addEmitters(std::string_view json) {
        const auto definition = std::make_shared<SimpleParticlesDefinition>(library);
        definition->loadParticleEmitters(json);
        system.addDefinition(definition);
    }

    /// Empties the system first.
    std::size_t bornInNextFrame() {
        system.clearQuads();
        system.update();
        return system.countQuads();
    }

    void edit(const char* command, Value::Map changes) {
        library.handleMessage(Value::Map{{"simpleParticles", command}, {"definition", std::move(changes)}});
    }

    // `library` and `system` are built from the two members above them, so the order matters.
    support::TestEngine engine{core::Size{200, 100}};
    CountingRandom random;
    ParticleLibrary library{random, engine.platform.log};
    SimpleParticles system{engine.context()};
};

TEST_F(Particles, SnowIsBornAboveThePictureAndNeverPilesUp) {
    system.addDefinition(std::make_shared<SnowParticlesDefinition>(engine.game.settings(), random));
    ASSERT_EQ(bornInNextFrame(), 1U);
    const ParticleQuad& flake = *system.getQuads()[0];
    // A flake starts its own height above the top edge: -0.5 - 0.06 = -0.56. On this 200 by 100
    // picture, 0.03 by 0.06 is a square of 6 pixels.
    EXPECT_THAT((std::vector{flake.width, flake.height, flake.ySpeed, flake.x, flake.y, flake.uvTLX}),
                Pointwise(DoubleEq(), {0.03, 0.06, 0.002 + 0.2 * 0.006, -0.24, -0.56, 3 / 8.0}));

    // At 0.0032 per update a fall of 1.06 takes about 330 updates, so 5000 leave ample time for
    // old flakes to die.
    for (int frame = 0; frame < 5000; ++frame) {
        system.update();
    }
    EXPECT_LT(system.countQuads(), 500U);
}

TEST_F(Particles, EmittersSpawnTheirTypeInTheirRectangle) {
    library.loadParticlesDefinition(R"({"spark": {"width": "0.25 wide", "frames": 16.9, "yAccel": 2, "name": "x"}})");
    addEmitters(R"([{"particle": "spark", "x": 0.5, "y": 0, "width": 1, "height": 0.5, "perFrame": 2, "textureId": 3,
                     "xSpeed": [1, 3], "ySpeedMin": 4, "ySpeedMax": 9, "colour": 1, "particles": 1},
                    {"particle": "unknown", "perFrame": 9}])");
    // Comes too late for the emitter above, whose sparks keep the width 0.25.
    library.loadParticlesDefinition(R"({"spark": {"width": 9}})");

    ASSERT_EQ(bornInNextFrame(), 1U);
    const ParticleQuad& spark = *system.getQuads()[0];
    // The draws can be followed: speed 1 + 0.2 * (3 - 1) = 1.4, x 0.5 - 0.5 + 0.4 * 1 = 0.4 and y
    // 0 - 0.5 + 0.5 * 0.5 = -0.25. Text after a number is dropped, and 16.9 frames become 16.
    EXPECT_THAT((std::vector{spark.xSpeed, spark.ySpeed, spark.x, spark.y, spark.width, spark.yAccel, spark.uvTLX}),
                Pointwise(DoubleEq(), {1.4, 4.0, 0.4, -0.25, 0.25, 2.0, 3 / 16.0}));
    EXPECT_EQ(spark.life, 16);
    EXPECT_EQ(engine.platform.log.count("Emitter: Unknown attribute definition: "), 1);
    EXPECT_THROW(addEmitters("[{"), ParticleFileError);
}

TEST_F(Particles, FractionsAccumulateAndFloodsStopAtWhatABatchCanDraw) {
    library.loadParticlesDefinition(R"({"a": {}})");
    // A particle is born only while the running sum exceeds 1, so a rate of 1 gives nothing in its
    // first frame. With 2.5 the sum goes 2.5, 3, 3.5 and leaves 0.5, 1, 0.5 after 2, 2 and 3
    // births.
    const std::pair<const char*, std::vector<std::size_t>> cases[] = {
        {"1", {0, 1, 1}},
        {"0.5", {0, 0, 1, 0, 1}},
        {"2.5", {2, 2, 3}},
        {"-1", {0, 0, 0}},
        {"null", {0, 0, 0}},
        {"1e300", {MAX_BATCH_QUADS}},
        {"\"Infinity\"", {MAX_BATCH_QUADS, MAX_BATCH_QUADS}},
    };
    for (const auto& [perFrame, births] : cases) {
        const auto emitters = library.loadEmitters(fmt::format(R"([{{"particle": "a", "perFrame": {}}}])", perFrame));
        for (const std::size_t expected : births) {
            system.clearQuads();
            emitters[0]->step(system, random);
            EXPECT_EQ(system.countQuads(), expected) << perFrame;
        }
    }
}

TEST_F(Particles, EditsReachLaterParticlesAndSkipWhatAFieldCannotTake) {
    library.loadParticlesDefinition(R"({"a": {}})");
    // Makes nothing, but takes internal id 0, so the next emitter is number 1.
    addEmitters(R"([{"perFrame": 0}])");
    addEmitters(R"([{"particle": "a", "perFrame": 1e300, "width": 0}])");
    ASSERT_EQ(bornInNextFrame(), MAX_BATCH_QUADS);

    // An edited x is already measured from the centre and is used as it is. The width cannot take
    // a word and stays 0, which keeps x at exactly 0.25 whatever is drawn.
    edit("EditEmitterDef", {{"internalId", 1}, {"perFrame", 2}, {"x", 0.25}, {"width", "wide"}});
    edit("EditEmitterDef", {{"internalId", 5}, {"perFrame", 0}});
    edit("EditParticleDef", {{"name", "a"}, {"height", 7}});
    edit("EditParticleDef", {{"name", "b"}, {"height", 8}});
    ASSERT_EQ(bornInNextFrame(), 2U);
    EXPECT_THAT((std::vector{system.getQuads()[0]->x, system.getQuads()[0]->height}), ElementsAre(0.25, 7));
}

}  // namespace
}  // namespace zenth
