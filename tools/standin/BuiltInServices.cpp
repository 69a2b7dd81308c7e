/*
 * Registers the built-in replies of the game data, settings and coins services. Fixed answers are
 * stored as ready replies, while the rest are handlers that share their state through pointers
 * they capture. That state has no lock of its own: the server runs handlers one at a time under
 * its mutex.
 */
#include "standin/BuiltInServices.h"

#include <map>
#include <set>

#include "core/Numbers.h"
#include "core/Serialisation.h"

namespace tools {
namespace {

using core::Value;

constexpr const char* CURRENCY = "coins";
/// A device sends its whole table, which it keeps within 8 MiB.
constexpr core::TextKind POSTED_TABLE{"posted device table", std::size_t{8} << 20U};
// Paid once for each app id of an account.
constexpr double INSTALL_REWARD = 100;

// Parsed when the routes are added, where `value()` throws if the text is not valid JSON. The
// weights of each list add up to 100.
constexpr const char* NETWORK_WEIGHTS = R"({
    "network": "admob",
    "packageNetworkWeights": [{"network": "chartboost", "weight": 30}, {"network": "default", "weight": 70}],
    "defaultNetworkWeights": [{"network": "admob", "weight": 60}, {"network": "vungle", "weight": 40}]
})";
constexpr const char* REWARDED_ORDER =
    R"(["mediabrix", "hyprmx", "supersonic", "vungle", "applovin", "adcolony", "testRewardVideoAd"])";

WebReply success() {
    return WebReply::json(Value::Map{{"success", true}});
}

// Sets no status of its own, so a client recognises a refusal by the `error` member.
WebReply failure(std::string_view text) {
    return WebReply::json(Value::Map{{"error", text}});
}

// The device's table goes under `subObjects`; the other two members are present but empty.
WebReply settingsRecord(const Value::Map& table) {
    return WebReply::json(
        Value::Map{{"subObjects", table}, {"serverSettings", Value::Map{}}, {"packageNames", Value::List{}}});
}

// One device's balance and installed apps. The balance starts at 0 and never falls below it.
class CoinsAccount {
public:
    WebReply balance(const WebRequest& /*request*/) { return WebReply::json(balanceEntries()); }
    WebReply installedApps(const WebRequest& /*request*/) { return WebReply::json(appEntries()); }
    WebReply grant(const WebRequest& request) { return transfer(request, 1); }
    WebReply spend(const WebRequest& request) { return transfer(request, -1); }

    WebReply grantInstall(const WebRequest& request) {
        // `insert` reports whether the id was new. Reporting the same app twice adds 100 only
        // once, but both reports get the full reply.
        if (_apps.insert(request.field("app_id")).second) {
            _amount += INSTALL_REWARD;
        }
        return WebReply::json(Value::Map{{"apps", appEntries()}, {"balance", balanceEntries()}});
    }

private:
    // Grants and spends differ only in `sign`, 1 or -1.
    WebReply transfer(const WebRequest& request, int sign) {
        // An amount that does not parse becomes -1 and is refused together with the negative ones.
        // Zero is accepted and changes nothing.
        const auto amount = core::parseInteger(request.field("amount")).value_or(-1);
        if (request.field("currency") != CURRENCY || amount < 0) {
            return failure("bad transfer");
        }
        // A balance of 100 allows spending 100, which leaves 0, but not 101. A grant cannot fail
        // here, since neither term is negative.
        if (_amount + sign * amount < 0) {
            return failure("insufficient funds");
        }
        _amount += sign * amount;
        return success();
    }

    [[nodiscard]] Value balanceEntries() const {
        return Value::List(1, Value::Map{{"currency_id", CURRENCY}, {"amount", _amount}});
    }

    [[nodiscard]] Value appEntries() const {
        Value::List entries;
        // The set lists the ids in sorted order, not in the order of installation.
        for (const auto& app : _apps) {
            entries.emplace_back(Value::Map{{"app_id", app}});
        }
        return entries;
    }

    double _amount = 0;
    std::set<std::string> _apps;
};

// Pairs each path with a member function. All share one signature, which is why the two plain
// queries accept a request they ignore.
constexpr struct {
    const char* path;
    WebReply (CoinsAccount::*answer)(const WebRequest&);
} ACCOUNT_CALLS[] = {
    {"/coins/api/balance", &CoinsAccount::balance},
    {"/coins/api/getInstalledApps", &CoinsAccount::installedApps},
    {"/coins/api/grantCurrency", &CoinsAccount::grant},
    {"/coins/api/spendCurrency", &CoinsAccount::spend},
    {"/coins/api/grantAppInstall", &CoinsAccount::grantInstall},
};

// Computed from the device id alone, so a login stores nothing and the value can be checked by
// computing it again: "d1" gives "hash-of-d1".
std::string authHashOf(const std::string& device) {
    return "hash-of-" + device;
}

}  // namespace

void addGameData(StandInServices& services) {
    services.route("/gamedata/api/logStat", success());
    services.route("/gamedata/api/subscribe", [](const WebRequest& request) {
        // An "@" anywhere in the address is enough.
        return core::contains(request.field("email"), "@") ? success() : failure("invalid email");
    });
    services.route("/gamedata/api/network",
                   WebReply::json(core::parseJson(NETWORK_WEIGHTS, core::texts::SERVICE_REPLY).value()));
    services.route("/gamedata/api/getRewardedAdOrder",
                   WebReply::json(core::parseJson(REWARDED_ORDER, core::texts::SERVICE_REPLY).value()));
    services.route("/gamedata/api/logInstall", WebReply{.body = "true"});
    services.route("/appebee/web_services/google_play_notification.php", WebReply{.body = "OK"});
}

void addServerSettings(StandInServices& services) {
    // Shared ownership keeps the tables alive in the handler after this function returns.
    const auto tables = std::make_shared<std::map<std::string, Value::Map>>();
    services.route("/settings/", [tables](const WebRequest& request) {
        // Header names are lower-cased when a request is read, so the key must be lower case.
        // Indexing gives a device seen for the first time an empty table.
        auto& table = (*tables)[request.header("dso-kova")];
        if (request.method == "POST") {
            const auto sent = core::parseJson(request.body, POSTED_TABLE);
            if (!sent || !sent->is(Value::Kind::Map)) {
                return failure("the body is no JSON object");
            }
            // A post replaces the whole table instead of merging, and the reply shows the new one.
            // A body that is refused leaves the old table as it was.
            table = sent->asMap();
        }
        return settingsRecord(table);
    });
    // Routes match whole paths, so this one does not fall under "/settings/". It answers with an
    // empty table whatever is sent.
    services.route("/settings/event", settingsRecord({}));
}

void addCoins(StandInServices& services) {
    const Value::Map schema{{"currency", CURRENCY}, {"prefix", ""}, {"suffix", " coins"}};
    services.route("/coins/api/getCurrencySchemas", WebReply::json(Value::List(1, schema)));
    services.route("/coins/api/loginFromDevice", [](const WebRequest& request) {
        const auto device = request.field("device");
        return WebReply::json(
            Value::Map{{"auth_hash", authHashOf(device)}, {"username", "Player"}, {"device_id", device}});
    });
    const auto accounts = std::make_shared<std::map<std::string, CoinsAccount>>();
    for (const auto& call : ACCOUNT_CALLS) {
        services.route(call.path, [accounts, call](const WebRequest& request) {
            const auto device = request.field("device");
            // The account is created by the first request whose `auth` matches, not by the login.
            // Refused requests create none.
            return request.field("auth") == authHashOf(device) ? ((*accounts)[device].*call.answer)(request)
                                                               : failure("not logged in");
        });
    }
}

}  // namespace tools
