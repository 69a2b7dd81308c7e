/*
 * Opens a hidden SDL window ready for OpenGL ES 2 and measures it in pixels or in the system's
 * units. The constructor starts video, sets the GL attributes, loads the GL library and creates
 * the window, in that order, because SDL reads the attributes while it creates an OpenGL window.
 * If video, the library or the window fails, SDL's message is thrown as a `platform::GpuError`.
 */
#include "desktop/gpu/GlWindow.h"

#include <utility>

#include <SDL.h>

#include "desktop/system/MutedErrorOutput.h"
#include "platform/gpu/GpuContext.h"

namespace desktop {
namespace {

// Without the minor version X11 finds no matching configuration.
constexpr std::pair<SDL_GLattr, int> ATTRIBUTES[] = {
    {SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES},
    {SDL_GL_CONTEXT_MAJOR_VERSION, 2},
    {SDL_GL_CONTEXT_MINOR_VERSION, 0},
    {SDL_GL_RED_SIZE, 8},
    {SDL_GL_GREEN_SIZE, 8},
    {SDL_GL_BLUE_SIZE, 8},
    {SDL_GL_DEPTH_SIZE, 0},
};

core::Size measure(SDL_Window* window, void (*getSize)(SDL_Window*, int*, int*)) {
    int width = 0;
    int height = 0;
    getSize(window, &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

}  // namespace

void startVideo() {
    const MutedErrorOutput muted;
    // SDL counts the starts of a subsystem, so a second window skips the call and the count stays
    // as it was.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw platform::GpuError(SDL_GetError());
    }
}

GlWindow::GlWindow(const std::string& title, core::Size size, std::uint32_t flags) {
    startVideo();
    for (const auto& [attribute, value] : ATTRIBUTES) {
        SDL_GL_SetAttribute(attribute, value);
    }
    // Never undone: GL drivers do not free their memory when they are unloaded.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        throw platform::GpuError(SDL_GetError());
    }
    // Fractions of a unit are cut off: a width of 800.7 asks for 800.
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               flags | SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    // The destructor does not run after this throw, but with no window there is nothing to
    // destroy.
    if (!_window) {
        throw platform::GpuError(SDL_GetError());
    }
}

GlWindow::~GlWindow() {
    SDL_DestroyWindow(_window);
}

core::Size GlWindow::pixelSize() const {
    return measure(_window, SDL_GL_GetDrawableSize);
}

core::Size GlWindow::size() const {
    return measure(_window, SDL_GetWindowSize);
}

}  // namespace desktop
