#pragma once

#include <functional>
#include <optional>

#include "qmgamewrapper/assets/ActionManager.h"
#include "qmgamewrapper/assets/AssetLibrary.h"
#include "qmgamewrapper/overlays/OverlayManager.h"
#include "qmgamewrapper/promotion/EasyPushNotificationManager.h"
#include "qmgamewrapper/promotion/PromotionServices.h"
#include "qmgamewrapper/promotion/QuickLaunchManager.h"
#include "qmgamewrapper/promotion/RetentionManager.h"
#include "qmgamewrapper/promotion/SharingManager.h"
#include "qmgamewrapper/stores/StorePages.h"

namespace platform {
struct Platform;
}

namespace qmgamewrapper {

class DeviceServices;
class IRewardAdManager;
struct HostBasics;

/// The overlays, and all that leads the player to the maker's other games or back to this one.
class Promotion {
public:
    /// `rewards` is first asked for when an overlay's button is pressed.
    Promotion(const platform::Platform& platform, HostBasics& host, DeviceServices& device, const AppContext& context,
              DeviceSharedObject* deviceObject, IHostedGame& game, const std::function<IRewardAdManager&()>& rewards);

    /// Registers the overlays of the setting "ovr".
    void startOverlays();
    void startQuickLaunch();
    void startPush();

private:
    const platform::Platform& _platform;
    AssetLibrary _assets;
    ActionManager _actions;

public:
    const PromotionServices services;
    StorePages storePages;
    RetentionManager retention;
    SharingManager sharing;
    OverlayManager overlays;
    std::optional<QuickLaunchManager> quickLaunch;
    std::optional<EasyPushNotificationManager> push;
};

}  // namespace qmgamewrapper
