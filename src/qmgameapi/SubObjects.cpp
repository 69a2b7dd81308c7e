/*
 * Turns the game's typed API calls into host operations that are called by name, with the
 * arguments in a fixed order. Every call ends in `HostCaller::call`, and the API classes hold no
 * state beyond their reference to that caller. Methods without a return value drop the host's
 * direct result; where a reply may come later, the success and failure callbacks travel as the
 * last two arguments.
 */
#include "qmgameapi/SubObjects.h"

namespace qmgameapi {

std::optional<std::string> HostCaller::callForText(std::string_view name, const core::Value::List& arguments) {
    const core::Value result = call(name, arguments);
    return result.isNull() ? std::nullopt : std::optional(result.toText());
}

void GamedataAPI::subscribe(std::string_view email, std::string_view name, const ReplyCallbacks& reply) {
    // A caller that gives just an email still sends four entries, because the defaults fill the
    // other three, so no position shifts.
    _host.call("gamedataSubscribeEmail", {email, name, reply.success, reply.failure});
}

void GamedataAPI::logStat(std::int32_t statistic, std::string_view data, const ReplyCallbacks& reply) {
    _host.call("gamedataLogStat", {statistic, data, reply.success, reply.failure});
}

void CoinsAPI::init(std::string_view appId, std::int32_t gameId) {
    _host.call("coinsInit", {appId, gameId});
}

bool CoinsAPI::loggedIn() const {
    // A plain bool cannot tell "no answer" from a real one, as the optional of `username` can.
    return _host.call("coinsGetLoggedIn", {}).truthy();
}

std::optional<std::string> CoinsAPI::username() const {
    return _host.callForText("coinsGetUsername", {});
}

void CoinsAPI::grantCurrency(std::string_view currency, std::int32_t amount, std::string_view reason,
                             std::string_view trigger, const ReplyCallbacks& reply) {
    _host.call("coinsGrant", {currency, amount, reason, trigger, reply.success, reply.failure});
}

void CoinsAPI::spendCurrency(std::string_view currency, std::int32_t amount, std::string_view reason,
                             std::string_view trigger, const ReplyCallbacks& reply) {
    _host.call("coinsSpend", {currency, amount, reason, trigger, reply.success, reply.failure});
}

void InsightsAPI::init(std::string_view applicationKey, std::string_view privateKey) {
    _host.call("insightsInit", {applicationKey, privateKey});
}

void InsightsAPI::loadAB(std::string_view project) {
    _host.call("insightsLoadAB", {project});
}

void InsightsAPI::recordEvent(std::string_view event) {
    _host.call("insightsEvent", {event});
}

bool InsightsAPI::isABLoaded(std::string_view project) const {
    return _host.call("insightsIsABLoaded", {project}).truthy();
}

std::optional<std::string> InsightsAPI::getABVariable(std::string_view project, std::string_view variable,
                                                      std::string_view fallback) const {
    // With the fallback "blue" and a null reply, the caller gets `nullopt`, not "blue".
    return _host.callForText("insightsGetABVariable", {project, variable, fallback});
}

}  // namespace qmgameapi
