#pragma once

#include <memory>

#include "platform/gpu/GpuContext.h"

namespace zenth {

class ContextManager;
class ZenthBuffers;
class ZenthProgram;
class ZenthTexture;

/// What a geometry draws with: a program, its textures and constants, and the layout of the vertices. Always made
/// with `std::make_shared`.
class Material {
public:
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;
    virtual ~Material() = default;

    /// Disposes the material's textures, even those that others still use. To let go of them, drop the material.
    virtual void dispose() {}

protected:
    Material(ContextManager& context, const ZenthProgram& program) : _context(context), _program(program) {}

    /// The material has become the active one. The base selects the program.
    virtual void activate(platform::GpuContext& gpu);
    /// Follows `activate`: for constants.
    virtual void prepareFrame(platform::GpuContext& /*gpu*/) {}
    /// Comes before each draw. The base binds the position and the first texture coordinates.
    virtual void prepareDraw(platform::GpuContext& gpu, const ZenthBuffers& buffers);
    /// Another material takes over, or the layer ends: unbind what lies beyond attribute 1 and sampler 0.
    virtual void afterDraw(platform::GpuContext& /*gpu*/) {}

    /// These count what they do in the statistics.
    void bindTexture(platform::GpuContext& gpu, int sampler, const std::shared_ptr<ZenthTexture>& texture) const;
    void loadConstant(platform::GpuContext& gpu, const platform::GpuVector& constant) const;
    /// Disposes the texture, if there is one, and forgets it.
    static void disposeTexture(std::shared_ptr<ZenthTexture>& texture);

    ContextManager& _context;

private:
    friend class ContextManager;

    const ZenthProgram& _program;
};

}  // namespace zenth
