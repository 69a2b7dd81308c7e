#pragma once

#include <memory>

#include "core/EventLoop.h"
#include "platform/net/HttpClient.h"

namespace desktop {

/// HTTP and HTTPS without blocking. Costs nothing until the first request that can be sent, and the loop polls it
/// only while transfers run.
class CurlHttpClient final : public platform::HttpClient {
public:
    explicit CurlHttpClient(core::EventLoop& loop);
    ~CurlHttpClient() override;

    core::Request send(platform::HttpRequest request, Completion onComplete) override;

private:
    class Session;

    core::EventLoop& _loop;
    std::unique_ptr<Session> _session;
};

}  // namespace desktop
