#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>

#include "core/Bytes.h"
#include "core/Image.h"

namespace platform {

class GpuError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A texture of a decoded picture for which the budget for pictures has no room. The budget has said so already.
class GpuRefusal : public GpuError {
public:
    using GpuError::GpuError;
};

/// Destroying a resource releases it, which is safe at any time: in mid-frame, and after its context was lost or
/// disposed. A draw that needs a resource of an earlier context, or lacks one, draws nothing.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

/// Sampled bilinearly, clamped to the edge, without mipmaps; (0, 0) is the top-left corner, of a render target too.
class GpuTexture : public GpuResource {};
class GpuVertexBuffer : public GpuResource {};
class GpuIndexBuffer : public GpuResource {};
class GpuProgram : public GpuResource {};

enum class BlendFactor { Zero, One, SourceAlpha, OneMinusSourceAlpha, DestinationColour, OneMinusSourceColour };

/// Row by row; multiplies column vectors.
using GpuMatrix = std::array<float, 16>;
using GpuVector = std::array<float, 4>;

/// Draws one frame after another. State that is set stays set, across frames too. Clip space has y pointing up.
class GpuContext {
public:
    static constexpr int SAMPLERS = 2;
    static constexpr int VERTEX_ATTRIBUTES = 3;

    virtual ~GpuContext() = default;

    /// The back buffer covers this many stage pixels from the stage's top-left corner.
    virtual void configureBackBuffer(int width, int height, int antiAlias) = 0;
    virtual void setErrorChecking(bool enabled) = 0;

    /// The factories throw `GpuError` for what the device refuses, empty data included.
    /// A texture of a decoded image takes as much of the budget for pictures again while it lives, or is refused with
    /// `GpuRefusal`.
    virtual std::unique_ptr<GpuTexture> createTexture(const core::Image& image) = 0;
    /// Samples as `image.expanded()` does.
    virtual std::unique_ptr<GpuTexture> createTexture(const core::ChannelImage& image) = 0;
    /// A transparent texture that can be drawn into.
    virtual std::unique_ptr<GpuTexture> createEmptyTexture(int width, int height) = 0;
    /// From ETC1 blocks.
    virtual std::unique_ptr<GpuTexture> createCompressedTexture(core::ByteView blocks, int width, int height) = 0;
    virtual std::unique_ptr<GpuVertexBuffer> createVertexBuffer(std::span<const float> values, int stride) = 0;
    virtual std::unique_ptr<GpuIndexBuffer> createIndexBuffer(std::span<const std::uint16_t> indices) = 0;
    /// GLSL ES 1.00. The attributes are `attribute0` to `attribute2`; the uniforms are `mat4 matrix`, `vec4 constant`
    /// and `sampler2D texture0` and `texture1`. The position must be `matrix` times something.
    virtual std::unique_ptr<GpuProgram> createProgram(std::string_view vertexShader,
                                                      std::string_view fragmentShader) = 0;
    /// A program of these shaders may be asked for later: the context may prepare its driver for it ahead, so that
    /// `createProgram` then finds it ready. Makes no resource, and fails silently.
    virtual void expectProgram(std::string_view vertexShader, std::string_view fragmentShader) = 0;

    virtual void setProgram(const GpuProgram* program) = 0;
    virtual void setTexture(int sampler, const GpuTexture* texture) = 0;
    /// Feeds an attribute with `count` values of each vertex, from its value number `offset`; null unbinds it.
    virtual void setVertexAttribute(int attribute, const GpuVertexBuffer* buffer, int offset, int count) = 0;
    virtual void setMatrix(const GpuMatrix& matrix) = 0;
    virtual void setFragmentConstant(const GpuVector& constant) = 0;
    virtual void setBlendFactors(BlendFactor source, BlendFactor destination) = 0;
    /// Null for the back buffer.
    virtual void setRenderTarget(const GpuTexture* target) = 0;

    virtual void clear(float red, float green, float blue, float alpha) = 0;
    virtual void drawTriangles(const GpuIndexBuffer& indices) = 0;
    /// The frame as drawn so far, opaque, at the back buffer's size and without the display tree.
    virtual core::Image readBackBuffer() = 0;
    /// Ends the frame. One that equals the frame on screen costs nothing.
    virtual void present() = 0;
};

}  // namespace platform
