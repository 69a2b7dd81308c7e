/*
 * Wraps the desktop window and compositor so that tests can draw without a screen. Both are made
 * together by the first call that needs them and are then kept as long as this object. Questions
 * about the context, the counts and the warm-up do not make them, but answer null, zero or false
 * until then. Events of the compositor are passed on from here.
 */
#include "support/TestGpu.h"

#include <cstdlib>

#include "desktop/window/Compositor.h"

namespace support {
namespace {

constexpr core::Size TINY_WINDOW{8, 8};

}  // namespace

// The order of the members matters: the compositor is built on the window, and in the reverse
// order of destruction the listeners go before the compositor they listen to.
struct TestGpu::Display {
    explicit Display(TestGpu& gpu)
        : window("Test", gpu._drawAtFullSize ? gpu._stage.windowSize() : TINY_WINDOW),
          compositor(gpu._loop, window, gpu._stage, gpu._fonts, false) {
        listeners += compositor.contextCreated.connect([&gpu] { gpu.contextCreated.emit(); });
        listeners += compositor.framePresented.connect([&gpu] { gpu.refresh(); });
    }

    desktop::GlWindow window;
    desktop::Compositor compositor;
    core::Handles listeners;
};

TestGpu::TestGpu(core::EventLoop& loop, platform::Stage& stage, const desktop::PangoFonts& fonts, bool drawAtFullSize)
    : _loop(loop), _stage(stage), _fonts(fonts), _drawAtFullSize(drawAtFullSize) {}

TestGpu::~TestGpu() = default;

void TestGpu::requestContext() {
    if (available) {
        display().compositor.requestContext();
    } else {
        // Posted, so that `contextFailed` comes after this call has returned. The timer is kept so
        // that `disposeContext` can call it off.
        _refusal = _loop.post([this] { contextFailed.emit("No GPU"); });
    }
}

platform::GpuContext* TestGpu::context() {
    return _display ? _display->compositor.context() : nullptr;
}

void TestGpu::disposeContext() {
    _refusal = {};
    if (_display) {
        _display->compositor.disposeContext();
    }
}

void TestGpu::loseContext() {
    display().compositor.recreateDevice();
}

void TestGpu::expose() {
    display().compositor.expose();
}

// Without a screen nothing else makes the driver do the work.
void TestGpu::refresh() {
    auto& compositor = display().compositor;
    const int before = compositor.framesDrawn();
    compositor.refresh();
    // An unchanged count means that nothing was drawn, so there is no work to wait for.
    if (compositor.framesDrawn() != before) {
        compositor.device().finish();
    }
}

core::Image TestGpu::capture() {
    return display().compositor.capture();
}

core::Image TestGpu::shown() {
    return display().compositor.shown();
}

int TestGpu::framesDrawn() const {
    return _display ? _display->compositor.framesDrawn() : 0;
}

int TestGpu::liveObjects() const {
    return _display ? _display->compositor.liveResources() : 0;
}

bool TestGpu::warmingUp() const {
    return _display && _display->compositor.warmingUp();
}

void TestGpu::allowWarmUp(bool allowed) {
    display().compositor.allowWarmUp(allowed);
}

TestGpu::Display& TestGpu::display() {
    if (!_display) {
        // SDL reads these as it starts, so they must be set before the window is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        _display = std::make_unique<Display>(*this);
    }
    return *_display;
}

}  // namespace support
