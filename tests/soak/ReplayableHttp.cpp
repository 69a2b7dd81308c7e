/*
 * Carries out each request in full on a loop of its own before send returns, then delivers the
 * answer on the virtual clock after a random delay.
 */
#include "soak/ReplayableHttp.h"

#include <utility>

#include "soak/Soak.h"

namespace soak {
namespace {

constexpr std::chrono::milliseconds LONGEST_DELAY{800};

}  // namespace

core::Request ReplayableHttp::send(platform::HttpRequest request, Completion onComplete) {
    // Progress would reach the caller before send has returned.
    request.onProgress = nullptr;
    std::optional<platform::HttpResponse> response;
    const auto transfer = _client.send(std::move(request), [&](const auto& arrived) { response = arrived; });
    require(_transfers.pollUntil([&] { return response.has_value(); }), "A request was never answered");

    return _loop.after(_dice.upTo(LONGEST_DELAY), std::bind_front(std::move(onComplete), *std::move(response)));
}

}  // namespace soak
