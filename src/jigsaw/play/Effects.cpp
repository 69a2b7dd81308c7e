/*
 * Throws bursts of stars into one particle mesh, which sits in an additive layer that the owner
 * puts on screen. A stream only schedules bursts on the event loop; each burst adds its quads when
 * its turn comes, and `update` then moves them and rebuilds the mesh.
 */
#include "jigsaw/play/Effects.h"

#include <utility>

#include "jigsaw/play/Layers.h"

namespace jigsaw {
namespace {

using namespace std::chrono_literals;

constexpr auto BURST_INTERVAL = 20ms;
/// In pixels and frames.
constexpr double STAR_SIZE = 16;
constexpr double PLACE_SPREAD = 10;
constexpr double SPEED_SPREAD = 15;
// Positive is downwards, as y grows down the screen.
constexpr double GRAVITY = 0.2;
constexpr double DAMPING = 0.92;

}  // namespace

Effects::Effects(zenth::ContextManager& context, std::shared_ptr<zenth::ZenthTexture> stars, core::EventLoop& loop,
                 core::RandomSource& chance)
    : _loop(loop),
      _chance(chance),
      _layer(makeLayer(zenth::RenderSettingsBlending::ADDITIVE)),
      _particlesMesh(std::make_shared<zenth::SimpleParticles>(context)) {
    _particlesMesh->material = std::make_shared<zenth::TexturedMaterial>(std::move(stars), context);
    _layer->add(_particlesMesh);
}

void Effects::createGoodParticleStream(core::Point point, int count, int bursts) {
    // Three bursts are due after 0, 20 and 40 ms. Even the first goes through the loop, and the
    // callbacks use this object, so `_bursts` keeps their handles.
    for (int burst = 0; burst < bursts; ++burst) {
        _bursts += _loop.after(burst * BURST_INTERVAL, [this, point, count] { doGoodParticleEffect(point, count); });
    }
}

void Effects::doGoodParticleEffect(core::Point point, int count) {
    // Centred on zero: a range of 15 gives -7.5 to 7.5, for random numbers from 0 to 1.
    const auto spread = [this](double range) { return (_chance.next() - 0.5) * range; };
    for (int i = 0; i < count; ++i) {
        auto star = std::make_shared<zenth::ParticleQuad32>();
        star->width = star->height = STAR_SIZE;
        star->x = point.x + spread(PLACE_SPREAD);
        star->y = point.y + spread(PLACE_SPREAD);
        star->xSpeed = spread(SPEED_SPREAD);
        star->ySpeed = spread(SPEED_SPREAD);
        star->yAccel = GRAVITY;
        star->damping = DAMPING;
        star->setTextureId(static_cast<int>(_chance.next() * zenth::ParticleQuad::SHEET_CELLS));
        _particlesMesh->addQuad(std::move(star));
    }
}

void Effects::update() {
    _particlesMesh->update();
    _particlesMesh->createMesh();
}

}  // namespace jigsaw
