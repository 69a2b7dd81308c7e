#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Clock.h"
#include "core/Log.h"
#include "platform/io/BuildValues.h"
#include "qmgamewrapper/webapi/APICall.h"

namespace qmgamewrapper {

/// Usage statistics and newsletter subscriptions. Nothing is queued, retried or stored.
class QMGameDataAPI {
public:
    static constexpr int STAT_APP_STARTED = 1;
    static constexpr int STAT_APP_ERROR = 2;
    static constexpr int STAT_MOREGAMES_OPEN = 3;
    static constexpr int STAT_MOREGAMES_FOLLOW_LINK = 4;
    static constexpr int STAT_ADVERT_FOLLOW = 5;
    static constexpr int STAT_HANDLE_URL = 6;
    static constexpr int STAT_OPEN_APP_PURCHASE_PAGE = 7;
    static constexpr int STAT_GAME_PLAY = 8;
    static constexpr int STAT_ADVERT_VIEW = 9;
    static constexpr int STAT_COMBOGAME_LOAD = 31;
    static constexpr int STAT_COMBOGAME_UNLOAD = 32;
    static constexpr int STAT_DEVICE_ID = 36;

    QMGameDataAPI(platform::HttpClient& http, const platform::BuildValues& build, const core::Clock& clock,
                  const core::Log& log)
        : _http(http), _service(build.get("service.gameData")), _clock(clock), _log(log) {}

    /// `comboGame` is true in picker mode. Sending anything before this throws.
    void init(std::string gameId, std::string deviceId, std::string context, bool comboGame = false);

    void logStat(int stat, std::string_view data = "", APICallbacks callbacks = {});
    void subscribe(std::string_view email, std::string_view name = "", APICallbacks callbacks = {});

    /// In picker mode these report a game's start and the time played, and between them calls carry its id.
    void comboGameLoaded(std::string gameId);
    void unloadComboGame();

    [[nodiscard]] const std::string& gameId() const { return _gameId; }
    [[nodiscard]] const std::string& deviceId() const { return _deviceId; }
    [[nodiscard]] const std::string& context() const { return _context; }
    [[nodiscard]] bool comboGame() const { return _comboGame; }

private:
    void send(std::string name, const core::TextPairs& fields, APICallbacks callbacks);

    platform::HttpClient& _http;
    std::string _service;
    const core::Clock& _clock;
    const core::Log& _log;
    bool _initialized = false;
    std::string _gameId;
    std::string _mainGameId;
    std::string _deviceId;
    std::string _context;
    bool _comboGame = false;
    /// Set while a picker game is loaded.
    std::optional<core::Duration> _comboGameStarted;
    core::Handles _requests;
};

}  // namespace qmgamewrapper
