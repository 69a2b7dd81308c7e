#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "core/Signal.h"
#include "platform/display/Stage.h"

union SDL_Event;

namespace desktop {

/// Turns the system's pointer and keyboard events into a stage's.
class WindowInput {
public:
    explicit WindowInput(platform::Stage& stage) : _stage(stage) {}

    /// `pixelsPerUnit` is above 1 on a dense screen.
    void handle(const SDL_Event& event, double pixelsPerUnit);

    /// Hears each key before the stage, which gets it unless it was stopped.
    core::Signal<platform::KeyEvent&> keyDown;

private:
    using Phase = platform::PointerEvent::Phase;

    void handleButton(const SDL_Event& event);
    void handleFinger(const SDL_Event& event, Phase phase);
    void handleKey(const SDL_Event& event);
    void handleShortcut(int key);
    void handleWindow(const SDL_Event& event);
    void sendKey(platform::KeyEvent key);

    platform::Stage& _stage;
    core::Point _mouse;
    bool _mouseDown = false;
    /// The pointer id of each finger that is down, by its device and its number there.
    std::map<std::pair<std::int64_t, std::int64_t>, int> _fingers;
    int _lastFingerId = platform::PointerEvent::MOUSE_ID;
};

}  // namespace desktop
