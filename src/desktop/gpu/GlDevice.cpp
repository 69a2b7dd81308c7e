#include "desktop/gpu/GlDevice.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>

#include "platform/gpu/GpuContext.h"

namespace desktop {

GlDevice::GlDevice(const GlWindow& window, bool waitForRetrace)
    : _window(window), _context(SDL_GL_CreateContext(window.handle())) {
    if (!_context) {
        throw platform::GpuError(SDL_GetError());
    }
    if (!supports("GL_EXT_texture_format_BGRA8888")) {
        SDL_GL_DeleteContext(_context);
        throw platform::GpuError("The driver has no BGRA textures");
    }
    SDL_GL_SetSwapInterval(waitForRetrace ? 1 : 0);
    glDisable(GL_DITHER);
}

GlDevice::~GlDevice() {
    SDL_GL_DeleteContext(_context);
}

void GlDevice::makeCurrent() const {
    SDL_GL_MakeCurrent(_window.handle(), _context);
}

void GlDevice::swap() const {
    makeCurrent();
    SDL_GL_SwapWindow(_window.handle());
}

void GlDevice::finish() const {
    makeCurrent();
    glFinish();
}

void GlDevice::checkErrors(const char* activity) const {
    makeCurrent();
    if (const auto error = glGetError(); error != GL_NO_ERROR) {
        throw platform::GpuError(fmt::format("GL error {:#x} while {}", error, activity));
    }
}

bool GlDevice::supports(const char* extension) const {
    makeCurrent();
    return SDL_GL_ExtensionSupported(extension) == SDL_TRUE;
}

}  // namespace desktop
