/*
 * Installs a process-wide Xlib error handler that ignores the errors it gets.
 */
#include "desktop/window/X11Errors.h"

#include <X11/Xlib.h>

namespace desktop {

void surviveX11Errors() {
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
}

}  // namespace desktop
