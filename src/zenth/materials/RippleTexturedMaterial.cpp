/*
 * Draws a picture with a moving ripple that a second texture shapes. Each activation works out the
 * wave's phase from the time since `_startTime`, loads it with the size and the number of waves as
 * one constant, and binds both textures. `afterDraw` then empties the second slot again.
 */
#include "zenth/materials/RippleTexturedMaterial.h"

#include "zenth/gpu/ContextManager.h"

namespace zenth {
namespace {

constexpr double MILLISECONDS_PER_RADIAN = 100;
/// The phase starts over beyond this, before the shader's sine grows coarse.
constexpr double MAX_TIME = 1000;

}  // namespace

RippleTexturedMaterial::RippleTexturedMaterial(std::shared_ptr<ZenthTexture> diffuse,
                                               std::shared_ptr<ZenthTexture> rippleMap, ContextManager& context)
    : Material(context, context.programs().RippleTexturedProgram()),
      textureA(std::move(diffuse)),
      textureB(std::move(rippleMap)),
      _startTime(context.clock().now()) {}

std::shared_ptr<RippleTexturedMaterial> RippleTexturedMaterial::createFromTexture(
    std::shared_ptr<ZenthTexture> diffuse, std::shared_ptr<ZenthTexture> rippleMap, ContextManager& context) {
    return std::make_shared<RippleTexturedMaterial>(std::move(diffuse), std::move(rippleMap), context);
}

// Leaves `rippleSpeed` and both textures as they are.
void RippleTexturedMaterial::reset() {
    _startTime = _context.clock().now();
    time = 0;
    rippleSize = DEFAULT_RIPPLE_SIZE;
    numYWaves = DEFAULT_Y_WAVES;
}

void RippleTexturedMaterial::dispose() {
    disposeTexture(textureA);
    disposeTexture(textureB);
}

void RippleTexturedMaterial::activate(platform::GpuContext& gpu) {
    Material::activate(gpu);
    // Must come before the constant is loaded, or the shader would get the phase of the previous
    // activation.
    advanceTime();
    gpu.setFragmentConstant(
        {static_cast<float>(time), static_cast<float>(rippleSize), static_cast<float>(numYWaves), 0});
    bindTexture(gpu, 0, textureA);
    bindTexture(gpu, 1, textureB);
}

void RippleTexturedMaterial::afterDraw(platform::GpuContext& gpu) {
    // Materials that bind only slot 0 would otherwise leave the ripple map bound in slot 1.
    gpu.setTexture(1, nullptr);
}

void RippleTexturedMaterial::advanceTime() {
    const auto now = _context.clock().now();
    // 250 ms at speed 1 give a phase of 2.5. The speed scales the whole time since the start, so
    // changing it midway makes the wave jump.
    time = core::toMilliseconds(now - _startTime) / MILLISECONDS_PER_RADIAN * rippleSpeed;
    // At speed 1 this happens after 100 seconds. The present frame still uses the large phase; the
    // next activation counts from the new start.
    if (time > MAX_TIME) {
        _startTime = now;
    }
}

}  // namespace zenth
