#pragma once

#include <memory>

#include "core/EventLoop.h"
#include "core/Geometry.h"
#include "core/RandomSource.h"
#include "zenth/gpu/ZenthTexture.h"
#include "zenth/particles/SimpleParticles.h"
#include "zenth/scenegraph/DisplayList.h"

namespace jigsaw {

/// The stars that fly from a new seam. Points are pixels from the screen's centre.
class Effects {
public:
    /// `stars` is the sheet of a `zenth::ParticleQuad32`; see `Assets::particles`.
    Effects(zenth::ContextManager& context, std::shared_ptr<zenth::ZenthTexture> stars, core::EventLoop& loop,
            core::RandomSource& chance);
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;

    [[nodiscard]] const std::shared_ptr<zenth::DisplayList>& getLayer() const { return _layer; }
    [[nodiscard]] std::size_t countParticles() const { return _particlesMesh->countQuads(); }

    /// A number of bursts in quick succession.
    void createGoodParticleStream(core::Point point, int count, int bursts);
    /// One burst of `count` stars.
    void doGoodParticleEffect(core::Point point, int count);
    void update();

private:
    core::EventLoop& _loop;
    core::RandomSource& _chance;
    std::shared_ptr<zenth::DisplayList> _layer;
    std::shared_ptr<zenth::SimpleParticles> _particlesMesh;
    core::Handles _bursts;
};

}  // namespace jigsaw
