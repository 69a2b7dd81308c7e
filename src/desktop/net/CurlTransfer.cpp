/*
 * Carries one HTTP request through curl, from setting its options to the requester's completion.
 * The constructor adds the easy handle to the multi handle; `receive` gathers the body while curl
 * runs, and after each turn `noteProgress` restarts the stall timer and resumes a paused transfer.
 * `finish` records the outcome, lets go of curl and posts `complete`. That post replaces the stall
 * timer in `_ending`, so a finished transfer can no longer time out.
 */
#include "desktop/net/CurlTransfer.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

namespace desktop {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 5;
/// Keeps a fast server from taking a whole frame.
constexpr std::size_t BYTES_PER_TURN = std::size_t{256} << 10U;
// Room for 4 MiB when the server declares no length.
constexpr std::size_t UNDECLARED_RESERVE = std::size_t{4} << 20U;

// Integer division keeps the hundreds: 204 gives 2 and 304 gives 3.
bool isSuccess(long status) {
    return status / 100 == 2;
}

}  // namespace

CurlTransfer::CurlTransfer(core::EventLoop& loop, CURLM* multi, platform::HttpRequest request,
                           platform::HttpClient::Completion onComplete)
    : _loop(loop), _multi(multi), _request(std::move(request)), _onComplete(std::move(onComplete)) {
    if (!_easy) {
        throw std::bad_alloc();
    }
    configure();
    restartStallTimer();
    if (curl_multi_add_handle(_multi, _easy.get()) != CURLM_OK) {
        // `finish` only posts the completion, so it runs when a shared pointer already owns this
        // object, as `complete` requires.
        finish(CURLE_FAILED_INIT);
    }
}

CurlTransfer& CurlTransfer::of(CURL* easy) {
    char* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    return *reinterpret_cast<CurlTransfer*>(transfer);
}

// Clearing `_onComplete` makes `active` false, after which the session drops the transfer at its
// next poll. A second call changes nothing.
void CurlTransfer::cancel() {
    disconnect();
    _progressReport = {};
    _ending = {};
    _request.onProgress = nullptr;
    _onComplete = nullptr;
}

void CurlTransfer::noteProgress() {
    // Without new body bytes the stall timer runs on. A paused transfer gets past this test, since
    // `receive` pauses only when at least `BYTES_PER_TURN` bytes are not yet noted.
    if (!_easy || _response.body.size() == _bytesNoted) {
        return;
    }
    _bytesNoted = _response.body.size();
    restartStallTimer();
    _progressReport = _loop.post([this, total = declaredLength()] { reportProgress(_bytesNoted, total); });
    // Resuming may call `receive` at once with the piece held back, so `_bytesNoted` has to be up
    // to date by now or it would pause again.
    if (const auto result = std::exchange(_paused, false) ? curl_easy_pause(_easy.get(), CURLPAUSE_CONT) : CURLE_OK) {
        finish(result);
    }
}

void CurlTransfer::finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
    _response.status = static_cast<int>(status);
    // No error text quotes the address, whose query may hold a secret.
    if (result != CURLE_OK) {
        // Curl reports a body refused by `receive` as a write error, so an oversized reply gets
        // the text for its real cause.
        _response.error = curl_easy_strerror(_oversized ? CURLE_FILESIZE_EXCEEDED : result);
        _response.body = {};
    } else if (!isSuccess(status)) {
        _response.error = "The server answered with status " + std::to_string(status);
    }
    disconnect();
    _ending = _loop.post([this] { complete(); });
}

std::size_t CurlTransfer::receive(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto& self = *static_cast<CurlTransfer*>(transfer);
    const auto length = size * count;
    // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 1000 and
    // 900 bytes received, a piece of 100 fits and one of 101 ends the transfer.
    if (length > self._request.maxReplyBytes - self._response.body.size()) {
        self._oversized = true;
        return CURL_WRITEFUNC_ERROR;
    }
    // On a pause curl keeps this piece and delivers it again later, so it must not be appended
    // now. The test looks only at earlier pieces, so a turn can pass 256 KiB by part of one piece.
    if (self._response.body.size() - self._bytesNoted >= BYTES_PER_TURN) {
        self._paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (self._response.body.empty()) {
        // Growing would copy a large reply within one frame; what is reserved and never written costs nothing.
        const auto declared = self.declaredLength();
        self._response.body.reserve(
            std::min(declared != 0 ? declared : UNDECLARED_RESERVE, self._request.maxReplyBytes));
    }
    self._response.body.append(data, length);
    return length;
}

std::size_t CurlTransfer::declaredLength() const {
    curl_off_t length = 0;
    curl_easy_getinfo(_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    // Curl gives -1 for an unknown length, which becomes 0.
    return std::max<curl_off_t>(length, 0);
}

// Curl copies the address but not the request's body or the header list, so both stay in members
// for as long as the easy handle is used.
void CurlTransfer::configure() {
    const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(_easy.get(), option, value); };
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_URL, _request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, PROTOCOLS);
    set(CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    set(CURLOPT_NOSIGNAL, 1L);
    // Otherwise cancelling would block until a slow name lookup has ended.
    set(CURLOPT_QUICK_EXIT, 1L);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::receive);
    set(CURLOPT_WRITEDATA, this);
    // A folder of authorities is read as needed; the bundle would be parsed whole, for longer than a frame.
    if (char* folder = nullptr; curl_easy_getinfo(_easy.get(), CURLINFO_CAPATH, &folder) == CURLE_OK && folder) {
        set(CURLOPT_CAINFO, nullptr);
    }
    if (_request.url.starts_with("http://127.0.0.1:")) {
        set(CURLOPT_PROXY, "");  // a proxy's loopback is not ours
    }
    // To curl "name;" is a header without a value, and "name:" leaves out one that it would add by itself.
    for (const auto& [name, value] : _request.headers) {
        addHeader(core::trim(value).empty() ? name + ";" : fmt::format("{}: {}", name, value));
    }
    if (_request.method == platform::HttpRequest::Method::Post) {
        // Without these two, curl would label the body as a form and might wait for the server's
        // go-ahead before sending a large one.
        addHeader("Content-Type:");
        addHeader("Expect:");
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
        set(CURLOPT_POSTFIELDS, _request.body.data());
    }
    set(CURLOPT_HTTPHEADER, _headers.get());
}

void CurlTransfer::addHeader(const std::string& line) {
    auto* list = curl_slist_append(_headers.get(), line.c_str());
    if (!list) {
        throw std::bad_alloc();
    }
    // Appending to a list returns the same head, so ownership is taken only with the first line. A
    // failed append leaves the old list owned and intact.
    if (!_headers) {
        _headers.reset(list);
    }
}

// Replacing the timer starts the wait afresh, so the limit applies to the time without new bytes
// and not to the whole transfer.
void CurlTransfer::restartStallTimer() {
    _ending = _loop.after(_request.stallTimeout, [this] { finish(CURLE_OPERATION_TIMEDOUT); });
}

void CurlTransfer::reportProgress(std::size_t received, std::size_t total) const {
    // A copy, because the callback may cancel the transfer.
    if (const auto onProgress = _request.onProgress) {
        onProgress(received, total);
    }
}

void CurlTransfer::complete() {
    // The callback may drop the last other owner, so the transfer holds itself until the end. It
    // is cancelled first and is already inactive when the callback runs.
    const auto keepAlive = shared_from_this();
    const auto onComplete = std::exchange(_onComplete, nullptr);
    cancel();
    onComplete(std::exchange(_response, {}));
}

// Curl wants an easy handle removed from the multi handle before its cleanup. Later calls find no
// handle, so `finish`, `cancel` and the destructor can each call this.
void CurlTransfer::disconnect() {
    if (_easy) {
        curl_multi_remove_handle(_multi, _easy.get());
        _easy.reset();
    }
}

}  // namespace desktop
