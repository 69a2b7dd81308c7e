#pragma once

#include <cstdint>
#include <string>

#include "core/Geometry.h"

struct SDL_Window;

namespace desktop {

/// Connects to the system's display for the rest of the process. Throws `platform::GpuError`.
void startVideo();

/// A window that OpenGL ES 2 can draw into. It starts hidden.
class GlWindow {
public:
    /// `flags` are SDL's. Throws `platform::GpuError` where there is no display or no GL.
    GlWindow(const std::string& title, core::Size size, std::uint32_t flags = 0);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    [[nodiscard]] SDL_Window* handle() const { return _window; }
    [[nodiscard]] core::Size pixelSize() const;
    /// In the system's own units, which are larger than pixels on a dense screen.
    [[nodiscard]] core::Size size() const;

private:
    SDL_Window* _window = nullptr;
};

}  // namespace desktop
