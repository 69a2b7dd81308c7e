/*
 * Takes a game from the splash through loading and the handshake to its shutdown. `loadGame` leads
 * by way of the splash to `startLoad`, which posts the module's load as an event; after that come
 * the API's attachment, the config flags, the ready call and the showing of the game. The loader
 * marks a load in progress, and the API proxy marks an attached game. Game code runs inside many
 * of these steps and may shut the game down there, so the state is cleared before such code is
 * called or checked again after it.
 */
#include "qmgamewrapper/loading/GameWrapper.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "core/EventLoop.h"
#include "core/ScriptObject.h"
#include "platform/Platform.h"
#include "platform/display/Stage.h"
#include "qmgamewrapper/loading/ApiProxy.h"
#include "qmgamewrapper/loading/GameMessages.h"
#include "qmgamewrapper/loading/LocalLoader.h"
#include "qmgamewrapper/loading/Splash.h"
#include "qmgamewrapper/loading/StageFitter.h"
#include "qmgamewrapper/settings/Guard.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/stores/AppContext.h"

namespace qmgamewrapper {

GameWrapper::GameWrapper(const platform::Platform& platform, const AppContext& context, const GameConfig& config,
                         const ModuleFiles& modules, Splash& splash, StageFitter& fitter, const DebugLog& debug,
                         const WrapperLog& log)
    : _platform(platform),
      _context(context),
      _config(config),
      _modules(modules),
      _splash(splash),
      _fitter(fitter),
      _debug(debug),
      _log(log) {
    _debug.textDebug("Game Wrapper Created.");
}

GameWrapper::~GameWrapper() {
    // As an event, so that the module has left the process by the time that its platform does.
    _platform.loop.dispatch([this] { shutdownGame(); });
}

void GameWrapper::loadGame(const GameLocation& location) {
    shutdownGame();
    _debug.textDebug("Loading game:" + location.name);
    if (_context.skipSplash) {
        startLoad(location);
        return;
    }
    _log("Init Container.");
    // The location is captured by value, since `loadGame` returns long before the splash is over.
    _splash.show([this, location] {
        _debug.textDebug("GameWrapper::onSplashComplete::");
        startLoad(location);
    });
}

void GameWrapper::shutdownGame() {
    _splash.remove();
    // Taken first, so that a game that answers the quitting message with a quit of its own finds nothing to do.
    const auto loader = std::exchange(_gameLoader, nullptr);
    if (!loader) {
        return;
    }
    _debug.textDebug("shutting down game");
    // The API goes first, because the quitting message and the disposal need the module still
    // running.
    detachAPI();
    guarded(_debug, "unable to shut down game", [&] { loader->unload(); });
    gameUnloaded.emit();
    // This also drops a load or failure report that is posted but has not run yet.
    _loaderListeners.clear();
    _debug.textDebug("events and variables cleared");
}

void GameWrapper::notifyGame(std::string_view message) {
    if (_apiProxy) {
        _apiProxy->notifyGame(message);
    }
}

bool GameWrapper::setFrameworkInput(bool enabled) {
    // Null for a module without the framework class; the result tells the caller that the setting
    // had nowhere to go.
    if (_gameFrameworkRoot) {
        _gameFrameworkRoot->set("touchEnabled", enabled);
    }
    return _gameFrameworkRoot != nullptr;
}

void GameWrapper::sendPlatformToGame() {
    if (!_apiProxy) {
        throw std::logic_error("apiProxy is null");
    }
    _log(_context.getPlatformName());
    // The field is set before the message, so a game that reads it on hearing the message finds
    // the new name.
    _apiProxy->setPlatform(_context.getPlatformName());
    notifyGame(messages::SET_PLATFORM);
}

std::optional<bool> GameWrapper::gameHandlesBackButton() const {
    return _apiProxy ? _apiProxy->gameHandlesBackButton() : std::nullopt;
}

core::Point GameWrapper::gamePosition() const {
    return _gameLoader ? _gameLoader->position() : core::Point{};
}

void GameWrapper::startLoad(const GameLocation& location) {
    _log("Load game...");
    _gameLoader = std::make_shared<LocalLoader>(_platform);
    _fitter.fitGame(*_gameLoader);
    // Index 0 puts the game beneath everything else on the stage.
    _platform.stage.addChildAt(_gameLoader, 0);
    _debug.textDebug("begin loading '" + location.name + "'");
    _failureReported = false;
    // Connected before the load, since a module may report failure while it is starting.
    _loaderListeners += _gameLoader->failed().connect([this](const std::string& reason) { onGameFailed(reason); });
    _loaderListeners += _platform.loop.post([this, location] { loadModule(location); });
    _loaderListeners +=
        _platform.loop.uncaughtError.connect([this](const std::string& message) { onUncaughtError(message); });
}

void GameWrapper::loadModule(const GameLocation& location) {
    // Reading and starting share one guard: if either throws, the reason is logged and no
    // handshake follows.
    if (const auto failure = failureOf([&] { _gameLoader->load(_modules.read(location)); })) {
        _log("[ERROR] could not load game:" + *failure, WrapperLog::ERROR);
        return;
    }
    shakeHands();
}

void GameWrapper::shakeHands() {
    _debug.textDebug("Game Loaded successfully.");
    _platform.stage.frameRate = _gameLoader->frameRate();
    attachAPI();
    sendConfigFlags();
    _debug.textDebug("Passed Init");
    // The handler must be able to take commands already, as the game may send one from within this
    // call.
    _apiProxy->tellGameAPIReady(std::bind_front(&GameWrapper::onGameApiEvent, this));
    // The game runs inside each of these steps, and may quit there.
    if (attached()) {
        sendPlatformToGame();
    }
    if (attached()) {
        showGame();
    }
}

// Finds the game's API class and prepares a proxy for it. The proxy becomes a member only at the
// end, so if anything here throws, `attached()` stays false.
void GameWrapper::attachAPI() {
    auto apiClass = _gameLoader->findClass(ApiProxy::API_CLASS);
    if (!apiClass) {
        throw platform::ModuleError(fmt::format("The game has no class {}", ApiProxy::API_CLASS));
    }
    _gameFrameworkRoot = _gameLoader->findClass(FRAMEWORK_ROOT_CLASS);

    auto proxy = std::make_shared<ApiProxy>(std::move(apiClass));
    proxy->setPlatform(_context.getPlatformName());
    proxy->setPlayerName("Guest");
    // A refusal is not fatal: the game goes on without the wrapper functions.
    if (failureOf([&] { proxy->setWrapperAPI(calls); })) {
        _log("Outdated Client API used");
    }
    _apiProxy = std::move(proxy);
}

void GameWrapper::sendConfigFlags() {
    // An API that refuses the flags is only logged, and the handshake continues.
    if (!failureOf([this] { _apiProxy->setConfigFlags(_config); })) {
        return;
    }
    const std::string hint =
        "You may also get this error if you are not calling QMGAmeAPI.create within your games constructor class.";
    _log("This game is not using API v.2 or newer.  Configuration variables are not supported.");
    _log(hint);
    _log("Please see documentation for example.");
    _debug.textDebug("This game is not using API v.02 or newer.  Configuration variables are not supported.");
    _debug.textDebug(hint + " Please see documentation for example.");
}

void GameWrapper::showGame() {
    _debug.textDebug("API created successfully.");
    // The loader has been invisible since its construction, so the stage shows nothing of the game
    // before this point.
    _gameLoader->setVisible(true);
    gameShown.emit();
    _fitter.restoreExactScale();
    _debug.textDebug(fmt::format("Width at game loaded:{}", _platform.stage.size().width));
    _debug.textDebug(fmt::format("Height at game loaded:{}", _platform.stage.size().height));
}

// Handles each command from the game. The ready command goes to its own signal with the game id
// and skips the table. For any other, a name that the table lacks is no failure and logs nothing,
// while an effect that throws is logged; either way the name is relayed at the end.
void GameWrapper::onGameApiEvent(const std::string& name, const std::string& gameId,
                                 const core::Value::List& arguments) const {
    if (name == requests::GAME_READY) {
        gameReady.emit(gameId);
    } else if (const auto failure = failureOf([&] { commands.call(name, arguments); })) {
        _log("The command " + name + " failed: " + *failure, WrapperLog::ERROR);
    }
    signaller.emit(name);
}

void GameWrapper::onUncaughtError(const std::string& message) {
    const auto error = "Uncaught error while the game is loaded: " + message;
    constexpr std::string_view STACK = "--->stack: not recorded";
    _debug.textDebug(error);
    _debug.textDebug(STACK);
    _log(error);
    _log(STACK, WrapperLog::ERROR);
}

void GameWrapper::onGameFailed(const std::string& reason) {
    // The exchange returns the old flag: the first report gets false and goes on, and a second in
    // the same load gets true and ends here.
    if (std::exchange(_failureReported, true)) {
        return;
    }
    _log("[ERROR] " + reason, WrapperLog::ERROR);
    // As an event of its own, since the module may be in the middle of starting, and its code is on the stack.
    _loaderListeners += _platform.loop.post([this, reason] { gameFailed.emit(reason); });
}

void GameWrapper::detachAPI() {
    if (_apiProxy) {
        // The message comes before the disposal, which ends all calls to the game. Each has its
        // own guard, so a game that throws on the message is still disposed of.
        guarded(_debug, "unable to shut down game", [this] { notifyGame(messages::GAME_QUITTING); });
        guarded(_debug, "unable to shut down game", [this] { _apiProxy->dispose(); });
    }
    // The member is null at once, so `attached()` turns false, while the object itself is handed
    // to the loop because its code may still be on the stack.
    _platform.loop.retire(std::exchange(_apiProxy, nullptr));
    _platform.loop.retire(std::exchange(_gameFrameworkRoot, nullptr));
}

}  // namespace qmgamewrapper
