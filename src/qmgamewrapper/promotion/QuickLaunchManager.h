#pragma once

#include <memory>
#include <string_view>

#include "qmgamewrapper/device/Extension.h"

namespace platform {
class DisplayObject;
class ImageCodec;
}  // namespace platform

namespace qmgamewrapper {

class ALSettings;
class DebugLog;
class HostStage;
class OverlayManager;

/// Offers a lock-screen launcher at the main menu, when the setting "qui" is "true" and the device has the kit.
class QuickLaunchManager {
public:
    static constexpr std::string_view EXTENSION_ID = "lockscreen.kit";

    QuickLaunchManager(platform::DeviceExtensions& device, const platform::ImageCodec& images, const HostStage& stage,
                       const ALSettings& settings, OverlayManager& overlays, const DebugLog& debug);
    QuickLaunchManager(const QuickLaunchManager&) = delete;
    QuickLaunchManager& operator=(const QuickLaunchManager&) = delete;
    ~QuickLaunchManager();

    void checkOverlaysWithGameLocation(std::string_view gameState);
    void onShowSettings() const;

private:
    Extension _kit;
    const HostStage& _stage;
    OverlayManager& _overlays;
    const DebugLog& _debug;
    /// Null while quick launch is inactive.
    std::shared_ptr<platform::DisplayObject> _settingsButton;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
