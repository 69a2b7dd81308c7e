/*
 * Turns the calls of the GPU interface into recorded passes. The setters only change the shared
 * bindings; drawTriangles takes a draw from them and hands it to the recorder, and present sends
 * the finished back buffer pass to the listeners. Resources carry the bindings they were made
 * with, which is how a reset tells old ones from new. Programs may be compiled ahead through
 * expectProgram, and createProgram then hands them over.
 */
#include "desktop/gpu/GlContext.h"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/core.h>

namespace desktop {

using platform::GpuError;

namespace {

// The zero byte keeps pairs apart whose texts join to the same string: "ab" with "c" and "a" with
// "bc" get different keys.
std::string keyOf(std::string_view vertexShader, std::string_view fragmentShader) {
    return std::string(vertexShader).append(1, '\0').append(fragmentShader);
}

}  // namespace

void GlContext::reset(const std::shared_ptr<const GlDevice>& device) {
    // Compiled programs belong to one device, so they survive a reset only if the device stays the
    // same.
    if (_device.lock() != device) {
        _expected.clear();
    }
    _device = device;
    _bindings = std::make_shared<Bindings>();
    _recorder = {};
    _discarding = false;
}

// The context itself holds one reference to the bindings and each resource another: with three
// resources the count is 4 and the result 3.
int GlContext::liveResources() const {
    return static_cast<int>(_bindings.use_count() - 1);
}

void GlContext::configureBackBuffer(int width, int height, int /*antiAlias*/) {
    _width = std::max(width, 0);
    _height = std::max(height, 0);
}

void GlContext::setErrorChecking(bool enabled) {
    _errorChecking = enabled;
}

// The driver keeps a copy of the pixels too, so a decoded picture that is also a texture costs its pixels twice.
std::unique_ptr<platform::GpuTexture> GlContext::createTexture(const core::Image& image) {
    // An image without a lease is uploaded without a share. If the lease cannot be taken again,
    // this throws before any texture is made.
    std::shared_ptr<const core::PixelLease> share;
    if (const auto& lease = image.lease()) {
        share = lease->again(fmt::format("a texture of {}", lease->what()));
        if (!share) {
            throw platform::GpuRefusal("The picture budget has no room for the texture");
        }
    }
    return std::make_unique<TextureResource>(_bindings, GlTexture::fromImage(device(), image, std::move(share)));
}

std::unique_ptr<platform::GpuTexture> GlContext::createTexture(const core::ChannelImage& image) {
    return std::make_unique<TextureResource>(_bindings, GlTexture::fromChannels(device(), image));
}

std::unique_ptr<platform::GpuTexture> GlContext::createEmptyTexture(int width, int height) {
    return std::make_unique<TextureResource>(_bindings, GlTexture::target(device(), width, height));
}

std::unique_ptr<platform::GpuTexture> GlContext::createCompressedTexture(core::ByteView blocks, int width, int height) {
    return std::make_unique<TextureResource>(_bindings, GlTexture::fromEtc1(device(), blocks, width, height));
}

std::unique_ptr<platform::GpuVertexBuffer> GlContext::createVertexBuffer(std::span<const float> values, int stride) {
    // There must be at least one whole vertex: three values with a stride of 4 are refused.
    if (stride <= 0 || values.size() < static_cast<std::size_t>(stride)) {
        throw GpuError("A vertex buffer cannot be empty");
    }
    return std::make_unique<VertexResource>(_bindings, Vertices{SharedValues(values), stride});
}

std::unique_ptr<platform::GpuIndexBuffer> GlContext::createIndexBuffer(std::span<const std::uint16_t> indices) {
    if (indices.empty()) {
        throw GpuError("An index buffer cannot be empty");
    }
    // The largest index is worked out once, here. Taking the maximum needs a range that is not
    // empty, which the check above ensures.
    return std::make_unique<IndexResource>(_bindings, Indices{SharedValues(indices), std::ranges::max(indices)});
}

std::unique_ptr<platform::GpuProgram> GlContext::createProgram(std::string_view vertexShader,
                                                               std::string_view fragmentShader) {
    const auto key = keyOf(vertexShader, fragmentShader);
    std::shared_ptr<const GlProgram> program;
    // An expected program is handed out once. A second request for the same shaders finds no entry
    // and compiles them again.
    if (const auto expected = _expected.find(key); expected != _expected.end()) {
        program = std::move(expected->second);
        _expected.erase(expected);
    } else {
        program = std::make_shared<GlProgram>(device(), vertexShader, fragmentShader);
        _warmUp.add(device(), program, key);
    }
    return std::make_unique<ProgramResource>(_bindings, std::move(program));
}

void GlContext::expectProgram(std::string_view vertexShader, std::string_view fragmentShader) {
    auto key = keyOf(vertexShader, fragmentShader);
    const auto gpu = _device.lock();
    // There is nothing to do without a device, for a program that is already waiting, or for one
    // that the warm-up has met on this device.
    if (!gpu || _expected.contains(key) || _warmUp.met(gpu, key)) {
        return;
    }
    std::shared_ptr<const GlProgram> program;
    try {
        program = std::make_shared<const GlProgram>(gpu, vertexShader, fragmentShader);
    } catch (const GpuError&) {
        // Asking for it will say why.
        return;
    }
    // This comes before the next line, which moves the key and the program away.
    _warmUp.add(gpu, program, key);
    _expected.emplace(std::move(key), std::move(program));
}

void GlContext::setProgram(const platform::GpuProgram* program) {
    _bindings->program = ProgramResource::of(program, *_bindings);
}

void GlContext::setTexture(int sampler, const platform::GpuTexture* texture) {
    _bindings->textures.at(sampler) = TextureResource::of(texture, *_bindings);
}

void GlContext::setVertexAttribute(int attribute, const platform::GpuVertexBuffer* buffer, int offset, int count) {
    // With a null buffer the offset and count do not matter, so they are not checked.
    if (buffer && (offset < 0 || count < 1 || count > 4)) {
        throw GpuError("A vertex attribute takes one to four of a vertex's values");
    }
    _bindings->attributes.at(attribute) = {VertexResource::of(buffer, *_bindings), offset, count};
}

void GlContext::setMatrix(const platform::GpuMatrix& matrix) {
    _bindings->matrix = matrix;
}

void GlContext::setFragmentConstant(const platform::GpuVector& constant) {
    _bindings->constant = constant;
}

void GlContext::setBlendFactors(platform::BlendFactor source, platform::BlendFactor destination) {
    _bindings->blend = {source, destination};
}

void GlContext::setRenderTarget(const platform::GpuTexture* target) {
    const auto* texture = TextureResource::of(target, *_bindings);
    // A null target means the back buffer. One from an earlier context, or one that is no render
    // target, sets the flag instead: the recorder then gets null too, which ends the texture's
    // pass, but clears and draws are skipped until the next call, so they do not land in the back
    // buffer.
    _discarding = target && !(texture && texture->contents->isTarget());
    _recorder.setTarget(target && !_discarding ? texture->contents : nullptr);
}

void GlContext::clear(float red, float green, float blue, float alpha) {
    if (!_discarding) {
        _recorder.clear({red, green, blue, alpha});
    }
}

void GlContext::drawTriangles(const platform::GpuIndexBuffer& indices) {
    const auto* buffer = IndexResource::of(&indices, *_bindings);
    // Nothing is recorded if the indices are from an earlier context, the target is being
    // discarded or the bindings give no draw.
    if (auto draw = buffer && !_discarding ? _bindings->draw(buffer->contents) : std::nullopt) {
        _recorder.add(std::move(*draw));
    }
}

core::Image GlContext::readBackBuffer() {
    // The back buffer's draws may sample textures whose pass is still open, so that pass has to
    // end first. The back buffer's own pass stays recorded, and present still delivers it.
    _recorder.finishTexturePass();
    const auto copy = GlTexture::target(device(), _width, _height);
    Canvas(*copy).run(_recorder.backBufferPass());
    readBack.emit();
    return copy->readOpaque();
}

void GlContext::present() {
    GpuPicture picture{{static_cast<double>(_width), static_cast<double>(_height)}, _recorder.endFrame()};
    if (!picture.pass.clearColour) {
        // A frame that was never cleared counts as cleared to opaque black, and so compares equal
        // to one that was cleared to it explicitly.
        picture.pass.clearColour = {0, 0, 0, 1};
    }
    presented.emit(picture);
    // Not before the first frame has been shown.
    if (std::exchange(_presentedBefore, true) && _warmUpAllowed) {
        _warmUp.run(WARM_UP_PER_FRAME);
    }
    // The check follows the signal, so it also catches errors from GL calls that listeners made on
    // this device.
    if (_errorChecking) {
        device()->checkErrors("drawing a frame");
    }
}

std::shared_ptr<const GlDevice> GlContext::device() const {
    // The context does not keep the device alive. The pointer given out does, for as long as the
    // caller holds it.
    auto device = _device.lock();
    if (!device) {
        throw GpuError("The GPU context has been lost");
    }
    return device;
}

}  // namespace desktop
