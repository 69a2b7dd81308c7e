/*
 * Translates the application's activation, deactivation, key and exit signals, and the game's own
 * requests, into messages and calls on the game wrapper. `_isStageActive` and `_sessionEnded`
 * reduce repeated signals to single actions, and a set `_moreGamesShim` means that the page is
 * open. The back key is offered to the more-games page, then to the game, then to the subclass,
 * and is otherwise left to the system. Subclasses also decide what follows when the game asks to
 * quit.
 */
#include "qmgamewrapper/controllers/AppController.h"

#include <utility>

#include "core/EventLoop.h"
#include "platform/Application.h"
#include "qmgamewrapper/assets/ICommand.h"
#include "qmgamewrapper/controllers/ResumeScreen.h"
#include "qmgamewrapper/controllers/TestHarness.h"
#include "qmgamewrapper/loading/GameMessages.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/promotion/MoreGamesShim.h"
#include "qmgamewrapper/settings/ALSettings.h"
#include "qmgamewrapper/settings/HostStage.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/stores/AppContext.h"
#include "qmgamewrapper/tracking/TrackingManager.h"

namespace qmgamewrapper {

using platform::KeyEvent;

// The orientation is read through `_needs`, as the argument has been moved from by then. Members
// are initialised in the order of their declaration, so `_needs` must stay declared before
// `_initialOrientation`.
AppController::AppController(ControllerNeeds needs)
    : _needs(std::move(needs)), _initialOrientation(_needs.application.orientation()) {
    _listeners += _needs.gameWrapper.signaller.connect([this](const std::string& name) { onGameEvent(name); });
    if (_needs.context.testing) {
        createConsole();
    }
    auto& application = _needs.application;
    _listeners += application.activated.connect([this] { onActivate(); });
    _listeners += application.deactivated.connect([this] { onDeactivate(); });
    _listeners += application.keyDown.connect([this](KeyEvent& key) {
        if (onMainKeyDown(key) == BackKey::ForTheGame) {
            passBackKeyToStage();
        }
    });
    _listeners += application.exiting.connect([this] {
        _needs.gameWrapper.shutdownGame();
        endSession();
    });
}

AppController::~AppController() {
    // The stage shares ownership of the page, whose close command captures `this`, so the page
    // must leave the stage before the controller is gone.
    if (_moreGamesShim) {
        _moreGamesShim->removeFromParent();
    }
}

void AppController::showMoreGames(const std::string& newBaseUrl) {
    onMoreGamesRequested();
    // The channel is asked only when no page is open. If it shows its own screen, no page is made,
    // and neither the game message nor the state report below is sent.
    if (_moreGamesShim || _needs.showChannelMoreGames()) {
        return;
    }
    auto& stage = _needs.stage.stage();
    _moreGamesShim = stage.add<MoreGamesShim>(_needs, core::Rect::ofSize(stage.size()),
                                              std::make_shared<InlineCommand>("Close", [this] { closeMoreGames(); }),
                                              _needs.settings.applicationId, newBaseUrl);
    _needs.gameWrapper.notifyGame(messages::MORE_GAMES_SHOWING);
    _needs.reportGameState("more_games");
}

void AppController::closeMoreGames() {
    // Emptying the field first makes a nested or second call return at once, so the game is told
    // of the closing only once.
    const auto page = std::exchange(_moreGamesShim, nullptr);
    if (!page) {
        return;
    }
    // The page's own close command may be what is running here, so the page is handed to the loop
    // before it is taken off the stage and the local pointer is dropped.
    _needs.loop.retire(page);
    page->removeFromParent();
    onMoreGamesClosed();
    _needs.gameWrapper.notifyGame(messages::MORE_GAMES_DISMISSED);
    _needs.reportGameState("main_menu");
}

void AppController::quitGame() {
    _needs.debug.textDebug("quitGame");
    _needs.gameWrapper.shutdownGame();
}

void AppController::quitApp() {
    // The session is ended before the exit is requested; if the exit then raises `exiting`, the
    // flag in `endSession` prevents a second report.
    endSession();
    _needs.application.exit();
}

void AppController::createConsole() {
    const auto simulateBackButton = std::make_shared<InlineCommand>("Simulate Back Button", [this] {
        _needs.log("Simulating Device Back Button.  Your game must set a flag in the API in order to get this event.");
        KeyEvent key{.keyCode = platform::keys::BACK};
        onMainKeyDown(key);
    });
    _harness = std::make_unique<TestHarness>(_needs.application, _needs.fonts,
                                             std::vector<std::shared_ptr<ICommand>>{simulateBackButton});
    // The connection holds a bare pointer to the harness. `_listeners` is declared after
    // `_harness` and so is destroyed before it.
    _listeners += _needs.log.written.connect(std::bind_front(&TestHarness::log, _harness.get()));
}

void AppController::onGameEvent(const std::string& name) {
    if (name == requests::SHOW_MORE_GAMES) {
        showMoreGames();
    } else if (name == requests::QUIT_GAME) {
        onGameQuit();
    }
}

AppController::BackKey AppController::onMainKeyDown(KeyEvent& key) {
    if (key.keyCode != platform::keys::BACK) {
        return BackKey::LeftToTheSystem;
    }
    const BackKey decision = takeBackKey();
    // Taken and ForTheGame both stop the event, so the system does not act on a key that the host
    // or the game has used.
    if (decision != BackKey::LeftToTheSystem) {
        key.defaultPrevented = true;
        key.stopped = true;
    }
    return decision;
}

AppController::BackKey AppController::takeBackKey() {
    _needs.debug.textDebug("Back Button Pressed:" + std::to_string(platform::keys::BACK));
    if (_moreGamesShim) {
        closeMoreGames();
        return BackKey::Taken;
    }
    const auto gameHandlesIt = _needs.gameWrapper.gameHandlesBackButton();
    if (gameHandlesIt.has_value()) {
        _needs.debug.textDebug("API has game handles back button variable");
    }
    // The answer has three states: true gives the key to the game, while false and no answer at
    // all both go to the subclass.
    if (gameHandlesIt != true) {
        return onUnclaimedBackKey() ? BackKey::Taken : BackKey::LeftToTheSystem;
    }
    _needs.debug.textDebug("its set to true.  We tell the game back was pressed and stop propigation.");
    _needs.gameWrapper.notifyGame(messages::BACK_BUTTON);
    return BackKey::ForTheGame;
}

/// The application hears a key before the stage, where a game reads it: once the game has said that it handles the
/// key, the pressed key goes on to the stage alone, the event that the system sees being stopped.
void AppController::passBackKeyToStage() const {
    KeyEvent forwarded{.keyCode = platform::keys::BACK};
    _needs.stage.stage().sendKey(forwarded);
}

void AppController::onDeactivate() {
    // Only the change from active to inactive counts; a repeated deactivation sends no second
    // pause message or tracking event.
    if (!std::exchange(_isStageActive, false)) {
        return;
    }
    _needs.log("sending pause command to game");
    _needs.tracking.trackCustomEvent("GameDeactivate");
    paused.emit();
    _needs.gameWrapper.notifyGame(messages::GAME_PAUSING);
}

void AppController::onActivate() {
    // The flag starts as true, so an activation with no deactivation before it, such as one at
    // launch, resumes nothing.
    if (std::exchange(_isStageActive, true)) {
        return;
    }
    restoreOrientation();
    // With tap-to-resume, the game hears nothing until the player taps and `activateGame` sends
    // the message. Otherwise the message goes out 250 ms after activation, followed by `resumed`.
    if (_needs.context.wrapperTapToResume && !_needs.stage.screensScaleThemselves()) {
        showResumeScreen();
        return;
    }
    _listeners += _needs.loop.after(RESUME_DELAY, [this] {
        _needs.gameWrapper.notifyGame(messages::GAME_RESUMED);
        resumed.emit();
    });
}

void AppController::restoreOrientation() const {
    // Nothing is restored when no orientation was known at construction, or when the current one
    // already matches.
    if (_initialOrientation && _needs.application.orientation() != _initialOrientation) {
        _needs.debug.textDebug("Restoring the orientation:" + *_initialOrientation);
        _needs.application.setOrientation(*_initialOrientation);
    }
}

void AppController::showResumeScreen() {
    _needs.log("showing 'tap to resume' overlay");
    auto& stage = _needs.stage.stage();
    // The screen is built once and reused, and its listener is connected only then, so a tap after
    // several pauses still resumes the game once.
    if (!_resumeScreen) {
        _resumeScreen = std::make_shared<ResumeScreen>(_needs.fonts, _needs.stage.referenceSize());
        _listeners += _resumeScreen->clicked.connect([this](platform::PointerEvent&) { activateGame(); });
    }
    stage.addChild(_resumeScreen);
}

void AppController::activateGame() {
    _needs.log("sending resume commmand to game");
    _resumeScreen->removeFromParent();
    _needs.gameWrapper.notifyGame(messages::GAME_RESUMED);
}

void AppController::endSession() {
    // Both `quitApp` and the exit signal come here, and the flag lets only the first of them
    // report the quit and close the tracking session.
    if (!std::exchange(_sessionEnded, true)) {
        _needs.tracking.trackCustomEvent("GameQuit");
        _needs.tracking.endSession();
    }
}

}  // namespace qmgamewrapper
