/*
 * Checks the stars that a snap throws out, singly and as a timed stream. Scripted numbers take the
 * place of chance, so a star's place and speed can be worked out, and the count of draws shows
 * whether a stream is still running.
 */
#include <gmock/gmock.h>

#include "engine_support/TestEngine.h"
#include "jigsaw/play/BoardArt.h"
#include "jigsaw/play/Effects.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;

/// Deals out the same numbers over and over.
class ScriptedChance final : public core::RandomSource {
public:
    explicit ScriptedChance(std::vector<double> values) : _values(std::move(values)) {}

    // Needs at least one value, as the remainder by zero is undefined.
    double next() override { return _values[_next++ % _values.size()]; }
    [[nodiscard]] std::size_t draws() const { return _next; }

private:
    std::vector<double> _values;
    std::size_t _next = 0;
};

class SnapEffects : public testing::Test {
protected:
    [[nodiscard]] const zenth::SimpleParticles::Quads& stars() const {
        const auto& layer = *effects.getLayer();
        return dynamic_cast<const zenth::SimpleParticles&>(*layer.entities().front()->geometry).getQuads();
    }

    support::TestEngine engine;
    ScriptedChance chance{{0.25, 0.75, 0, 0.5, 0.999}};
    BoardArt art{engine.platform.images(), engine.platform.loop};
    // Declared last because it is built from the engine, the art and the chance above, and members
    // are initialised in the order of their declaration.
    Effects effects{engine.context(), art.get(BoardArt::Part::Stars, engine.context()), engine.platform.loop, chance};
};

// The draws go: place across, place down, speed across, speed down, star.
TEST_F(SnapEffects, ABurstScattersStarsAroundItsPoint) {
    effects.doGoodParticleEffect({100, -50}, 2);
    ASSERT_EQ(stars().size(), 2U);
    // Worked out from the script: x is 100 + (0.25 - 0.5) x 10 = 97.5, the speed across is (0 -
    // 0.5) x 15 = -7.5, and 0.999 x 8 cut down to 7 picks the last star.
    const auto& star = *stars().front();
    EXPECT_EQ(effects.getLayer()->renderSettings.blending, zenth::RenderSettingsBlending::ADDITIVE);
    EXPECT_EQ(star.width, 16);
    EXPECT_EQ(core::Point(star.x, star.y), (core::Point{97.5, -47.5}));
    EXPECT_EQ(core::Point(star.xSpeed, star.ySpeed), (core::Point{-7.5, 0}));
    EXPECT_EQ(core::Point(star.yAccel, star.damping), (core::Point{0.2, 0.92}));
    EXPECT_EQ(star.uvTLX, 14.0 / 16) << "the last of the eight stars";
}

TEST_F(SnapEffects, AStreamBurstsEveryTwentyMillisecondsUntilItsEffectsGo) {
    effects.createGoodParticleStream({0, 0}, 4, 20);
    engine.platform.settle();
    EXPECT_EQ(stars().size(), 4U);
    engine.platform.advance(379ms);
    // Bursts come at 0, 20, ... 360 ms, which is 19 x 4 = 76 stars; the twentieth and last is due
    // at 380 ms.
    EXPECT_EQ(stars().size(), 76U);
    engine.platform.advance(1ms);
    EXPECT_EQ(stars().size(), 80U);

    ScriptedChance elsewhere{{0.5}};
    {
        Effects leaving(engine.context(), art.get(BoardArt::Part::Stars, engine.context()), engine.platform.loop,
                        elsewhere);
        leaving.createGoodParticleStream({0, 0}, 4, 20);
        engine.platform.settle();
    }
    engine.platform.advance(400ms);
    // Five draws for each star of the first burst and none after it. The chance is declared
    // outside the block so that it outlives the effects and can still be asked.
    EXPECT_EQ(elsewhere.draws(), 4U * 5);
}

}  // namespace
}  // namespace jigsaw
