#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Handle.h"
#include "core/Log.h"
#include "core/Value.h"
#include "qmgameapi/QMGameEvent.h"
#include "qmgameapi/SubObjects.h"

namespace qmgameapi {

/// The API was used before `create`, after `__dispose`, before the host was ready or with a bad argument.
class ApiError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Runs a command that the game can do without. False when it could not be delivered or the host failed in it.
bool tryCommand(const std::function<void()>& command);

/// A game's only link to the host that loaded it; one to a module. Everything runs on the caller's stack, so the
/// host may have shut the game down by the time a command returns.
///
/// The game's operations throw `ApiError` before `create` and after `__dispose`.
class QMGameAPI final : private HostCaller {
public:
    using Listener = std::function<void(const QMGameEvent&)>;

    static constexpr std::string_view CLASS_NAME = "com.quillmoor.qmgameapi.QMGameAPI";
    static constexpr std::string_view VERSION = "0.2";

    static constexpr std::string_view STAT_TYPE_MIN = "min";
    static constexpr std::string_view STAT_TYPE_MAX = "max";
    static constexpr std::string_view STAT_TYPE_REPLACE = "replace";

    static constexpr std::string_view GAMESTATE_MAIN_MENU = "main_menu";
    static constexpr std::string_view GAMESTATE_LEVEL_SELECT = "level_select";
    static constexpr std::string_view GAMESTATE_PLAYING = "playing";
    static constexpr std::string_view GAMESTATE_LEVEL_END = "level_end";
    static constexpr std::string_view GAMESTATE_GAME_END = "game_end";

    static constexpr std::string_view CMD_GAME_READY = "qmGameReady";
    static constexpr std::string_view CMD_PAUSE_GAME = "qmRequestPauseGame";
    static constexpr std::string_view CMD_RESUME_GAME = "qmRequestResumeGame";
    static constexpr std::string_view CMD_SHOW_MORE_GAMES = "qmRequestShowMoreGames";
    static constexpr std::string_view CMD_QUIT_GAME = "qmRequestQuitGame";
    static constexpr std::string_view CMD_LOG = "qmLog";
    static constexpr std::string_view CMD_CHANGE_PROFILE = "qmChangeProfile";
    static constexpr std::string_view CMD_SET_FRAME_RATE = "qmSetFrameRate";
    static constexpr std::string_view CMD_SET_STAGE_QUALITY = "qmSetStageQuality";
    static constexpr std::string_view CMD_RECEIVE_STAT = "qmReceiveStat";
    static constexpr std::string_view CMD_SHOW_LEADERBOARD = "qmShowLeaderBoard";
    static constexpr std::string_view CMD_SHOW_AD = "qmShowAd";
    static constexpr std::string_view CMD_REMOVE_AD = "qmRemoveAd";
    static constexpr std::string_view CMD_SHOW_NEXT_AD = "qmShowNextAd";
    static constexpr std::string_view CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
    /// A message from the host; the API never sends it.
    static constexpr std::string_view CMD_SET_PLATFORM = "qmSetPlatform";

    explicit QMGameAPI(const core::Log& log) : _log(log) {}
    QMGameAPI(const QMGameAPI&) = delete;
    QMGameAPI& operator=(const QMGameAPI&) = delete;

    /// Throws when it was called before, unless `__dispose` came in between.
    void create(std::string gameId);
    /// The game's half of the handshake. Whichever side is ready second fires `QMGameEvent::CONTAINER_READY`.
    void gameReady();
    [[nodiscard]] bool isContainerReady() const { return _containerReady; }
    /// Listeners of a higher priority hear first. The handle removes the listener, and so does `__dispose`.
    core::Connection addEventListener(std::string_view type, Listener listener, int priority = 0);

    // Commands. They throw `ApiError` until the container is ready.

    void requestPause() { send(CMD_PAUSE_GAME); }
    void requestResume() { send(CMD_RESUME_GAME); }
    void showMoreGames() { send(CMD_SHOW_MORE_GAMES); }
    void requestQuit() { send(CMD_QUIT_GAME); }
    void log(std::string_view message) { send(CMD_LOG, {message}); }
    void changeProfile() { send(CMD_CHANGE_PROFILE); }
    void setFrameRate(double framesPerSecond) { send(CMD_SET_FRAME_RATE, {framesPerSecond}); }
    void setStageQuality(std::string_view quality) { send(CMD_SET_STAGE_QUALITY, {quality}); }
    void submitStat(std::string_view name, std::int32_t value, bool displayLeaderboard = true,
                    std::string_view type = STAT_TYPE_MAX);
    void showLeaderboard(std::string_view name) { send(CMD_SHOW_LEADERBOARD, {name}); }
    void showAd(double x, double y) { send(CMD_SHOW_AD, {x, y}); }
    void removeAd() { send(CMD_REMOVE_AD); }
    void showNextAd() { send(CMD_SHOW_NEXT_AD); }
    void openAppPurchasePage(std::string_view package) { send(CMD_OPEN_APP_PURCHASE_PAGE, {package}); }
    void customCommand(std::string_view command) { send("customCommand", {command}); }

    // Calls by name. A host that lacks one, or fails in it, gives nothing or false.

    void show3rdPartyAd(std::string_view location = "", std::string_view extra = "");
    void reportGameState(std::string_view state) { call("reportGameState", {state}); }
    std::optional<std::string> getFilePath(std::string_view fileName);
    std::optional<std::string> getConfigVariable(std::string_view name);
    void grantAchievement(std::string_view id) { call("grantAchievement", {id}); }
    bool hasAchievement(std::string_view id) { return call("hasAchievement", {id}).truthy(); }
    void showAchievements() { call("showAchievements", {}); }
    bool isPackageInstalled(std::string_view packageId);
    bool usingGameServices() { return call("usingGameServices", {}).truthy(); }
    std::optional<std::string> getGameServicesName() { return callForText("getGameServicesName", {}); }
    void displayScoreboard(std::string_view id) { call("displayScoreboard", {id}); }
    void hideScoreboard() { call("hideScoreboard", {}); }
    void submitScore(std::string_view id, double score, std::string_view extra);
    void initChartBoost(std::string_view appId, std::string_view appSignature);
    void chartBoostShowInterstitial(std::string_view location = "") { call("chartBoostShowInterstitial", {location}); }
    void chartBoostShowMoreApps() { call("chartBoostShowMoreApps", {}); }
    void initPocketChange(std::string_view id) { call("initPocketChange", {id}); }
    void showRewardScreen() { call("showRewardScreen", {}); }
    void showShopScreen() { call("showShopScreen", {}); }
    void showMorePocketChangeGames() { call("showMorePocketChangeGames", {}); }
    void showRewardsOverlay(std::string_view location, std::string_view extra);
    void hideRewardsOverlay() { call("hideRewardsOverlay", {}); }

    // The host's side, which it reaches through `ApiClass`.

    /// The callback takes a command's name, the game id and the list of arguments.
    void __containerReady(core::Value::Function callback);
    void __onContainerMessage(std::string_view message, const core::Value::List& arguments);
    void __dispose();

    std::string platform;
    std::string playerName = "NotSet";
    /// The target of every call by name; may be null.
    core::Value::Object wrapperAPI;
    /// Set by a game that reads the device's back key itself.
    bool gameHandlesBackButton = false;

    ConfigAPI config;
    GamedataAPI gamedata{*this};
    CoinsAPI coins{*this};
    InsightsAPI insights{*this};

private:
    /// What lasts from `create` to `__dispose`.
    struct Instance;

    void requireInstance() const;
    void completeHandshake();
    void dispatchEvent(std::string_view type);
    void send(std::string_view command, const core::Value::List& arguments = {});
    void sendAs(const std::string& gameId, std::string_view command, const core::Value::List& arguments);
    core::Value call(std::string_view name, const core::Value::List& arguments) override;

    const core::Log& _log;
    std::shared_ptr<Instance> _instance;
    bool _gameReady = false;
    bool _containerReady = false;
    core::Value::Function _containerCallback;
};

}  // namespace qmgameapi
