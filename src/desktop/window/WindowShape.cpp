#include "desktop/window/WindowShape.h"

#include <cmath>
#include <memory>

#include <SDL.h>
#include <SDL_syswm.h>

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop {

void keepShape(SDL_Window* window, core::Size shape, core::Size minimum) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    const std::unique_ptr<XSizeHints, int (*)(void*)> hints(XAllocSizeHints(), XFree);
    if (!hints) {
        return;
    }
    long given = 0;
    // Keeps what SDL has set already.
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints.get(), &given);
    hints->min_aspect =
        hints->max_aspect = {static_cast<int>(std::lround(shape.width)), static_cast<int>(std::lround(shape.height))};
    hints->min_width = static_cast<int>(std::lround(minimum.width));
    hints->min_height = static_cast<int>(std::lround(minimum.height));
    // Without a base size the manager might take the minimum for one, and keep the shape of what exceeds it.
    hints->base_width = 0;
    hints->base_height = 0;
    hints->flags |= PAspect | PMinSize | PBaseSize;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints.get());
    XFlush(info.info.x11.display);
}

}  // namespace desktop
