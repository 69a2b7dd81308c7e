/*
 * Plays an edition with weighted random gestures, and checks after each one that nothing was
 * logged as an error and that a puzzle in play is still whole. runMonkey keeps one Monkey per
 * start of the program and makes a new one when the program has exited. A gesture is drawn from a
 * table, made on the test machine and followed by a frame or none; the scenes before and after it
 * are then compared to count what happened. Fingers may stay down from one gesture to the next, so
 * their places are kept in a map that the gestures share.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <fmt/core.h>

#include "jigsaw/play/PuzzleTable.h"
#include "jigsaw/state/BadgeStates.h"
#include "jigsaw/state/Difficulty.h"
#include "soak/Player.h"
#include "soak/Reach.h"
#include "soak/Soak.h"

namespace soak {
namespace {

using namespace std::chrono_literals;
namespace keys = platform::keys;

// Besides the mouse, so pointers are numbered 0 to 4 and drawn with below(FINGERS + 1).
constexpr int FINGERS = 4;
constexpr core::Size LARGEST_WINDOW{1920, 1200};
/// Width over height, at most, of a tall window.
constexpr double TALL_SHAPE = 0.8;
/// A pressed mouse is followed beyond the window's edges.
constexpr double OVERSHOOT = 60;

/// What an onlooker would note, to tell from one gesture to the next what has happened.
struct Scene {
    explicit Scene(const EditionRun& run) : loaded(run.game() != nullptr), page(run.page()) {
        if (const auto* puzzle = run.puzzle()) {
            groups = std::ssize(puzzle->table().board().getGroups());
            inTray = std::ssize(puzzle->table().tray().pieces());
            pieces = std::ssize(puzzle->getJob().getPieces());
        }
        saved = loaded ? run.game()->vars().get(jigsaw::keys::SAVED_GAME) : core::Value();
    }

    bool loaded;
    std::string page;
    // Null while no module is loaded. A change from one scene to the next is counted as a save.
    core::Value saved;
    /// Zeros unless a puzzle is being played.
    std::ptrdiff_t pieces = 0;
    std::ptrdiff_t groups = 0;
    std::ptrdiff_t inTray = 0;
};

/// Lasts for one start of the program. Much of what it does has a purpose, or it would never leave the menus.
class Monkey {
public:
    Monkey(std::string_view edition, const std::filesystem::path& storage, Dice& dice, Figures& figures)
        : _dice(dice), _figures(figures), _run(edition, storage, dice) {
        ++_figures["starts of the program"];
        if (_dice.oneIn(3)) {
            ++_figures["starts in a tall window"];
            _machine.resizeWindow(tallWindow());
        }
    }

    [[nodiscard]] bool running() const { return !_machine.application.exitCode; }

    void makeGesture() {
        const Scene before(_run);
        // The odds follow the scene before the gesture, even if the gesture then begins or ends a
        // puzzle.
        const Gesture& gesture = drawGesture(before.pieces > 0);
        ++_figures[fmt::format("gestures: {}", gesture.name)];
        (this->*gesture.make)();
        // Without a frame the next gesture lands on whatever this one left half done.
        _machine.runFrames(_dice.below(2));
        // Checked after every gesture, so that an error is blamed on the one that caused it. It
        // also empties the fakes' records, which would otherwise grow for the whole run.
        _run.requireNoErrors();
        if (const auto* puzzle = _run.puzzle()) {
            requireWhole(*puzzle);
        }
        tally(before, Scene(_run));
    }

private:
    struct Gesture {
        std::string_view name;
        void (Monkey::*make)();
        /// How often, against the other rows.
        int inPuzzle;
        int elsewhere;
    };

    const Gesture& drawGesture(bool inPuzzle) {
        static constexpr Gesture GESTURES[] = {
            {"purposeful presses and drags", &Monkey::proceed, 380, 400},
            {"random presses", &Monkey::tap, 60, 120},
            {"random drags", &Monkey::drag, 100, 40},
            {"presses on buttons", &Monkey::pressButton, 3, 130},
            {"fingers put down and kept", &Monkey::putFingerDown, 100, 30},
            {"kept fingers moved", &Monkey::moveFinger, 90, 20},
            {"kept fingers lifted", &Monkey::liftFinger, 130, 50},
            {"keys", &Monkey::pressKey, 30, 40},
            {"back keys", &Monkey::goBack, 2, 40},
            {"resizes", &Monkey::resize, 20, 20},
            {"focus changes", &Monkey::changeFocus, 25, 25},
            {"lost GPU contexts", &Monkey::loseContext, 4, 10},
            {"web page events", &Monkey::browse, 1, 25},
            {"rests, with reach checked", &Monkey::rest, 55, 50},
        };
        // Each of the two columns must add up to this. With less, a high draw would run past the
        // last row and the result of the search could not be dereferenced.
        constexpr int TOTAL_WEIGHT = 1000;
        int draw = _dice.below(TOTAL_WEIGHT);
        // Takes off each row's weight in turn until the draw falls below zero. In a puzzle a draw
        // of 450 leaves 70 after the first row and 10 after the second, and the third takes it to
        // -90, so it is a random drag.
        return *std::ranges::find_if(
            GESTURES, [&](const Gesture& row) { return (draw -= inPuzzle ? row.inPuzzle : row.elsewhere) < 0; });
    }

    void tally(const Scene& before, const Scene& after) {
        const auto count = [this](const char* figure, std::ptrdiff_t times) {
            // Differences are counted in both directions and the negative one is dropped. If the
            // tray goes from 10 pieces to 8, two were taken out, and "put back" gets 0 rather than
            // -2.
            _figures[figure] += std::max<std::ptrdiff_t>(times, 0);
        };
        // Counts are zero outside a puzzle, so differences mean something only if there was one
        // both before and after. Otherwise leaving a puzzle would look like emptying its tray.
        const bool playedOn = before.pieces > 0 && after.pieces > 0;
        const bool begun = before.pieces == 0 && after.pieces > 0;
        count("gestures", 1);
        count("gestures made in a puzzle", before.pieces > 0);
        count("pieces taken out of the tray", playedOn ? before.inTray - after.inTray : 0);
        count("pieces put back", playedOn ? after.inTray - before.inTray : 0);
        count("snaps", playedOn ? before.groups - after.groups : 0);
        // A puzzle that appears with all its pieces in the tray counts as new, and with any piece
        // out of it as loaded. A saved game in which nothing had been moved is therefore counted
        // as begun.
        count("puzzles begun", begun && after.inTray == after.pieces);
        count("puzzles loaded", begun && after.inTray < after.pieces);
        // A win leaves the page at "game" while the puzzle is gone. On any other page the puzzle
        // was left.
        count("puzzles won", before.pieces > 0 && after.pieces == 0 && after.page == "game");
        // Asking for a loaded game with a page before the gesture keeps out a record that merely
        // came in with the module.
        count("saves", before.loaded && !before.page.empty() && !after.saved.isNull() && after.saved != before.saved);
        count("modules loaded", !before.loaded && after.loaded);
        // The game also goes away when the program exits, and running() tells the two apart.
        count("quits to the picker", before.loaded && !after.loaded && running());
    }

    core::Point anywhere() { return _dice.pointIn(core::Rect::ofSize(_machine.stage().windowSize())); }
    core::Point anywhereOrBeyond() {
        return _dice.pointIn(core::Rect::ofSize(_machine.stage().windowSize()).inflated(OVERSHOOT, OVERSHOOT));
    }

    void proceed() {
        // A new plan is made only on the root page, so the player keeps to one aim on the way
        // through the other menus. At least three plans in four are "easy", and half of them
        // resume a saved game.
        if (_run.page() == "root") {
            _player.plan = {_dice.oneIn(4) ? _dice.oneOf(jigsaw::DIFFICULTIES).name : "easy",
                            _dice.below(jigsaw::BadgeStates::PICTURE_COUNT), _dice.oneIn(2)};
        }
        _player.proceed();
    }

    void tap() { _machine.click(anywhere()); }

    void drag() {
        const int finger = _dice.below(FINGERS + 1);
        press(finger);
        // Draws 0 to 3 and counts down to zero inclusive, which makes one to four moves.
        for (int step = _dice.below(4); step >= 0; --step) {
            _machine.move(_fingers[finger] = anywhereOrBeyond(), finger);
        }
        lift(finger);
    }

    void pressButton() {
        static constexpr std::array PARTS{"play_button",     "more_games_button",  "tarnwick_button",
                                          "quit_button",     "load_button",        "sounds_on_button",
                                          "music_on_button", "advert_box",         "ad_next_game_button",
                                          "email_box",       "email_submit_button"};
        // In a puzzle just the sound and save icons are pressed. Elsewhere two presses in three go
        // to a named part if there is a menu, and the rest to any node.
        if (_run.puzzle()) {
            _player.choose(_dice.oneIn(4) ? "game_sound_icon_on" : "game_save_icon");
        } else if (_run.menu() && !_dice.oneIn(3)) {
            _player.choose(_dice.oneOf(PARTS));
        } else {
            _player.clickAnyNode();
        }
    }

    /// The mouse is finger 0. One that is down already has lost its release, as happens on real screens.
    void press(int finger) {
        if (_run.puzzle() && !_dice.oneIn(4)) {
            _player.takePiece(finger);
        } else {
            _machine.press(anywhere(), finger);
        }
        // takePiece chooses the spot itself, so the place is read back from the stage and turned
        // into window coordinates, the kind that move and release are given.
        _fingers[finger] = _machine.stage().viewTransform().apply(_machine.stage().pointerPosition());
    }

    // The finger must be in the map, as extract hands over its place and removes it in one step. A
    // finger that is missing would give an empty node, which has no value to read.
    void lift(int finger) { _machine.release(_fingers.extract(finger).mapped(), finger); }
    void putFingerDown() { press(_dice.below(FINGERS + 1)); }

    void moveFinger() {
        if (_fingers.empty()) {
            return _machine.move(anywhere());
        }
        // oneOf gives a copy of the entry, so place still holds the old spot after the map is
        // changed below.
        const auto [finger, place] = _dice.oneOf(_fingers);
        // Goes back to the noted place first, so that this finger is the latest one moved when the
        // player is asked for its destination.
        _machine.move(place, finger);
        const auto home = _dice.oneIn(2) ? _player.destinationOf(finger) : std::nullopt;
        // Half the moves aim for where the player wants the finger to go, if it knows a place. The
        // random point is drawn even when it is not used.
        _machine.move(_fingers[finger] = home.value_or(anywhereOrBeyond()), finger);
    }

    void liftFinger() {
        if (_fingers.empty()) {
            // With no finger down this is a release without a press, which the game has to bear as
            // well.
            return _machine.release(anywhere(), _dice.below(FINGERS + 1));
        }
        lift(_dice.oneOf(_fingers).first);
    }

    void pressKey() {
        static constexpr std::array EDITING{keys::BACKSPACE, keys::TAB,  keys::ENTER, keys::END,
                                            keys::HOME,      keys::LEFT, keys::RIGHT, keys::DELETE};
        static constexpr std::array DEVELOPER_COMMANDS{"quzy", "wemxa", "jyk", "vqo", "fritnazq", "zepu", "qx"};
        if (_dice.oneIn(50)) {
            _machine.type(_dice.oneOf(DEVELOPER_COMMANDS));
        } else if (_dice.oneIn(3)) {
            _machine.application.pressKey(_dice.oneOf(EDITING));
        } else {
            // The difference between the two characters is 94, so the draw is 0 to 93 and the
            // result runs from the space to the closing brace.
            _machine.type(std::string(1, static_cast<char>(' ' + _dice.below('~' - ' '))));
        }
    }

    void goBack() { _machine.application.pressBack(); }

    // Mostly back to the first size, since a puzzle cannot be finished in a window too small for its picture.
    void resize() {
        // Drawn before the choice below, so the two draws are used up even when the size is not.
        // In the end half the resizes restore the first size, a quarter give a tall window and a
        // quarter any size within the limits.
        const auto size = _dice.pointIn(core::Rect::between({_run.smallestWindow.width, _run.smallestWindow.height},
                                                            {LARGEST_WINDOW.width, LARGEST_WINDOW.height}));
        if (_dice.oneIn(2)) {
            return _machine.resizeWindow(_run.firstWindow);
        }
        _machine.resizeWindow(_dice.oneIn(2) ? tallWindow() : core::Size{size.x, size.y});
    }

    /// Higher than wide, where a puzzle begun leaves its tray most of the window, in many rows.
    core::Size tallWindow() {
        // Gives least plus a whole number of steps. If most is below least the range shrinks to
        // one case and least is returned, so the smallest window wins over the largest.
        const auto between = [this](double least, double most) {
            return least + _dice.below(static_cast<int>(std::max(most - least, 0.0)) + 1);
        };
        // The width goes up to 1200 * 0.8 = 960, the widest that still fits the shape at full
        // height. A width of 800 then needs a height of at least 1000.
        const double width = between(_run.smallestWindow.width, LARGEST_WINDOW.height * TALL_SHAPE);
        return {width,
                between(std::ceil(std::max(width / TALL_SHAPE, _run.smallestWindow.height)), LARGEST_WINDOW.height)};
    }

    void changeFocus() {
        _focused = !_focused;
        if (_focused) {
            return _machine.application.activate();
        }
        _machine.application.deactivate();
        // The fingers are forgotten without a release, so later gestures neither move nor lift
        // them.
        _fingers.clear();
    }

    void loseContext() { _machine.gpu.loseContext(); }

    void browse() {
        static constexpr std::array LINKS{"http://wrapper.close/", "http://elsewhere.example/"};
        const auto view = _machine.webViews.last();
        // With a page open, half the events follow a link, one in eight fails the page and three
        // in eight complete it. Without one nothing happens.
        if (view && _dice.oneIn(2)) {
            view->navigate(_dice.oneOf(LINKS));
        } else if (view) {
            _dice.oneIn(4) ? view->fail() : view->complete();
        }
    }

    void rest() {
        // Each turn removes one finger from the map, so this ends, and no piece is held while the
        // reach is checked below.
        while (!_fingers.empty()) {
            liftFinger();
        }
        // Mostly up to two seconds, and once in fifty up to a quarter of an hour, all of it on the
        // virtual clock.
        _machine.advance(_dice.upTo(_dice.oneIn(50) ? 15min : 2s));
        _player.pause();
        if (const auto* puzzle = _run.puzzle()) {
            requireWithinReach(*puzzle);
        }
    }

    Dice& _dice;
    Figures& _figures;
    // The machine and the player below are initialised from this, so it must stay declared before
    // them.
    EditionRun _run;
    support::TestPlatform& _machine = _run.machine;
    Player _player{_run, _dice};
    /// Where each finger that is down is, in the window.
    std::map<int, core::Point> _fingers;
    bool _focused = true;
};

}  // namespace

Figures runMonkey(int gestures, std::uint64_t seed) {
    const support::TemporaryFolder storage;
    Dice dice(seed);
    Figures figures;
    std::optional<Monkey> monkey;
    for (int made = 0; made < gestures; ++made) {
        // A new start uses the same storage folder, so saved games carry over. emplace destroys
        // the old Monkey first, which shuts its run down before the next one opens the folder.
        if (!monkey || !monkey->running()) {
            // The seed settles the edition for the whole run: 7 plays "showcase" and 8 plays
            // "picker".
            monkey.emplace(seed % 2 == 1 ? "showcase" : "picker", storage.path(), dice, figures);
        }
        try {
            monkey->makeGesture();
        } catch (const std::exception& fault) {
            // Adds the number of the gesture, counted from one, so that a replay with the same
            // seed can stop just before it.
            throw std::runtime_error(fmt::format("Gesture {}: {}", made + 1, fault.what()));
        }
    }
    return figures;
}

}  // namespace soak
