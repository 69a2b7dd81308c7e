/*
 * Feeds hand-made SDL events to an input translator bound to a 400 by 200 stage and checks what
 * the stage's signals then report. The fixture's helpers build key, button, finger and window
 * events and pass them on with the same density of 2. Its two connections append what they hear to
 * vectors, which the tests compare as lists, so the order of events counts as well as their
 * content.
 */
#include <tuple>

#include <SDL_events.h>
#include <gmock/gmock.h>

#include "desktop/window/WindowInput.h"

namespace {

using Phase = platform::PointerEvent::Phase;
using testing::ElementsAre;
using testing::FieldsAre;

constexpr double DENSITY = 2;

class WindowInput : public testing::Test {
protected:
    void key(SDL_Keycode symbol, Uint16 modifiers = 0, Uint8 repeat = 0) {
        input.handle({.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = symbol, .mod = modifiers}}},
                     DENSITY);
    }

    void button(Uint32 type, Uint8 which, Uint32 device = 0) {
        input.handle({.button = {.type = type, .which = device, .button = which, .x = 10, .y = 20}}, DENSITY);
    }

    void finger(Uint32 type, SDL_FingerID id) {
        input.handle({.tfinger = {.type = type, .fingerId = id, .x = 0.5, .y = 0.25}}, DENSITY);
    }

    void window(Uint8 what) { input.handle({.window = {.type = SDL_WINDOWEVENT, .event = what}}, DENSITY); }

    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(core::Size{400, 200});
    desktop::WindowInput input{*stage};
    std::vector<std::tuple<Phase, int, core::Point>> pointers;
    std::vector<std::pair<int, char32_t>> keys;
    core::Connection hearingPointers = stage->backdropPointer.connect(
        [this](const auto& event) { pointers.emplace_back(event.phase, event.id, event.position); });
    core::Connection hearingKeys =
        stage->keyDown.connect([this](const auto& event) { keys.emplace_back(event.keyCode, event.charCode); });
};

TEST_F(WindowInput, KeepsFingersApartFromEachOtherAndFromTheMouse) {
    finger(SDL_FINGERDOWN, 0);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    // The low 32 bits of this id are all zero, so an id cut down to 32 bits would be confused with
    // the first finger's 0.
    finger(SDL_FINGERDOWN, SDL_FingerID{1} << 32);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    finger(SDL_FINGERUP, 0);
    // Finger positions are fractions of the window: 0.5 of 400 and 0.25 of 200. Mouse positions
    // are multiplied by the density instead, so 10 and 20 become 20 and 40 below. The touch-made
    // mouse press and the right button have no entry.
    const core::Point touch{200, 50};
    EXPECT_THAT(pointers, ElementsAre(FieldsAre(Phase::Down, 1, touch), FieldsAre(Phase::Down, 2, touch),
                                      FieldsAre(Phase::Down, 0, core::Point{20, 40}), FieldsAre(Phase::Up, 1, touch)));
}

TEST_F(WindowInput, KeepsADragThatLeavesTheWindowAndCancelsItWithTheFocus) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    window(SDL_WINDOWEVENT_LEAVE);
    // Still only the press: leaving the window reported nothing.
    ASSERT_EQ(pointers.size(), 1);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(std::get<Phase>(pointers.back()), Phase::Cancel);
}

TEST_F(WindowInput, TranslatesKeysAndLetsTheApplicationStopThem) {
    // The stop is decided on the key code, so x reaches this handler but is missing from the
    // stage's list.
    const auto stopping = input.keyDown.connect([](auto& event) { event.stopped = event.keyCode == 'X'; });
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 0, 1);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1);
    key(SDLK_q);
    key(SDLK_LSHIFT, KMOD_LSHIFT);
    key(SDLK_q, KMOD_LSHIFT);
    key(SDLK_x);
    key(SDLK_PERIOD);
    key(SDLK_KP_ENTER);
    const decltype(keys) expected{
        {platform::keys::BACK, 0}, {platform::keys::BACK, 0}, {'Q', 'q'}, {'Q', 'Q'}, {0, '.'}, {13, 13}};
    EXPECT_EQ(keys, expected);
}

}  // namespace
