#include "qmgameapi/QMGameAPI.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include <fmt/core.h>

#include "core/ScriptObject.h"
#include "core/Signal.h"

namespace qmgameapi {
namespace {

/// The messages that become an event of the same name.
constexpr std::array FORWARDED_MESSAGES{
    QMGameEvent::PROFILE_CHANGED, QMGameEvent::USER_PRESSED_BACK_BUTTON, QMGameEvent::GAME_PAUSING,
    QMGameEvent::GAME_RESUMED,    QMGameEvent::MORE_GAMES_SHOWING,       QMGameEvent::MORE_GAMES_DISMISSED,
    QMGameEvent::GAME_QUITTING,
};

}  // namespace

bool tryCommand(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct QMGameAPI::Instance {
    using ByPriority = std::map<int, core::Signal<const QMGameEvent&>, std::greater<>>;

    std::string gameId;
    std::map<std::string, ByPriority, std::less<>> activeListeners;
};

void QMGameAPI::create(std::string gameId) {
    if (_instance) {
        throw ApiError("QMGameAPI Already Initialized.");
    }
    _instance = std::make_shared<Instance>();
    _instance->gameId = std::move(gameId);
    platform = "willBeSetAfterAPIReadyEvent";
    config = {};
}

void QMGameAPI::gameReady() {
    requireInstance();
    if (!std::exchange(_gameReady, true) && _containerReady) {
        completeHandshake();
    }
}

core::Connection QMGameAPI::addEventListener(std::string_view type, Listener listener, int priority) {
    requireInstance();
    return _instance->activeListeners[std::string(type)][priority].connect(std::move(listener));
}

void QMGameAPI::submitStat(std::string_view name, std::int32_t value, bool displayLeaderboard, std::string_view type) {
    if (type != STAT_TYPE_MIN && type != STAT_TYPE_MAX && type != STAT_TYPE_REPLACE) {
        throw ApiError(
            "Invalid stat type.  Valid types are QMGameAPI.STAT_TYPE_MIN, QMGameAPI.STAT_TYPE_MAX, "
            "QMGameAPI.STAT_TYPE_REPLACE");
    }
    send(CMD_RECEIVE_STAT, {name, value, displayLeaderboard, type});
}

void QMGameAPI::show3rdPartyAd(std::string_view location, std::string_view extra) {
    call("showAdvertisement", {location, extra});
}

std::optional<std::string> QMGameAPI::getFilePath(std::string_view fileName) {
    return callForText("getFilePath", {fileName});
}

std::optional<std::string> QMGameAPI::getConfigVariable(std::string_view name) {
    return callForText("getConfigVariable", {name});
}

bool QMGameAPI::isPackageInstalled(std::string_view packageId) {
    _log.trace(fmt::format("[QMGameAPI] Checking if package is installed: {}", packageId));
    return call("isPackageInstalled", {packageId}).truthy();
}

void QMGameAPI::submitScore(std::string_view id, double score, std::string_view extra) {
    call("submitScore", {id, score, extra});
}

void QMGameAPI::initChartBoost(std::string_view appId, std::string_view appSignature) {
    call("initChartBoost", {appId, appSignature});
}

void QMGameAPI::showRewardsOverlay(std::string_view location, std::string_view extra) {
    call("showRewardsOverlay", {location, extra});
}

void QMGameAPI::__containerReady(core::Value::Function callback) {
    requireInstance();
    _containerCallback = std::move(callback);
    _containerReady = true;
    if (_gameReady) {
        completeHandshake();
    }
}

void QMGameAPI::__onContainerMessage(std::string_view message, const core::Value::List& arguments) {
    _log.trace(fmt::format("on container message:{}/{}", message, arguments.size()));
    if (!_gameReady) {
        _log.trace("container msg ignored, game not ready.");
    } else if (message == CMD_SET_PLATFORM) {
        dispatchEvent(QMGameEvent::SETTING_PLATFORM);
    } else if (std::ranges::count(FORWARDED_MESSAGES, message) > 0) {
        dispatchEvent(message);
    }
}

void QMGameAPI::__dispose() {
    _instance.reset();
}

void QMGameAPI::requireInstance() const {
    if (!_instance) {
        throw ApiError("QMGameAPI Not initialized; call create(Stage,gameId).");
    }
}

void QMGameAPI::completeHandshake() {
    dispatchEvent(QMGameEvent::CONTAINER_READY);
    send(CMD_GAME_READY);
}

void QMGameAPI::dispatchEvent(std::string_view type) {
    requireInstance();
    const auto instance = _instance;  // A listener may dispose of it.
    const QMGameEvent event{.type = std::string(type)};
    for (const auto& [priority, listeners] : instance->activeListeners[event.type]) {
        listeners.emitUntil([&] { return _instance != instance; }, event);
    }
}

void QMGameAPI::send(std::string_view command, const core::Value::List& arguments) {
    requireInstance();
    sendAs(_instance->gameId, command, arguments);
}

void QMGameAPI::sendAs(const std::string& gameId, std::string_view command, const core::Value::List& arguments) {
    if (!_containerReady) {
        throw ApiError("API not ready; wait for QMGameEvent.CONTAINER_READY.");
    }
    _log.trace(fmt::format("**dispatch internal:{}", command));
    const auto callback = _containerCallback;  // The host may hand in another from inside it.
    callback({command, gameId, arguments});
}

core::Value QMGameAPI::call(std::string_view name, const core::Value::List& arguments) {
    requireInstance();
    const auto host = wrapperAPI;
    if (!host || host->get(name).isNull()) {
        return {};
    }
    try {
        return host->call(name, arguments);
    } catch (const std::exception& error) {
        // Exceptions carry no number, so the report's id is always 0.
        sendAs("failed", CMD_LOG, {fmt::format("failed api call of:{} message:{} error id:0", name, error.what())});
        return {};
    }
}

}  // namespace qmgameapi
