#include "qmgamewrapper/webapi/APICall.h"

#include <memory>

#include "core/Serialisation.h"
#include "core/Signal.h"

namespace qmgamewrapper {
namespace {

using core::Value;

APICallbacks::Callback callbackFrom(const Value& value) {
    if (!value.is(Value::Kind::Function)) {
        return {};
    }
    return [function = value.asFunction()](const Value& record) { function({record}); };
}

void callIfSet(const APICallbacks::Callback& callback, const Value& record) {
    if (callback) {
        callback(record);
    }
}

Value errorRecord(std::string_view text) {
    return Value::Map{{"error", text}};
}

}  // namespace

APICallbacks APICallbacks::fromValues(const Value& onSuccess, const Value& onError) {
    return {callbackFrom(onSuccess), callbackFrom(onError)};
}

core::Connection APICallbacks::makeCancellable() {
    const auto answered = std::make_shared<core::Signal<bool, const Value&>>();
    auto connection = answered->connect([held = std::move(*this)](bool succeeded, const Value& record) {
        callIfSet(succeeded ? held.onSuccess : held.onError, record);
    });
    onSuccess = [answered](const Value& record) { answered->emit(true, record); };
    onError = [answered](const Value& record) { answered->emit(false, record); };
    return connection;
}

core::Request APICall::send(platform::HttpClient& http, APICallbacks callbacks) const {
    auto onComplete = [accepts = accepts, callbacks = std::move(callbacks)](const platform::HttpResponse& response) {
        if (response.error) {
            return callIfSet(callbacks.onError, errorRecord(*response.error));
        }
        const auto reply = core::parseJson(response.body);
        if (reply && accepts(*reply)) {
            return callIfSet(callbacks.onSuccess, *reply);
        }
        const bool explained = reply && reply->is(Value::Kind::Map) && reply->asMap().contains("error");
        callIfSet(callbacks.onError, explained ? *reply : errorRecord("The reply is malformed."));
    };
    return http.send({.url = service + "/api/" + name + "?" + core::encodeQuery(fields)}, std::move(onComplete));
}

}  // namespace qmgamewrapper
