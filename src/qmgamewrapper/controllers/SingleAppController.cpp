#include "qmgamewrapper/controllers/SingleAppController.h"

#include "platform/Application.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/settings/DebugLog.h"

namespace qmgamewrapper {

void SingleAppController::start() {
    needs().gameWrapper.loadGame({GameWrapper::GAME_URL});
}

void SingleAppController::onGameQuit() {
    quitGame();
    quitApp();
}

bool SingleAppController::onUnclaimedBackKey() {
    if (needs().gameWrapper.gameHandlesBackButton().has_value()) {
        needs().debug.textDebug("Game is not handling handling back button events.");
        needs().application.setKeepAwake(false);
    }
    return false;
}

}  // namespace qmgamewrapper
