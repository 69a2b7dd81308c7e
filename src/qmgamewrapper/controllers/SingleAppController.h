#pragma once

#include "qmgamewrapper/controllers/AppController.h"

namespace qmgamewrapper {

/// Runs the one packaged game, and ends the application when it quits.
class SingleAppController final : public AppController {
public:
    using AppController::AppController;

    void start() override;

private:
    void onGameQuit() override;
    bool onUnclaimedBackKey() override;
};

}  // namespace qmgamewrapper
