/*
 * Keeps GPU objects in step with the context and applies material and program state for drawing.
 * Each upload method enters its object in a roster, so that recover can upload it again when the
 * surface reports a new context. Drawing follows a fixed order: setMaterial activates the
 * material, which selects its program through setProgram, and draw then relies on both. The active
 * material and program are remembered to skip redundant switches, and are forgotten when the
 * context changes.
 */
#include "zenth/gpu/ContextManager.h"

#include <utility>

#include <fmt/core.h>

namespace zenth {
namespace {

template <class Holder>
void enterOnce(Roster<Holder>& cache, Holder& holder, core::Handle& place) {
    // Recovery uploads objects that are already enrolled; a second entry would count them twice
    // and upload them twice.
    if (!place.active()) {
        place = cache.enrol(holder);
    }
}

template <class Holder>
void uploadAll(const Roster<Holder>& cache) {
    // Walks a copy, because an upload may take its object off the roster, as a refused mesh does.
    for (Holder* holder : cache.members()) {
        holder->upload();
    }
}

}  // namespace

// The rosters write their sizes straight into the statistics. The subscription is the last member,
// so recover finds the others constructed, and it is the first to end on destruction.
ContextManager::ContextManager(platform::GpuSurface& surface, EngineState& state, const core::Clock& clock,
                               const core::Log& log)
    : _surface(&surface),
      _state(state),
      _clock(clock),
      _log(log),
      _textures(&state.stats.ctxTextures),
      _buffers(&state.stats.ctxBuffers),
      _programs(&state.stats.ctxPrograms),
      _recovery(surface.contextCreated.connect([this] { recover(); })) {}

void ContextManager::setup() const {
    if (auto* gpu = context()) {
        gpu->configureBackBuffer(settings().resolutionWidth, settings().resolutionHeight, settings().antiAlias);
        gpu->setErrorChecking(false);
    }
}

std::shared_ptr<ZenthTexture> ContextManager::textureFromBitmap(std::shared_ptr<const core::Image> picture) {
    return std::make_shared<ZenthTexture>(*this, std::move(picture));
}

std::shared_ptr<ZenthTexture> ContextManager::textureFromBitmap(core::Image picture) {
    return textureFromBitmap(std::make_shared<const core::Image>(std::move(picture)));
}

std::shared_ptr<ZenthTexture> ContextManager::textureFromDecoder(PictureDecoder decoder) {
    return std::make_shared<ZenthTexture>(*this, std::move(decoder));
}

std::shared_ptr<ZenthTexture> ContextManager::textureFromDecoder(ChannelDecoder decoder) {
    return std::make_shared<ZenthTexture>(*this, std::move(decoder));
}

std::shared_ptr<ZenthTexture> ContextManager::textureFromATFBytes(core::Bytes bytes, int width, int height) {
    return std::make_shared<ZenthTexture>(*this, std::move(bytes), width, height);
}

std::shared_ptr<ZenthTexture> ContextManager::textureFromTexture(std::unique_ptr<platform::GpuTexture> texture) {
    return std::make_shared<TZenthTexture>(*this, std::move(texture));
}

std::shared_ptr<ZenthTexture> ContextManager::createRenderTarget(int width, int height) {
    return std::make_shared<ZenthTexture>(*this, width, height);
}

void ContextManager::uploadTexture(ZenthTexture& texture) {
    if (texture._source == ZenthTexture::Source::None) {
        return;
    }
    // Enrolled before the context is looked at, so that a texture uploaded without one is still
    // made by the next recover.
    enterOnce(_textures, texture, texture._cachePlace);
    // Cleared first, so that a refusal or a missing context leaves no texture from an earlier
    // upload.
    texture._texture.reset();
    if (auto* gpu = context()) {
        try {
            texture._texture = texture.create(*gpu);
        } catch (const platform::GpuRefusal&) {
            // The budget has said why; the texture draws nothing, as one of a lost context does.
            return;
        }
    }
    _log.trace(fmt::format("CTX Upload Texture {}x{}", texture.width(), texture.height()));
}

void ContextManager::uploadBuffers(ZenthBuffers& buffers) {
    _log.trace("CTX Upload Buffers");
    enterOnce(_buffers, buffers, buffers._cachePlace);
    // A shallow dispose frees the GPU buffers but keeps the roster place and the vertices and
    // indices that are read below.
    buffers.dispose(/*deep=*/false);
    auto* gpu = context();
    if (!gpu) {
        return;
    }
    try {
        buffers._vertexBuffer = gpu->createVertexBuffer(buffers.vertices, buffers.stride);
        buffers._indexBuffer = gpu->createIndexBuffer(buffers.indices);
    } catch (const platform::GpuError&) {
        // A deep dispose: it also frees a vertex buffer whose index buffer was refused, clears the
        // mesh data and leaves the roster, so recovery does not try this mesh again.
        buffers.dispose();
    }
}

void ContextManager::uploadProgram(ZenthProgram& program) {
    enterOnce(_programs, program, program._cachePlace);
    program.dispose();
    // The selection, if it was this program, went with the old GPU object.
    _activeProgram = nullptr;
    if (auto* gpu = context()) {
        program._program = gpu->createProgram(program._vertexShader, program._fragmentShader);
    }
}

void ContextManager::setMaterial(const std::shared_ptr<Material>& material) {
    // Setting the same material again does not repeat prepareFrame, so its constants are loaded
    // anew only after deactivateMaterial or another material.
    if (material == _activeMaterial) {
        return;
    }
    // The outgoing material unbinds its extras before the new one binds anything; the other way
    // round it could undo the new bindings.
    deactivateMaterial();
    material->activate(*context());
    _activeMaterial = material;
    material->prepareFrame(*context());
    ++stats().materialSwitches;
}

void ContextManager::deactivateMaterial() {
    // The field is emptied before afterDraw runs, while the local pointer keeps the material
    // alive. With no active material the context is not touched.
    if (const auto material = std::exchange(_activeMaterial, nullptr)) {
        material->afterDraw(*context());
    }
}

void ContextManager::setProgram(const ZenthProgram& program) {
    if (&program != _activeProgram) {
        ++stats().programSwitches;
        _activeProgram = &program;
        context()->setProgram(program.program());
    }
}

void ContextManager::draw(const ZenthBuffers& buffers, const Matrix& matrix) {
    auto& gpu = *context();
    // Dereferences the active material, so setMaterial must have come first.
    _activeMaterial->prepareDraw(gpu, buffers);
    gpu.setMatrix(matrix.toGpu());
    gpu.drawTriangles(*buffers.indexBuffer());
    ++stats().drawCalls;
}

void ContextManager::disposeAll(bool includePrograms, bool includeBitmapDatas) {
    _log.trace("CTX Dispose ALL");
    for (ZenthTexture* texture : _textures.members()) {
        texture->_texture.reset();
        // Leaves the roster and lowers the count. Recovery then passes this texture over until it
        // is uploaded again.
        texture->_cachePlace.cancel();
        if (includeBitmapDatas) {
            texture->dropPicture();
        }
    }
    for (ZenthBuffers* buffers : _buffers.members()) {
        buffers->dispose();
    }
    if (includePrograms) {
        for (ZenthProgram* program : _programs.members()) {
            program->dispose();
        }
    }
}

void ContextManager::dispose() {
    // Recovery is cancelled first, so no later context brings the objects back. With the surface
    // pointer gone, context gives null and a second call does nothing.
    _recovery.cancel();
    if (auto* surface = std::exchange(_surface, nullptr)) {
        surface->disposeContext();
    }
}

void ContextManager::recover() {
    _log.trace("Context lost");
    _activeProgram = nullptr;
    // Dropped without afterDraw, because its bindings belonged to the old context.
    _activeMaterial.reset();
    setup();
    _log.trace("Trying to reupload everything");
    uploadAll(_textures);
    uploadAll(_buffers);
    uploadAll(_programs);
}

}  // namespace zenth
