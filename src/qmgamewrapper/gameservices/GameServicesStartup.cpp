/*
 * Decides from the settings which services exist, and hands each to the manager as soon as it is
 * built. The constructors already contact their extensions, so the order of the blocks is the
 * order of start-up as well as of later calls. SessionM alone has its support on the device tested
 * first and its construction guarded.
 */
#include "qmgamewrapper/gameservices/GameServicesStartup.h"

#include "qmgamewrapper/gameservices/AmazonGameCircleService.h"
#include "qmgamewrapper/gameservices/GameServicesManager.h"
#include "qmgamewrapper/gameservices/GooglePlayGameService.h"
#include "qmgamewrapper/gameservices/LootsieService.h"
#include "qmgamewrapper/gameservices/SessionMService.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/Guard.h"
#include "qmgamewrapper/settings/SettingKeys.h"

namespace qmgamewrapper {
namespace {

void startSessionM(GameServicesManager& manager, const GameServicesNeeds& needs, std::string_view applicationId) {
    if (!SessionMService::isSupported(needs.device)) {
        return needs.debug.textDebug("SessionM:  is not supported on this platform!");
    }
    // The constructor throws when the session cannot be started. It runs before `addProvider` is
    // entered, so a failure leaves the manager's list as it was.
    guarded(needs.debug, "Error creating SessionMService", [&] {
        manager.addProvider(std::make_unique<SessionMService>(needs.device, applicationId, needs.debug, needs.stage,
                                                              needs.fonts, needs.showForcedAd));
    });
}

}  // namespace

void startGameServices(GameServicesManager& manager, const GameServicesNeeds& needs) {
    if (needs.settings.has(keys::LOOTSIE)) {
        manager.addProvider(std::make_unique<LootsieService>(needs.device, needs.settings, needs.debug, needs.loop,
                                                             needs.stage, needs.fonts));
    }
    // This setting's value is itself the application id, whereas the Lootsie and Google Play
    // settings are only tested here and their sub-settings are read by the services.
    if (const auto applicationId = needs.settings.getSetting(keys::SESSIONM)) {
        startSessionM(manager, needs, *applicationId);
    }
    if (needs.settings.has(keys::GOOGLE_PLAY_GAMES)) {
        manager.addProvider(
            std::make_unique<GooglePlayGameService>(needs.device, needs.settings, needs.debug, needs.notifyGame));
    }
    // The value is the text searched for feature names. One that names none still starts the
    // service, with an empty list.
    if (const auto features = needs.settings.getSetting(keys::GAME_CIRCLE)) {
        manager.addProvider(std::make_unique<AmazonGameCircleService>(needs.device, *features, needs.debug));
    }
}

}  // namespace qmgamewrapper
