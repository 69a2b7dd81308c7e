/*
 * Runs an Xvfb server as a child process and talks to it over a connection of its own, through
 * which it lists, captures and closes windows. The server chooses its display number, and the
 * constructor reads that from its output before it connects. Real input goes through the xdotool
 * program, while sendClick and close send events straight to one window. Windows are snapshots:
 * they hold an id, title and place as they were when asked for.
 */
#include "system_support/VirtualDisplay.h"

#include <algorithm>
#include <csignal>
#include <span>
#include <stdexcept>

#include <fmt/core.h>

#include "core/Text.h"
#include "desktop/window/X11Errors.h"

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace support {
namespace {

/// The server picks a free display and writes its number on a line of its own.
std::optional<std::string> announcedDisplay(const std::string& output) {
    auto lines = core::split(output, '\n');
    // What follows the last line break may be half a line: "9" could still become "99", so it is
    // left out until its break arrives.
    lines.pop_back();
    for (const auto& line : lines) {
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
            return ":" + line;
        }
    }
    return std::nullopt;
}

std::optional<VirtualDisplay::Window> describe(Display* connection, Window id) {
    XWindowAttributes state{};
    XTextProperty title{};
    // Hidden windows and those without a title are passed over, as is one that goes away between
    // the listing and these questions.
    if (XGetWindowAttributes(connection, id, &state) == 0 || state.map_state != IsViewable ||
        XGetWMName(connection, id, &title) == 0) {
        return std::nullopt;
    }
    // The title is copied by its length, before Xlib's buffer is freed. The position is relative
    // to the parent, here the root window, and so is the place on the screen.
    VirtualDisplay::Window window{id, std::string(title.value, title.value + title.nitems),
                                  core::Rect{1.0 * state.x, 1.0 * state.y, 1.0 * state.width, 1.0 * state.height}};
    XFree(title.value);
    return window;
}

}  // namespace

VirtualDisplay::VirtualDisplay(core::Size screen)
    : _screen(screen),
      _server({"Xvfb", "-displayfd", "1", "-screen", "0", fmt::format("{}x{}x24", screen.width, screen.height),
               "-nolisten", "tcp", "-nocursor", "-noreset"}) {
    // Waits for the number or for the server's end, so that a server that cannot start fails at
    // once.
    std::ignore = eventually([this] { return announcedDisplay(_server.output()) || !_server.running(); });
    _name = announcedDisplay(_server.output()).value_or("");
    _connection = _name.empty() ? nullptr : XOpenDisplay(_name.c_str());
    if (!_connection) {
        throw std::runtime_error("Xvfb did not start: " + _server.output());
    }
    // A window may go at any moment, and asking about it then is no reason to end the test.
    desktop::surviveX11Errors();
}

VirtualDisplay::~VirtualDisplay() {
    // The connection closes while the server still runs. SIGTERM then lets the server remove its
    // lock and socket files, which the SIGKILL of the process's destructor would leave behind.
    XCloseDisplay(_connection);
    _server.signal(SIGTERM);
    std::ignore = _server.waitForExit();
}

VirtualDisplay::SizeHints VirtualDisplay::sizeHints(const Window& window) const {
    XSizeHints given{};
    long supplied = 0;
    SizeHints hints;
    if (XGetWMNormalHints(_connection, window.id, &given, &supplied) == 0) {
        return hints;
    }
    if ((given.flags & PMinSize) != 0) {
        hints.minimum = {1.0 * given.min_width, 1.0 * given.min_height};
    }
    // Only a fixed shape is reported, where the least and greatest aspect are one ratio.
    // Multiplying crosswise avoids division: 4:3 and 8:6 match, since 4 * 6 = 8 * 3.
    if ((given.flags & PAspect) != 0 &&
        given.min_aspect.x * given.max_aspect.y == given.max_aspect.x * given.min_aspect.y) {
        hints.shape = core::Size{1.0 * given.min_aspect.x, 1.0 * given.min_aspect.y};
    }
    return hints;
}

std::vector<VirtualDisplay::Window> VirtualDisplay::windows() const {
    ::Window unused = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(_connection, DefaultRootWindow(_connection), &unused, &unused, &children, &count);
    std::vector<Window> found;
    for (const auto id : std::span(children, count)) {
        if (auto described = describe(_connection, id)) {
            found.push_back(std::move(*described));
        }
    }
    XFree(children);
    // The server lists windows by stacking order, which changes as they are raised. Sorting by id
    // keeps the order steady, and with it which match window() returns.
    std::ranges::sort(found, {}, &Window::id);
    return found;
}

VirtualDisplay::Window VirtualDisplay::window(std::string_view titlePart) const {
    std::vector<Window> matching;
    const bool came = eventually([&] {
        // Listed afresh on each try, so a window that comes late or gets its title late is still
        // found.
        matching = windows();
        std::erase_if(matching, [&](const Window& other) { return !core::contains(other.title, titlePart); });
        return !matching.empty();
    });
    if (!came) {
        throw std::runtime_error(fmt::format("No window is titled \"{}\"", titlePart));
    }
    return matching.front();
}

core::Image VirtualDisplay::capture(const core::Rect& area) const {
    core::Image picture(static_cast<int>(area.width), static_cast<int>(area.height));
    // XGetImage fails for an area that reaches beyond the screen, so only the visible part is
    // asked for. The picture keeps the full size that was requested.
    const auto shown = area.intersected(core::Rect::ofSize(_screen));
    XImage* pixels =
        XGetImage(_connection, DefaultRootWindow(_connection), static_cast<int>(shown.x), static_cast<int>(shown.y),
                  static_cast<unsigned>(shown.width), static_cast<unsigned>(shown.height), AllPlanes, ZPixmap);
    if (!pixels) {
        return picture;
    }
    for (int y = 0; y < pixels->height; ++y) {
        const std::span row(reinterpret_cast<const core::Pixel*>(pixels->data + y * pixels->bytes_per_line),
                            pixels->width);
        const auto target =
            picture.row(y + static_cast<int>(shown.y - area.y)).subspan(static_cast<int>(shown.x - area.x));
        // At a depth of 24 bits the top byte carries no colour. Setting it makes pixels opaque and
        // lets pictures be compared whole.
        std::ranges::transform(row, target.begin(), [](core::Pixel pixel) { return pixel | 0xFF000000U; });
    }
    XDestroyImage(pixels);
    return picture;
}

void VirtualDisplay::close(const Window& window) const {
    XEvent request{};
    // Asks as a window manager does when its close button is pressed, so the program can still
    // save or refuse; the window is not destroyed from here.
    request.xclient = {.type = ClientMessage,
                       .window = window.id,
                       .message_type = XInternAtom(_connection, "WM_PROTOCOLS", False),
                       .format = 32};
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(_connection, "WM_DELETE_WINDOW", False));
    XSendEvent(_connection, window.id, False, NoEventMask, &request);
    XSync(_connection, False);
}

void VirtualDisplay::sendClick(const Window& window, core::Point point) const {
    // Goes to the window by its id, without moving the pointer, whatever lies on top of it. The
    // program can tell such events from real ones by their send_event flag.
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton = {.type = type,
                         .window = window.id,
                         .x = static_cast<int>(point.x),
                         .y = static_cast<int>(point.y),
                         .button = Button1};
        XSendEvent(_connection, window.id, False, NoEventMask, &event);
    }
    // Waits until the server has handled both events, which might otherwise stay in Xlib's buffer.
    XSync(_connection, False);
}

void VirtualDisplay::dropFocus() const {
    XSetInputFocus(_connection, None, RevertToNone, CurrentTime);
    XSync(_connection, False);
}

void VirtualDisplay::xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    ChildProcess tool(arguments, {{"DISPLAY", _name}});
    // No exit code compares unequal to 0 too, so a tool that is still running when patience ends
    // also throws.
    if (tool.waitForExit() != 0) {
        throw std::runtime_error(core::join(arguments, " ") + " failed: " + tool.output());
    }
}

}  // namespace support
