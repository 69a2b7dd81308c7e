/*
 * Sets up the parts that promote other games and bring players back: store pages, retention,
 * sharing and overlays. These are built at once, while quick launch and push stay empty until
 * their start methods run. Overlays act on the rest through callbacks, so a tap can open a store
 * page, report a video's outcome or show the quick launch settings.
 */
#include "qmgamewrapper/startup/Promotion.h"

#include "qmgamewrapper/adservices/IRewardAdManager.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/startup/DeviceServices.h"
#include "qmgamewrapper/startup/HostBasics.h"
#include "qmgamewrapper/stores/AppContext.h"

namespace qmgamewrapper {

// The reward manager is passed as a function and fetched when a video ends, so it need not exist
// yet. The function is copied into the callbacks, but two others capture this object, which must
// therefore stay at its address.
Promotion::Promotion(const platform::Platform& platform, HostBasics& host, DeviceServices& device,
                     const AppContext& context, DeviceSharedObject* deviceObject, IHostedGame& game,
                     const std::function<IRewardAdManager&()>& rewards)
    : _platform(platform),
      _assets(platform.loop, platform.log, host.files, platform.images, platform.fonts),
      _actions(platform.log),
      services{platform.loop, platform.http, platform.webViews, platform.fonts,  platform.images, host.stage,
               host.settings, context,       host.files,        device.gameData, host.debug},
      storePages(context, host.settings.applicationId, device.gameData, host.debug, host.log),
      retention({platform.application, platform.build, platform.images, host.screens, host.stage, host.settings,
                 host.files, device.tracking, game, host.debug}),
      sharing(platform.extensions, platform.images, platform.folders.documents, host.settings, device.tracking,
              host.debug),
      overlays({host.stage, platform.fonts, _assets, host.config, _actions, platform.log, host.debug, deviceObject},
               {.openAppPurchasePage = [this](const std::string& app) { storePages.onOpenAppPurchasePage(app); },
                .videoFail = [rewards] { rewards().videoFail(); },
                .videoSuccess = [rewards] { rewards().videoSuccess(); },
                .showQuickLaunchSettings = [this] { quickLaunch.value().onShowSettings(); }}) {}

// Registers nothing when the setting is absent. Entries are handed over as they stand, so making
// sense of them is left to the overlay manager.
void Promotion::startOverlays() {
    if (const auto entries = services.settings.getSetting(keys::OVERLAYS)) {
        services.debug.textDebug("Setting up game overlays");
        for (const auto& entry : core::split(*entries, ';')) {
            overlays.registerOverlay(entry);
        }
    }
}

// Has to run before an overlay asks for the quick launch settings and before `GameCalls` is built,
// as both read the optional with `value()`, which throws when it is empty.
void Promotion::startQuickLaunch() {
    services.debug.textDebug("Creating QuickLaunchManager");
    quickLaunch.emplace(_platform.extensions, services.images, services.stage, services.settings, overlays,
                        services.debug);
}

// The context's URL handler is dereferenced here, so it must be set before this is called.
void Promotion::startPush() {
    push.emplace(_platform.extensions, _platform.build, *services.context.urlHandler, services.debug);
}

}  // namespace qmgamewrapper
