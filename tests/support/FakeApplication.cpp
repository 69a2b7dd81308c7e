/*
 * Stands in for the platform's application: what the program asks of it is kept in fields for a
 * test to read, and what a test does to it goes out through the event loop as signals. Open
 * windows enter themselves in its list, so it must outlive them.
 */
#include "support/FakeApplication.h"

#include "platform/display/Stage.h"

namespace support {
namespace {

class FakeWindow final : public platform::Window {
public:
    FakeWindow(std::vector<FakeApplication::OpenWindow>& windows, const platform::WindowOptions& options)
        : _windows(windows), _stage(std::make_shared<platform::Stage>(options.size)) {
        _windows.push_back({options, _stage.get()});
    }

    ~FakeWindow() override {
        // The stage's address tells windows apart, even those opened with equal options.
        std::erase_if(_windows, [this](const auto& window) { return window.stage == _stage.get(); });
    }

    platform::Stage& stage() override { return *_stage; }

private:
    std::vector<FakeApplication::OpenWindow>& _windows;
    std::shared_ptr<platform::Stage> _stage;
};

}  // namespace

void FakeApplication::exit(int code) {
    // The first code stands: exit(0) followed by exit(1) leaves 0 and posts no second event.
    if (!exitCode) {
        exitCode = code;
        _exit = _loop.post([this] { exiting.emit(); });
    }
}

void FakeApplication::fail(const std::string& message) {
    // A later message replaces this one, though the exit code stays.
    failure = message;
    exit(1);
}

void FakeApplication::resizeMainWindow(core::Size size) {
    _loop.dispatch([&] { _stage.setWindowSize(size); });
}

std::unique_ptr<platform::Window> FakeApplication::openWindow(const platform::WindowOptions& options) {
    return offersWindows ? std::make_unique<FakeWindow>(windows, options) : nullptr;
}

void FakeApplication::setOrientation(const std::string& orientation) {
    // A device that has no orientation does not gain one.
    if (deviceOrientation) {
        deviceOrientation = orientation;
    }
}

void FakeApplication::activate() {
    _loop.dispatch([this] { activated.emit(); });
}

void FakeApplication::deactivate() {
    // Comes first, so that listeners to the deactivation find the pointers already cancelled.
    _loop.dispatch([this] { _stage.cancelPointers(); });
    _loop.dispatch([this] { deactivated.emit(); });
}

void FakeApplication::invoke(const std::vector<std::string>& arguments) {
    _loop.dispatch([&] { invoked.emit(arguments); });
}

platform::KeyEvent FakeApplication::pressKey(int keyCode, char32_t charCode) {
    platform::KeyEvent event{keyCode, charCode};
    _loop.dispatch([&] {
        keyDown.emitUntil([&] { return event.stopped; }, event);
        if (!event.stopped) {
            _stage.sendKey(event);
        }
    });
    return event;
}

}  // namespace support
