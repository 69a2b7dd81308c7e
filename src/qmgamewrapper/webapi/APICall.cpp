/*
 * Sends a service request and sorts its outcome into success or failure. A transfer error is
 * looked at first, then whether the body parses, then whether the caller's check accepts it.
 */
#include "qmgamewrapper/webapi/APICall.h"

#include "core/Serialisation.h"

namespace qmgamewrapper {
namespace {

using core::Value;

// The closure owns a copy of the function, so the value it came from need not last.
APICallbacks::Callback callbackFrom(const Value& value) {
    if (!value.is(Value::Kind::Function)) {
        return {};
    }
    return [function = value.asFunction()](const Value& record) { function({record}); };
}

Value errorRecord(std::string_view text) {
    return Value::Map{{"error", text}};
}

}  // namespace

APICallbacks APICallbacks::fromValues(const Value& onSuccess, const Value& onError) {
    return {callbackFrom(onSuccess), callbackFrom(onError)};
}

void APICallbacks::succeed(const Value& reply) const {
    if (onSuccess) {
        onSuccess(reply);
    }
}

void APICallbacks::fail(const Value& record) const {
    if (onError) {
        onError(record);
    }
}

core::Request APICall::send(platform::HttpClient& http, APICallbacks callbacks) const {
    // The check and the callbacks are captured by value, because the call object may be gone when
    // the reply arrives.
    auto onComplete = [accepts = accepts, callbacks = std::move(callbacks)](const platform::HttpResponse& response) {
        if (response.error) {
            return callbacks.fail(errorRecord(*response.error));
        }
        const auto reply = core::parseJson(response.body, core::texts::SERVICE_REPLY);
        if (reply && accepts(*reply)) {
            return callbacks.succeed(*reply);
        }
        // A refused reply such as {"error": "x"} is passed on whole, so the service's own reason
        // survives; anything else gets the fixed text.
        const bool explained = reply && reply->is(Value::Kind::Map) && reply->asMap().contains("error");
        callbacks.fail(explained ? *reply : errorRecord("The reply is malformed."));
    };
    return http.send({.url = service + "/api/" + name + "?" + core::encodeQuery(fields)}, std::move(onComplete));
}

}  // namespace qmgamewrapper
