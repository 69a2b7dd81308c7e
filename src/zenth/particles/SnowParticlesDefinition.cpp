/*
 * Gives each of three depths one chance a frame to add a flake above the picture. Nearer flakes
 * are larger, fall faster on average and change frames sooner. The flakes are constrained, so they
 * die by themselves once they leave the picture.
 */
#include "zenth/particles/SnowParticlesDefinition.h"

#include <array>

namespace zenth {
namespace {

struct Depth {
    double width;
    double xSpeed;
    double slowestFall;
    double fallSpread;
    int framesPerFrame;
};

constexpr std::array NEAR_TO_FAR{
    Depth{0.03, 0.001, 0.002, 0.006, 7},
    Depth{0.024, 0.0005, 0.001, 0.002, 13},
    Depth{0.018, -0.0005, 0.0004, 0.002, 16},
};

/// Wider than the picture, so that the wind leaves no side bare.
constexpr double SKY_WIDTH = 1.2;
constexpr double PICTURE_TOP = -0.5;

std::shared_ptr<ParticleQuad32> createFlake(const Depth& depth, double aspect, core::RandomSource& random) {
    auto flake = std::make_shared<ParticleQuad32>();
    flake->constrained = true;
    flake->width = depth.width;
    // The picture is one layer unit wide and one high, so the aspect makes the flake square: at
    // 1600 by 800, 0.03 by 0.06 is 48 pixels each way.
    flake->height = depth.width * aspect;
    flake->framesPerFrame = depth.framesPerFrame;
    flake->xSpeed = depth.xSpeed;
    flake->ySpeed = depth.slowestFall + random.next() * depth.fallSpread;
    // Half the sky's width, 0.6, is also the side bound of `ParticleQuad32`; flakes born farther
    // out could die on their first update.
    flake->x = (random.next() - 0.5) * SKY_WIDTH;
    // As y is the centre, the flake's lower edge starts half its height above the picture.
    flake->y = PICTURE_TOP - flake->height;
    flake->setTextureId(static_cast<int>(random.next() * ParticleQuad32::COLUMN_PAIRS));
    return flake;
}

}  // namespace

void SnowParticlesDefinition::step(SimpleParticles& system) {
    const double aspect = static_cast<double>(_settings.resolutionWidth) / _settings.resolutionHeight;
    for (const auto& depth : NEAR_TO_FAR) {
        if (_random.next() < particleFrequency) {
            system.addQuad(createFlake(depth, aspect, _random));
        }
    }
}

}  // namespace zenth
