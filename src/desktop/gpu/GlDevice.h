#pragma once

#include <cstdint>

#include "core/Geometry.h"
#include "core/Image.h"
#include "desktop/gpu/GlWindow.h"

namespace desktop {

/// A window's GL context. It is shared so that its objects can tell whether it still exists.
class GlDevice {
public:
    /// Throws `platform::GpuError`.
    GlDevice(const GlWindow& window, bool waitForRetrace);
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    ~GlDevice();

    /// Comes before every group of GL calls, since each window has a context of its own.
    void makeCurrent() const;
    void swap() const;
    /// Whether the window's back buffer is never swapped, and so keeps what was drawn into it: `showPart` then puts
    /// its pixels on the screen.
    [[nodiscard]] bool keepsBackBuffer() const { return _copySubBuffer != nullptr; }
    /// `area` is in the window's pixels, from its top-left corner.
    void showPart(const core::Rect& area) const;
    /// What the back buffer holds, top row first.
    [[nodiscard]] core::Image readBackBuffer(core::Size size) const;
    /// Waits until all that was drawn has really been drawn.
    void finish() const;
    /// Throws `platform::GpuError` if a GL call has failed since the last check.
    void checkErrors(const char* activity) const;
    [[nodiscard]] bool supports(const char* extension) const;

    /// glBlitFramebuffer of OpenGL ES 3, where the context has it.
    using Blit = void (*)(int, int, int, int, int, int, int, int, unsigned, unsigned);
    [[nodiscard]] Blit framebufferBlit() const { return _blit; }

    /// The software driver frees what a deleted texture held only once it has drawn two frames without it, so whoever
    /// draws the window counts the textures let go of.
    void noteTextureDeleted() const { ++_texturesDeleted; }
    [[nodiscard]] std::uint64_t texturesDeleted() const { return _texturesDeleted; }

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

    void findSubBufferCopy();

    const GlWindow& _window;
    void* _context;
    Blit _blit = nullptr;
    CopySubBuffer _copySubBuffer = nullptr;
    void* _display = nullptr;
    unsigned long _drawable = 0;
    mutable std::uint64_t _texturesDeleted = 0;
};

}  // namespace desktop
