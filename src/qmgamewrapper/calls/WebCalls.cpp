/*
 * Connects a game to the game-data and coins services. Calls from the game are forwarded with its
 * success and error functions wrapped as `APICallbacks`, while the wrapper's ready and shown
 * signals and the quit command report the game's life without the game asking. Coins begin with
 * `coinsInit`, which logs in with the device id and reports the app install once authentication is
 * announced.
 */
#include "qmgamewrapper/calls/WebCalls.h"

#include "qmgamewrapper/device/KOVA.h"
#include "qmgamewrapper/loading/GameMessages.h"
#include "qmgamewrapper/loading/GameWrapper.h"
#include "qmgamewrapper/settings/WrapperLog.h"
#include "qmgamewrapper/webapi/QMCoinsAPI.h"
#include "qmgamewrapper/webapi/QMGameDataAPI.h"

namespace qmgamewrapper {

using Callback = core::Value::Function;

void WebCalls::offerTo(GameWrapper& game) {
    offerGameData(game.calls);
    offerCoins(game.calls);

    _listeners += game.gameReady.connect([this](const std::string& gameId) { _gameData.comboGameLoaded(gameId); });
    _listeners += game.gameShown.connect([this] { _gameData.logStat(QMGameDataAPI::STAT_GAME_PLAY); });
    // `AppController` acts on the same request name through the wrapper's signaller; this handler
    // only closes the game-data side and logs.
    _offered += game.commands.add(requests::QUIT_GAME, [this] {
        _gameData.unloadComboGame();
        _log("Game Quit.");
    });
}

void WebCalls::offerGameData(CallTable& calls) {
    // Data that the game leaves out is sent as an empty text.
    _offered += calls.add("gamedataLogStat", [this](int stat, const OptionalText& data, const Callback& onSuccess,
                                                    const Callback& onError) {
        _gameData.logStat(stat, data.value_or(""), APICallbacks::fromValues(onSuccess, onError));
    });
    _offered += calls.add("gamedataSubscribeEmail", [this](const std::string& email, const OptionalText& name,
                                                           const Callback& onSuccess, const Callback& onError) {
        _gameData.subscribe(email, name.value_or(""), APICallbacks::fromValues(onSuccess, onError));
    });
}

void WebCalls::offerCoins(CallTable& calls) {
    _offered += calls.add("coinsInit", [this](const std::string& appId, int gameId) { coinsInit(appId, gameId); });
    _offered += calls.add("coinsGetLoggedIn", [this] { return _coins.loggedIn(); });
    _offered += calls.add("coinsGetUsername", [this] { return _coins.loggedIn() ? _coins.username() : "Guest"; });

    // Builds the handler for either direction of transfer from a pointer to the service's method,
    // so granting and spending share one argument order. The handler copies `operation`, because
    // it is called long after this function has returned.
    const auto transferBy = [this](auto operation) {
        return [this, operation](const std::string& currency, int amount, const std::string& reason,
                                 const std::string& trigger, const Callback& onSuccess, const Callback& onError) {
            (_coins.*operation)({currency, amount, reason, trigger}, APICallbacks::fromValues(onSuccess, onError));
        };
    };
    _offered += calls.add("coinsGrant", transferBy(&QMCoinsAPI::grantCurrency));
    _offered += calls.add("coinsSpend", transferBy(&QMCoinsAPI::spendCurrency));
}

void WebCalls::coinsInit(const std::string& appId, int gameId) {
    // The listener is connected before the login starts, so an authentication announced during the
    // login call is not missed. `appId` is copied because the signal may come after this call has
    // returned. One field holds the connection, so a later `coinsInit` puts its own in place of
    // the earlier one.
    _login = _coins.onAuth.connect([this, appId](const core::Value&) { _coins.grantAppInstall(appId); });
    _coins.getCurrencySchemas();
    _coins.loginFromDevice(_kova.getKOVA(), gameId);
}

}  // namespace qmgamewrapper
