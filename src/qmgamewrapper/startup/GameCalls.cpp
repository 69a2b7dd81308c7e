/*
 * Connects the names that a game may call to the host services that answer them. The constructor
 * builds one group for each kind of service and then lets the groups enter their calls in the
 * game's tables. A few calls that need just the host's basics are added here directly. Game states
 * take another path: they go to a fan-out that passes them to the advertising, overlay and service
 * parts.
 */
#include "qmgamewrapper/startup/GameCalls.h"

#include "core/Nullable.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/settings/SettingKeys.h"
#include "qmgamewrapper/startup/DeviceServices.h"
#include "qmgamewrapper/startup/HostBasics.h"
#include "qmgamewrapper/startup/Promotion.h"

namespace qmgamewrapper {

// The test message and the package list are declared first, because later groups take references
// to them. The fan-out needs the quick launch manager itself: `value()` throws
// `std::bad_optional_access` if `startQuickLaunch()` has not run. The groups refer to the host's
// objects without owning them, so those must outlive this one.
GameCalls::GameCalls(GameWrapper& game, HostBasics& host, DeviceServices& device, Promotion& promotion,
                     AdMediation& ads, IGameServicesAPI& gameServices)
    : _testMessage(promotion.services.context, host.config,
                   std::bind_front(&OverlayManager::checkOverlaysWithGameLocation, &promotion.overlays)),
      _packages(device.tools, host.debug),
      _adCalls(ads, _testMessage, host.debug, host.log),
      _serviceCalls(gameServices, _testMessage, host.debug, host.log),
      _webCalls(device.gameData, device.coins, device.kova, host.log),
      _deviceCalls(device.kova, _packages, promotion.sharing, device.notifications, ads, device.tracking, host.debug),
      _advertBox(promotion.services, _adCalls, host.log),
      _plainCommands(_adCalls, device.ratePrompt, host.debug, host.log),
      _fanOut{host.config,
              _adCalls,
              _serviceCalls,
              ads,
              promotion.retention,
              promotion.overlays,
              promotion.quickLaunch.value(),
              gameServices,
              host.debug,
              host.log} {
    _adCalls.offerTo(game);
    _serviceCalls.offerTo(game);
    _webCalls.offerTo(game);
    _deviceCalls.offerTo(game.calls);
    _advertBox.offerTo(game);
    _plainCommands.offerTo(game.commands);
    offerHostCalls(game, host, promotion.storePages);
    // Without the setting no connection is made, and showing the game asks for no advertisement
    // from here.
    if (host.settings.is(keys::GAME_START_AD, "true")) {
        _gameStart = game.gameShown.connect([this] { _adCalls.showAdvertisement("gameStart"); });
    }
}

// The handles gathered in `_offered` stand for these entries. The lambdas refer to the caller's
// host and store pages, not to copies, so both must live as long as the entries can be called.
void GameCalls::offerHostCalls(GameWrapper& game, const HostBasics& host, const StorePages& storePages) {
    _offered += game.calls.add("reportGameState", [this](const std::string& state) { reportGameState(state); });
    _offered +=
        game.calls.add("getFilePath", [&host](const std::string& name) { return host.files.getFilePath(name); });
    // An unset variable reaches the game as null, which it can tell apart from one set to an empty
    // text.
    _offered += game.calls.add("getConfigVariable",
                               [&host](const std::string& name) { return core::orNull(host.config.get(name)); });
    _offered += game.commands.add("openAppPurchasePage", [&host, &storePages](const std::string& packageName) {
        host.log(packageName);
        storePages.onOpenAppPurchasePage(packageName);
    });
}

}  // namespace qmgamewrapper
