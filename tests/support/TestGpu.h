#pragma once

#include <memory>

#include "core/EventLoop.h"
#include "core/Image.h"
#include "platform/display/Stage.h"
#include "platform/gpu/GpuSurface.h"

namespace desktop {
class PangoFonts;
}

namespace support {

/// The desktop's GPU surface on a real GL context without a screen, which is made when it is first needed.
class TestGpu final : public platform::GpuSurface {
public:
    TestGpu(core::EventLoop& loop, platform::Stage& stage, const desktop::PangoFonts& fonts, bool drawAtFullSize);
    ~TestGpu() override;

    void requestContext() override;
    [[nodiscard]] platform::GpuContext* context() override;
    void disposeContext() override;

    /// Really destroys the GL context. `contextCreated` follows as the loop's next event.
    void loseContext();
    /// As when the window is uncovered: the next frame is drawn whatever it holds.
    void expose();
    /// Does what the main loop does after each frame; `present` does it too.
    void refresh();
    [[nodiscard]] core::Image capture();
    /// What the window shows now, drawn only where it changed.
    [[nodiscard]] core::Image shown();

    /// How often the window was really drawn and presented.
    [[nodiscard]] int framesDrawn() const;
    /// The textures, buffers and programs of the current context that have not been released.
    [[nodiscard]] int liveObjects() const;
    /// Whether the driver has code left to build for the programs, and whether frames may spend time on it, which the
    /// main loop decides.
    [[nodiscard]] bool warmingUp() const;
    void allowWarmUp(bool allowed);

    /// False makes requests end in `contextFailed`.
    bool available = true;

private:
    struct Display;

    Display& display();

    core::EventLoop& _loop;
    platform::Stage& _stage;
    const desktop::PangoFonts& _fonts;
    bool _drawAtFullSize;
    std::unique_ptr<Display> _display;
    core::Timer _refusal;
};

}  // namespace support
