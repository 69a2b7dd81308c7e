#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

#include "core/EventLoop.h"
#include "platform/net/HttpClient.h"

namespace desktop {

/// One request on a multi handle. Its owner cancels it before that handle goes. The requester's callbacks never run
/// from inside curl, so they may cancel or start any request.
class CurlTransfer final : public core::Handle::Registration, public std::enable_shared_from_this<CurlTransfer> {
public:
    CurlTransfer(core::EventLoop& loop, CURLM* multi, platform::HttpRequest request,
                 platform::HttpClient::Completion onComplete);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer() override { disconnect(); }

    /// The transfer whose easy handle this is.
    static CurlTransfer& of(CURL* easy);

    [[nodiscard]] bool active() const override { return static_cast<bool>(_onComplete); }
    void cancel() override;

    /// To be called after each turn of curl's, and then `finish` if that ended the transfer.
    void noteProgress();
    void finish(CURLcode result);

private:
    using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
    using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* transfer);

    /// 0 while it is unknown.
    [[nodiscard]] std::size_t declaredLength() const;
    void configure();
    void addHeader(const std::string& line);
    void restartStallTimer();
    void reportProgress(std::size_t received, std::size_t total) const;
    void complete();
    void disconnect();

    core::EventLoop& _loop;
    CURLM* _multi;
    platform::HttpRequest _request;
    platform::HttpClient::Completion _onComplete;
    platform::HttpResponse _response;
    HeaderList _headers{nullptr, curl_slist_free_all};
    EasyHandle _easy{curl_easy_init(), curl_easy_cleanup};
    bool _oversized = false;
    bool _paused = false;
    std::size_t _bytesNoted = 0;
    core::Timer _progressReport;
    /// The stall's time-out, and then the completion.
    core::Timer _ending;
};

}  // namespace desktop
