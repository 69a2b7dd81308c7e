#include "soak/ReplayableHttp.h"

#include <utility>

#include "soak/Soak.h"

namespace soak {
namespace {

constexpr std::chrono::milliseconds LONGEST_DELAY{800};

}  // namespace

core::Request ReplayableHttp::send(platform::HttpRequest request, Completion onComplete) {
    auto onProgress = std::exchange(request.onProgress, nullptr);
    std::optional<platform::HttpResponse> response;
    const auto transfer = _client.send(std::move(request), [&](const auto& arrived) { response = arrived; });
    require(_transfers.pollUntil([&] { return response.has_value(); }), "A request was never answered");

    const auto delay = _dice.upTo(LONGEST_DELAY);
    const auto timers = std::make_shared<core::Handles>();
    if (onProgress) {
        *timers += _loop.after(delay / 2, [onProgress, size = response->body.size()] { onProgress(size / 2, size); });
    }
    *timers +=
        _loop.after(delay, [onComplete = std::move(onComplete), reply = *std::move(response)] { onComplete(reply); });
    return core::Handle::onCancel([timers] { timers->clear(); });
}

}  // namespace soak
