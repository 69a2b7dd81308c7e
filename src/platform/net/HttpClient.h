#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/Handle.h"
#include "core/Text.h"

namespace platform {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    /// HTTP or HTTPS; any other address, an empty one included, fails without touching the network.
    std::string url;
    /// A name or value with a control character fails the request.
    core::TextPairs headers;
    std::string body;
    /// How long the server may stay silent.
    core::Duration stallTimeout = std::chrono::seconds(30);
    std::size_t maxReplyBytes = std::size_t{4} << 20U;
    /// May be empty. `total` is 0 while it is unknown.
    std::function<void(std::size_t received, std::size_t total)> onProgress;
};

struct HttpResponse {
    /// Set unless the whole reply arrived with a status from 200 to 299.
    std::optional<std::string> error;
    /// 0 when no reply arrived.
    int status = 0;
    std::string body;
};

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse& response)>;

    virtual ~HttpClient() = default;

    /// Calls `onComplete` exactly once, as a later event, unless the handle is cancelled first.
    virtual core::Request send(HttpRequest request, Completion onComplete) = 0;
};

}  // namespace platform
