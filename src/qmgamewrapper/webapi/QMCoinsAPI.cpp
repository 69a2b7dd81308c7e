/*
 * Keeps a local picture of the player's currencies, login, balance and installed apps, and brings
 * it up to date from a web service. Requests go through `send`, which adds the check for errors
 * and a default error handler; once a reply has passed its shape check, a receiver stores it and
 * tells listeners. The schemas can be fetched at any time, but balance, transfers and installs
 * need a login first, and without one those calls return without a request. A login itself starts
 * the requests for the balance and the app list.
 */
#include "qmgamewrapper/webapi/QMCoinsAPI.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "core/Nullable.h"

namespace qmgamewrapper {
namespace {

using core::Value;

/// The service writes ids and amounts as texts or as numbers.
bool isScalar(const Value& value) {
    return value.is(Value::Kind::Text) || value.is(Value::Kind::Number);
}

template <class Check>
bool isListOf(const Value& value, Check isEntry) {
    // An empty list passes, so a player without apps or balances is a valid reply.
    return value.is(Value::Kind::List) && std::ranges::all_of(value.asList(), isEntry);
}

bool isSchemaList(const Value& reply) {
    return isListOf(reply, [](const Value& schema) { return isScalar(schema.member("currency")); });
}

bool isLogin(const Value& reply) {
    return isScalar(reply.member("auth_hash")) && isScalar(reply.member("device_id"));
}

bool isBalance(const Value& reply) {
    return isListOf(reply, [](const Value& entry) {
        const auto& amount = entry.member("amount");
        // The amount may be a text, so it must also convert to a finite number. `receiveBalance`
        // relies on this and stores it without another test.
        return isScalar(entry.member("currency_id")) && isScalar(amount) && std::isfinite(amount.toNumber());
    });
}

bool isAppList(const Value& reply) {
    return isListOf(reply, [](const Value& entry) { return isScalar(entry.member("app_id")); });
}

bool isInstallGrant(const Value& reply) {
    // Both parts are checked before either is stored, so a half-valid reply changes nothing.
    return isAppList(reply.member("apps")) && isBalance(reply.member("balance"));
}

bool isAnything(const Value& /*reply*/) {
    return true;
}

}  // namespace

void QMCoinsAPI::getCurrencySchemas() {
    send("getCurrencySchemas", {}, isSchemaList, {.onSuccess = [this](const Value& reply) { receiveSchemas(reply); }});
}

void QMCoinsAPI::loginFromDevice(const std::string& deviceId, int gameId) {
    // Kept for later, as transfers and install grants send it along.
    _gameId = gameId;
    send("loginFromDevice", {{"device", deviceId}}, isLogin,
         {.onSuccess = [this](const Value& reply) { receiveLogin(reply); }});
}

void QMCoinsAPI::requestBalance() {
    if (loggedIn()) {
        send("balance", withLogin(), isBalance, {.onSuccess = [this](const Value& reply) { receiveBalance(reply); }});
    }
}

void QMCoinsAPI::grantCurrency(const Transfer& transfer, const APICallbacks& callbacks) {
    sendTransfer("grantCurrency", transfer, callbacks);
}

void QMCoinsAPI::spendCurrency(const Transfer& transfer, const APICallbacks& callbacks) {
    sendTransfer("spendCurrency", transfer, callbacks);
}

void QMCoinsAPI::getInstalledApps() {
    if (loggedIn()) {
        send("getInstalledApps", withLogin(), isAppList,
             {.onSuccess = [this](const Value& reply) { receiveApps(reply); },
              .onError = [this](const Value& error) { traceError("AppsListError:", error); }});
    }
}

void QMCoinsAPI::grantAppInstall(const std::string& appId) {
    if (!loggedIn()) {
        return;
    }
    // Until the app list has arrived nobody can tell whether the app is new, so its id waits in a
    // set, where a repeated id counts once. Afterwards only an id missing from the list is sent.
    if (!_apps) {
        _waitingInstalls.insert(appId);
    } else if (std::ranges::find(*_apps, appId) == _apps->end()) {
        const auto receive = [this](const Value& reply) {
            receiveApps(reply.member("apps"));
            receiveBalance(reply.member("balance"));
        };
        send("grantAppInstall", withLogin({{"app_id", appId}, {"game_id", std::to_string(_gameId)}}), isInstallGrant,
             {.onSuccess = receive});
    }
}

std::string QMCoinsAPI::formatCurrency(std::string_view currency, std::string_view amount) const {
    const auto found = _currencies.find(currency);
    if (found == _currencies.end()) {
        return std::string(amount);
    }
    const auto& schema = found->second;
    // With the prefix "$" and no suffix, the amount "5" becomes "$5".
    return fmt::format("{}{}{}", core::textOrEmpty(schema.member("prefix")), amount,
                       core::textOrEmpty(schema.member("suffix")));
}

std::string QMCoinsAPI::loginField(std::string_view name) const {
    return core::textOrEmpty(_userObject.member(name));
}

core::TextPairs QMCoinsAPI::withLogin(core::TextPairs fields) const {
    fields.insert(fields.begin(), {{"device", deviceId()}, {"auth", auth()}});
    return fields;
}

void QMCoinsAPI::send(std::string name, core::TextPairs fields, ReplyCheck hasShape, APICallbacks callbacks) {
    // Only a missing handler is replaced, so a caller that brings its own must do its own tracing.
    if (!callbacks.onError) {
        callbacks.onError = [this](const Value& error) { traceError("[APICall] Error", error); };
    }
    // A reply with an "error" member is refused even if its shape fits, which sends it to
    // `onError`.
    const APICall call{
        .service = _service,
        .name = std::move(name),
        .fields = std::move(fields),
        .accepts = [hasShape](const Value& reply) { return reply.member("error").isNull() && hasShape(reply); }};
    _requests += call.send(_http, std::move(callbacks));
}

void QMCoinsAPI::sendTransfer(std::string name, const Transfer& transfer, const APICallbacks& callbacks) {
    // Without a login neither callback is called.
    if (!loggedIn()) {
        return;
    }
    // The callbacks are copied, since the caller's reference may be gone by the time of the reply.
    const auto succeed = [this, callbacks](const Value& reply) {
        requestBalance();
        callbacks.succeed(reply);
    };
    // The balance is fetched after a failure too, because a lost reply does not tell whether the
    // service carried out the transfer.
    const auto fail = [this, callbacks](const Value& error) {
        traceError("Transfer Error", error);
        requestBalance();
        callbacks.fail(error);
    };
    auto fields = withLogin({{"currency", transfer.currency},
                             {"amount", std::to_string(transfer.amount)},
                             {"reason", transfer.reason},
                             {"trigger", transfer.trigger},
                             {"game_id", std::to_string(_gameId)}});
    send(std::move(name), std::move(fields), isAnything, {succeed, fail});
}

void QMCoinsAPI::traceError(std::string_view heading, const Value& error) const {
    // The service may quote the request, and with it the hash.
    auto text = error.member("error").toText();
    // The hash travels percent-encoded in the query, so both its plain and its encoded form are
    // masked before the text reaches the log.
    if (const auto hash = auth(); !hash.empty()) {
        text = core::replaceAll(core::replaceAll(text, hash, "***"), core::percentEncode(hash), "***");
    }
    _log.trace(fmt::format("{} {}", heading, text));
}

void QMCoinsAPI::receiveSchemas(const Value& schemas) {
    // The new schemas replace the old ones; if a currency occurs twice, the later entry wins.
    _currencies.clear();
    for (const auto& schema : schemas.asList()) {
        _currencies[schema.member("currency").toText()] = schema;
    }
}

void QMCoinsAPI::receiveLogin(const Value& reply) {
    // The login is stored before the signal, so that listeners and the two requests below find it
    // in place.
    _userObject = reply;
    onAuth.emit(reply);
    requestBalance();
    getInstalledApps();
}

void QMCoinsAPI::receiveBalance(const Value& entries) {
    for (const auto& entry : entries.asList()) {
        // Entries are merged: a currency that the reply leaves out keeps its former amount.
        _balance[entry.member("currency_id").toText()] = entry.member("amount").toNumber();
    }
    onBalanceChange.emit();
}

void QMCoinsAPI::receiveApps(const Value& entries) {
    // Starts a new list in place of the old one. From here on `_apps` is set, so `grantAppInstall`
    // no longer queues.
    auto& apps = _apps.emplace();
    for (const auto& entry : entries.asList()) {
        apps.push_back(entry.member("app_id").toText());
    }
    // This must follow the filling of the list, against which each waiting id is tested. If "a"
    // and "b" wait and the reply lists "a", only "b" is sent. The exchange empties the set, so no
    // id is replayed by the next reply.
    for (const auto& appId : std::exchange(_waitingInstalls, {})) {
        grantAppInstall(appId);
    }
    onAppsChange.emit();
}

}  // namespace qmgamewrapper
