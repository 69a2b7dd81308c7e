#pragma once

#include <memory>

#include "qmgamewrapper/controllers/AppController.h"

namespace platform {
class TextField;
}

namespace qmgamewrapper {

/// Runs the one packaged game, and ends the application when it quits. A game that cannot start leaves a line in
/// the window that says so, until the player closes it.
class SingleAppController final : public AppController {
public:
    static constexpr const char* CANNOT_START = "The game cannot start.";

    explicit SingleAppController(ControllerNeeds needs);

    void start() override;

private:
    void onGameQuit() override;
    bool onUnclaimedBackKey() override;
    void onGameFailed();
    void placeFailureLine() const;

    std::shared_ptr<platform::TextField> _failureLine;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
