/*
 * Downloads one file of the daily content, checks its digest and stores it with a tag file that
 * records the digest. A loader is first asked whether its tag already matches; if not,
 * `startDownload` sends the request, progress reports feed the shared budget, and `store` handles
 * the reply. The budget is common to all loaders of an update, so one large reply can stop the
 * others from being written.
 */
#include "qmgamewrapper/controllers/DailyLevelFileLoader.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <openssl/evp.h>

#include "platform/io/Files.h"
#include "platform/net/HttpClient.h"
#include "qmgamewrapper/settings/Guard.h"

namespace qmgamewrapper {

std::string md5Of(std::string_view data) {
    std::array<unsigned char, 16> digest{};
    if (EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    // Two digits for each byte, so that 10 gives `0a` and the 16 bytes always make 32 characters.
    std::string hex;
    for (const auto byte : digest) {
        hex += fmt::format("{:02x}", byte);
    }
    return hex;
}

// With a bound of 100 and 90 received, another 500 count as 101; the sum of 191 is cut to 101,
// which is past the bound. From then on `left` gives 0 by the flag, as the subtraction would wrap.
void DailyBudget::receive(std::size_t bytes) {
    // Counted to one past the bound and no further, so that the sum cannot wrap.
    _received = std::min(_bound + 1, _received + std::min(bytes, _bound + 1));
    if (_received > _bound && !std::exchange(_spent, true)) {
        _log.error(
            fmt::format("The daily content is more than {} bytes; the update stops, and what has not arrived "
                        "stays as it was",
                        _bound));
    }
}

// `_file` is declared before the paths, so it is already filled when they read its name; the
// parameter has been moved from by then.
DailyLevelFileLoader::DailyLevelFileLoader(DailyFile file, const std::filesystem::path& storage, DailyBudget& budget,
                                           const core::Log& log)
    : _file(std::move(file)),
      _storage(storage),
      _localFile(storage / _file.name),
      _tagFile(storage / (_file.name + ".md5")),
      _budget(budget),
      _log(log) {}

// Compares the tag's text exactly as the index spells it, which is why `store` writes the digest
// unchanged. A tag that cannot be read counts as empty.
bool DailyLevelFileLoader::upToDate() const {
    return staysInside() && platform::readTextFile(_tagFile).value_or("") == _file.md5;
}

bool DailyLevelFileLoader::staysInside() const {
    return platform::staysInside(_storage, _localFile) && platform::staysInside(_storage, _tagFile);
}

void DailyLevelFileLoader::startDownload(platform::HttpClient& http, std::string address) {
    _started = true;
    // Loaders started together each see the whole remainder, so this cap bounds a single reply.
    // The shared sum is kept by `countReceived`.
    platform::HttpRequest request{.url = std::move(address),
                                  .maxReplyBytes = std::min(platform::MAX_FILE_BYTES, _budget.left()),
                                  .onProgress = std::bind_front(&DailyLevelFileLoader::onProgress, this)};
    _request = http.send(std::move(request), [this](const platform::HttpResponse& response) {
        if (const auto failure = failureOf([&] { store(response); })) {
            _log.trace(fmt::format("[DailyUpdater] {} was not updated: {}", _file.name, *failure));
        }
    });
}

// Takes a running total and passes on only the growth: reports of 1000 and then 1500 add 1000 and
// 500, and a final body of 1500 adds nothing.
void DailyLevelFileLoader::countReceived(std::size_t received) {
    if (received > _received) {
        _budget.receive(received - _received);
        _received = received;
    }
}

void DailyLevelFileLoader::onProgress(std::size_t received, std::size_t total) {
    countReceived(received);
    // The index's size stands in when the reply gives no total. With neither known, the progress
    // stays where it was.
    if (const double expected = total > 0 ? static_cast<double>(total) : _file.size; expected > 0) {
        _progress = static_cast<double>(received) / expected;
    }
}

void DailyLevelFileLoader::store(const platform::HttpResponse& response) {
    // Counted before any check, so that a failed reply also uses up the budget and bytes that no
    // progress report mentioned are included.
    countReceived(response.body.size());
    if (_budget.spent()) {
        throw std::runtime_error("the update has downloaded all that it may");
    }
    if (response.error) {
        throw std::runtime_error(*response.error);
    }
    if (md5Of(response.body) != core::toLower(_file.md5)) {
        throw std::runtime_error("its digest is not the index's");
    }
    // `upToDate` is false for a path that a link leads outside, so such a file does get downloaded
    // and is stopped here.
    if (!staysInside()) {
        throw std::runtime_error("a link would lead it out of application storage");
    }
    platform::writeFileAtomically(_localFile, core::asBytes(response.body));
    // The tag goes last: if writing the file fails, the old tag still differs from the index and
    // the next start downloads it again.
    platform::writeFileAtomically(_tagFile, core::asBytes(_file.md5));
}

}  // namespace qmgamewrapper
