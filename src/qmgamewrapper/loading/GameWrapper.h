#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Geometry.h"
#include "core/Signal.h"
#include "qmgamewrapper/loading/CallTable.h"
#include "qmgamewrapper/loading/ModuleFiles.h"
#include "qmgamewrapper/settings/IHostedGame.h"

namespace platform {
struct Platform;
}

namespace qmgamewrapper {

class ApiProxy;
class DebugLog;
class GameConfig;
class LocalLoader;
class Splash;
class StageFitter;
class WrapperLog;
struct AppContext;

/// Owns the hosted game: shows the splash, loads the module, shakes hands with its game API, carries messages,
/// commands and calls between the two sides, and unloads it again. What the calls and commands do is put into its
/// two tables by the host's services.
class GameWrapper final : public IHostedGame {
public:
    static constexpr const char* GAME_URL = "game.so";
    /// A module that has this class runs on a display framework, whose input follows its field "touchEnabled".
    static constexpr const char* FRAMEWORK_ROOT_CLASS = "com.quillmoor.display.FrameworkRoot";

    /// `platform` is what a module is given.
    GameWrapper(const platform::Platform& platform, const AppContext& context, const GameConfig& config,
                const ModuleFiles& modules, Splash& splash, StageFitter& fitter, const DebugLog& debug,
                const WrapperLog& log);
    GameWrapper(const GameWrapper&) = delete;
    GameWrapper& operator=(const GameWrapper&) = delete;
    ~GameWrapper() override;

    /// Returns at once. Any earlier game is shut down first.
    void loadGame(const GameLocation& location);
    /// Ends the splash, the load or the game. The game's own call may be on the stack.
    void shutdownGame();

    void notifyGame(std::string_view message) override;
    bool setFrameworkInput(bool enabled) override;
    /// Throws `std::logic_error` while no game is attached.
    void sendPlatformToGame();

    /// True from the handshake to the shutdown.
    [[nodiscard]] bool attached() const { return _apiProxy != nullptr; }
    /// Nothing while no game is attached, or its API has no such field.
    [[nodiscard]] std::optional<bool> gameHandlesBackButton() const;
    /// Where the game's top-left corner lies on the stage.
    [[nodiscard]] core::Point gamePosition() const;

    /// What the game may call by name. Fill it before a game is loaded.
    CallTable calls;
    /// The commands that have an effect. Any other is only relayed, and so is one whose effect fails.
    CallTable commands{CallTable::Surplus::Ignored};

    /// Carries the game's id. It may fire in the middle of the handshake.
    core::Signal<const std::string&> gameReady;
    /// The handshake is over and the game shows.
    core::Signal<> gameShown;
    /// Relays the name of every command, after its own effect.
    core::Signal<const std::string&> signaller;
    /// Carries why the game cannot go on, once for each load, as an event of its own. The game is still loaded.
    core::Signal<const std::string&> gameFailed;
    core::Signal<> gameUnloaded;

private:
    void startLoad(const GameLocation& location);
    void loadModule(const GameLocation& location);
    void shakeHands();
    void attachAPI();
    void sendConfigFlags();
    void showGame();
    void onGameApiEvent(const std::string& name, const std::string& gameId, const core::Value::List& arguments) const;
    void onUncaughtError(const std::string& message);
    void onGameFailed(const std::string& reason);
    void detachAPI();

    const platform::Platform& _platform;
    const AppContext& _context;
    const GameConfig& _config;
    const ModuleFiles& _modules;
    Splash& _splash;
    StageFitter& _fitter;
    const DebugLog& _debug;
    const WrapperLog& _log;

    std::shared_ptr<LocalLoader> _gameLoader;
    std::shared_ptr<ApiProxy> _apiProxy;
    core::Value::Object _gameFrameworkRoot;
    bool _failureReported = false;
    core::Handles _loaderListeners;
};

}  // namespace qmgamewrapper
