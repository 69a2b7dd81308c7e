#pragma once

#include <functional>
#include <string>

#include "qmgamewrapper/settings/GameConfig.h"
#include "qmgamewrapper/stores/AppContext.h"

namespace qmgamewrapper {

/// The desktop has no adverts, scores or achievements: an overlay says what a store's build would have done.
class TestMessage {
public:
    TestMessage(const AppContext& context, GameConfig& config, std::function<void(const std::string&)> raiseLocation)
        : _context(context), _config(config), _raiseLocation(std::move(raiseLocation)) {}

    /// False, with nothing shown, on any other platform.
    [[nodiscard]] bool show(std::string text) const {
        if (_context.platform != PlatformType::DESKTOP) {
            return false;
        }
        _config.set("testingMessage", std::move(text));
        _raiseLocation("message");
        return true;
    }

private:
    const AppContext& _context;
    GameConfig& _config;
    std::function<void(const std::string&)> _raiseLocation;
};

}  // namespace qmgamewrapper
