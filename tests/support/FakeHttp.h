#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EventLoop.h"
#include "platform/net/HttpClient.h"

namespace support {

/// Records requests and answers them as told. One that nothing answers stays pending; one whose address is not HTTP
/// fails, as on the real client. Answers are delivered as the loop's next event.
class FakeHttp final : public platform::HttpClient {
public:
    explicit FakeHttp(core::EventLoop& loop) : _loop(loop) {}

    core::Request send(platform::HttpRequest request, Completion onComplete) override;

    /// Answers every later request whose address contains `urlPart`; the newest matching rule wins.
    void serve(std::string urlPart, std::string body, int status = 200);
    /// The same with a connection that fails.
    void refuse(std::string urlPart);
    /// Answers, or fails, the oldest pending request whose address contains `urlPart`. False when there is none.
    bool answer(std::string_view urlPart, std::string body, int status = 200);
    bool drop(std::string_view urlPart);

    /// The requests so far whose address contains `urlPart`.
    [[nodiscard]] std::vector<platform::HttpRequest> sent(std::string_view urlPart) const;
    [[nodiscard]] std::size_t pending() const;

    /// Every request, in order, without its progress callback.
    std::vector<platform::HttpRequest> requests;
    /// When set, requests are recorded and then handed to this client.
    platform::HttpClient* forwardTo = nullptr;

private:
    struct Exchange;

    bool finishOldest(std::string_view urlPart, const platform::HttpResponse& response);

    core::EventLoop& _loop;
    std::vector<std::pair<std::string, platform::HttpResponse>> _rules;
    std::vector<Exchange*> _exchanges;
};

}  // namespace support
