/*
 * Translates SDL's events into the stage's pointers, wheel, text and keys, with positions in the
 * stage's pixels. The last mouse position, the left button and the touching fingers are remembered
 * between events, and losing the focus ends every press. Keys go to the `keyDown` listeners first,
 * and reach the stage only if none stops them.
 */
#include "desktop/window/WindowInput.h"

#include <cctype>

#include <SDL.h>

#include "desktop/Owned.h"
#include "platform/display/TextField.h"

namespace desktop {
namespace {

namespace keys = platform::keys;

constexpr int MOUSE_ID = platform::PointerEvent::MOUSE_ID;

struct NamedKey {
    SDL_Keycode symbol;
    platform::KeyEvent key;
};

constexpr NamedKey NAMED_KEYS[] = {
    {SDLK_ESCAPE, {keys::BACK}},
    {SDLK_AC_BACK, {keys::BACK}},
    {SDLK_RETURN, {keys::ENTER, U'\r'}},
    {SDLK_KP_ENTER, {keys::ENTER, U'\r'}},
    {SDLK_BACKSPACE, {keys::BACKSPACE, U'\b'}},
    {SDLK_TAB, {keys::TAB, U'\t'}},
    {SDLK_DELETE, {keys::DELETE}},
    {SDLK_HOME, {keys::HOME}},
    {SDLK_END, {keys::END}},
    {SDLK_LEFT, {keys::LEFT}},
    {SDLK_UP, {keys::UP}},
    {SDLK_RIGHT, {keys::RIGHT}},
    {SDLK_DOWN, {keys::DOWN}},
};

/// Neither code is set for a key that the program has no name for, such as a modifier.
platform::KeyEvent translate(const SDL_Keysym& pressed) {
    // Must come before the character tests: Escape and Delete have the character codes 27 and 127
    // in SDL, and would otherwise pass for typed characters.
    for (const auto& [symbol, key] : NAMED_KEYS) {
        if (symbol == pressed.sym) {
            return key;
        }
    }
    // SDL sets this bit in the codes of keys that stand for no character, such as F1 or Shift.
    if ((pressed.sym & SDLK_SCANCODE_MASK) != 0) {
        return {};
    }
    // Punctuation and characters beyond z give a character but no key code. Comparing with z first
    // also keeps large codes away from `isalnum`, which is undefined for them.
    if (pressed.sym != SDLK_SPACE && (pressed.sym > SDLK_z || std::isalnum(pressed.sym) == 0)) {
        return {.charCode = static_cast<char32_t>(pressed.sym)};
    }
    // Shift and Caps Lock cancel each other out. The A key gives code 65 either way, with
    // character 65 when capital and 97 when not.
    const bool capital = ((pressed.mod & KMOD_SHIFT) != 0) != ((pressed.mod & KMOD_CAPS) != 0);
    const int code = std::toupper(pressed.sym);
    return {code, static_cast<char32_t>(capital ? code : pressed.sym)};
}

core::Point toPixels(int x, int y, double pixelsPerUnit) {
    return {x * pixelsPerUnit, y * pixelsPerUnit};
}

}  // namespace

void WindowInput::handle(const SDL_Event& event, double pixelsPerUnit) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Mouse events that SDL derives from touches are skipped, because the fingers' own
            // events already report them.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                _mouse = toPixels(event.motion.x, event.motion.y, pixelsPerUnit);
                _stage.sendPointer(Phase::Move, MOUSE_ID, _mouse);
            }
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                _mouse = toPixels(event.button.x, event.button.y, pixelsPerUnit);
                handleButton(event);
            }
            return;
        case SDL_MOUSEWHEEL:
            // The wheel acts at the last known mouse position. SDL counts scrolling away from the
            // user as positive, so the sign is turned.
            return _stage.sendWheel(_mouse, {event.wheel.preciseX, -event.wheel.preciseY});
        case SDL_FINGERDOWN:
            return handleFinger(event, Phase::Down);
        case SDL_FINGERMOTION:
            return handleFinger(event, Phase::Move);
        case SDL_FINGERUP:
            return handleFinger(event, Phase::Up);
        case SDL_KEYDOWN:
            return handleKey(event);
        case SDL_TEXTINPUT:
            return _stage.sendText(event.text.text);
        case SDL_WINDOWEVENT:
            return handleWindow(event);
        default:
            return;
    }
}

void WindowInput::handleButton(const SDL_Event& event) {
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
        _mouseDown = pressed;
        _stage.sendPointer(pressed ? Phase::Down : Phase::Up, MOUSE_ID, _mouse);
    } else if (event.button.button == SDL_BUTTON_X1 && pressed) {
        // Sent on the press only, so that one click does not go back twice.
        sendKey({keys::BACK});
    }
}

void WindowInput::handleFinger(const SDL_Event& event, Phase phase) {
    const auto& touch = event.tfinger;
    // Finger numbers are unique only within one touch device, so both ids make the key.
    const std::pair finger{touch.touchId, touch.fingerId};
    if (phase == Phase::Down && !_fingers.contains(finger)) {
        _fingers[finger] = ++_lastFingerId;
    }
    // A finger forgotten by `handleWindow` may still move or lift; without an entry it is ignored
    // until it comes down again.
    if (const auto found = _fingers.find(finger); found != _fingers.end()) {
        // Copied first, as erasing the entry invalidates `found`.
        const int id = found->second;
        if (phase == Phase::Up) {
            _fingers.erase(found);
        }
        // SDL gives touch positions as a share of the window, so 0.5 in a width of 1600 pixels is
        // 800, and no scale per unit is needed.
        _stage.sendPointer(phase, id, {touch.x * _stage.windowSize().width, touch.y * _stage.windowSize().height});
    }
}

void WindowInput::handleKey(const SDL_Event& event) {
    const auto key = translate(event.key.keysym);
    // A held back key would run through every page and out of the game.
    const bool heldBack = key.keyCode == keys::BACK && event.key.repeat != 0;
    // With Ctrl held no key reaches the listeners or the stage, even when it is not a shortcut.
    if ((event.key.keysym.mod & KMOD_CTRL) != 0) {
        handleShortcut(event.key.keysym.sym);
    } else if (!heldBack && (key.keyCode != 0 || key.charCode != 0)) {
        sendKey(key);
    }
}

void WindowInput::handleShortcut(int key) {
    const auto* field = _stage.focus();
    if (field && key == SDLK_v) {
        // SDL hands over the clipboard's text for the caller to free, which happens once
        // `sendText` has returned.
        _stage.sendText(Owned<char, SDL_free>(SDL_GetClipboardText()).get());
    } else if (field && key == SDLK_c) {
        const auto [begin, end] = field->selection();
        SDL_SetClipboardText(field->text().substr(begin, end - begin).c_str());
    }
}

void WindowInput::handleWindow(const SDL_Event& event) {
    // A drag or touch goes on when the mouse leaves the window; only a mere hover ends there.
    const bool hoverEnded = event.window.event == SDL_WINDOWEVENT_LEAVE && !_mouseDown && _fingers.empty();
    if (hoverEnded || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        _mouseDown = false;
        _fingers.clear();
        _stage.cancelPointers();
    }
}

void WindowInput::sendKey(platform::KeyEvent key) {
    // The test reads the same `key` that is passed to the listeners, so a listener that sets
    // `stopped` ends the round.
    keyDown.emitUntil([&] { return key.stopped; }, key);
    if (!key.stopped) {
        _stage.sendKey(key);
    }
}

}  // namespace desktop
