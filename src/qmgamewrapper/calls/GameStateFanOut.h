#pragma once

#include <string>

namespace qmgamewrapper {

class AdCalls;
class AdMediation;
class DebugLog;
class GameConfig;
class GameServiceCalls;
class IGameServicesAPI;
class OverlayManager;
class QuickLaunchManager;
class RetentionManager;
class WrapperLog;

/// Tells each part of the host that follows the player through the game where the player is now.
struct GameStateFanOut {
    /// Any text is a state.
    void reportGameState(const std::string& state) const;

    const GameConfig& config;
    const AdCalls& adCalls;
    const GameServiceCalls& serviceCalls;
    AdMediation& ads;
    RetentionManager& retention;
    OverlayManager& overlays;
    QuickLaunchManager& quickLaunch;
    IGameServicesAPI& services;
    const DebugLog& debug;
    const WrapperLog& log;

private:
    void actOn(const std::string& state) const;
};

}  // namespace qmgamewrapper
