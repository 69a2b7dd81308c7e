/*
 * Ties one system window to its stage, compositor and input. Events come in through `handle`: size
 * changes update the stage, exposures go to the compositor, and the rest go to the input with the
 * current scale. `refresh` shows the window the first time and draws it while it is visible.
 */
#include "desktop/window/StageWindow.h"

#include <algorithm>

#include <SDL.h>

#include "desktop/paint/SdlSurface.h"
#include "desktop/window/WindowShape.h"

namespace desktop {
namespace {

std::uint32_t flagsFor(const platform::WindowOptions& options) {
    return (options.resizable ? SDL_WINDOW_RESIZABLE : 0) | (options.utility ? SDL_WINDOW_UTILITY : 0);
}

// The near edge wins when the window is too long. With first 0 and room 1920, a length of 800 at
// 1500 moves to 1120, while a length of 2000 starts at 0.
int keptWithin(double position, double length, int first, int room) {
    return static_cast<int>(std::max<double>(first, std::min(position, first + room - length)));
}

}  // namespace

StageWindow::StageWindow(core::EventLoop& loop, const PangoFonts& fonts, const platform::WindowOptions& options,
                         bool waitForRetrace)
    : _window(options.title, options.size, flagsFor(options)),
      _stage(std::make_shared<platform::Stage>(_window.pixelSize())),
      _compositor(loop, _window, *_stage, fonts, waitForRetrace),
      _input(*_stage) {
    followSize();
    if (options.position) {
        place(*options.position);
    }
}

std::uint32_t StageWindow::id() const {
    return SDL_GetWindowID(_window.handle());
}

bool StageWindow::hasMouse() const {
    return SDL_GetMouseFocus() == _window.handle();
}

core::Point StageWindow::topRight() const {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(_window.handle(), &x, &y);
    return {x + _window.size().width, static_cast<double>(y)};
}

void StageWindow::setIcon(const core::Image& icon) {
    SDL_SetWindowIcon(_window.handle(), toSurface(icon).get());
}

void StageWindow::setMinimumSize(core::Size size) {
    SDL_SetWindowMinimumSize(_window.handle(), static_cast<int>(size.width), static_cast<int>(size.height));
    // SDL enlarges a window that is below its new minimum, so the size may have changed here.
    followSize();
}

void StageWindow::keepShape(core::Size shape) {
    int width = 0;
    int height = 0;
    // The minimum is read back from the window, so `setMinimumSize` must come before this to have
    // an effect on it.
    SDL_GetWindowMinimumSize(_window.handle(), &width, &height);
    desktop::keepShape(_window.handle(), shape, {static_cast<double>(width), static_cast<double>(height)});
}

void StageWindow::resize(core::Size size) {
    SDL_SetWindowSize(_window.handle(), static_cast<int>(size.width), static_cast<int>(size.height));
    followSize();
}

void StageWindow::close() {
    // `refresh` shows only a New window, so this one never reappears, and its hidden flag stops
    // the drawing.
    _status = Status::Closed;
    SDL_HideWindow(_window.handle());
}

void StageWindow::handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        followSize();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        _compositor.expose();
    } else {
        _input.handle(event, _pixelsPerUnit);
    }
}

void StageWindow::refresh() {
    if (_status == Status::New) {
        _status = Status::Shown;
        SDL_ShowWindow(_window.handle());
    }
    // Damage keeps gathering in the compositor while nothing is drawn, and is used up by the first
    // refresh after the window is visible again.
    if ((SDL_GetWindowFlags(_window.handle()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0) {
        _compositor.refresh();
    }
}

void StageWindow::place(core::Point position) {
    SDL_Rect screen{};
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(_window.handle()), &screen) == 0) {
        SDL_SetWindowPosition(_window.handle(), keptWithin(position.x, _window.size().width, screen.x, screen.w),
                              keptWithin(position.y, _window.size().height, screen.y, screen.h));
    }
}

void StageWindow::followSize() {
    const auto pixels = _window.pixelSize();
    // SDL gives mouse positions in window units, the stage works in pixels: 1600 pixels across 800
    // units give 2, so x 100 becomes 200. The width's ratio serves both axes.
    _pixelsPerUnit = pixels.width / _window.size().width;
    _compositor.expose();
    _stage->setWindowSize(pixels);
}

}  // namespace desktop
