#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace qmgameapi {

/// Calls the host's operations by name.
class HostCaller {
public:
    virtual ~HostCaller() = default;

    /// Null when there is no host, or the host lacks the operation or fails in it.
    virtual core::Value call(std::string_view name, const core::Value::List& arguments) = 0;
    std::optional<std::string> callForText(std::string_view name, const core::Value::List& arguments);
};

/// For the host to call with the server's reply, or with the details of the error. Either may be empty.
struct ReplyCallbacks {
    core::Value::Function success;
    core::Value::Function failure;
};

/// Flags that the host sets before it declares itself ready.
struct ConfigAPI {
    bool showQuitButtons = false;
    bool showMoreGamesButtons = false;
    bool showLeaderboardButtons = false;
};

class GamedataAPI final {
public:
    explicit GamedataAPI(HostCaller& host) : _host(host) {}

    void subscribe(std::string_view email, std::string_view name = "", const ReplyCallbacks& reply = {});
    void logStat(std::int32_t statistic, std::string_view data = "", const ReplyCallbacks& reply = {});

private:
    HostCaller& _host;
};

class CoinsAPI final {
public:
    explicit CoinsAPI(HostCaller& host) : _host(host) {}

    void init(std::string_view appId, std::int32_t gameId);
    [[nodiscard]] bool loggedIn() const;
    [[nodiscard]] std::optional<std::string> username() const;
    void grantCurrency(std::string_view currency, std::int32_t amount, std::string_view reason,
                       std::string_view trigger, const ReplyCallbacks& reply = {});
    void spendCurrency(std::string_view currency, std::int32_t amount, std::string_view reason,
                       std::string_view trigger, const ReplyCallbacks& reply = {});

private:
    HostCaller& _host;
};

class InsightsAPI final {
public:
    explicit InsightsAPI(HostCaller& host) : _host(host) {}

    void init(std::string_view applicationKey, std::string_view privateKey);
    void loadAB(std::string_view project);
    void recordEvent(std::string_view event);
    [[nodiscard]] bool isABLoaded(std::string_view project) const;
    /// The fallback is the host's to apply: a host without the operation gives nothing.
    [[nodiscard]] std::optional<std::string> getABVariable(std::string_view project, std::string_view variable,
                                                           std::string_view fallback = "") const;

private:
    HostCaller& _host;
};

}  // namespace qmgameapi
