#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/Handle.h"
#include "core/Log.h"
#include "qmgamewrapper/controllers/DailyIndex.h"

namespace platform {
class HttpClient;
struct HttpResponse;
}  // namespace platform

namespace qmgamewrapper {

/// In lower-case hexadecimal.
std::string md5Of(std::string_view data);

/// Brings one file of the daily content up to date. Whatever goes wrong, the old copy stays whole and keeps its old
/// tag, so that the next start tries again. Destroying the loader cancels the download.
class DailyLevelFileLoader {
public:
    DailyLevelFileLoader(DailyFile file, const std::filesystem::path& storage, const core::Log& log);

    /// True when the tag beside the local copy is the index's.
    [[nodiscard]] bool upToDate() const;
    void startDownload(platform::HttpClient& http, std::string address);

    [[nodiscard]] bool downloading() const { return _request.active(); }
    /// From 0 to 1; a download that has failed counts as 1.
    [[nodiscard]] double progress() const { return downloading() ? _progress : 1; }

private:
    void onProgress(std::size_t received, std::size_t total);
    void store(const platform::HttpResponse& response) const;

    DailyFile _file;
    std::filesystem::path _localFile;
    std::filesystem::path _tagFile;
    const core::Log& _log;
    double _progress = 0;
    core::Request _request;
};

}  // namespace qmgamewrapper
