#pragma once

#include <memory>

#include "core/Clock.h"
#include "core/Log.h"
#include "platform/gpu/GpuSurface.h"
#include "zenth/gpu/EngineState.h"
#include "zenth/gpu/Material.h"
#include "zenth/gpu/Matrix.h"
#include "zenth/gpu/ZenthBuffers.h"
#include "zenth/gpu/ZenthTexture.h"

namespace zenth {

/// Makes the GPU objects of textures, meshes and programs, and makes them all again when the context was lost. What
/// is uploaded while there is no context appears with the next one.
///
/// It owns none of them: each leaves its cache when disposed or destroyed. They may be destroyed after the manager,
/// but not used.
class ContextManager {
public:
    ContextManager(platform::GpuSurface& surface, EngineState& state, const core::Clock& clock, const core::Log& log);
    ContextManager(const ContextManager&) = delete;
    ContextManager& operator=(const ContextManager&) = delete;

    /// Null while the context is lost, and after `dispose`.
    [[nodiscard]] platform::GpuContext* context() const { return _surface ? _surface->context() : nullptr; }
    [[nodiscard]] const ZenthSettings& settings() const { return _state.settings; }
    [[nodiscard]] ZenthStats& stats() const { return _state.stats; }
    [[nodiscard]] ProgramManager& programs() const { return _state.programs; }
    [[nodiscard]] Roster<TexturedMaterial>& texturedMaterials() const { return _state.texturedMaterials; }
    [[nodiscard]] const core::Clock& clock() const { return _clock; }
    [[nodiscard]] const core::Log& log() const { return _log; }

    /// Configures the back buffer from the settings.
    void setup() const;

    /// The factories throw `platform::GpuError` for what the device refuses.
    std::shared_ptr<ZenthTexture> textureFromBitmap(std::shared_ptr<const core::Image> picture);
    std::shared_ptr<ZenthTexture> textureFromBitmap(core::Image picture);
    /// Keeps no copy of the pixels: `decoder` runs now, and again after each lost context.
    std::shared_ptr<ZenthTexture> textureFromDecoder(PictureDecoder decoder);
    std::shared_ptr<ZenthTexture> textureFromDecoder(ChannelDecoder decoder);
    std::shared_ptr<ZenthTexture> textureFromATFBytes(core::Bytes bytes, int width, int height);
    std::shared_ptr<ZenthTexture> textureFromTexture(std::unique_ptr<platform::GpuTexture> texture);
    /// Comes back empty after a lost context.
    std::shared_ptr<ZenthTexture> createRenderTarget(int width, int height);

    void uploadTexture(ZenthTexture& texture);
    void uploadBuffers(ZenthBuffers& buffers);
    void uploadProgram(ZenthProgram& program);

    /// Drawing needs a context.
    void setMaterial(const std::shared_ptr<Material>& material);
    void deactivateMaterial();
    void setProgram(const ZenthProgram& program);
    /// Draws valid buffers with the active material.
    void draw(const ZenthBuffers& buffers, const Matrix& matrix);

    /// Releases every cached texture and mesh, whoever made it.
    void disposeAll(bool includePrograms = false, bool includeBitmapDatas = false);
    /// Gives the GPU context up for good.
    void dispose();

private:
    void recover();

    platform::GpuSurface* _surface;
    EngineState& _state;
    const core::Clock& _clock;
    const core::Log& _log;
    Roster<ZenthTexture> _textures;
    Roster<ZenthBuffers> _buffers;
    Roster<ZenthProgram> _programs;
    const ZenthProgram* _activeProgram = nullptr;
    std::shared_ptr<Material> _activeMaterial;
    core::Connection _recovery;
};

}  // namespace zenth
