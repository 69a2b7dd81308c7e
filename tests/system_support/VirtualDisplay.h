#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Image.h"
#include "system_support/ChildProcess.h"

struct _XDisplay;

namespace support {

/// An X server of the test's own, without a window manager.
class VirtualDisplay {
public:
    struct Window {
        unsigned long id = 0;
        std::string title;
        /// On the screen.
        core::Rect area;
    };

    explicit VirtualDisplay(core::Size screen = {1920, 1200});
    ~VirtualDisplay();

    /// The value for DISPLAY.
    [[nodiscard]] const std::string& name() const { return _name; }
    /// The titled windows that are on the screen, oldest first.
    [[nodiscard]] std::vector<Window> windows() const;
    /// Waits for a window whose title contains `titlePart`. Throws if none comes.
    [[nodiscard]] Window window(std::string_view titlePart = {}) const;
    /// What the window asks of a window manager about its size.
    struct SizeHints {
        core::Size minimum;
        /// Nothing when the window keeps no shape.
        std::optional<core::Size> shape;
    };
    [[nodiscard]] SizeHints sizeHints(const Window& window) const;
    /// What the screen shows in `area`; transparent beyond its edges.
    [[nodiscard]] core::Image capture(const core::Rect& area) const;

    /// As by its close button.
    void close(const Window& window) const;
    /// A press and release at a point of the window, sent by the time that this returns: for timing what follows.
    void sendClick(const Window& window, core::Point point) const;
    /// Takes the keyboard focus from whichever window has it.
    void dropFocus() const;
    /// Throws if it fails.
    void xdotool(std::vector<std::string> arguments) const;

private:
    core::Size _screen;
    ChildProcess _server;
    std::string _name;
    _XDisplay* _connection = nullptr;
};

}  // namespace support
