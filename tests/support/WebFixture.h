#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "desktop/net/CurlHttpClient.h"
#include "platform/io/BuildValues.h"
#include "standin/StandInServices.h"
#include "support/VirtualLoop.h"

// Header only, so that just the suites that link the stand-in depend on it.
namespace support {

/// A way in which a transfer fails, whatever its reply would have said.
struct TransferFailure {
    const char* name;
    int status = 200;
    tools::WebReply::Fault fault = tools::WebReply::Fault::None;
    bool refused = false;
};

/// Real HTTP to the stand-in services, on the virtual clock. It is the client to hand out.
class WebFixture : public VirtualLoop, public platform::HttpClient {
public:
    using Fault = tools::WebReply::Fault;

    static constexpr TransferFailure FAILURES[] = {
        {.name = "refused", .refused = true},
        {.name = "stalled", .fault = Fault::Stall},
        {.name = "error status", .status = 500},
        {.name = "cut off", .fault = Fault::CutOff},
        {.name = "oversized", .fault = Fault::Oversized},
    };

    core::Request send(platform::HttpRequest request, Completion onComplete) override {
        if (_refusing) {
            request.url = "http://127.0.0.1:1/";
        }
        // Each request's callback holds a share of the token for as long as it may be called.
        return _client.send(std::move(request), [token = _token, onComplete = std::move(onComplete)](
                                                    const platform::HttpResponse& response) mutable {
            token.reset();
            onComplete(response);
        });
    }

    [[nodiscard]] long pending() const { return _token.use_count() - 1; }

    /// Waits until no request is pending, those that replies give rise to included.
    void finish() {
        ASSERT_TRUE(pollUntil([this] { return pending() == 0; }));
    }

    /// Runs `request`, which asks for `path`, to its end while the service fails in the given way.
    void runFailing(const TransferFailure& failure, const std::string& path, std::string goodBody,
                    const std::function<void()>& request) {
        services.route(path, {.body = std::move(goodBody), .status = failure.status, .fault = failure.fault});
        const auto before = services.requests(path).size();
        _refusing = failure.refused;
        request();
        _refusing = false;
        if (failure.fault == Fault::Stall) {
            ASSERT_TRUE(pollUntil([&] { return services.requests(path).size() > before; }));
            advance(platform::HttpRequest().stallTimeout);
        }
        finish();
    }

    tools::StandInServices services;
    platform::BuildValues build{services.addresses()};

private:
    desktop::CurlHttpClient _client{loop};
    std::shared_ptr<int> _token = std::make_shared<int>();
    bool _refusing = false;
};

}  // namespace support
