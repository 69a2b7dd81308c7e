#pragma once

#include <memory>
#include <optional>

#include "core/EventLoop.h"
#include "desktop/gpu/GlContext.h"
#include "desktop/window/TreeLayer.h"
#include "platform/gpu/GpuSurface.h"

namespace desktop {

/// Draws a window, the GPU picture under the display tree, whenever either differs from what is on the screen. The
/// window's picture is kept in a texture, in which only what changed is drawn again, and copied to the window.
class Compositor final : public platform::GpuSurface {
public:
    /// Throws `platform::GpuError` where there is no usable GL.
    Compositor(core::EventLoop& loop, const GlWindow& window, platform::Stage& stage, const PangoFonts& fonts,
               bool waitForRetrace);

    void requestContext() override;
    [[nodiscard]] platform::GpuContext* context() override { return _status == Status::Ready ? &_context : nullptr; }
    void disposeContext() override;

    /// Draws and presents the window, unless that would change nothing.
    void refresh();
    /// The system has discarded the window's contents, or they are to be drawn whole.
    void expose() { _damage = WHOLE; }
    /// Replaces the GL context, as after a reset of the device. Throws `platform::GpuError` if there is no other.
    void recreateDevice();
    /// What `refresh` would show, drawn whole, at the size of the stage's window.
    [[nodiscard]] core::Image capture();
    /// What the last `refresh` showed.
    [[nodiscard]] core::Image shown() const;

    [[nodiscard]] const GlDevice& device() const { return *_device; }
    [[nodiscard]] int framesDrawn() const { return _framesDrawn; }
    [[nodiscard]] int liveResources() const { return _context.liveResources(); }
    [[nodiscard]] bool warmingUp() const { return _status == Status::Ready && _context.warmingUp(); }
    void allowWarmUp(bool allowed) { _context.allowWarmUp(allowed); }

    /// The GPU picture's owner has ended a frame.
    core::Signal<> framePresented;

private:
    enum class Status { Unwanted, Awaited, Ready };

    /// Stands for all of the window.
    static constexpr core::Rect WHOLE{0, 0, -1, -1};
    /// Beyond this share of the window, a frame is drawn whole, which costs little more.
    static constexpr double MOST_OF_THE_WINDOW = 0.6;
    /// After a frame that let go of textures, when no other frame has been drawn.
    static constexpr core::Duration DRAWING_AGAIN_DELAY = std::chrono::milliseconds(100);

    void takePicture(GpuPicture& picture);
    void dropPicture();
    void noteChanges();
    void addDamage(const core::Rect& area);
    /// The pixels of the kept picture that are out of date: none, some, or all.
    [[nodiscard]] std::optional<core::Rect> takeDamage();
    void draw(const Canvas& canvas) const;
    void copyKeptToWindow();

    core::EventLoop& _loop;
    const GlWindow& _window;
    platform::Stage& _stage;
    bool _waitForRetrace;
    std::shared_ptr<const GlDevice> _device;
    GlContext _context;
    TreeLayer _tree;
    Status _status = Status::Unwanted;
    std::optional<GpuPicture> _picture;
    core::Transform _view;
    std::uint32_t _background = 0;
    /// `WHOLE` for all, empty for none.
    core::Rect _damage = WHOLE;
    std::optional<TextureQuad> _quad;
    /// Where the device cannot keep the back buffer, the window's picture is kept here.
    std::shared_ptr<GlTexture> _kept;
    core::Size _keptSize;
    bool _resized = false;
    int _framesDrawn = 0;
    core::Timer _announcement;
    /// Of the device's count, when this last drew.
    std::uint64_t _texturesDeleted = 0;
    core::Timer _drawingAgain;
    core::Handles _listeners;
};

}  // namespace desktop
