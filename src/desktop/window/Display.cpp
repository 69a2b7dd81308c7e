#include "desktop/window/Display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <utility>

#include <SDL.h>
#include <fmt/core.h>
#include <unistd.h>

#include "desktop/gpu/GlWindow.h"
#include "desktop/window/X11Errors.h"
#include "platform/gpu/GpuContext.h"

namespace desktop {
namespace {

constexpr double TITLE_BAR_HEIGHT = 40;

/// In the order of `platform::Cursor`.
constexpr std::array CURSORS{SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_IBEAM};

constexpr std::pair<const char*, const char*> HINTS[] = {
    {SDL_HINT_TOUCH_MOUSE_EVENTS, "0"},
    {SDL_HINT_MOUSE_TOUCH_EVENTS, "0"},
    {SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"},
    {SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"},
    {SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0"},
    {SDL_HINT_APP_NAME, "Jigsaw"},
};

/// Without a display SDL falls back on a driver that shows nothing, which would leave the player with no game and
/// no message.
bool fellBackToNoScreen() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

Display::Display() {
    surviveX11Errors();
    for (const auto& [name, value] : HINTS) {
        SDL_SetHint(name, value);
    }
    // The quit watch takes the termination signals, whatever the environment asks.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    startVideo();
    if (fellBackToNoScreen()) {
        throw platform::GpuError("there is no display");
    }
    std::ranges::transform(CURSORS, _cursors.begin(), SDL_CreateSystemCursor);
}

Display::~Display() {
    std::ranges::for_each(_cursors, SDL_FreeCursor);
}

core::Size Display::fitted(core::Size size) const {
    SDL_Rect screen{};
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0 || screen.h <= TITLE_BAR_HEIGHT) {
        return size;
    }
    const double factor = std::min({1.0, screen.w / size.width, (screen.h - TITLE_BAR_HEIGHT) / size.height});
    return {std::round(size.width * factor), std::round(size.height * factor)};
}

void Display::setCursor(platform::Cursor cursor) {
    if (std::exchange(_cursor, cursor) != cursor) {
        SDL_SetCursor(_cursors.at(static_cast<std::size_t>(cursor)));
    }
}

void Display::waitForEvent(core::Duration timeout) const {
    // On its other drivers SDL waits by asking a thousand times a second.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (timeout > core::Duration::zero() && (driver == "x11" || driver == "wayland")) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(core::toMilliseconds(timeout))));
    } else {
        std::this_thread::sleep_for(timeout);
    }
}

void reportFailure(const std::string& message) {
    fmt::print(stderr, "jigsaw: {}\n", message);
    if (std::getenv("XDG_CURRENT_DESKTOP") && isatty(STDIN_FILENO) == 0 && isatty(STDERR_FILENO) == 0) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Jigsaw", message.c_str(), nullptr);
    }
}

}  // namespace desktop
