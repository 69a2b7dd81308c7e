/*
 * Passes each reported state, synchronously and in a fixed order, to the parts that follow the
 * game. Reactions tied to particular states run first, in `actOn`; then the unchanged text goes to
 * the publisher, retention, interstitials, overlays, quick launch and game services.
 */
#include "qmgamewrapper/calls/GameStateFanOut.h"

#include "qmgamewrapper/adservices/AdMediation.h"
#include "qmgamewrapper/calls/AdCalls.h"
#include "qmgamewrapper/calls/GameServiceCalls.h"
#include "qmgamewrapper/gameservices/IGameServicesAPI.h"
#include "qmgamewrapper/overlays/OverlayManager.h"
#include "qmgamewrapper/promotion/QuickLaunchManager.h"
#include "qmgamewrapper/promotion/RetentionManager.h"
#include "qmgamewrapper/settings/GameConfig.h"
#include "qmgamewrapper/settings/WrapperLog.h"

namespace qmgamewrapper {

void GameStateFanOut::reportGameState(const std::string& state) const {
    logToBoth(log, debug, "Game state is:" + state);
    // For "game_end" the interstitial manager therefore hears `gameEnd` before it receives the
    // state itself.
    actOn(state);
    ads.reportGameStateToPublisher(state);
    retention.receiveGameState(state);
    ads.interstitialAdManager().receiveGameState(state);
    overlays.checkOverlaysWithGameLocation(state);
    debug.textDebug("Checking Quicklaunch Manager");
    quickLaunch.checkOverlaysWithGameLocation(state);
    debug.textDebug("Passing the game state to GameServices of:" + services.getName());
    services.receiveGameState(state);
    debug.textDebug("End of receive game state.");
}

void GameStateFanOut::actOn(const std::string& state) const {
    // States are compared exactly, and one that matches no branch does nothing here. "main_menu"
    // also does nothing unless the config value is the text "true".
    if (state == "main_menu" && config.get("showAdOnMainMenu") == "true") {
        adCalls.showAdvertisement("main_menu_auto_ad");
    } else if (state == "game_end") {
        ads.interstitialAdManager().gameEnd();
    } else if (state == "level_end") {
        // The state's own name serves as the achievement id, so "level_end" is what gets granted.
        serviceCalls.grantAchievement(state);
    }
}

}  // namespace qmgamewrapper
