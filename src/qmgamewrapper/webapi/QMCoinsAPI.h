#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "platform/io/BuildValues.h"
#include "qmgamewrapper/webapi/APICall.h"

namespace qmgamewrapper {

/// The device's account of virtual currencies, held in memory only. All but the schemas and the login do nothing
/// until a login has succeeded.
class QMCoinsAPI {
public:
    struct Transfer {
        std::string currency;
        int amount = 0;
        std::string reason;
        std::string trigger;
    };

    QMCoinsAPI(platform::HttpClient& http, const platform::BuildValues& build, const core::Log& log)
        : _http(http), _service(build.get("service.coins")), _log(log) {}

    void getCurrencySchemas();
    void loginFromDevice(const std::string& deviceId, int gameId);
    void requestBalance();
    void grantCurrency(const Transfer& transfer, const APICallbacks& callbacks = {});
    void spendCurrency(const Transfer& transfer, const APICallbacks& callbacks = {});
    void getInstalledApps();
    /// Waits for the list of apps, and sends nothing for an app that is on it.
    void grantAppInstall(const std::string& appId);
    [[nodiscard]] std::string formatCurrency(std::string_view currency, std::string_view amount) const;

    [[nodiscard]] int gameId() const { return _gameId; }
    [[nodiscard]] bool loggedIn() const { return !_userObject.isNull(); }
    /// The login's reply, and three of its members; empty before the login.
    [[nodiscard]] const core::Value& userObject() const { return _userObject; }
    [[nodiscard]] std::string auth() const { return loginField("auth_hash"); }
    [[nodiscard]] std::string username() const { return loginField("username"); }
    [[nodiscard]] std::string deviceId() const { return loginField("device_id"); }
    /// The apps whose install has been rewarded; nothing until the first list arrives.
    [[nodiscard]] const std::optional<std::vector<std::string>>& apps() const { return _apps; }
    /// Amounts by currency id.
    [[nodiscard]] const std::map<std::string, double>& balance() const { return _balance; }
    /// Schemas by currency name.
    [[nodiscard]] const core::Value::Map& currencies() const { return _currencies; }

    core::Signal<const core::Value&> onAuth;
    core::Signal<> onBalanceChange;
    core::Signal<> onAppsChange;

private:
    using ReplyCheck = bool (*)(const core::Value& reply);

    [[nodiscard]] std::string loginField(std::string_view name) const;
    [[nodiscard]] core::TextPairs withLogin(core::TextPairs fields = {}) const;
    void send(std::string name, core::TextPairs fields, ReplyCheck hasShape, APICallbacks callbacks);
    void sendTransfer(std::string name, const Transfer& transfer, const APICallbacks& callbacks);
    void traceError(std::string_view heading, const core::Value& error) const;
    void receiveSchemas(const core::Value& schemas);
    void receiveLogin(const core::Value& reply);
    void receiveBalance(const core::Value& entries);
    void receiveApps(const core::Value& entries);

    platform::HttpClient& _http;
    std::string _service;
    const core::Log& _log;
    int _gameId = 1;
    core::Value _userObject;
    std::optional<std::vector<std::string>> _apps;
    std::set<std::string> _waitingInstalls;
    std::map<std::string, double> _balance;
    core::Value::Map _currencies;
    core::Handles _requests;
};

}  // namespace qmgamewrapper
