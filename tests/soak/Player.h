#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "soak/EditionRun.h"

namespace soak {

/// Plays with a purpose, by the pointer alone. A move may come to nothing, as when an advert is in the way.
class Player {
public:
    struct Plan {
        std::string_view difficulty = "easy";
        int picture = 0;
        /// Takes up the saved game, if there is one, rather than start a puzzle.
        bool resume = false;
    };

    Player(EditionRun& run, Dice& dice) : _run(run), _machine(run.machine), _dice(dice) {}

    /// One step along the main road: from the picker through the menus and the puzzle to the win, and round again.
    void proceed();
    /// Proceeds until that page of the game shows; throws if it never does.
    void proceedTo(std::string_view page);
    /// Lets tweens and glides end, for the price of a few frames.
    void pause();

    /// Clicks a part of the game's menus.
    void choose(std::string_view part);
    /// Clicks any node of the host's, or of the game's, display tree. False when none shows.
    bool clickAnyNode();

    /// These need a puzzle. Presses on a piece that is not in its place yet, and pulls it out if it is in the tray.
    void takePiece(int finger);
    /// Where the finger must go for its group to lie in its place; nothing when it holds none.
    [[nodiscard]] std::optional<core::Point> destinationOf(int finger) const;

    Plan plan;

private:
    void leavePicker();
    void choosePicture();
    void clickFractions(core::Point fractions);
    void movePiece();
    bool pullFromTray(int finger);
    [[nodiscard]] core::Point toWindow(core::Point onBoard) const;
    /// From pixels from the window's centre, as the tray has them.
    [[nodiscard]] core::Point fromCentre(core::Point point) const;
    [[nodiscard]] core::Point solvedPosition() const;

    EditionRun& _run;
    support::TestPlatform& _machine;
    Dice& _dice;
};

}  // namespace soak
