#include "qmgamewrapper/controllers/DailyLevelFileLoader.h"

#include <algorithm>
#include <array>
#include <stdexcept>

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
    std::string hex;
    for (const auto byte : digest) {
        hex += fmt::format("{:02x}", byte);
    }
    return hex;
}

DailyLevelFileLoader::DailyLevelFileLoader(DailyFile file, const std::filesystem::path& storage, const core::Log& log)
    : _file(std::move(file)), _localFile(storage / _file.name), _tagFile(storage / (_file.name + ".md5")), _log(log) {}

bool DailyLevelFileLoader::upToDate() const {
    return platform::readTextFile(_tagFile).value_or("") == _file.md5;
}

void DailyLevelFileLoader::startDownload(platform::HttpClient& http, std::string address) {
    platform::HttpRequest request{.url = std::move(address),
                                  .maxReplyBytes = platform::MAX_FILE_BYTES,
                                  .onProgress = std::bind_front(&DailyLevelFileLoader::onProgress, this)};
    _request = http.send(std::move(request), [this](const platform::HttpResponse& response) {
        if (const auto failure = failureOf([&] { store(response); })) {
            _log.trace(fmt::format("[DailyUpdater] {} was not updated: {}", _file.name, *failure));
        }
    });
}

void DailyLevelFileLoader::onProgress(std::size_t received, std::size_t total) {
    if (const double expected = total > 0 ? static_cast<double>(total) : _file.size; expected > 0) {
        _progress = std::min(1.0, static_cast<double>(received) / expected);
    }
}

void DailyLevelFileLoader::store(const platform::HttpResponse& response) const {
    if (response.error) {
        throw std::runtime_error(*response.error);
    }
    if (md5Of(response.body) != core::toLower(_file.md5)) {
        throw std::runtime_error("its digest is not the index's");
    }
    platform::writeFileAtomically(_localFile, core::asBytes(response.body));
    platform::writeFileAtomically(_tagFile, core::asBytes(_file.md5));
}

}  // namespace qmgamewrapper
