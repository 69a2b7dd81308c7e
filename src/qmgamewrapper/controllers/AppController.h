#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Signal.h"
#include "qmgamewrapper/promotion/PromotionServices.h"

namespace platform {
class Application;
class DisplayObject;
struct KeyEvent;
}  // namespace platform

namespace qmgamewrapper {

class GameWrapper;
class ResumeScreen;
class TestHarness;
class TrackingManager;
class WrapperLog;

/// What every controller works with, beyond what the pages that it opens need. All of it must outlive the controller.
struct ControllerNeeds : PromotionServices {
    platform::Application& application;
    GameWrapper& gameWrapper;
    const TrackingManager& tracking;
    WrapperLog& log;

    std::function<void(const std::string& state)> reportGameState;
    /// True when the distribution channel has opened a more-games screen of its own.
    std::function<bool()> showChannelMoreGames;
};

/// Stands between the application's life and the hosted game: pausing and resuming, the back key, the more-games
/// page and quitting.
class AppController {
public:
    static constexpr std::chrono::milliseconds RESUME_DELAY{250};

    explicit AppController(ControllerNeeds needs);
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;
    virtual ~AppController();

    virtual void start() = 0;

    /// An empty address stands for the store context's. Does nothing while the page is open.
    void showMoreGames(const std::string& newBaseUrl = "");
    void closeMoreGames();
    void quitGame();
    void quitApp();

    /// The application has gone to the background.
    core::Signal<> paused;
    /// It is back, and the game has been resumed without a tap.
    core::Signal<> resumed;

protected:
    /// The game has asked to quit.
    virtual void onGameQuit() = 0;
    /// The back key, when neither the more-games page nor the game takes it. False leaves it to the system.
    virtual bool onUnclaimedBackKey() = 0;
    /// Comes first, even when the page is open already or the distribution channel shows a screen of its own.
    virtual void onMoreGamesRequested() {}
    virtual void onMoreGamesClosed() {}

    [[nodiscard]] const ControllerNeeds& needs() const { return _needs; }

private:
    void createConsole();
    void onGameEvent(const std::string& name);
    enum class BackKey { LeftToTheSystem, Taken, ForTheGame };

    BackKey onMainKeyDown(platform::KeyEvent& key);
    BackKey takeBackKey();
    void passBackKeyToStage() const;
    void onDeactivate();
    void onActivate();
    void restoreOrientation() const;
    void showResumeScreen();
    void activateGame();
    void endSession();

    ControllerNeeds _needs;
    std::optional<std::string> _initialOrientation;
    bool _isStageActive = true;
    bool _sessionEnded = false;
    std::unique_ptr<TestHarness> _harness;
    std::shared_ptr<ResumeScreen> _resumeScreen;
    std::shared_ptr<platform::DisplayObject> _moreGamesShim;
    core::Handles _listeners;
};

}  // namespace qmgamewrapper
