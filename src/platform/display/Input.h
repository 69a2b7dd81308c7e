#pragma once

#include "core/Geometry.h"

namespace platform {

class DisplayObject;

struct PointerEvent {
    /// `Cancel` ends a press that the system took away, as when the window loses the focus.
    enum class Phase { Down, Move, Up, Cancel };

    static constexpr int MOUSE_ID = 0;

    Phase phase = Phase::Move;
    /// `MOUSE_ID`, or a positive number for each finger.
    int id = MOUSE_ID;
    /// In stage pixels.
    core::Point position;
    /// For the wheel only: notches to the right and down.
    core::Point wheel;
    /// The innermost node under the pointer; null on the backdrop.
    DisplayObject* target = nullptr;
    /// A listener sets it to keep the event from every further listener.
    bool stopped = false;

    [[nodiscard]] bool isMouse() const { return id == MOUSE_ID; }
};

/// Key codes. A letter or digit has the code of its upper-case ASCII character.
namespace keys {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int END = 35;
inline constexpr int HOME = 36;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int DELETE = 46;
/// The device's back key.
inline constexpr int BACK = 0x1000016;
}  // namespace keys

struct KeyEvent {
    int keyCode = 0;
    /// The character that the key stands for, or 0.
    char32_t charCode = 0;
    /// A listener sets it to keep the system from acting on the key.
    bool defaultPrevented = false;
    /// A listener sets it to keep the key from every further listener.
    bool stopped = false;
};

}  // namespace platform
