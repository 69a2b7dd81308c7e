/*
 * Unless requests are forwarded, each becomes an exchange that the caller's handle shares and the
 * client lists by plain pointer. A matching rule finishes it at once; otherwise it stays in the
 * list until the test answers or drops it. Finishing takes it off the list and posts the delivery
 * to the loop, so the completion does not run inside `send`.
 */
#include "support/FakeHttp.h"

#include <algorithm>
#include <iterator>

namespace support {
namespace {

// From 200 to 299 there is no error; 404 gives the error "HTTP status 404" and still carries the
// body.
platform::HttpResponse reply(std::string body, int status) {
    const bool success = status >= 200 && status <= 299;
    return {success ? std::nullopt : std::optional("HTTP status " + std::to_string(status)), status, std::move(body)};
}

platform::HttpResponse failure() {
    return {.error = "The connection failed"};
}

}  // namespace

struct FakeHttp::Exchange final : core::Handle::Registration, std::enable_shared_from_this<Exchange> {
    // The client pointer doubles as the state. It stays set after `finish`, so an answered
    // exchange is active, and can be cancelled, until its delivery.
    [[nodiscard]] bool active() const override { return http != nullptr; }

    void cancel() override {
        delivery = {};
        if (http) {
            std::erase(std::exchange(http, nullptr)->_exchanges, this);
        }
    }

    void finish(const platform::HttpResponse& response) {
        std::erase(http->_exchanges, this);
        delivery = http->_loop.post([this, response] {
            // The callbacks below may let go of the last handle, so this reference keeps the
            // exchange alive until the end.
            const auto self = shared_from_this();
            if (request.onProgress && !response.body.empty()) {
                request.onProgress(response.body.size(), response.body.size());
            }
            // The progress callback may have cancelled the request, and then no completion may
            // follow. Otherwise the exchange is made inactive first, so the completion already
            // sees a finished request.
            if (active()) {
                cancel();
                onComplete(response);
            }
        });
    }

    FakeHttp* http = nullptr;
    platform::HttpRequest request;
    Completion onComplete;
    core::Timer delivery;
};

core::Request FakeHttp::send(platform::HttpRequest request, Completion onComplete) {
    requests.emplace_back(request).onProgress = nullptr;
    if (forwardTo) {
        return forwardTo->send(std::move(request), std::move(onComplete));
    }
    auto exchange = std::make_shared<Exchange>();
    exchange->http = this;
    exchange->request = std::move(request);
    exchange->onComplete = std::move(onComplete);
    _exchanges.push_back(exchange.get());

    const auto& url = exchange->request.url;
    const auto rule =
        std::find_if(_rules.rbegin(), _rules.rend(), [&](const auto& r) { return core::contains(url, r.first); });
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        exchange->finish(failure());
    } else if (rule != _rules.rend()) {
        exchange->finish(rule->second);
    }
    return core::Request(std::move(exchange));
}

void FakeHttp::serve(std::string urlPart, std::string body, int status) {
    _rules.emplace_back(std::move(urlPart), reply(std::move(body), status));
}

void FakeHttp::refuse(std::string urlPart) {
    _rules.emplace_back(std::move(urlPart), failure());
}

bool FakeHttp::answer(std::string_view urlPart, std::string body, int status) {
    return finishOldest(urlPart, reply(std::move(body), status));
}

bool FakeHttp::drop(std::string_view urlPart) {
    return finishOldest(urlPart, failure());
}

std::vector<platform::HttpRequest> FakeHttp::sent(std::string_view urlPart) const {
    std::vector<platform::HttpRequest> matching;
    std::ranges::copy_if(requests, std::back_inserter(matching),
                         [&](const auto& request) { return core::contains(request.url, urlPart); });
    return matching;
}

std::size_t FakeHttp::pending() const {
    return _exchanges.size();
}

bool FakeHttp::finishOldest(std::string_view urlPart, const platform::HttpResponse& response) {
    const auto found = std::ranges::find_if(
        _exchanges, [&](const Exchange* exchange) { return core::contains(exchange->request.url, urlPart); });
    if (found == _exchanges.end()) {
        return false;
    }
    (*found)->finish(response);
    return true;
}

}  // namespace support
