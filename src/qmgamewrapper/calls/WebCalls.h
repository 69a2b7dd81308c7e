#pragma once

#include <string>

#include "core/Handle.h"

namespace qmgamewrapper {

class CallTable;
class GameWrapper;
class KOVA;
class QMCoinsAPI;
class QMGameDataAPI;
class WrapperLog;

/// What a game may ask of the maker's game-data and coins services, and the statistics that its coming and going
/// send.
class WebCalls {
public:
    WebCalls(QMGameDataAPI& gameData, QMCoinsAPI& coins, const KOVA& kova, const WrapperLog& log)
        : _gameData(gameData), _coins(coins), _kova(kova), _log(log) {}

    void offerTo(GameWrapper& game);

private:
    void offerGameData(CallTable& calls);
    void offerCoins(CallTable& calls);
    void coinsInit(const std::string& appId, int gameId);

    QMGameDataAPI& _gameData;
    QMCoinsAPI& _coins;
    const KOVA& _kova;
    const WrapperLog& _log;
    core::Connection _login;
    core::Handles _listeners;
    core::Handles _offered;
};

}  // namespace qmgamewrapper
