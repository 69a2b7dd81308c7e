#pragma once

#include <functional>
#include <string>

#include "core/Value.h"
#include "platform/net/HttpClient.h"

namespace qmgamewrapper {

/// At most one of the two is called, once. Either may be empty. They are kept until the reply; a game's functions
/// are safe here because `ModuleBoundary` silences them when their module goes.
struct APICallbacks {
    using Callback = std::function<void(const core::Value& record)>;

    /// Takes a game's callbacks; a value that is no function stands for none.
    static APICallbacks fromValues(const core::Value& onSuccess, const core::Value& onError);

    void succeed(const core::Value& reply) const;
    void fail(const core::Value& record) const;

    Callback onSuccess;
    /// The record's member "error" says what went wrong.
    Callback onError;
};

/// A GET of `service`/api/`name`?`fields` that answers in JSON.
struct APICall {
    /// A failed transfer, a reply that is not JSON and one that `accepts` turns down all go to `onError`.
    core::Request send(platform::HttpClient& http, APICallbacks callbacks) const;

    std::string service;
    std::string name;
    core::TextPairs fields;
    std::function<bool(const core::Value& reply)> accepts;
};

}  // namespace qmgamewrapper
