#pragma once

#include <string_view>

namespace qmgamewrapper {

/// How the host's services reach whichever game is loaded. Without one, nothing happens.
class IHostedGame {
public:
    virtual ~IHostedGame() = default;

    virtual void notifyGame(std::string_view message) = 0;
    /// Switches the touch input of the game's display framework. False when the game runs on none.
    virtual bool setFrameworkInput(bool enabled) = 0;
};

}  // namespace qmgamewrapper
