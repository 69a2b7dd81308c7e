/*
 * Checks each request and runs it as a transfer on a curl multi handle that the event loop polls.
 * The session that owns the handle is made for the first request that passes the check. `start`
 * adds a transfer and begins polling if need be; `poll` drops ended transfers, lets curl work,
 * notes progress and finishes what curl reports as done. Polling stops once no transfer is left.
 */
#include "desktop/net/CurlHttpClient.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "desktop/net/CurlTransfer.h"

namespace desktop {
namespace {

// A tab counts as well. Bytes from 0x80 up are compared as unsigned and pass, so UTF-8 text is not
// refused.
bool hasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == '\x7F'; });
}

/// Why the request must not be sent.
std::optional<std::string> objectionTo(const platform::HttpRequest& request) {
    const auto url = core::toLower(request.url);
    if (!(url.starts_with("http://") || url.starts_with("https://")) || hasControlCharacter(url)) {
        return "The request has no HTTP or HTTPS address";
    }
    for (const auto& [name, value] : request.headers) {
        if (hasControlCharacter(name) || hasControlCharacter(value)) {
            return "A header of the request holds a control character";
        }
    }
    return std::nullopt;
}

}  // namespace

class CurlHttpClient::Session {
public:
    explicit Session(core::EventLoop& loop) : _loop(loop) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ~Session() {
        // Requests may outlive the session and still share its transfers, so each is taken off the
        // multi handle before that is cleaned up.
        for (const auto& transfer : std::exchange(_transfers, {})) {
            transfer->cancel();
        }
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    core::Request start(platform::HttpRequest request, Completion onComplete) {
        _transfers.push_back(std::make_shared<CurlTransfer>(_loop, _multi, std::move(request), std::move(onComplete)));
        if (!_polling.active()) {
            _polling = _loop.onPoll([this] { poll(); });
        }
        return core::Request(_transfers.back());
    }

private:
    void poll() {
        std::erase_if(_transfers, [](const auto& transfer) { return !transfer->active(); });
        if (_transfers.empty()) {
            return _polling.cancel();
        }
        int remaining = 0;
        curl_multi_perform(_multi, &remaining);
        // Noted before the results are read, so that the last progress report is posted ahead of
        // the completion, which drops any report still waiting.
        for (const auto& transfer : _transfers) {
            transfer->noteProgress();
        }
        while (const auto* message = curl_multi_info_read(_multi, &remaining)) {
            if (message->msg == CURLMSG_DONE) {
                // The result is copied into the call, because removing the easy handle in `finish`
                // makes `message` invalid.
                CurlTransfer::of(message->easy_handle).finish(message->data.result);
            }
        }
    }

    core::EventLoop& _loop;
    CURLM* _multi = nullptr;
    std::vector<std::shared_ptr<CurlTransfer>> _transfers;
    core::Connection _polling;
};

CurlHttpClient::CurlHttpClient(core::EventLoop& loop) : _loop(loop) {}

CurlHttpClient::~CurlHttpClient() = default;

core::Request CurlHttpClient::send(platform::HttpRequest request, Completion onComplete) {
    if (auto objection = objectionTo(request)) {
        // Posted, so a refused request also completes from the loop and not inside `send`.
        return _loop.post([onComplete = std::move(onComplete), error = std::move(objection)] { onComplete({error}); });
    }
    if (!_session) {
        _session = std::make_unique<Session>(_loop);
    }
    return _session->start(std::move(request), std::move(onComplete));
}

}  // namespace desktop
