/*
 * Loads one game, ends the application when that game quits, and shows a centred line of text when
 * it fails. The constructor connects to the wrapper's gameFailed signal, so the handler is in
 * place before start() asks for the load. Both endings call quitGame(), but only a quit goes on to
 * quitApp(); after a failure the application stays open with the line on its stage.
 */
#include "qmgamewrapper/controllers/SingleAppController.h"

#include "platform/Application.h"
#include "platform/display/Fonts.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/settings/DebugLog.h"
#include "qmgamewrapper/settings/HostStage.h"

namespace qmgamewrapper {
namespace {

constexpr double FAILURE_TEXT_SIZE = 28;
constexpr std::uint32_t FAILURE_TEXT_COLOUR = 0xFFFFFF;

}  // namespace

SingleAppController::SingleAppController(ControllerNeeds needs) : AppController(std::move(needs)) {
    // The parameter hides the method of the same name and has been moved from, hence
    // this->needs().
    _listeners += this->needs().gameWrapper.gameFailed.connect([this](const std::string&) { onGameFailed(); });
}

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

void SingleAppController::onGameFailed() {
    quitGame();
    auto& stage = needs().stage.stage();
    // The game may have had the stage stretched; the line keeps its shape and the middle of the window.
    stage.setScaleMode(platform::ScaleMode::NoScale);
    const platform::TextFormat format{.font = std::string(platform::HOST_FONT),
                                      .size = FAILURE_TEXT_SIZE,
                                      .colour = FAILURE_TEXT_COLOUR,
                                      .align = platform::TextAlign::Centre};
    _failureLine = stage.add<platform::TextField>(needs().fonts, format, CANNOT_START);
    _failureLine->name = "failure";
    placeFailureLine();
    // Connected only after _failureLine is set, because the handler dereferences it.
    _listeners += stage.resized.connect([this] { placeFailureLine(); });
}

void SingleAppController::placeFailureLine() const {
    const auto stageSize = needs().stage.stage().size();
    const auto lineSize = _failureLine->size();
    // On a stage of 800 by 600, a line of 300 by 40 goes to (250, 280).
    _failureLine->setPosition({(stageSize.width - lineSize.width) / 2, (stageSize.height - lineSize.height) / 2});
}

}  // namespace qmgamewrapper
