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

/// The bytes that one daily update may download, shared by its downloads, whether they succeed or not.
class DailyBudget {
public:
    DailyBudget(std::size_t bound, const core::Log& log) : _bound(bound), _log(log) {}

    [[nodiscard]] std::size_t left() const { return _spent ? 0 : _bound - _received; }
    [[nodiscard]] bool spent() const { return _spent; }
    /// Counts bytes that have arrived. Going past the bound is logged, once.
    void receive(std::size_t bytes);

private:
    std::size_t _bound;
    const core::Log& _log;
    std::size_t _received = 0;
    bool _spent = false;
};

/// Brings one file of the daily content up to date. Whatever goes wrong, the old copy stays whole and keeps its old
/// tag, so that the next start tries again. Destroying the loader cancels the download.
class DailyLevelFileLoader {
public:
    DailyLevelFileLoader(DailyFile file, const std::filesystem::path& storage, DailyBudget& budget,
                         const core::Log& log);

    [[nodiscard]] const DailyFile& file() const { return _file; }
    /// True when the tag beside the local copy is the index's. Never true for a copy or tag that a link leads out of
    /// application storage, which is never written either.
    [[nodiscard]] bool upToDate() const;
    /// Takes no more than the budget has left, and counts what arrives against it. Once the budget is spent, nothing
    /// more is written.
    void startDownload(platform::HttpClient& http, std::string address);

    [[nodiscard]] bool downloading() const { return _request.active(); }
    /// From 0 to 1, or past 1 for a file that runs longer than the index said; one that waits to start counts as 0,
    /// and one that has ended or failed as 1.
    [[nodiscard]] double progress() const {
        if (downloading()) {
            return _progress;
        }
        return _started ? 1 : 0;
    }

private:
    void onProgress(std::size_t received, std::size_t total);
    void countReceived(std::size_t received);
    void store(const platform::HttpResponse& response);
    [[nodiscard]] bool staysInside() const;

    DailyFile _file;
    std::filesystem::path _storage;
    std::filesystem::path _localFile;
    std::filesystem::path _tagFile;
    DailyBudget& _budget;
    const core::Log& _log;
    bool _started = false;
    std::size_t _received = 0;
    double _progress = 0;
    core::Request _request;
};

}  // namespace qmgamewrapper
