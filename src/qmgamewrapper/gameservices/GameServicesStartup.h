#pragma once

#include <functional>
#include <string>

namespace core {
class EventLoop;
}  // namespace core

namespace platform {
class Container;
class DeviceExtensions;
class Fonts;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;
class DebugLog;
class GameServicesManager;

/// What the four services need between them. All of it must outlive the manager.
struct GameServicesNeeds {
    platform::DeviceExtensions& device;
    const ALSettings& settings;
    const DebugLog& debug;
    core::EventLoop& loop;
    platform::Container& stage;
    const platform::Fonts& fonts;
    std::function<void(const std::string& message)> notifyGame;
    /// Asks for an interstitial advert that no game service can veto.
    std::function<void(const std::string& location)> showForcedAd;
};

/// Starts the services that the settings lts, sem, goo and agc ask for, and adds them in that order.
void startGameServices(GameServicesManager& manager, const GameServicesNeeds& needs);

}  // namespace qmgamewrapper
