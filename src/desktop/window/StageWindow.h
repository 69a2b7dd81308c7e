#pragma once

#include <memory>

#include "desktop/window/Compositor.h"
#include "desktop/window/WindowInput.h"
#include "platform/Application.h"

namespace desktop {

/// A window on the screen with its stage. It appears with its first frame.
class StageWindow {
public:
    /// Throws `platform::GpuError`. Only one window should wait for the screen's retrace, or they slow each other.
    StageWindow(core::EventLoop& loop, const PangoFonts& fonts, const platform::WindowOptions& options,
                bool waitForRetrace);

    [[nodiscard]] platform::Stage& stage() { return *_stage; }
    [[nodiscard]] Compositor& compositor() { return _compositor; }
    [[nodiscard]] WindowInput& input() { return _input; }
    [[nodiscard]] std::uint32_t id() const;
    [[nodiscard]] bool hasMouse() const;
    /// On the screen.
    [[nodiscard]] core::Point topRight() const;

    void setIcon(const core::Image& icon);
    void setMinimumSize(core::Size size);
    /// Has the window manager keep the window in this shape, and no smaller than its minimum, as the player resizes
    /// it; the program may still give it any size.
    void keepShape(core::Size shape);
    void resize(core::Size size);
    /// Takes the window off the screen for good; its stage stays usable.
    void close();

    void handle(const SDL_Event& event);
    void refresh();

private:
    enum class Status { New, Shown, Closed };

    void place(core::Point position);
    void followSize();

    GlWindow _window;
    std::shared_ptr<platform::Stage> _stage;
    Compositor _compositor;
    WindowInput _input;
    double _pixelsPerUnit = 1;
    Status _status = Status::New;
};

}  // namespace desktop
