#pragma once

namespace core {
class Log;
}

namespace platform {
class Fonts;
}

namespace qmgamewrapper {

class ActionManager;
class AssetLibrary;
class GameConfig;

/// What an overlay's menus are drawn with and act through.
struct MenuServices {
    const platform::Fonts& fonts;
    const AssetLibrary& assets;
    const GameConfig& config;
    ActionManager& actions;
    const core::Log& log;
};

}  // namespace qmgamewrapper
