#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/Signal.h"
#include "desktop/gpu/FrameRecorder.h"
#include "desktop/gpu/ProgramWarmUp.h"
#include "desktop/gpu/Resources.h"
#include "platform/gpu/GpuContext.h"

namespace desktop {

/// A presented frame.
struct GpuPicture {
    /// In stage pixels.
    core::Size size;
    Pass pass;

    bool operator==(const GpuPicture&) const = default;
};

/// Records frames rather than drawing them, so that whoever shows them can tell when nothing has changed. The back
/// buffer is the window itself, which is never multisampled.
class GlContext final : public platform::GpuContext {
public:
    explicit GlContext(const std::shared_ptr<const GlDevice>& device) { reset(device); }

    /// Starts afresh: every resource so far becomes one of an earlier context.
    void reset(const std::shared_ptr<const GlDevice>& device);
    [[nodiscard]] int liveResources() const;
    /// The driver still has code to build for some program, which frames pay for while they are allowed to.
    [[nodiscard]] bool warmingUp() const { return !_warmUp.finished(); }
    /// Programs that were expected and compiled, and that nobody has asked for yet.
    [[nodiscard]] std::size_t programsAhead() const { return _expected.size(); }
    /// Whether the frames from now on may spend time on building that code.
    void allowWarmUp(bool allowed) { _warmUpAllowed = allowed; }

    void configureBackBuffer(int width, int height, int antiAlias) override;
    void setErrorChecking(bool enabled) override;

    std::unique_ptr<platform::GpuTexture> createTexture(const core::Image& image) override;
    std::unique_ptr<platform::GpuTexture> createTexture(const core::ChannelImage& image) override;
    std::unique_ptr<platform::GpuTexture> createEmptyTexture(int width, int height) override;
    std::unique_ptr<platform::GpuTexture> createCompressedTexture(core::ByteView blocks, int width,
                                                                  int height) override;
    std::unique_ptr<platform::GpuVertexBuffer> createVertexBuffer(std::span<const float> values, int stride) override;
    std::unique_ptr<platform::GpuIndexBuffer> createIndexBuffer(std::span<const std::uint16_t> indices) override;
    /// A program that was expected comes with the driver's code that the warm-up has built for it so far.
    std::unique_ptr<platform::GpuProgram> createProgram(std::string_view vertexShader,
                                                        std::string_view fragmentShader) override;
    /// Compiles the program now, and has the warm-up build the driver's code for it.
    void expectProgram(std::string_view vertexShader, std::string_view fragmentShader) override;

    void setProgram(const platform::GpuProgram* program) override;
    void setTexture(int sampler, const platform::GpuTexture* texture) override;
    void setVertexAttribute(int attribute, const platform::GpuVertexBuffer* buffer, int offset, int count) override;
    void setMatrix(const platform::GpuMatrix& matrix) override;
    void setFragmentConstant(const platform::GpuVector& constant) override;
    void setBlendFactors(platform::BlendFactor source, platform::BlendFactor destination) override;
    void setRenderTarget(const platform::GpuTexture* target) override;

    void clear(float red, float green, float blue, float alpha) override;
    void drawTriangles(const platform::GpuIndexBuffer& indices) override;
    core::Image readBackBuffer() override;
    void present() override;

    /// The listener may take the picture's contents.
    core::Signal<GpuPicture&> presented;
    core::Signal<> readBack;

private:
    [[nodiscard]] std::shared_ptr<const GlDevice> device() const;

    /// After each frame, while the driver has code to build for the programs.
    static constexpr auto WARM_UP_PER_FRAME = std::chrono::milliseconds(4);

    std::weak_ptr<const GlDevice> _device;
    /// Every resource shares the bindings that it was made for.
    std::shared_ptr<Bindings> _bindings;
    FrameRecorder _recorder;
    ProgramWarmUp _warmUp;
    /// Of the current device, by their shaders, until they are asked for.
    std::map<std::string, std::shared_ptr<const GlProgram>, std::less<>> _expected;
    bool _presentedBefore = false;
    bool _warmUpAllowed = true;
    /// The target is one that cannot be drawn into.
    bool _discarding = false;
    bool _errorChecking = false;
    int _width = 0;
    int _height = 0;
};

}  // namespace desktop
