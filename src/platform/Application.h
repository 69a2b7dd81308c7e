#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Signal.h"
#include "platform/display/Input.h"

namespace platform {

class Stage;

struct WindowOptions {
    std::string title;
    core::Size size;
    /// A wish: the window is kept on a screen.
    std::optional<core::Point> position;
    bool resizable = false;
    /// A tool window that belongs to the main one.
    bool utility = false;
};

/// A further window with a stage of its own and no GPU picture. Destroying it closes it.
class Window {
public:
    virtual ~Window() = default;
    virtual Stage& stage() = 0;
};

/// The running program as the system sees it.
class Application {
public:
    virtual ~Application() = default;

    /// Ends the program once the current event has finished; `exiting` fires first.
    virtual void exit(int code = 0) = 0;
    /// Tells the player, in the system's own way, why the program cannot go on, and exits with a non-zero code.
    virtual void fail(const std::string& message) = 0;

    /// Hands a web, store or mail link to whatever the system opens it with.
    virtual void openLink(const std::string& link) = 0;
    /// Keeps the screen from sleeping.
    virtual void setKeepAwake(bool awake) = 0;

    virtual void resizeMainWindow(core::Size size) = 0;
    /// Null where the package description offers no further windows.
    virtual std::unique_ptr<Window> openWindow(const WindowOptions& options) = 0;

    /// Nothing on a device that cannot be turned.
    [[nodiscard]] virtual std::optional<std::string> orientation() const = 0;
    virtual void setOrientation(const std::string& orientation) = 0;

    core::Signal<> activated;
    core::Signal<> deactivated;
    /// The last event of an orderly quit, whatever asked for it: `exit`, the window's close button or a signal.
    core::Signal<> exiting;
    /// Carries the arguments that the program was invoked with, once after start-up and at any later invocation.
    core::Signal<const std::vector<std::string>&> invoked;
    /// Hears every key of the main window first; the stage gets it next unless a listener stopped it.
    core::Signal<KeyEvent&> keyDown;
};

}  // namespace platform
