#pragma once

#include <array>
#include <string>

#include "core/Clock.h"
#include "core/Geometry.h"
#include "platform/display/Stage.h"

struct SDL_Cursor;

namespace desktop {

/// The system's screens and cursor.
class Display {
public:
    /// Throws `platform::GpuError` where there is none.
    Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    /// `size`, shrunk in its own shape if a window of it would not fit the main screen.
    [[nodiscard]] core::Size fitted(core::Size size) const;
    void setCursor(platform::Cursor cursor);
    /// Sleeps for that long, or until an event is waiting.
    void waitForEvent(core::Duration timeout) const;

private:
    std::array<SDL_Cursor*, 3> _cursors{};
    platform::Cursor _cursor = platform::Cursor::Arrow;
};

/// Writes the message to the error output. A player who started the program from a desktop's menu, and so would
/// never see that, also gets it in a box.
void reportFailure(const std::string& message);

}  // namespace desktop
