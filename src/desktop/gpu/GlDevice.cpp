/*
 * Creates the GL context of a window and looks up the optional driver functions once, in the
 * constructor; the other methods then make the context current and use what was found. A frame
 * reaches the screen by swap or, where the GLX copy function was found, by showPart, which leaves
 * the back buffer intact.
 */
#include "desktop/gpu/GlDevice.h"

#include <string_view>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/core.h>

#include "platform/gpu/GpuContext.h"

namespace desktop {

GlDevice::GlDevice(const GlWindow& window, bool waitForRetrace)
    : _window(window), _context(SDL_GL_CreateContext(window.handle())) {
    if (!_context) {
        throw platform::GpuError(SDL_GetError());
    }
    // The destructor does not run when a constructor throws, so the context is deleted by hand
    // here.
    if (!supports("GL_EXT_texture_format_BGRA8888")) {
        SDL_GL_DeleteContext(_context);
        throw platform::GpuError("The driver has no BGRA textures");
    }
    SDL_GL_SetSwapInterval(waitForRetrace ? 1 : 0);
    glDisable(GL_DITHER);
    // A context asked for as ES 2 is often a later version, which says so.
    const std::string_view version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The prefix is ten characters long, so in "OpenGL ES 3.2" the character at 10 is the "3" of
    // the major version.
    if (version.starts_with("OpenGL ES ") && version.substr(10, 1) >= "3") {
        _blit = reinterpret_cast<Blit>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
    }
    findSubBufferCopy();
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

void GlDevice::showPart(const core::Rect& area) const {
    makeCurrent();
    int height = 0;
    SDL_GL_GetDrawableSize(_window.handle(), nullptr, &height);
    // GLX counts y from the bottom. In a window 600 high, an area from y 100 to 150 starts at 600
    // - 150 = 450. This may only be called if keepsBackBuffer is true, as the function pointer is
    // null otherwise.
    _copySubBuffer(_display, _drawable, static_cast<int>(area.x), height - static_cast<int>(area.bottom()),
                   static_cast<int>(area.width), static_cast<int>(area.height));
}

core::Image GlDevice::readBackBuffer(core::Size size) const {
    makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    core::Image image(width, height);
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // GL gives the bottom row first, so with a height of 3 the image's row 0 comes from
            // row 2. Red and blue change places and alpha becomes opaque: 0x80332211 turns into
            // 0xFF112233.
            const std::uint32_t abgr =
                rgba[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width)) +
                     static_cast<std::size_t>(x)];
            image.row(y)[static_cast<std::size_t>(x)] =
                0xFF000000U | (abgr & 0xFFU) << 16U | (abgr & 0xFF00U) | (abgr >> 16U & 0xFFU);
        }
    }
    return image;
}

// A GLX window can show part of its back buffer without a swap, after which the back buffer would be undefined.
void GlDevice::findSubBufferCopy() {
    using CurrentContext = void* (*)();
    using QueryExtensions = const char* (*)(void* display, int screen);
    // SDL needs the version filled in before it will answer.
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(_window.handle(), &system) || system.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    // An X11 window may have an EGL context instead. The GLX functions can exist even then, but
    // there is no current GLX context.
    if (!current || !query || current() == nullptr) {
        return;
    }
    auto* display = system.info.x11.display;
    const char* extensions = query(display, DefaultScreen(display));
    if (extensions && std::string_view(extensions).find("GLX_MESA_copy_sub_buffer") != std::string_view::npos) {
        _display = display;
        _drawable = system.info.x11.window;
        // If this lookup gives null, keepsBackBuffer stays false and frames are swapped as usual.
        _copySubBuffer = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    }
}

void GlDevice::finish() const {
    makeCurrent();
    glFinish();
}

void GlDevice::checkErrors(const char* activity) const {
    makeCurrent();
    // Reading the error also clears it, so an error left by earlier calls is reported under this
    // activity.
    if (const auto error = glGetError(); error != GL_NO_ERROR) {
        throw platform::GpuError(fmt::format("GL error {:#x} while {}", error, activity));
    }
}

bool GlDevice::supports(const char* extension) const {
    makeCurrent();
    return SDL_GL_ExtensionSupported(extension) == SDL_TRUE;
}

}  // namespace desktop
