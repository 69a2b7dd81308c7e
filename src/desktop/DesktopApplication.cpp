#include "desktop/DesktopApplication.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include <SDL.h>
#include <malloc.h>

#include "desktop/system/LinkOpener.h"

namespace desktop {
namespace {

constexpr double MIN_FRAME_RATE = 1;
constexpr double MAX_FRAME_RATE = 240;
/// Input and sockets are looked at this often even when frames are rarer.
constexpr core::Duration LONGEST_SLEEP = std::chrono::milliseconds(20);
/// Asleep, the program still looks around this often, whatever it waits for.
constexpr core::Duration LONGEST_WAIT = std::chrono::seconds(1);
/// The driver's code is built only in frames this long after the last event, when a next one is less likely.
constexpr core::Duration QUIET_BEFORE_WARM_UP = std::chrono::milliseconds(250);
/// The shape of the screens that the game and the host lay out, which stretch to any other.
constexpr core::Size LANDSCAPE_SHAPE{1024, 600};
constexpr core::Size PORTRAIT_SHAPE{600, 1024};

core::Duration frameTime(double frameRate) {
    const double rate = frameRate >= MIN_FRAME_RATE ? std::min(frameRate, MAX_FRAME_RATE) : MIN_FRAME_RATE;
    return std::chrono::round<core::Duration>(std::chrono::duration<double>(1 / rate));
}

/// Safe on any thread: a wait for input ends, and the loop then sees that a quit was asked for.
void wakeUp() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

bool isWindowEvent(const SDL_Event& event, SDL_WindowEventID kind) {
    return event.type == SDL_WINDOWEVENT && event.window.event == kind;
}

/// 0 for an event that names no window.
std::uint32_t windowIdOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        case SDL_KEYDOWN:
            return event.key.windowID;
        case SDL_TEXTINPUT:
            return event.text.windowID;
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_MOUSEWHEEL:
            return event.wheel.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return event.tfinger.windowID;
        default:
            return 0;
    }
}

}  // namespace

/// Its window may be the one that is handling the current event, and so is retired.
class DesktopApplication::FurtherWindow final : public platform::Window {
public:
    FurtherWindow(DesktopApplication& application, const platform::WindowOptions& options)
        : _application(application),
          _window(std::make_shared<StageWindow>(application._loop, application._fonts, options, false)) {
        _application._windows.push_back(_window.get());
    }

    ~FurtherWindow() override {
        _window->stage().removeChildren();
        std::erase(_application._windows, _window.get());
        _application._loop.retire(std::move(_window));
    }

    platform::Stage& stage() override { return _window->stage(); }

private:
    DesktopApplication& _application;
    std::shared_ptr<StageWindow> _window;
};

DesktopApplication::DesktopApplication(core::EventLoop& loop, const core::Log& log, const PangoFonts& fonts,
                                       UvProcesses& processes, QuitWatch& quitWatch,
                                       const PackageDescription& description, std::optional<core::Size> size)
    : _loop(loop),
      _log(log),
      _fonts(fonts),
      _processes(processes),
      _quitWatch(quitWatch),
      _offersWindows(description.furtherWindows),
      _waking(quitWatch.wakeWith(wakeUp)),
      _main(loop, fonts,
            {.title = description.title,
             .size = size.value_or(_display.fitted(description.size)),
             .resizable = description.resizable},
            true),
      _keys(_main.input().keyDown.connect(
          [this](platform::KeyEvent& key) { keyDown.emitUntil([&] { return key.stopped; }, key); })) {
    _main.setMinimumSize(description.minimumSize);
    // A window opened at a size of its own keeps no shape.
    if (description.resizable && !size) {
        _main.keepShape(description.size.width > description.size.height ? LANDSCAPE_SHAPE : PORTRAIT_SHAPE);
    }
}

int DesktopApplication::run() {
    _loop.dispatch([this] { invoked.emit({}); });
    while (!_exitCode) {
        sleepUntilDue();
        handleEvents();
        _loop.runPolls();
        const auto deadline = _loop.nextDeadline();
        if (deadline && *deadline <= _loop.now()) {
            _pacer.notePoke();
        }
        _loop.runTimers();
        if (_loop.hasPolls() || _loop.wantsFrames() || warmingUp()) {
            _pacer.noteActivity(_loop.now());
        }
        runDueFrames();
        giveBackFreedMemory();
    }
    _loop.dispatch([this] { exiting.emit(); });
    if (_failure) {
        throw std::runtime_error(*_failure);
    }
    return *_exitCode;
}

void DesktopApplication::exit(int code) {
    if (!_exitCode) {
        _exitCode = code;
        _quitWatch.begin(code);
    }
}

void DesktopApplication::fail(const std::string& message) {
    _failure = _failure.value_or(message);
    exit(EXIT_FAILURE);
}

void DesktopApplication::openLink(const std::string& link) {
    desktop::openLink(link, _processes, _log);
}

void DesktopApplication::setKeepAwake(bool awake) {
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void DesktopApplication::resizeMainWindow(core::Size size) {
    _main.resize(_display.fitted(size));
}

std::unique_ptr<platform::Window> DesktopApplication::openWindow(const platform::WindowOptions& options) {
    auto placed = options;
    placed.position = options.position.value_or(_main.topRight());
    return _offersWindows ? std::make_unique<FurtherWindow>(*this, placed) : nullptr;
}

// Between frames input need not wake the program: nothing that it causes could show before the next one. Asleep,
// input ends the wait.
void DesktopApplication::sleepUntilDue() const {
    const auto now = _loop.now();
    const auto frameDue = _pacer.wakeTime(now, _loop.hurried()).value_or(now + LONGEST_WAIT);
    const auto time = std::min(frameDue, _loop.nextDeadline().value_or(frameDue)) - now;
    if (_pacer.still(now)) {
        _display.waitForEvent(std::min(time, LONGEST_WAIT));
    } else {
        std::this_thread::sleep_for(std::min(time, LONGEST_SLEEP));
    }
}

void DesktopApplication::handleEvents() {
    if (_quitWatch.asked()) {
        exit();
    }
    SDL_PumpEvents();
    SDL_Event event;
    while (!_exitCode && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        _pacer.noteActivity(_loop.now());
        _lastEvent = _loop.now();
        _loop.dispatch([&] { handle(event); });
    }
    if (std::exchange(_focusMoved, false)) {
        _loop.dispatch([this] { followFocus(); });
    }
}

void DesktopApplication::handle(const SDL_Event& event) {
    auto* window = windowFor(event);
    const bool closing = isWindowEvent(event, SDL_WINDOWEVENT_CLOSE);
    _focusMoved |=
        isWindowEvent(event, SDL_WINDOWEVENT_FOCUS_GAINED) || isWindowEvent(event, SDL_WINDOWEVENT_FOCUS_LOST);
    if (event.type == SDL_QUIT || (closing && window == &_main)) {
        exit();
    } else if (event.type == SDL_RENDER_DEVICE_RESET) {
        replaceDevices();
    } else if (window) {
        closing ? window->close() : window->handle(event);
    }
}

// Focus that moves between the program's own windows changes nothing.
void DesktopApplication::followFocus() {
    const bool active = SDL_GetKeyboardFocus() != nullptr;
    if (std::exchange(_active, active) != active) {
        (active ? activated : deactivated).emit();
    }
}

void DesktopApplication::replaceDevices() {
    try {
        for (auto* window : _windows) {
            window->compositor().recreateDevice();
        }
    } catch (const platform::GpuError& error) {
        fail(std::string("The graphics device was lost: ") + error.what());
    }
}

// What was freed while the program was busy, such as a finished cut's pages, stays in its heap until handed back.
void DesktopApplication::giveBackFreedMemory() {
    const bool still = _pacer.still(_loop.now());
    if (still && !std::exchange(_wasStill, still)) {
        malloc_trim(0);
    }
    _wasStill = still;
}

// The driver's code is built a slice after each frame, so until it is all built, frames keep coming: a still menu
// would otherwise build it only when some timer wakes the program, and the first board would still find it missing.
// Frames that answer input or show something moving, a cut among them, are not slowed by it.
bool DesktopApplication::warmingUp() const {
    return std::ranges::any_of(_windows, [](StageWindow* window) { return window->compositor().warmingUp(); });
}

void DesktopApplication::runDueFrames() {
    if (!_exitCode && _pacer.takeFrame(_loop.now(), frameTime(_main.stage().frameRate), _loop.hurried())) {
        runFrame();
    }
}

void DesktopApplication::runFrame() {
    const bool quiet = !_loop.wantsFrames() && _loop.now() - _lastEvent >= QUIET_BEFORE_WARM_UP;
    for (auto* window : _windows) {
        window->compositor().allowWarmUp(quiet);
    }
    _loop.runFrame();
    _loop.dispatch([this] {
        for (auto* window : _windows) {
            const int drawn = window->compositor().framesDrawn();
            window->refresh();
            if (window->compositor().framesDrawn() != drawn) {
                _pacer.noteActivity(_loop.now());
            }
            if (window->hasMouse()) {
                _display.setCursor(window->stage().cursor());
            }
        }
    });
}

StageWindow* DesktopApplication::windowFor(const SDL_Event& event) {
    const auto id = windowIdOf(event);
    const auto found = std::ranges::find(_windows, id == 0 ? _main.id() : id, &StageWindow::id);
    return found == _windows.end() ? nullptr : *found;
}

}  // namespace desktop
