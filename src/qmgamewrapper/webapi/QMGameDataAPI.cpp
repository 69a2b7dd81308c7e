/*
 * Sends usage events and newsletter sign-ups as API calls that carry the game, device and context
 * given to init, which has to run first because send throws until then. The public calls build
 * their own fields and go through send, which puts the shared fields in front and keeps the
 * request's handle in _requests. In picker mode _gameId is swapped while a combo game is loaded,
 * so statistics logged in between carry that game's id.
 */
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

#include <stdexcept>

namespace qmgamewrapper {
namespace {

bool isSuccess(const core::Value& reply) {
    return reply.is(core::Value::Kind::Map) && !reply.asMap().contains("error");
}

core::TextPairs withOptional(core::TextPairs fields, std::string_view name, std::string_view value) {
    if (!value.empty()) {
        fields.emplace_back(name, value);
    }
    return fields;
}

}  // namespace

void QMGameDataAPI::init(std::string gameId, std::string deviceId, std::string context, bool comboGame) {
    _mainGameId = gameId;
    _gameId = std::move(gameId);
    _deviceId = std::move(deviceId);
    _context = std::move(context);
    _comboGame = comboGame;
    _initialized = true;
}

void QMGameDataAPI::logStat(int stat, std::string_view data, APICallbacks callbacks) {
    send("logStat", withOptional({{"stat", std::to_string(stat)}}, "data", data), std::move(callbacks));
}

void QMGameDataAPI::subscribe(std::string_view email, std::string_view name, APICallbacks callbacks) {
    send("subscribe", withOptional({{"email", std::string(email)}}, "name", name), std::move(callbacks));
}

void QMGameDataAPI::comboGameLoaded(std::string gameId) {
    if (!_comboGame) {
        return;
    }
    if (_comboGameStarted) {
        _log.trace("[QMGameDataAPI] Bad game switch, no unload called for previous combo game.");
    }
    // Logged before _gameId changes, so the load event still carries the previous id and names the
    // loaded game in its data.
    logStat(STAT_COMBOGAME_LOAD, gameId);
    _gameId = std::move(gameId);
    _comboGameStarted = _clock.now();
}

void QMGameDataAPI::unloadComboGame() {
    if (!_comboGameStarted) {
        return;
    }
    const auto played = std::chrono::floor<std::chrono::seconds>(_clock.now() - *_comboGameStarted);
    // The main id is back in place before the event is logged. A game "7" played for 95.8 seconds
    // is reported under the main game with the data "7,95".
    const auto playedGame = std::exchange(_gameId, _mainGameId);
    _comboGameStarted.reset();
    logStat(STAT_COMBOGAME_UNLOAD, playedGame + "," + std::to_string(played.count()));
}

void QMGameDataAPI::send(std::string name, const core::TextPairs& fields, APICallbacks callbacks) {
    if (!_initialized) {
        throw std::logic_error("GameData API not initialized");
    }
    APICall call{.service = _service,
                 .name = std::move(name),
                 .fields = {{"game_id", _gameId}, {"device", _deviceId}, {"context", _context}},
                 .accepts = isSuccess};
    call.fields.insert(call.fields.end(), fields.begin(), fields.end());
    _requests += call.send(_http, std::move(callbacks));
}

}  // namespace qmgamewrapper
