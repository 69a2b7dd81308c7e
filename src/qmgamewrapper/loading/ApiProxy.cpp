/*
 * Sets fields and calls methods on the game's API class by name, and passes the functions that the
 * game may call back through a module boundary. The wrapper API and the command entry share that
 * one boundary, which both `dispose` and the destructor close.
 */
#include "qmgamewrapper/loading/ApiProxy.h"

#include "core/ScriptObject.h"
#include "qmgamewrapper/loading/CallTable.h"
#include "qmgamewrapper/loading/ModuleBoundary.h"
#include "qmgamewrapper/settings/GameConfig.h"

namespace qmgamewrapper {

using core::Value;

ApiProxy::ApiProxy(Value::Object apiClass)
    : _apiClass(std::move(apiClass)), _boundary(std::make_shared<ModuleBoundary>()) {}

ApiProxy::~ApiProxy() {
    _boundary->close();
}

void ApiProxy::setPlatform(const std::string& platformName) const {
    _apiClass->set("platform", platformName);
}

void ApiProxy::setPlayerName(const std::string& playerName) const {
    _apiClass->set("playerName", playerName);
}

void ApiProxy::setWrapperAPI(const CallTable& calls) const {
    const auto wrapperAPI = std::make_shared<core::ScriptObject>();
    // The list is a snapshot, so a function added to the table after this step does not reach the
    // game.
    for (const auto& [name, function] : calls.functions()) {
        wrapperAPI->defineFunction(name, _boundary->expose(function));
    }
    _apiClass->set("wrapperAPI", wrapperAPI);
}

void ApiProxy::setConfigFlags(const GameConfig& config) const {
    const auto flags = _apiClass->get("config").asObject();
    // The first two are on unless the setting is exactly "false", while the third is off unless it
    // is exactly "true": a value of "yes" would show the quit and more games buttons but no
    // leaderboard buttons.
    flags->set("showQuitButtons", config.get("showQuitButtons") != "false");
    flags->set("showMoreGamesButtons", config.get("showMoreGamesButtons") != "false");
    flags->set("showLeaderboardButtons", config.get("showLeaderboardButtons") == "true");
}

void ApiProxy::tellGameAPIReady(CommandHandler onCommand) const {
    const auto entry = _boundary->expose([onCommand = std::move(onCommand)](const Value::List& command) {
        // Checked first, because the three entries are then read by index.
        if (command.size() != 3) {
            throw core::TypeError("A command is a name, a game id and a list of arguments");
        }
        onCommand(command[0].asText(), command[1].asText(), command[2].asList());
        return Value();
    });
    _apiClass->call("__containerReady", {entry});
}

void ApiProxy::notifyGame(std::string_view name) const {
    _apiClass->call("__onContainerMessage", {name, Value::List{0}});
}

std::optional<bool> ApiProxy::gameHandlesBackButton() const {
    const auto handles = _apiClass->get("gameHandlesBackButton");
    // A field that is present but false gives false rather than nothing, so a caller can tell a
    // refusal from an API without the field.
    return handles.isNull() ? std::nullopt : std::optional(handles.truthy());
}

void ApiProxy::dispose() const {
    _boundary->close();
    if (_apiClass->has("__dispose")) {
        _apiClass->call("__dispose");
    }
}

}  // namespace qmgamewrapper
